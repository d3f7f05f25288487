/*
 * Runs the gift dialog from two sources: the values handed over when it is created and the game
 * messages that arrive while it is open. The constructor settles who may receive, initUI finds the
 * widgets and draws the first state, and onEnter registers the handlers that change it. The status
 * table is shared with the button, while the ready-gift and quest counts are the dialog's own
 * copies, adjusted by its own handlers. Accepting a gift sends a request and redraws nothing; the
 * server's answer does that through onReceive. The drawing helpers read the table and counts, so
 * these must be updated first.
 */
#include "marlinor/Game/views/OnlineGift/LayerOnlineGift.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/platform/Application.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/OnlineGift/PanelQuest.h"
#include "runtime/PlazaController.h"

namespace marlinor {

using engine::layout::seekWidget;
using R = OnlineGiftRules;

namespace {

constexpr const char* kGrayFont = "marlinor/game/images/onlineGift/fontGray.fnt";
constexpr double kQuestScale = 1.1;

// Without an application object this answers false, so the platform refusal in mayReceive does not
// apply.
bool windowsDesktop() {
    auto* app = engine::Application::getInstance();
    return app && app->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS;
}

// A null node or one that is not an ImageView is passed over silently.
void setImage(engine::Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) image->loadTexture(file);
}

void grey(engine::Node* label, bool frozen) {
    if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(label); font && frozen) font->setFntFile(kGrayFont);
}

}  // namespace

core::RefPtr<LayerOnlineGift> LayerOnlineGift::create(std::shared_ptr<R::Table> table, double countdown,
                                                      int completedQuests, GameClient* client) {
    return LayerBase::create<LayerOnlineGift>({}, std::move(table), countdown, completedQuests,
                                              client ? client : GameCore::getInstance()->getGameClient());
}

// A null table is replaced by an empty one, because the other methods dereference _table without a
// check.
LayerOnlineGift::LayerOnlineGift(std::shared_ptr<R::Table> table, double countdown, int completedQuests,
                                 GameClient* client)
    : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false, true}),
      _client(client),
      _table(table ? std::move(table) : std::make_shared<R::Table>()),
      _quests(completedQuests) {
    // set() adds one second, so taking one off here leaves exactly the value passed: 120.4 becomes
    // set(119.4) and left() is 120.4 again. Without it the dialog would run a second behind the
    // button.
    _countdown.set(countdown - 1);  // the button's value is shown as it stands
    _available = R::available(*_table);
    const bool third = runtime::thePlazaController &&
                       runtime::thePlazaController->getLoginType() == NeritServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM;
    const int64_t platform = runtime::thePlazaController ? runtime::thePlazaController->getPlatformId() : 0;
    // Decided once for the dialog's life, together with the refusal text; onAccept only reads the
    // two results.
    _mayReceive = R::mayReceive(third, windowsDesktop(), platform);
    _refusal = R::refusalText(hall::theVexoAppHelper ? hall::theVexoAppHelper->getAppChannel() : "");
}

void LayerOnlineGift::initUI(const core::Args&) {
    engine::Node* root = getRootNode();
    auto quest = PanelQuest::create();
    quest->setScale(kQuestScale);
    // A plain pointer that does not own the panel; showTab dereferences it, so it must be set
    // before the showTab call at the end.
    _quest = quest.get();
    Utility::replaceNodeByName(root, "nodeTaskList", 1, [&] { return core::RefPtr<engine::Node>(quest); });
    for (int i = 1; i <= R::kGifts; ++i) {
        engine::Node* item = seekWidget<engine::Node>(root, "panelItem_" + std::to_string(i));
        // Gifts are numbered from 1 in the layout and the table but from 0 in the arrays: gift 1
        // is panelItem_1, _items[0] and kAmounts[0], which is 150.
        _items[static_cast<size_t>(i - 1)] = item;
        Utility::setLabelText(seekWidget<engine::Node>(item, "numAmount"), std::to_string(R::kAmounts[i - 1]));
        Utility::addClickEventForChild(item, "btnAccept", [this, i] { onAccept(i); });
        seekWidget<engine::Node>(item, "btnAccept");
    }
    _numCountDown = seekWidget<engine::Node>(root, "numCountDown");
    seekWidget<engine::Node>(root, "imgRedDotL")->setVisible(_available > 0);
    seekWidget<engine::Node>(root, "imgRedDotR")->setVisible(_quests > 0);
    Utility::setLabelText(_numCountDown, R::countdownText(_countdown.left()));
    Utility::addClickEventForChild(root, "imgOnlineGift", [this] { showTab(true); });
    Utility::addClickEventForChild(root, "imgDailyTask", [this] { showTab(false); });
    Utility::addClickEventForChild(root, "btnCheck", [] { runLobbyAction(kShowVipLayer); });
    setVipTexts();
    setGiftButtons();
    // These two correct what was drawn just before: the countdown text gives way to "00/00" when a
    // gift is ready, and the tip that setGiftButtons has reset is chosen from the table.
    countdownAtZero();
    tomorrowTip();
    // The quest tab opens first only when a completed quest waits and no gift is ready. With 2
    // quests and 0 gifts it is the quest tab; with 2 and 1, or 0 and 0, the gift tab.
    showTab(!(_quests > 0 && _available == 0));
}

void LayerOnlineGift::onEnter() {
    LayerBase::onEnter();
    // The handlers hold a weak reference and lock it on each call, so they neither keep the dialog
    // alive nor touch it after it has gone.
    core::WeakRef<LayerOnlineGift> self(this);
    if (auto client = _client.lock()) {
        // Owned by the dialog: once it has gone, the client skips them and the button alone hears.
        auto on = [&](int event, std::function<void(LayerOnlineGift&, const core::Args&)> fn) {
            client->registerGameEventHandler(
                event,
                [self, fn](const core::Args& a) {
                    if (auto layer = self.lock()) fn(*layer, a);
                },
                this);
        };
        // The value goes in unreduced here, unlike in the constructor: a message of 120 stores
        // 121, and the next short tick crosses to 120 and writes "02/00".
        on(GameClient::EVENT_SET_ONLINEGIFT_COUNTDOWN, [](LayerOnlineGift& l, const core::Args& a) { l._countdown.set(core::arg(a, 0).toReal()); });
        on(GameClient::EVENT_REQUEST_ONLINEGIFT_INFO, [](LayerOnlineGift& l, const core::Args& a) { l.onInfo(core::arg(a, 0).json()); });
        on(GameClient::EVENT_RECEIVE_ONLINEGIFT, [](LayerOnlineGift& l, const core::Args& a) {
            l.onReceive(static_cast<int>(core::arg(a, 0).toInt()), core::arg(a, 1).toInt());
        });
        on(GameClient::EVENT_SET_AVAILABLE_ONLINEGIFT, [](LayerOnlineGift& l, const core::Args& a) { l.onAvailable(static_cast<int>(core::arg(a, 0).toInt())); });
    }
    Utility::registerHallEvent(hall::HallEventType::EVENT_ROOM_QUEST_UPDATE_PROGRESS, this, [self](const core::Args& a) {
        auto layer = self.lock();
        if (!layer) return;
        // Events for uncommon or unfinished quests give no change and are dropped. The sum is held
        // at zero, since a rewarded event may concern a quest that was not in the count.
        if (auto change = R::questChange(core::arg(a, 0).as<runtime::Quest>())) {
            layer->_quests = std::max(0, layer->_quests + *change);
            seekWidget<engine::Node>(layer->getRootNode(), "imgRedDotR")->setVisible(layer->_quests > 0);
        }
    });
    Utility::registerHallEvent(hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO, this, [self](const core::Args& a) {
        if (auto layer = self.lock(); layer && core::arg(a, 0).toInt() == 1) layer->setVipTexts();
    });
    GameEvents::addEvent("HideLayer", this, [this](engine::Node*, engine::EventCustom*) { hide(); });
    scheduleUpdate(
        [this](double dt) {
            // The time runs on even while a gift is ready, but tick then returns no text, so
            // "00/00" stays on the label.
            if (auto text = _countdown.tick(dt, _available > 0)) Utility::setLabelText(_numCountDown, *text);
        },
        0);
}

void LayerOnlineGift::showTab(bool gifts) {
    engine::Node* root = getRootNode();
    seekWidget<engine::Node>(root, "panelOnlineGift")->setVisible(gifts);
    seekWidget<engine::Node>(root, "panelDailyTask")->setVisible(!gifts);
    const std::string images = kImages;
    setImage(seekWidget<engine::Node>(root, "imgOnlineGift"), images + (gifts ? "imgBrightBtn.png" : "imgGrayBtn.png"));
    setImage(seekWidget<engine::Node>(root, "imgDailyTask"), images + (gifts ? "imgGrayBtn.png" : "imgBrightBtn.png"));
    if (!gifts) _quest->scrollToTop();
}

// Also refreshes _vip, whose frozen flag onAccept reads to decide whether to ask first; a change
// of VIP state must therefore pass through here.
void LayerOnlineGift::setVipTexts() {
    _vip = Utility::getSelfVipInfo();
    engine::Node* root = getRootNode();
    const std::string level = std::to_string(_vip.level);
    Utility::setLabelText(seekWidget<engine::Node>(root, "numVipLevelL"), level);
    Utility::setLabelText(seekWidget<engine::Node>(root, "numVipLevelR"), level);
    // The dialog's own bonus text; each gift item has one of the same name.
    auto* addition = seekWidget<engine::Node>(seekWidget<engine::Node>(root, "panelVip"), "textAddition");
    // Each level adds the gift's full amount once more: level 3 shows "300%" here and "(+450)"
    // beside the gift of 150.
    Utility::setLabelText(addition, std::to_string(_vip.level * 100) + "%");
    grey(addition, _vip.isFrozen);
    for (int i = 1; i <= R::kGifts; ++i) {
        auto* text = seekWidget<engine::Node>(_items[static_cast<size_t>(i - 1)], "textAddition");
        Utility::setLabelText(text, R::bonusText(_vip.level, R::kAmounts[i - 1]));
        grey(text, _vip.isFrozen);
    }
}

// Puts the two tips back to the countdown state whatever the table says, so a caller that wants
// the right tip runs tomorrowTip afterwards.
void LayerOnlineGift::setGiftButtons() {
    engine::Node* root = getRootNode();
    seekWidget<engine::Node>(root, "imgTipTomorrowCome")->setVisible(false);
    seekWidget<engine::Node>(root, "panelTipCountDown")->setVisible(true);
    for (const auto& [gift, status] : *_table) {
        // The indices come from the server's message, so one outside 1 to 6 would read past the
        // end of _items.
        if (gift < 1 || gift > R::kGifts) continue;
        auto* btn = seekWidget<engine::ui::Widget>(_items[static_cast<size_t>(gift - 1)], "btnAccept");
        // A gift not yet due stays visible but disabled, a ready one can be pressed, and a
        // received one disappears. Gifts missing from the table keep their present look.
        btn->setEnabled(status == R::ToReceive);
        btn->setVisible(status != R::Received);
    }
}

void LayerOnlineGift::countdownAtZero() {
    if (_available > 0) Utility::setLabelText(_numCountDown, R::kAvailableText);
}

void LayerOnlineGift::tomorrowTip() {
    const bool done = R::allReceived(*_table);
    seekWidget<engine::Node>(getRootNode(), "imgTipTomorrowCome")->setVisible(done);
    seekWidget<engine::Node>(getRootNode(), "panelTipCountDown")->setVisible(!done);
}

void LayerOnlineGift::onAccept(int gift) {
    if (!_mayReceive) {
        MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, _refusal);
        return;
    }
    // The request holds the gift number and a weak client, not the dialog, so a confirmation given
    // after the dialog has gone still works, and one given after the client has gone does nothing.
    auto send = [client = _client, gift] {
        if (auto c = client.lock()) c->sendRequestOnlineGift(static_cast<uint16_t>(gift));
    };
    if (_vip.isFrozen) {
        MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, R::kFrozenAsk, send);
        return;
    }
    send();
}

// The table and the count change first because countdownAtZero and tomorrowTip at the end read
// them. Writing Received into the shared table is harmless if the button has already done so.
void LayerOnlineGift::onReceive(int gift, int64_t amount) {
    (*_table)[gift] = R::Received;
    _available = std::max(0, _available - 1);
    seekWidget<engine::Node>(getRootNode(), "imgRedDotL")->setVisible(_available > 0);
    LayerShowReward::showRewards(std::vector<RewardEntry>{{"marlinor/hall/images/items/wealth.png", "金蛋", amount}});
    GameEvents::triggerEventAddGameWealth(amount);
    // An index without an item is still recorded and its reward shown; only the button lookup is
    // skipped.
    if (gift >= 1 && gift <= R::kGifts)
        seekWidget<engine::Node>(_items[static_cast<size_t>(gift - 1)], "btnAccept")->setVisible(false);
    countdownAtZero();
    tomorrowTip();
}

// Enables the button without a redraw of the others, then counts the gift so that tick stops
// writing over the "00/00" text.
void LayerOnlineGift::onAvailable(int gift) {
    if (gift >= 1 && gift <= R::kGifts)
        seekWidget<engine::ui::Widget>(_items[static_cast<size_t>(gift - 1)], "btnAccept")->setEnabled(true);
    ++_available;
    (*_table)[gift] = R::ToReceive;
    seekWidget<engine::Node>(getRootNode(), "imgRedDotL")->setVisible(true);
    countdownAtZero();
}

// The table's contents are replaced, not the pointer, so the button goes on sharing the same
// object. tableOf returns an empty table for unusable input, so the dereference holds.
void LayerOnlineGift::onInfo(const core::Json& json) {
    *_table = *R::tableOf(json);
    engine::Node* root = getRootNode();
    seekWidget<engine::Node>(root, "imgRedDotL")->setVisible(false);
    seekWidget<engine::Node>(root, "imgRedDotR")->setVisible(false);
    _quests = 0;
    _available = 0;
    setGiftButtons();
    setVipTexts();
}

}  // namespace marlinor
