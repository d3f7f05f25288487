/*
 * Collects an addressee, checks it, remembers it for the user and sends it with the award or prize
 * request. onCreate() wires the widgets and fills the province list; onEnterTransitionFinish()
 * later puts the saved values in. Picking a region refills the lists below it from the picked
 * entry. onSaveBtnClick() reads the widgets, and only a form that passes check() is stored and
 * sent; _prizeMode then decides whether the form closes at once or stays, with _waiting set, until
 * handlePrizeExchangeCallback() runs.
 */
#include "hall/uibehave_3/ui/prizes/AddresseeInfoLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Grid.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/DialogEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;
namespace S = ClientString;

namespace addressee {

namespace {
// These keys are the stored format, and fieldOf() pairs with them by index, so both lists must
// keep the same order and length. After a renaming, a value saved under the old key is no longer
// found.
constexpr const char* kKeys[] = {"address", "name", "tel", "province", "city", "district"};
std::string* fieldOf(Detail& d, size_t i) {
    std::string* fields[] = {&d.address, &d.name, &d.tel, &d.province, &d.city, &d.district};
    return fields[i];
}
}  // namespace

std::string toText(const Detail& detail) {
    core::Json out = core::Json::object();
    Detail copy = detail;
    for (size_t i = 0; i < 6; ++i) out[kKeys[i]] = *fieldOf(copy, i);
    return out.dump();
}

Detail fromText(const std::string& text) {
    Detail detail;
    if (text.empty()) return detail;
    const auto json = core::parseJson(text);
    if (!json || !json->is_object()) {
        GC_WARN("addressee: the saved addressee is not readable; the form starts empty");
        return detail;
    }
    for (size_t i = 0; i < 6; ++i) *fieldOf(detail, i) = core::jsonText(core::member(*json, kKeys[i]));
    return detail;
}

// Missing fields are reported ahead of a short number. The address part counts as filled once
// street, province, city or district has text: a name, a number of 11 characters and a province
// alone pass. Only the minimum length is tested here; the upper limit is set on the edit box.
std::optional<std::string> check(const Detail& d) {
    if (d.name.empty() || d.tel.empty() || (d.address.empty() && d.province.empty() && d.city.empty() && d.district.empty()))
        return std::string(S::STRING_INFOR_INCOMPLETE);
    if (core::characterCount(d.tel) < static_cast<size_t>(AddresseeInfoLayer::kTelLength))
        return std::string(S::STRING_WRONG_MOBILE_NUMBER);
    return std::nullopt;
}

}  // namespace addressee

namespace {
// Indexed by Level, and also the prefix of the layout's widget names: level 1 gives city_text,
// city_list and city_item.
constexpr const char* kLevelNames[] = {"province", "city", "district"};
constexpr engine::Color4B kPlaceholderGrey{166, 166, 166, 255};
constexpr engine::Color4B kTextColour{255, 255, 255, 255};
}  // namespace

void AddresseeInfoLayer::onCreate(const core::Args& args) {
    _id = core::arg(args, 0);
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    // A touch beside an open region list closes the list; the touch that ends
    // an edit only re-arms closing; then a touch beside the panel closes.
    closeOnTouchOutside(_background, [this, edit = _editClose.firstStep()](engine::Touch* touch, bool outside) {
        for (auto& level : _levels)
            if (level.list->isVisible() && OutsideTouch::endsOutside(level.list, touch)) {
                level.list->setVisible(false);
                edit(touch, outside);  // re-arms closing, never closes
                return false;
            }
        return edit(touch, outside);
    });
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Widget>(_background, "save_btn")->addClickEventListener([this](core::Ref*) { onSaveBtnClick(); });
    const auto box = [this](const char* name) {
        auto made = DialogEditBox::replace(seekWidget<engine::ui::TextField>(_background, name), _background);
        made->registerScriptEditBoxHandler([this](const std::string& event, engine::ui::EditBox* sender) { editBoxReturn(sender, event); });
        return made;
    };
    _nameBox = box("name_field");
    _telBox = box("tel_field");
    _telBox->setInputMode(engine::ui::EditBox::InputMode::PHONE_NUMBER);
    _telBox->setMaxLength(kTelLength);
    // The street address has two widgets: the box holds the value and is visible only during an
    // edit, while the label shows it the rest of the time and opens the keyboard when touched.
    _addressBox = box("address_field");
    _addressBox->setVisible(false);
    _addressPlaceHolder = _addressBox->getPlaceHolder();
    _addressLabel = seekWidget<engine::ui::Text>(_background, "address_label");
    _addressLabel->setTouchEnabled(true);
    _addressLabel->addClickEventListener([this](core::Ref*) {
        _addressLabel->setVisible(false);
        _addressBox->setVisible(true);
        _addressBox->openKeyboard();
    });
    showAddress("");
    for (int i = 0; i < 3; ++i) {
        const std::string name = kLevelNames[i];
        LevelWidgets& level = _levels[static_cast<size_t>(i)];
        level.text = seekWidget<engine::ui::Text>(_background, name + "_text");
        level.text->setString("");
        level.list = seekWidget<engine::ui::ScrollView>(_background, name + "_list");
        auto* item = seekWidget<engine::ui::Widget>(level.list, name + "_item");
        // The owning pointer is taken before the item leaves the tree, which may hold its last
        // other reference; fillList() clones it for each row.
        level.item = core::RefPtr<engine::ui::Widget>(item);
        item->removeFromParent();
        level.list->setVisible(false);
        for (const std::string& toggle : {name + "_img", name + "_btn"}) {
            auto* widget = seekWidget<engine::ui::Widget>(_background, toggle);
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, i](core::Ref*) { toggleList(static_cast<Level>(i)); });
        }
    }
    const core::Json& countries = theConfigMgr->getGeographyJson();
    // Only the first country is offered. The conditional yields a temporary copy, which the
    // reference keeps alive to the end of the function; without a country it is an empty object.
    const core::Json& first = countries.is_array() && !countries.empty() ? countries[0] : core::Json::object();
    fillList(kProvince, core::member(first, "Provinces"));
}

void AddresseeInfoLayer::showWithPrize() {
    _prizeMode = true;
}

void AddresseeInfoLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_root);
}

void AddresseeInfoLayer::onExit() {
    // The form can leave the scene with a delivery still in flight; the waiting layer it put up is
    // then taken down here.
    if (_waiting) theGameClientLibUtil->showWaitingLayer(nullptr, false);
    for (auto& level : _levels) level.item = nullptr;
    DialogBase::onExit();
}

void AddresseeInfoLayer::onEnterTransitionFinish() {
    theConfigMgr->loadUserConfigValue();
    const addressee::Detail saved = addressee::fromText(theConfigMgr->_addresseeDetail);
    _addressBox->setText(saved.address);
    showAddress(saved.address);
    _nameBox->setText(saved.name);
    _telBox->setText(saved.tel);
    // The saved names go into the labels alone. The city and district lists are filled only by
    // choose(), which also clears the names below the level picked.
    _levels[kProvince].text->setString(saved.province);
    _levels[kCity].text->setString(saved.city);
    _levels[kDistrict].text->setString(saved.district);
}

// Changes only the label. Saving reads the address box, so the placeholder shown for an empty
// address never ends up in the saved data.
void AddresseeInfoLayer::showAddress(const std::string& text) {
    _addressLabel->setString(text.empty() ? _addressPlaceHolder : text);
    _addressLabel->setTextColor(text.empty() ? kPlaceholderGrey : kTextColour);
}

void AddresseeInfoLayer::fillList(Level level, const core::Json& entries) {
    LevelWidgets& widgets = _levels[level];
    widgets.list->removeAllChildren();
    // Keeps its own copy, because each row holds just an index that choose() looks up here later;
    // anything but an array becomes an empty list.
    widgets.entries = entries.is_array() ? entries : core::Json::array();
    for (size_t i = 0; i < widgets.entries.size(); ++i) {
        auto item = widgets.item->clone();
        item->setName(std::string(kLevelNames[level]) + "_" + std::to_string(i));
        seekWidget<engine::ui::Text>(item.get(), "name_text")->setString(core::jsonText(core::member(widgets.entries[i], "Name")));
        item->setTouchEnabled(true);
        item->addClickEventListener([this, level, i](core::Ref*) { choose(level, i); });
        widgets.list->addChild(item);
    }
    engine::ui::alignGrid(widgets.list, theGameClientLibUtil->averageRows(widgets.item.get(), 1, 0, 1.01));
}

void AddresseeInfoLayer::toggleList(Level level) {
    const bool show = !_levels[level].list->isVisible();
    // At most one list is open: with the cities showing, a tap on province opens that list and
    // hides the cities, and a second tap on province hides all three.
    for (size_t i = 0; i < _levels.size(); ++i) _levels[i].list->setVisible(show && i == static_cast<size_t>(level));
}

void AddresseeInfoLayer::choose(Level level, size_t index) {
    LevelWidgets& widgets = _levels[level];
    if (index >= widgets.entries.size()) return;
    // This reference stays valid through the refills below, since they replace the entries of
    // lower levels and not of this one. For the same reason the tapped row is not removed inside
    // its own click handler.
    const core::Json& entry = widgets.entries[index];
    widgets.text->setString(core::jsonText(core::member(entry, "Name")));
    widgets.list->setVisible(false);
    if (level == kProvince) {
        fillList(kCity, core::member(entry, "Cities"));
        _levels[kCity].text->setString("");
        fillList(kDistrict, core::Json::array());
        _levels[kDistrict].text->setString("");
    } else if (level == kCity) {
        fillList(kDistrict, core::member(entry, "Districts"));
        _levels[kDistrict].text->setString("");
    }
}

void AddresseeInfoLayer::editBoxReturn(engine::ui::EditBox* box, const std::string& event) {
    // The number box lifts the form by 30, the address box by 50 and the name box not at all. The
    // move is relative, so the return event must undo exactly what began added.
    const double lift = box == _telBox.get() ? 30 : box == _addressBox.get() ? 50 : 0;
    const auto p = engine::Application::getInstance()->getTargetPlatform();
    const bool ios = p == engine::Application::Platform::OS_IPHONE || p == engine::Application::Platform::OS_IPAD;
    if (event == "began") {
        if (ios && lift > 0) _root->runAction(engine::MoveBy::create(0.1, {0, lift}));
        if (box == _addressBox.get()) {
            _addressLabel->setString("");
            _addressLabel->setVisible(false);
        }
        return;
    }
    if (event != "return") return;
    if (ios && lift > 0) _root->runAction(engine::MoveBy::create(0.1, {0, -lift}));
    _editClose.editBoxReturn();
    if (box == _addressBox.get()) {
        showAddress(_addressBox->getText());
        _addressBox->setVisible(false);
        _addressLabel->setVisible(true);
    }
}

void AddresseeInfoLayer::onSaveBtnClick() {
    theAudioMgr->playClick();
    if (_id.isNil() || _waiting) return;
    const addressee::Detail detail{_addressBox->getText(), _nameBox->getText(), _telBox->getText(),
                                   _levels[kProvince].text->getString(), _levels[kCity].text->getString(),
                                   _levels[kDistrict].text->getString()};
    if (auto problem = addressee::check(detail)) {
        ToastLayer::show(*problem);
        return;
    }
    // Stored before the request goes out, so the addressee is remembered even if the exchange
    // fails.
    theConfigMgr->_addresseeDetail = addressee::toText(detail);
    theConfigMgr->writeStringUserConfig(ConfigStringValues::CONFIG_STRING_ADDRESSEE_DETAIL);
    // Joined without separators, widest region first: P, C, D and Street 5 give PCDStreet 5.
    const std::string address = detail.province + detail.city + detail.district + detail.address;
    if (!_prizeMode) {
        theVexoApiRequest->requestAwardTicket2(_id, 1, address, detail.name, detail.tel, _openerAnswer);
        onClose();
        return;
    }
    // Set before the request is sent, so another tap on save returns early until the answer resets
    // it.
    _waiting = true;
    theGameClientLibUtil->showWaitingLayer(_background, true);
    auto own = askerReply<bool, const core::Value&>(this, [this](bool ok, const core::Value& reply) {
        // An answer that arrives while the form is already closing must not show a toast or close
        // it again.
        if (!isClosing()) handlePrizeExchangeCallback(ok, reply.json());
    });
    theVexoApiRequest->requestPrizeExchange(_id, address, detail.name, detail.tel,
                                            bothAskers<bool, const core::Value&>(std::move(own), _openerAnswer));
}

void AddresseeInfoLayer::handlePrizeExchangeCallback(bool ok, const core::Json& reply) {
    _waiting = false;
    theGameClientLibUtil->showWaitingLayer(nullptr, false);
    theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_SUCCEED);
    // A failed request gets the fixed text, an answer that reports failure gets its own message
    // with that text as the fallback, and anything else reports success.
    if (!ok) ToastLayer::show(std::string(S::STRING_REQUEST_AWARD_FAID));
    else if (!replySucceeded(ok, reply)) ToastLayer::show(replyMessageOr(reply, S::STRING_REQUEST_AWARD_FAID));
    else ToastLayer::show(std::string(S::STRING_EXCHANGE_SUCCEED));
    onClose();
}

void AddresseeInfoLayer::onClose() { closeOnce(_root); }

}  // namespace hall
