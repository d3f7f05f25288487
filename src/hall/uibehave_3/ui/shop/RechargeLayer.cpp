/*
 * Shows three tabs of things to buy, starts payments for packs and opens the purchase dialog for
 * items. onCreate takes one entry template out of each tab's list, and onPageBtnClick refills a
 * list from clones of it whenever its tab is chosen. A tap on a pack goes to payForPack, which
 * either pays directly or opens a picker; the two ways report back through onIAPPluginCallback and
 * onPickerPaid. Both share _paying, which blocks a second payment until the first has ended.
 * Balances are set once at creation and then follow the user update event.
 */
#include "hall/uibehave_3/ui/shop/RechargeLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/PropDetailsLayer.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;
namespace E = HallEventType;

namespace {

// The position is the tab's index in _tabs, and the name is the stem of its widgets' names:
// "props" leads to "props_panel", "props_sel" and "props_tab". Reordering the names would swap the
// tabs' contents.
constexpr const char* kTabNames[] = {"recharge", "props", "diamond"};

void setText(engine::Node* entry, const char* name, const std::string& text) {
    seekWidget<engine::ui::Text>(entry, name)->setString(text);
}

}  // namespace

// Opens on the recharge tab. PropDetailsLayer calls the same showWithRecharge on a dialog that is
// already open.
core::RefPtr<RechargeLayer> RechargeLayer::create() {
    auto layer = createEmpty();
    layer->showWithRecharge();
    return layer;
}

// Prepares the tabs but leaves their lists without entries; these come with the first
// onPageBtnClick for a tab.
void RechargeLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    closeOnTouchOutside(_bg);
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    // Read before the loop, which uses it to leave the diamond tab without a click listener.
    _diamondHidden = theConfigMgr->HasSwitchOption(static_cast<uint32_t>(HallConstants::SWITCH_OPT_DIAMOND_HIDE));
    auto* bar = seekWidget<engine::Node>(_bg, "tab_bg");
    for (int i = 0; i < 3; ++i) {
        Tab& t = _tabs[i];
        const std::string name = kTabNames[i];
        t.panel = seekWidget<engine::Node>(_bg, (name + "_panel").c_str());
        t.list = seekWidget<engine::ui::ScrollView>(t.panel, "item_list");
        auto* entry = seekWidget<engine::ui::Widget>(t.list, "item_template");
        // The reference is stored before the template leaves the list, as the list may hold the
        // only other one. Taking it out also keeps it from showing as an entry and from being
        // cleared by removeAllChildren.
        t.entry = entry;
        entry->removeFromParent();
        t.selected = seekWidget<engine::Node>(bar, (name + "_sel").c_str());
        t.selected->setVisible(false);
        if (i > 0) {
            t.panel->setVisible(false);
            // The other panels move onto the first one's place, so that changing tabs is a matter
            // of visibility alone.
            t.panel->setPosition(_tabs[0].panel->getPosition());
        }
        auto* label = seekWidget<engine::ui::Widget>(bar, (name + "_tab").c_str());
        if (i == kDiamond && _diamondHidden) continue;
        label->setTouchEnabled(true);
        label->addClickEventListener([this, i](core::Ref*) {
            theAudioMgr->playClick();
            onPageBtnClick(i);
        });
    }
    auto* firstLabel = seekWidget<engine::Node>(bar, "recharge_tab");
    if (_diamondHidden) {
        // Comes after the loop, which still looks up the diamond tab's widgets in the bar.
        seekWidget<engine::Node>(bar, "diamond_slot")->removeFromParent();
        seekWidget<engine::Node>(_bg, "diamond_balance")->setVisible(false);
    }
    const double tabs = _diamondHidden ? 2 : 3;
    // The bar's picture shrinks with the number of tabs: with a label 100 wide it is 322 for three
    // tabs and 222 for two.
    seekWidget<engine::Node>(bar, "tab_bar_img")->setContentSize({firstLabel->getContentSize().width * tabs + 22, 83});
    _propsEmpty = seekWidget<engine::Node>(_tabs[kProps].panel, "empty_text");
    _propsEmpty->setVisible(false);
    _wealth = seekWidget<engine::ui::Text>(_bg, "wealth_text");
    _diamond = seekWidget<engine::ui::Text>(_bg, "diamond_text");
    _wealth->setString(std::to_string(runtime::theMyself->GetWealth()));
    _diamond->setString(std::to_string(runtime::theMyself->GetDiamond()));
    thePayEventMgr->loadIAPPlugins();
}

// The list is built again on each call, even for the tab already open, so it follows the current
// configuration and item table.
void RechargeLayer::onPageBtnClick(int tab) {
    // The hidden tab's label has no listener, so this guards against other callers.
    if (tab == kDiamond && _diamondHidden) return;
    if (tab == kProps)
        iniPropsInfo();
    else if (tab == kDiamond)
        iniRechargeDiamondInfo();
    else
        iniRechargeInfo();
    _tab = tab;
    for (int i = 0; i < 3; ++i) {
        _tabs[i].panel->setVisible(i == tab);
        // The diamond marker is not touched when the tab is hidden, because onCreate has then
        // taken its slot out of the bar.
        if (!(i == kDiamond && _diamondHidden)) _tabs[i].selected->setVisible(i == tab);
    }
}

core::RefPtr<engine::ui::Widget> RechargeLayer::addEntry(int tab) {
    auto entry = _tabs[tab].entry->clone();
    _tabs[tab].list->addChild(entry);
    return entry;
}

// Serves both pack tabs: kRecharge reads the recharge packs, and another index reads the diamond
// packs.
void RechargeLayer::iniPackInfo(int tab) {
    // Without this, each return to the tab would add the same packs again.
    _tabs[tab].list->removeAllChildren();
    const core::Json& packs = tab == kRecharge ? theConfigMgr->getRechargeJson() : theConfigMgr->getDiamondJson();
    for (const core::Json& pack : packs) {
        auto entry = addEntry(tab);
        setText(entry.get(), "name_text", core::jsonText(core::member(pack, "name")));
        const std::string image = core::jsonText(core::member(pack, "image"));
        // A pack without a picture name keeps the picture of the template.
        if (!image.empty()) seekWidget<engine::ui::ImageView>(entry.get(), "item_img")->loadTexture(image);
        const core::Json& extra = core::member(pack, "extraCount2");
        // The recharge tab hides a "0" bonus; the diamond tab shows it.
        const bool hidden = core::isAbsent(extra) || (tab == kRecharge && core::jsonText(extra) == "0");
        auto* bonus = seekWidget<engine::Node>(entry.get(), "bonus_img");
        bonus->setVisible(!hidden);
        if (!hidden) {
            // An extra of 15000 gives "1.5" with a unit picture; 500 gives "500" without one, and
            // the unit widget is then hidden.
            const auto badge = purchase::bonusBadge(extra);
            setText(bonus, "bonus_text", badge.text);
            auto* unit = seekWidget<engine::ui::ImageView>(bonus, "unit_img");
            unit->setVisible(!badge.unitImage.empty());
            if (!badge.unitImage.empty()) unit->loadTexture(badge.unitImage);
        }
        seekWidget<engine::ui::TextAtlas>(entry.get(), "price_text")->setString("/" + core::jsonText(core::member(pack, "price")));
        // A literal false is ruled out on its own, so "hot": false hides the mark whatever
        // jsonTruthy makes of it.
        seekWidget<engine::Node>(entry.get(), "hot_img")->setVisible(core::jsonTruthy(core::member(pack, "hot")) &&
                                                                      core::member(pack, "hot") != false);
        // The card takes the tap; its buy button is the face under the price.
        seekWidget<engine::ui::Widget>(entry.get(), "bg_btn")->addClickEventListener([this, pack](core::Ref*) {
            // The listener holds its own copy of the pack, so a tap does not depend on the
            // configuration's JSON staying unchanged.
            onRechargeBtnClick(pack);
        });
    }
    // Placed after the loop because the grid can arrange just the entries that are already in the
    // list.
    engine::ui::alignGrid(_tabs[tab].list, theGameClientLibUtil->averageRows(_tabs[tab].entry.get(), 4));
}

void RechargeLayer::onRechargeBtnClick(const core::Json& pack) {
    theAudioMgr->playClick();
    if (_paying) return;  // one payment at a time
    core::RefPtr<RechargePayLayer> picker;
    core::WeakRef<RechargeLayer> self(this);
    // Handles the failed order alone: false releases _paying, while true changes nothing, since
    // the payment's result is still to come.
    auto notOrdered = [self](bool ordered) {
        if (auto layer = self.lock(); layer && !ordered) layer->_paying = false;
    };
    const PackPayment how = payForPack(pack, this, &picker, notOrdered,
                                       askerReply<int, const std::string&, runtime::PaymentPlugin*>(
                                           this, [this](int code, const std::string& message, runtime::PaymentPlugin* plugin) {
                                               onIAPPluginCallback(code, core::Value(message), plugin);
                                           }));
    // A direct payment locks at once. The lock is released by notOrdered or by a final result in
    // onIAPPluginCallback.
    if (how == PackPayment::Direct) _paying = true;
    // An open picker does not lock yet, since no order exists; its follower sets _paying when one
    // is made.
    if (how == PackPayment::Picker) {
        _picker = picker.get();
        // The picker's payment callback passes on no more than the code, so the name and picture
        // for the reward are kept here for onPickerPaid.
        _rechargeName = core::jsonText(core::member(pack, "name"));
        _rechargeImg = core::jsonText(core::member(pack, "image"));
        picker->setFollower(
            [self](bool ordered) {
                // Unlike notOrdered this works both ways: an order made locks the dialog and a
                // failed one frees it.
                if (auto layer = self.lock()) layer->_paying = ordered;
            },
            askerReply<int, const std::string&, runtime::PaymentPlugin*>(
                this, [this](int code, const std::string&, runtime::PaymentPlugin*) { onPickerPaid(code); }));
    }
}

void RechargeLayer::iniPropsInfo() {
    auto* list = _tabs[kProps].list;
    list->removeAllChildren();
    auto* user = runtime::theAgentManager->getUserPlugin();
    // The null test on user comes before getPluginName, and a desktop build counts as no
    // third-party login at all.
    const bool thirdLogin = !isDesktopBuild() && user &&
                            runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM &&
                            user->getPluginName() == "Weixin";
    // The card is left out for such a login just while the switch is off.
    const bool hideRename =
        thirdLogin && !theConfigMgr->HasSwitchOption(static_cast<uint32_t>(HallConstants::SWITCH_OPT_RENAMW_HIDE));
    const auto items = purchase::itemsOnSale(runtime::theObjectMgr->GetItemPrototypeMap(), hideRename);
    for (runtime::ItemPrototype* item : items) {
        auto entry = addEntry(kProps);
        setText(entry.get(), "name_text", item->name);
        seekWidget<engine::Node>(entry.get(), "hot_img")->setVisible(item->hotFlag);
        seekWidget<engine::Node>(entry.get(), "new_img")->setVisible(item->newFlag);
        const std::string picture = purchase::itemPicture(item->imageId);
        // An item whose picture file does not exist keeps the template's picture.
        if (engine::FileUtils::getInstance()->isFileExist(picture))
            seekWidget<engine::ui::ImageView>(entry.get(), "item_img")->loadTexture(picture);
        const WealthText price = theGameClientLibUtil->wealthConvertion(item->price);
        setText(entry.get(), "price_text", price.value);
        // The price text is already scaled to its unit, so at most one of the two unit pictures
        // shows, and neither does for a price in another unit.
        seekWidget<engine::Node>(entry.get(), "wan_img")->setVisible(price.unit == GameClientLibUtil::UNIT_WAN);
        seekWidget<engine::Node>(entry.get(), "yi_img")->setVisible(price.unit == GameClientLibUtil::UNIT_YI);
        // itemsOnSale returns plain pointers, but the listener may run much later, so it keeps the
        // prototype alive with a reference of its own.
        core::RefPtr<runtime::ItemPrototype> held(item);
        seekWidget<engine::ui::Widget>(entry.get(), "bg_btn")->addClickEventListener([this, held](core::Ref*) {
            theAudioMgr->playClick();
            runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_BUY_ITEM_BTN_CLICKED),
                                               {{"ItemId", std::to_string(held->itemId)}, {"ItemName", held->name}},
                                               "recharge_layer");
            // Adding it as a child matters: PropDetailsLayer looks at its parent to find this
            // dialog and return to the recharge tab when wealth is short.
            addChild(PropDetailsLayer::create(held.get()));
        });
    }
    _propsEmpty->setVisible(items.empty());
    engine::ui::alignGrid(list, theGameClientLibUtil->averageRows(_tabs[kProps].entry.get(), 4));
}

void RechargeLayer::onPickerPaid(int64_t code) {
    // The picker shows the outcome; a success also shows the pack here.
    if (code == HallConstants::kPayNowPaying) return;
    _paying = false;
    // The lock is already released here, so a failure or a pack without a name skips just the
    // reward.
    if (code != HallConstants::kPaySuccess || _rechargeName.empty()) return;
    showPackReward(this, _rechargeName, _rechargeImg, _picker, "recharge_reward");
}

// takePaymentResult sorts the outcome and fills failure with the text for the box. A success shows
// a toast and leaves the balances alone; they change in onUserUpdate.
void RechargeLayer::onIAPPluginCallback(int64_t code, const core::Value& message, runtime::PaymentPlugin* plugin) {
    std::string failure;
    const PayResult result = takePaymentResult(code, message, plugin, failure);
    if (result == PayResult::StillPaying) return;
    _paying = false;
    if (result == PayResult::Failure)
        showPayFailure(failure);
    else
        ToastLayer::show(std::string(S::STRING_PAY_SUCCESS));
}

void RechargeLayer::onUserUpdate() {
    // Wealth and diamonds together: an update may change both.
    _wealth->setString(std::to_string(runtime::theMyself->GetWealth()));
    _diamond->setString(std::to_string(runtime::theMyself->GetDiamond()));
}

void RechargeLayer::onEnter() {
    DialogBase::onEnter();
    core::WeakRef<RechargeLayer> self(this);
    // The weak reference lets an event that arrives after the dialog is gone pass without effect.
    theHallEventMgr->registerUiHandler(E::EVENT_USER_UPDATE, this, [self](const core::Args&) {
        if (auto layer = self.lock()) layer->onUserUpdate();
    });
    showEnterAnimation(_bg);
}

void RechargeLayer::onClose() {
    closeOnce(_bg);
}

}  // namespace hall
