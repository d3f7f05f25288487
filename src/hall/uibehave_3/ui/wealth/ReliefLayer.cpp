/*
 * Turns the store's relief record into what two dialogs show, and sends their claim requests. On
 * creation ReliefLayer wires its buttons, applies the configured links and maps the record's
 * Status to a set of visible panels. A claim click only sends a request; the outcome arrives later
 * as EVENT_GET_RELIEF_WEALTH, for which both dialogs register in onEnter. The handlers show the
 * reply's message, then the reward pop-up if the claim succeeded, and close their dialog whatever
 * the outcome. The rewarded amount comes from the shared record, not from the reply.
 */
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Text.h"
#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/FortuneCatLayer.h"
#include "hall/uibehave_3/ui/wealth/MoneyBoxLayer.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"

namespace hall {

using engine::layout::seekWidget;

namespace {

// Looked up at each call and returned by reference, so a reply handler sees the store's record of
// that moment, not the one onCreate saw.
const core::Json& reliefRecord() { return *theHallDataMgr->reliefWealthInfo; }

// Both must hold: the ok flag handed to the handler and a truthy IsSuccess in the reply.
bool succeeded(bool ok, const core::Json& reply) { return ok && core::jsonTruthy(core::member(reply, "IsSuccess")); }

// A non-empty Message of a reply is shown, whatever the outcome.
void toastMessage(const core::Json& reply) {
    const std::string message = core::jsonText(core::member(reply, "Message"));
    if (!message.empty()) ToastLayer::show(message);
}

// Pairs the record's Wealth with the icon and name of the Wealth reward kind, so the look of the
// entry is decided by rewardKindLook and not here.
void showReliefReward() {
    RewardList list;
    const RewardIcon wealth = rewardKindLook(runtime::RewardKind::Wealth);
    theGameClientLibUtil->rewardConfig(list, core::Value(core::jsonInt(core::member(reliefRecord(), "Wealth"))),
                                       wealth.icon, wealth.name);
    showRewards(list);
}

}  // namespace

// The range check leaves 0 to 3, so the default case is status 3 alone: the same view as 2 with
// another picture. Only 0 sets claim, and only 1 to 3 set shop, so the two buttons are never asked
// for together. For example, 1 gives the claims-left panel at the image's place plus the shop
// button, while -1 or 4 gives nothing.
std::optional<ReliefView> reliefViewOf(std::optional<int64_t> status) {
    if (!status || *status < 0 || *status > 3) return std::nullopt;
    ReliefView v;
    switch (*status) {
    case 0: v.amount = v.count = v.claim = true; break;
    case 1: v.count = v.countAtImage = v.shop = true; break;
    case 2: v.noReliefImage = v.shop = true; break;
    default: v.noReliefImage = v.shop = true; v.noReliefTexture = ReliefLayer::kNoReliefTexture3; break;
    }
    return v;
}

// The match is exact and case-sensitive: "MoneyBox" makes a dialog, "moneybox" logs a warning and
// gives null.
core::RefPtr<engine::Node> createReliefLink(std::string_view reliefName) {
    if (reliefName == "MoneyBox") return MoneyBoxLayer::create();
    if (reliefName == "FortuneCat") return FortuneCatLayer::create();
    GC_WARN("ReliefLayer: no relief link named {}", reliefName);
    return nullptr;
}

// _bg has to be found first, since the button lookups here and those in buildLinks and showStatus
// all search below it.
void ReliefLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg);
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _getBtn = seekWidget<engine::ui::Button>(_bg, "get_btn");
    _getBtn->addClickEventListener([this](core::Ref*) { onGetReliefBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "shop_btn")->addClickEventListener([this](core::Ref*) { onShopBtnClick(); });
    buildLinks();
    showStatus();
}

// Applies the link config to the layout's two link buttons. A config that is not an array leaves
// them as the layout has them.
void ReliefLayer::buildLinks() {
    const core::Json& links = theConfigMgr->getReliefJson();
    if (!links.is_array()) return;
    for (size_t i = 0; i < links.size(); ++i) {
        const core::Json& entry = links[i];
        // A skipped entry still counts for the position: with entry 0 hidden and entry 1 shown,
        // entry 1 still goes to fortune_cat_btn and does not move up to money_box_btn.
        if (core::jsonInt(core::member(entry, "show")) != 1) continue;
        // The first entry is the money box's button, every later one the fortune cat's.
        auto* button = seekWidget<engine::ui::Button>(_bg, i == 0 ? "money_box_btn" : "fortune_cat_btn");
        button->setVisible(true);
        const std::string name = core::jsonText(core::member(entry, "reliefName"));
        // An entry without a name has its button shown by now, but with the layout's picture and
        // no click listener.
        if (name.empty()) continue;
        button->loadTextureNormal(core::jsonText(core::member(entry, "image")));
        // The name is captured by value because the listener outlives this loop's string.
        button->addClickEventListener([this, name](core::Ref*) {
            theAudioMgr->playClick();
            // This dialog closes only when the linked one was put on the scene; otherwise the
            // player stays here.
            if (showOnRunningScene(createReliefLink(name))) onClose();
        });
    }
}

// Applies the view of the record's status to the layout. Without a view it returns before touching
// a widget, so _canClaim keeps its initial false.
void ReliefLayer::showStatus() {
    const core::Json& record = reliefRecord();
    std::optional<int64_t> status;
    // With no number read, status stays empty, and the desktop override below does not fill it in
    // either.
    if (auto s = core::jsonNumber(core::member(record, "Status"))) status = static_cast<int64_t>(*s);
    // The desktop build shows relief as not claimable; the shared record keeps
    // the server's status, which the relief button and the room list read.
    if (status && engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        status = 2;
    const auto view = reliefViewOf(status);
    if (!view) return;
    auto* amountPanel = seekWidget<engine::Node>(_bg, "amount_panel");
    auto* countPanel = seekWidget<engine::Node>(_bg, "count_panel");
    auto* noRelief = seekWidget<engine::ui::ImageView>(_bg, "no_relief_img");
    // The texts below are written whether or not their panel is visible, so visibility alone
    // decides what the player sees.
    amountPanel->setVisible(view->amount);
    seekWidget<engine::ui::Text>(amountPanel, "relief_wealth_text")
        ->setString(std::to_string(core::jsonInt(core::member(record, "Wealth"))));
    countPanel->setVisible(view->count);
    seekWidget<engine::ui::Text>(countPanel, "relief_count_text")
        ->setString(std::to_string(core::jsonInt(core::member(record, "CurrentCount"))));
    // The position goes through world space because setPosition expects coordinates of the panel's
    // own parent, which need not be the image's: the image's origin is turned into world
    // coordinates, then into that parent's.
    if (view->countAtImage)
        countPanel->setPosition(countPanel->getParent()->convertToNodeSpace(noRelief->convertToWorldSpace({0, 0})));
    noRelief->setVisible(view->noReliefImage);
    if (!view->noReliefTexture.empty()) noRelief->loadTexture(std::string(view->noReliefTexture));
    _getBtn->setVisible(view->claim);
    _getBtn->setEnabled(view->claim);
    // The click handler checks this flag rather than the button, because without a view the button
    // keeps whatever state the layout gave it.
    _canClaim = view->claim;
    seekWidget<engine::Node>(_bg, "shop_btn")->setVisible(view->shop);
}

void ReliefLayer::onEnter() {
    DialogBase::onEnter();
    // Argument 0 of the event is the ok flag and argument 1 the reply. GetReliefLayer listens to
    // the same event, so a reply is not tied to the dialog that asked for it.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GET_RELIEF_WEALTH, this, [this](const core::Args& v) {
        handleGetReliefWealth(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    showEnterAnimation(_bg);
}

void ReliefLayer::onGetReliefBtnClick() {
    // A record without a status leaves a claim button that does nothing.
    if (!_canClaim) return;
    theAudioMgr->playClick();
    // The dialog stays open here; handleGetReliefWealth closes it when the reply comes.
    theVexoApiRequest->requestGetGameReliefWealth(core::Value(kReliefGameId));
}

// The shop is created before this dialog closes, so a missing registration leaves the dialog open
// instead of leaving the player with neither. The local reference keeps the new screen alive until
// it is shown.
void ReliefLayer::onShopBtnClick() {
    theAudioMgr->playClick();
    auto shop = screenRegistry().create("NewShopLayer");
    if (!shop) return;
    onClose();
    showOnRunningScene(shop);
}

// An empty or non-object reply closes the dialog without a toast or a reward.
void ReliefLayer::handleGetReliefWealth(bool ok, const core::Json& reply) {
    (void)ok;
    const bool present = reply.is_object() && !reply.empty();
    if (present) toastMessage(reply);
    if (present && core::jsonTruthy(core::member(reply, "IsSuccess"))) {
        // Lets a game in an open room count the same amount that the pop-up shows; outside a room
        // this does nothing.
        addGameWealthInRoom(core::jsonInt(core::member(reliefRecord(), "Wealth")));
        // The pop-up goes on the running scene and not into this dialog, which is about to be
        // removed.
        showReliefReward();
    }
    onClose();
}

// The close button, a link, the shop button and a reply can each ask to close, so the animation
// and removal start only when beginClose agrees.
void ReliefLayer::onClose() {
    if (!beginClose()) return;
    runCloseAnimationAndRemove(_bg);
}

// ---- the claim-relief dialog ----

void GetReliefLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    seekWidget<engine::ui::Button>(_bg, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    playOwnTimeline(seekWidget<engine::Node>(_bg, "relief_ani"), true);
    const core::Json& record = reliefRecord();
    auto* tip = seekWidget<engine::ui::Text>(_bg, "tip_text");
    // The layout's own text is the template, and the second replacement works on the result of the
    // first. With Wealth 3000 and TotalCount 2, "$relief$ x $count$" becomes "3000 x 2".
    std::string text = core::replaceAll(tip->getString(), "$relief$", std::to_string(core::jsonInt(core::member(record, "Wealth"))));
    tip->setString(core::replaceAll(text, "$count$", std::to_string(core::jsonInt(core::member(record, "TotalCount")))));
    seekWidget<engine::ui::Button>(_bg, "get_btn")->addClickEventListener([](core::Ref*) {
        theAudioMgr->playClick();
        theVexoApiRequest->requestGetReliefWealth();
    });
    // Only noted here; onEnter acts on it once the base class and the event handler are set up.
    _empty = !record.is_object() || record.empty();
}

void GetReliefLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GET_RELIEF_WEALTH, this, [this](const core::Args& v) {
        handleGetReliefWealth(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    showEnterAnimation(_bg);
    // Nothing to claim without a relief record.
    if (_empty) onClose();
}

// A claim that did not succeed asks for the relief info again instead of showing a reward, and the
// dialog closes without waiting for that answer.
void GetReliefLayer::handleGetReliefWealth(bool ok, const core::Json& reply) {
    const bool present = reply.is_object() && !reply.empty();
    if (present) toastMessage(reply);
    if (present && succeeded(ok, reply))
        showReliefReward();
    else
        theVexoApiRequest->requestGetReliefWealthInfo();
    onClose();
}

void GetReliefLayer::onClose() { closeOnce(_bg); }

}  // namespace hall
