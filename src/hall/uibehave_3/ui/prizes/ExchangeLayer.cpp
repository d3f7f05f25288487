/*
 * Fills three tabbed, paged lists from server replies and carries an exchange from a tapped row to
 * its result. Selecting a tab sends a request whose reply comes back as a hub event, and reaching
 * a list's bottom asks for the next page; one pager serves whichever tab is selected. A tapped row
 * opens PrizeDetailLayer, whose exchange button answers with a hub event, so the row's data is
 * remembered here until then. From there the path depends on the kind: a confirmation box, an
 * addressee form, phone binding or a direct request. The detail dialog shares the prize id and
 * detail through theHallDataMgr.
 */
#include "hall/uibehave_3/ui/prizes/ExchangeLayer.h"

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/prizes/AddresseeInfoLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindTipLayer.h"
#include "hall/uibehave_3/ui/prizes/PrizeDetailLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"

namespace hall {

using engine::layout::seekWidget;
namespace E = HallEventType;
namespace S = ClientString;

namespace {

// The order must follow the Tab enum, because onCreate turns the index into a Tab. Each name is
// also the stem of widget names: index 1 is kPrizes, whose label is "prize_tab" and whose
// highlight is "prize_tab_light".
constexpr const char* kTabNames[] = {"award", "prize", "record"};

std::string_view failureText(ExchangeLayer::Tab tab) {
    return tab == ExchangeLayer::kRecords ? S::STRING_REQUEST_AWARD_RECORD_FAID : S::STRING_REQUEST_PRIZE_DETAIL_FAID;
}

// Nothing is returned here: the replies arrive as the list events bound in registerHandlers, so
// those handlers must be in place before the first call.
void requestPage(ExchangeLayer::Tab tab, int64_t page) {
    switch (tab) {
        case ExchangeLayer::kAwards: theVexoApiRequest->requestAwardTicketList(page, paging::kPageSize); break;
        case ExchangeLayer::kPrizes: theVexoApiRequest->requestPrizeList(page, paging::kPageSize, core::Value()); break;
        case ExchangeLayer::kRecords: theVexoApiRequest->requestAwardRecord(page, paging::kPageSize); break;
    }
}

// An empty path hides the picture instead of loading it. Visibility is set both ways, so the
// result does not depend on how the layout left the widget.
void loadPicture(engine::ui::ImageView* image, const std::string& path) {
    image->setVisible(!path.empty());
    if (!path.empty()) image->loadTexture(path);
}

}  // namespace

void ExchangeLayer::onCreate(const core::Args&) {
    _pager.reset();
    auto root = loadLayout(kLayout);
    _root = root.get();
    _background = seekWidget<engine::Node>(_root, "bg_img");
    _tabBar = seekWidget<engine::Node>(_root, "tab_bg");
    seekWidget<engine::ui::Widget>(_background, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _tipBubble = seekWidget<engine::Node>(_background, "tip_bubble");
    _tipBubble->setVisible(false);
    // A touch beside an open tip closes the tip first; the tab bar beside the
    // panel holds the dialog open as the panel does.
    closeOnTouchOutside(_background, [this](engine::Touch* touch, bool outside) {
        // Returning false keeps the dialog open, so the touch that dismisses the tip does nothing
        // more. A second touch outside is needed to close the dialog itself.
        if (_tipBubble->isVisible() && OutsideTouch::endsOutside(_tipBubble, touch)) {
            _tipBubble->setVisible(false);
            return false;
        }
        return !outside || OutsideTouch::endsOutside(_tabBar, touch);
    });
    seekWidget<engine::ui::Widget>(_background, "tip_btn")->addClickEventListener([this](core::Ref*) {
        _tipBubble->setVisible(!_tipBubble->isVisible());
    });
    for (int i = 0; i < 3; ++i) {
        const std::string name = kTabNames[i];
        TabWidgets& tab = _tabs[static_cast<size_t>(i)];
        // Only the PagedTab part is assigned through the cast; label and light belong to
        // TabWidgets and are filled in below. The callbacks capture i by value because they run
        // long after the loop has ended.
        static_cast<paging::PagedTab&>(tab) = paging::PagedTab::take(_background, name, [this, i] { onListBottom(static_cast<Tab>(i)); });
        tab.label = seekWidget<engine::ui::Text>(_tabBar, name + "_tab");
        tab.light = seekWidget<engine::Node>(_tabBar, name + "_tab_light");
        tab.label->setTouchEnabled(true);
        tab.label->addClickEventListener([this, i](core::Ref*) { onPageBtnClick(static_cast<Tab>(i)); });
        tab.light->setVisible(false);
    }
    // The notice sits inside the prize panel, so this lookup has to come after the loop that fills
    // _tabs.
    _emptyNotice = seekWidget<engine::Node>(_tabs[kPrizes].panel, "empty_notice");
    _emptyNotice->setVisible(false);
    _ticketText = seekWidget<engine::ui::Text>(_background, "ticket_text");
    _ticketText->setString(std::to_string(runtime::theMyself->GetAwardTicket()));
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    seekWidget<engine::Node>(_background, "ios_notice")
        ->setVisible(platform == engine::Application::Platform::OS_IPHONE || platform == engine::Application::Platform::OS_IPAD);
    // The bound number is asked for only when the account has one and theHallDataMgr does not hold
    // it yet, so reopening the dialog does not fetch it again once it is known.
    if (runtime::theMyself->IsBindMobile() && !theHallDataMgr->mobilePhone) theVexoApiRequest->requestGetBindMobile();
}

// Only remembers the tab and lights its label. The request waits for onEnter, so this has to be
// called before the entrance animation ends; without it the dialog opens with no tab selected and
// no list requested.
void ExchangeLayer::showWith(Tab tab) {
    _switchShow = tab;
    for (size_t i = 0; i < _tabs.size(); ++i) _tabs[i].light->setVisible(i == static_cast<size_t>(tab));
}

void ExchangeLayer::onEnter() {
    DialogBase::onEnter();
    // Handlers are registered before the animation starts, since its end sends the first list
    // request and the reply needs a receiver.
    registerHandlers();
    showEnterAnimation(_root, [this] {
        if (_switchShow) onPageBtnClick(*_switchShow);
    });
}

void ExchangeLayer::onExit() {
    showWaitingLayer(false);
    // The row templates are taken once in onCreate and given up here. The add functions clone
    // them, so no rows can be built after the layer has left the scene.
    for (auto& tab : _tabs) tab.item = nullptr;
    DialogBase::onExit();
}

void ExchangeLayer::registerHandlers() {
    auto& hub = *theHallEventMgr;
    // Adapts a member function to the hub's argument list: argument 0 says whether the request got
    // through, argument 1 is the reply body. First pages and further pages have separate events
    // because the former replace the list and the latter append to it.
    const auto list = [this](void (ExchangeLayer::*handler)(bool, const core::Json&)) {
        return [this, handler](const core::Args& v) { (this->*handler)(core::arg(v, 0).toBool(), core::arg(v, 1).json()); };
    };
    hub.registerUiHandler(E::EVENT_AWARD_TICKET_LIST, this, list(&ExchangeLayer::iniAwardInfo));
    hub.registerUiHandler(E::EVENT_AWARD_TICKET_NEXT_LIST, this, list(&ExchangeLayer::addNextPageAward));
    hub.registerUiHandler(E::EVENT_PRIZE_LIST, this, list(&ExchangeLayer::iniPrizeInfo));
    hub.registerUiHandler(E::EVENT_PRIZE_LIST_NEXT_LIST, this, list(&ExchangeLayer::addNextPagePrize));
    hub.registerUiHandler(E::EVENT_PRIZE_RECORD_LIST, this, list(&ExchangeLayer::iniRecordInfo));
    hub.registerUiHandler(E::EVENT_PRIZE_RECORD_NEXT_LIST, this, list(&ExchangeLayer::addNextPageRecord));
    hub.registerUiHandler(E::EVENT_EXCHANGE_PRIZE_TEMPLATE_DETAIL_EXCHANGE_BTN_CLICKED, this,
                          [this](const core::Args&) { onExchangeBtnClickedCallBack(); });
    hub.registerUiHandler(E::EVENT_EXCHANGE_PRIZE_DETAIL_EXCHANGE_BTN_CLICKED, this,
                          [this](const core::Args&) { onExchangedPrize(); });
    hub.registerUiHandler(E::EVENT_EXCHANGE_PRIZE_SUCCEED, this, [this](const core::Args&) { onPageBtnClick(kPrizes); });
    hub.registerUiHandler(E::EVENT_EXCHANGE_RECORD_TEXT_CLICKED, this, [this](const core::Args&) { onPageBtnClick(kRecords); });
    hub.registerUiHandler(E::EVENT_USER_UPDATE, this, [this](const core::Args&) { onUserUpdate(); });
}

void ExchangeLayer::showWaitingLayer(bool show, engine::Node* panel) { theGameClientLibUtil->showWaitingLayer(panel, show); }

// Serves both as a tab switch and as a reload: besides taps, the exchange events call it for a tab
// that may already be selected. It always starts again from page 1.
void ExchangeLayer::onPageBtnClick(Tab tab) {
    for (size_t i = 0; i < _tabs.size(); ++i) {
        const bool chosen = i == static_cast<size_t>(tab);
        // The chosen label stops taking touches, so tapping it again does not send another
        // request; the other two become tappable.
        _tabs[i].label->setTouchEnabled(!chosen);
        _tabs[i].light->setVisible(chosen);
        _tabs[i].panel->setVisible(chosen);
    }
    _selected = tab;
    showWaitingLayer(true, _tabs[tab].panel);
    requestPage(tab, 1);
    _tipBubble->setVisible(false);
    // The pager is shared by the three tabs, so the paging state of the tab just left must not
    // carry over. iniList sets it up again from the first page's reply.
    _pager.reset();
}

// When ok is false the reply is not looked at and the tab's fixed text is shown. When the request
// got through but was refused, the reply goes along with that text.
void ExchangeLayer::toastFailure(Tab tab, bool ok, const core::Json& reply) const {
    if (!ok) ToastLayer::show(std::string(failureText(tab)));
    else toastReplyMessage(reply, failureText(tab));
}

void ExchangeLayer::iniList(Tab tab, bool ok, const core::Json& reply) {
    showWaitingLayer(false);
    // Old rows go before the reply is checked, so a failed load leaves the list empty rather than
    // showing outdated entries. It also keeps a reload from doubling the rows.
    _tabs[tab].list->removeAllChildren();
    if (!replySucceeded(ok, reply)) {
        toastFailure(tab, ok, reply);
        return;
    }
    _pager.firstPage(reply);
    addEntries(tab, reply);
    // Counted after the rows are added, so a reply whose entries were all skipped as malformed
    // shows the notice too.
    if (tab == kPrizes) _emptyNotice->setVisible(_tabs[tab].list->getChildrenCount() == 0);
}

void ExchangeLayer::addNextPage(Tab tab, bool ok, const core::Json& reply) {
    showWaitingLayer(false);
    // A failed page leaves the latch on: paging of this tab stops until a tab is selected again.
    if (!replySucceeded(ok, reply)) {
        toastFailure(tab, ok, reply);
        return;
    }
    _pager.nextPage(reply);
    addEntries(tab, reply);
}

void ExchangeLayer::onListBottom(Tab tab) {
    // Lists of unselected tabs can still report their bottom, and the shared pager describes only
    // the selected one. Without this check another tab's scrolling would use up its next page.
    if (_selected != tab) return;
    const int64_t page = _pager.askNext();
    // Zero means there is no page to ask for at the moment, so neither the waiting layer nor a
    // request is started.
    if (page == 0) return;
    showWaitingLayer(true, _tabs[tab].panel);
    requestPage(tab, page);
}

void ExchangeLayer::addEntries(Tab tab, const core::Json& reply) {
    const core::Json& items = core::member(reply, "Items");
    // A missing or non-array "Items" counts as zero entries: no rows are added, but the alignment
    // below still runs.
    const size_t count = items.is_array() ? items.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        if (!items[i].is_object()) continue;
        switch (tab) {
            case kAwards: addAward(items[i]); break;
            case kPrizes: addPrize(items[i]); break;
            // The position is one-based within this page and counts skipped entries as well: the
            // entry at index 1 gets position 2, whose background addRecord makes transparent.
            // Striping therefore starts afresh with each page.
            case kRecords: addRecord(items[i], i + 1); break;
        }
    }
    engine::ui::ScrollView* list = _tabs[tab].list;
    const engine::Node* item = _tabs[tab].item.get();
    switch (tab) {
        case kAwards: engine::ui::alignGrid(list, theGameClientLibUtil->averageRows(item, 4, 10)); break;
        case kPrizes: engine::ui::alignGrid(list, theGameClientLibUtil->averageRows(item, 4, 1)); break;
        case kRecords: engine::ui::alignGrid(list, theGameClientLibUtil->averageRows(item, 1, 0, 1)); break;
    }
    // Awards and records are scrolled to a place worked out from the current page and this page's
    // entry count, with page 1 assumed if none is stored. The prize list gets no such jump.
    if (tab != kPrizes)
        list->jumpToPercentVertical(paging::scrollPercent(theHallDataMgr->CurPageIndex.value_or(1), static_cast<int64_t>(count)));
}

void ExchangeLayer::addAward(const core::Json& entry) {
    auto item = _tabs[kAwards].item->clone();
    const Award award{core::jsonInt(core::member(entry, "PrizeTemplateId")), core::jsonInt(core::member(entry, "ExchangePrice")),
                      core::jsonInt(core::member(entry, "PrizeType")), core::jsonText(core::member(entry, "PrizeName"))};
    item->setName("award_" + std::to_string(award.id));
    seekWidget<engine::ui::Text>(item.get(), "name_text")->setString(award.name);
    loadPicture(seekWidget<engine::ui::ImageView>(item.get(), "item_img"), prizes::awardImage(award.id, award.kind));
    seekWidget<engine::Node>(item.get(), "hot_img")->setVisible(prizes::awardHot(award.id));
    // The amount comes back as text plus a unit: unit 0 shows "wan_img", unit 1 shows "yi_img",
    // and any other value shows neither, leaving the plain number.
    const WealthText price = theGameClientLibUtil->wealthConvertion(award.price);
    seekWidget<engine::ui::Text>(item.get(), "price_text")->setString(price.value);
    seekWidget<engine::Node>(item.get(), "wan_img")->setVisible(price.unit == 0);
    seekWidget<engine::Node>(item.get(), "yi_img")->setVisible(price.unit == 1);
    // The button and the row background open the same detail. The lambda holds its own copy of
    // award, since the reply it was read from is gone by the time of a tap.
    for (const char* name : {"buy_btn", "item_bg"})
        seekWidget<engine::ui::Widget>(item.get(), name)->addClickEventListener([this, award](core::Ref*) { onAwardBtnClick(award); });
    _tabs[kAwards].list->addChild(item);
}

void ExchangeLayer::addPrize(const core::Json& entry) {
    auto item = _tabs[kPrizes].item->clone();
    // The id stays a core::Value instead of becoming an integer, so a missing one can still be
    // told apart as nil in onPrizeItemClick.
    const core::Value prizeId(core::member(entry, "PrizeId"));
    const int64_t templateId = core::jsonInt(core::member(entry, "PrizeTemplateId"));
    const int64_t kind = core::jsonInt(core::member(entry, "PrizeType"));
    item->setName("prize_" + prizeId.toText());
    seekWidget<engine::ui::Text>(item.get(), "name_text")->setString(core::jsonText(core::member(entry, "PrizeName")));
    // The count is prefixed with a slash for the atlas font: a PrizeNum of 3 is set as "/3".
    seekWidget<engine::ui::TextAtlas>(item.get(), "num_text")->setString("/" + core::jsonText(core::member(entry, "PrizeNum")));
    loadPicture(seekWidget<engine::ui::ImageView>(item.get(), "item_img"), prizes::prizeImage(templateId));
    for (const char* name : {"exchange_btn", "item_bg"})
        seekWidget<engine::ui::Widget>(item.get(), name)->addClickEventListener([this, prizeId, templateId, kind](core::Ref*) {
            onPrizeItemClick(prizeId, templateId, kind);
        });
    _tabs[kPrizes].list->addChild(item);
}

void ExchangeLayer::addRecord(const core::Json& entry, size_t position) {
    auto item = _tabs[kRecords].item->clone();
    seekWidget<engine::ui::Text>(item.get(), "name_text")->setString(core::jsonText(core::member(entry, "PrizeName")));
    seekWidget<engine::ui::Text>(item.get(), "time_text")
        ->setString(core::Clock::localText(core::jsonInt(core::member(entry, "PrizeExchangeTime")), "%Y-%m-%d %X"));
    // Only status 1 swaps in the granted picture; for other values the row keeps the one from the
    // layout.
    if (core::jsonInt(core::member(entry, "PrizeStatus")) == 1)
        seekWidget<engine::ui::ImageView>(item.get(), "status_img")->loadTexture(kGrantedImage);
    // Every second row of a page is see-through, so the rows stripe.
    if (position % 2 == 0) seekWidget<engine::Node>(item.get(), "item_bg")->setOpacity(0);
    // Record rows have nothing to tap, and letting touches through leaves them to the list for
    // scrolling.
    item->setTouchEnabled(false);
    item->setSwallowTouches(false);
    _tabs[kRecords].list->addChild(item);
}

void ExchangeLayer::onAwardBtnClick(const Award& award) {
    auto detail = PrizeDetailLayer::create(core::Value(), core::Value(award.id));
    // The mode has to be set before the detail enters the scene, because it decides which request
    // the detail sends once its animation ends.
    detail->showWithAward();
    addChild(detail);
    // The detail's exchange event is handled without reading its arguments, so price, kind and
    // name for the later steps come from this copy.
    _award = award;
    _detailOpen = true;
}

void ExchangeLayer::onPrizeItemClick(const core::Value& prizeId, int64_t templateId, int64_t kind) {
    theAudioMgr->playClick();
    // Without an id there is nothing the detail could request or exchange, so the tap ends after
    // its click sound.
    if (prizeId.isNil()) return;
    addChild(PrizeDetailLayer::create(prizeId, core::Value(templateId)));
    _awardType = kind;
    _detailOpen = true;
}

void ExchangeLayer::onExchangeBtnClickedCallBack() {
    if (!_detailOpen || !_award) return;
    // Cleared before any check, so one opened detail starts at most one exchange; after a refusal
    // the player has to open a detail again.
    _detailOpen = false;
    // Holding exactly the price is enough: with a price of 100, 100 tickets pass and 99 get the
    // toast.
    if (runtime::theMyself->GetAwardTicket() < _award->price) {
        ToastLayer::show(std::string(S::STRING_AWARD_TICKET_NOT_ENOUGH));
        return;
    }
    // These two kinds need a bound number first. Mode 2 brings the player back to confirmAward
    // once binding succeeds; other kinds go there directly.
    if ((_award->kind == prizes::kGoods || _award->kind == prizes::kPhoneCredit) && !runtime::theMyself->IsBindMobile()) {
        startBinding(2);
        return;
    }
    confirmAward();
}

void ExchangeLayer::confirmAward() {
    if (!_award) return;
    // The name is the server's text: it is put in literally, never read as a format.
    std::string text = core::replaceAll(std::string(S::STRING_WHETHER_EXCHANGE_AWARD), "$awardCount$", std::to_string(_award->price));
    // The name goes in last. Were it replaced first, a name that happened to contain
    // "$awardCount$" would have that part turned into the price.
    text = core::replaceAll(std::move(text), "$awardName$", _award->name);
    core::WeakRef<ExchangeLayer> self(this);
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK_CANCEL, [self](runtime::MessageBoxLayer* box) {
        auto layer = self.lock();
        // The box can be answered after this dialog is gone, hence the weak reference. The locked
        // pointer then keeps the layer alive for the rest of the callback, which also keeps the
        // award reference below valid.
        if (!layer || !box || box->getResult() != runtime::MSGBOX_RESULT_OK || !layer->_award) return;
        const Award& award = *layer->_award;
        // Goods need delivery details, so the form takes over and is given the answer handler.
        // Other kinds are requested at once with the optional fields left out.
        if (award.kind == prizes::kGoods) {
            auto form = AddresseeInfoLayer::create(core::Value(award.id));
            form->setOpenerAnswer(layer->ticketAnswer());
            layer->addChild(form);
            return;
        }
        theVexoApiRequest->requestAwardTicket2(core::Value(award.id), std::nullopt, std::nullopt, std::nullopt,
                                               std::nullopt, layer->ticketAnswer());
    });
}

void ExchangeLayer::onExchangedPrize() {
    if (!_detailOpen) return;
    _detailOpen = false;
    // Set by PrizeDetailLayer when it was created, whereas _awardType below was stored here by the
    // tap on the row. Both describe the last opened prize.
    const core::Value prizeId = theHallDataMgr->PrizeId;
    switch (_awardType) {
        case prizes::kGoods: {
            auto form = AddresseeInfoLayer::create(prizeId);
            form->showWithPrize();
            form->setOpenerAnswer(prizeAnswer());
            addChild(form);
            break;
        }
        case prizes::kPhoneCredit:
            if (!runtime::theMyself->IsBindMobile()) {
                startBinding(1);
                break;
            }
            onBindMobileCallBack();
            break;
        default:
            theVexoApiRequest->requestPrizeExchange(prizeId, std::nullopt, std::nullopt, std::nullopt, prizeAnswer());
            break;
    }
}

// payMode records where to resume after binding: 2 for a ticket purchase, 1 for a held
// phone-credit prize.
void ExchangeLayer::startBinding(int payMode) {
    auto bind = BindMobileLayer::create();
    bind->showWithExchange(askerReply<>(this, [this] { onBindMobileCallBack(); }));
    showOnRunningScene(bind);
    _payMode = payMode;
}

void ExchangeLayer::onBindMobileCallBack() {
    // Reads the mode and resets it to 0 in one step, so it steers a single callback. Only 2 leads
    // back to the ticket purchase; 1, and the 0 of a player whose number was already bound, go on
    // to the phone-credit dialog.
    const int mode = std::exchange(_payMode, 0);
    if (mode == 2) {
        confirmAward();
        return;
    }
    // A held phone-credit prize goes on to its confirmation, as the user centre's does.
    const core::Json detail = theHallDataMgr->PrizeDetail ? *theHallDataMgr->PrizeDetail : core::Json();
    // If no detail is stored, the dialog receives a null JSON value rather than a dereferenced
    // null pointer.
    auto tip = BindTipLayer::create(detail, theHallDataMgr->PrizeId);
    tip->showConfirmPanel();
    tip->setOpenerAnswer(prizeAnswer());
    addChild(tip);
}

// Given both to the direct request and to the addressee form, so either route of a ticket purchase
// ends in handleRequestAwardTicket.
std::function<void(bool, const core::Value&)> ExchangeLayer::ticketAnswer() {
    return askerReply<bool, const core::Value&>(
        this, [this](bool ok, const core::Value& reply) { handleRequestAwardTicket(ok, reply.json()); });
}

std::function<void(bool, const core::Value&)> ExchangeLayer::prizeAnswer() {
    return askerReply<bool, const core::Value&>(
        this, [this](bool ok, const core::Value& reply) { handlePrizeExchangeCallback(ok, reply.json()); });
}

void ExchangeLayer::handleRequestAwardTicket(bool ok, const core::Json& reply) {
    if (!replySucceeded(ok, reply)) {
        // The server's message is used only when the request got through; otherwise the fixed text
        // stands in.
        ToastLayer::show(ok ? replyMessageOr(reply, S::STRING_REQUEST_AWARD_FAID) : std::string(S::STRING_REQUEST_AWARD_FAID));
        return;
    }
    ToastLayer::show(std::string(S::STRING_EXCHANGE_SUCCEED));
    // An award without a name gets the success toast but no reward dialog. The ticket count is not
    // touched here; it follows with the user update event.
    if (!_award || _award->name.empty()) return;
    RewardList rewards;
    theGameClientLibUtil->rewardConfig(rewards, core::Value(int64_t{1}), prizes::awardImage(_award->id, _award->kind), _award->name);
    addChild(ReceiveRewardsLayer::create(rewards));
}

void ExchangeLayer::handlePrizeExchangeCallback(bool ok, const core::Json& reply) {
    // The held prizes are reloaded whatever the outcome, so the list shows the server's state
    // after a refusal too. This also switches to the prize tab if the player had moved to another
    // one.
    onPageBtnClick(kPrizes);
    if (!ok) ToastLayer::show(std::string(S::STRING_REQUEST_AWARD_FAID));
    else if (!replySucceeded(ok, reply)) ToastLayer::show(replyMessageOr(reply, S::STRING_REQUEST_AWARD_FAID));
    else ToastLayer::show(std::string(S::STRING_EXCHANGE_SUCCEED));
}

void ExchangeLayer::onUserUpdate() {
    // User updates cover other fields as well, so the text is rewritten only when the ticket field
    // is among those changed.
    if (runtime::theMyself->IsFieldUpdate(ServiceString::UpdateDefine::USER_FIELD_AWARD_TICKET))
        _ticketText->setString(std::to_string(runtime::theMyself->GetAwardTicket()));
}

void ExchangeLayer::onClose() {
    showWaitingLayer(false);
    closeOnce(_root);
}

}  // namespace hall
