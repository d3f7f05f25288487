/*
 * Shows the amount saved in the money box and sells it to the player. Opening it first brings the
 * game data up to date, through the room session when there is one, and the amount then arrives by
 * an event that leads to showAmount. A click asks for confirmation, buyBox sends the purchase, and
 * handleBuyMall hands out the reward and closes the dialog. Without a config _config stays null,
 * and the dialog neither loads nor sells anything.
 */
#include "hall/uibehave_3/ui/wealth/MoneyBoxLayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomSession.h"

namespace hall {

using engine::layout::seekWidget;
using RE = runtime::RoomSessionEventType;

namespace money_box {

// maxLimit is given in units of kLimitUnit while the amount is in single ones, so the limit is
// scaled up first. An amount equal to the limit already counts as full.
bool isFull(int64_t amount, int64_t maxLimit) { return amount >= maxLimit * kLimitUnit; }

// Fills the price in for $d$ and the amount for $h$ in the confirmation text.
std::string prompt(const std::string& price, int64_t amount) {
    return core::replaceAll(core::replaceAll(std::string(ClientString::STRING_MONEY_BOX_TIP), "$d$", price), "$h$",
                            std::to_string(amount));
}

}  // namespace money_box

void MoneyBoxLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _touchArea = seekWidget<engine::Node>(_root, "title_img");
    closeOnTouchOutside(_touchArea);
    _waiting = seekWidget<engine::Node>(_root, "waiting_ani");
    _fullPanel = seekWidget<engine::Node>(_root, "full_panel");
    _notFullPanel = seekWidget<engine::Node>(_root, "not_full_panel");
    _limitRow = seekWidget<engine::Node>(_root, "limit_row");
    // Both panels carry the same two buttons, and all four lead to onBoxClick, so it does not
    // matter which panel showAmount makes visible.
    for (auto* panel : {_fullPanel, _notFullPanel}) {
        seekWidget<engine::ui::Widget>(panel, "box_btn")->addClickEventListener([this](core::Ref*) { onBoxClick(); });
        seekWidget<engine::ui::Widget>(panel, "buy_btn")->addClickEventListener([this](core::Ref*) { onBoxClick(); });
    }
    const core::Json& config = theConfigMgr->getMoneyBoxJson();
    if (!config.is_object() || config.empty()) {
        ToastLayer::show(std::string(ClientString::STRING_ERROR_READ_CONFIG));
        return;
    }
    // A pointer to the manager's own JSON, not a copy; it doubles as the sign that the config was
    // read.
    _config = &config;
    _roomSession = openRoomSession();
}

void MoneyBoxLayer::onEnter() {
    DialogBase::onEnter();
    if (!_config) return;
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_UPDATE_MONEY_BOX_VALUE, this,
                                       [this](const core::Args&) { handleUpdateMoneyBoxValue(); });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MONEY_BOX_INFO, this, [this](const core::Args& v) {
        handleMoneyBoxInfo(core::arg(v, 0).toBool(), core::arg(v, 1).json());
    });
    _waiting->setVisible(true);
    playOwnTimeline(_waiting, true);
    if (_roomSession) {
        // The room stores the game's extra data first, so the amount read is current.
        core::WeakRef<MoneyBoxLayer> self(this);
        // The session takes the handler, so it holds only a weak reference to the box. A missing
        // result is read as -1, which handlePersistGameExtData treats as a failure.
        _roomSession->RegisterScriptHandler(RE::EVENT_PERSIST_GAME_EXT_DATA, [self](const core::Args& v) {
            if (auto box = self.lock()) box->handlePersistGameExtData(core::arg(v, 0).toInt(-1));
        });
        _roomSession->SendPersistGameExtData(true);
    } else {
        // With no room there is nothing to store first, so the game data is requested at once.
        runtime::thePlazaController->updateGameData(kGameId);
    }
}

void MoneyBoxLayer::onExit() {
    // A purchase in flight keeps the room's handler; it answers only while the box is there.
    if (_roomSession) _roomSession->UnregisterScriptHandler(RE::EVENT_PERSIST_GAME_EXT_DATA);
    DialogBase::onExit();
}

// Hides both panels and the limit row, so no buy button is left on screen beside an amount that
// could not be read.
void MoneyBoxLayer::failed() {
    _waiting->setVisible(false);
    stopOwnTimeline(_waiting);
    _fullPanel->setVisible(false);
    _notFullPanel->setVisible(false);
    _limitRow->setVisible(false);
    ToastLayer::show(std::string(ClientString::STRING_FAILED_TO_GET_DATA));
}

// Only 0 is success. The game data is requested here and not earlier, because before the room has
// stored its part the old amount would come back.
void MoneyBoxLayer::handlePersistGameExtData(int64_t result) {
    if (result == 0)
        runtime::thePlazaController->updateGameData(kGameId);
    else
        failed();
}

// The event brings no amount; it is read from the shared gameData. Missing data or a field that is
// not a number ends in failed() instead of showing 0.
void MoneyBoxLayer::handleUpdateMoneyBoxValue() {
    const auto& data = theHallDataMgr->gameData;
    auto amount = data ? core::jsonNumber(core::member(*data, "saving_box_amount")) : std::nullopt;
    if (!amount) return failed();
    showAmount(*amount);
}

// The same amount by another event, this time inside the reply. The call, IsSuccess and a numeric
// amount must all be good before anything is shown.
void MoneyBoxLayer::handleMoneyBoxInfo(bool ok, const core::Json& reply) {
    auto amount = core::jsonNumber(core::member(reply, "SavingBoxAmount"));
    if (!ok || !reply.is_object() || !core::jsonTruthy(core::member(reply, "IsSuccess")) || !amount) return failed();
    showAmount(*amount);
}

void MoneyBoxLayer::showAmount(double value) {
    _waiting->setVisible(false);
    stopOwnTimeline(_waiting);
    // Fractions are dropped downward: 12.9 shows, and is later rewarded, as 12.
    _amount = static_cast<int64_t>(std::floor(value));
    const int64_t maxLimit = core::jsonInt(core::member(*_config, "maxLimit"));
    // Once not full, the flag stays so while the dialog is open.
    if (!money_box::isFull(_amount, maxLimit)) _full = false;
    auto* shown = _full ? _fullPanel : _notFullPanel;
    _fullPanel->setVisible(_full);
    _notFullPanel->setVisible(!_full);
    _touchArea = shown;
    auto* box = seekWidget<engine::Node>(shown, "box_ani");
    // The sound is tied to the timeline before it plays, so an event early in it is not missed.
    onOwnTimelineEvent(box, [] { theAudioMgr->playEffect(AudioMgr::Sound::MONEY_SHAKY); });
    playOwnTimeline(box, false);
    seekWidget<engine::ui::Text>(shown, "amount_text")->setString(std::to_string(_amount));
    auto* buy = seekWidget<engine::ui::Button>(shown, "buy_btn");
    buy->loadTextureNormal(core::jsonText(core::member(*_config, "priceBtnEnableImg")));
    buy->loadTextureDisabled(core::jsonText(core::member(*_config, "priceBtnUnenableImg")));
    // At 0 only the buy button is disabled. box_btn still answers, which is why onBoxClick tests
    // the amount again.
    buy->setEnabled(_amount > 0);
    buy->setBright(_amount > 0);
    _limitRow->setVisible(true);
    seekWidget<engine::ui::Text>(_limitRow, "limit_text")->setString(std::to_string(maxLimit));
    seekWidget<engine::ui::ImageView>(_limitRow, "limit_unit_img")
        ->loadTexture(core::jsonText(core::member(*_config, "priceUnitImg")));
}

void MoneyBoxLayer::onBoxClick() {
    if (!_config) return;
    theAudioMgr->playClick();
    if (_amount <= 0) {
        ToastLayer::show(std::string(ClientString::STRING_WEALTH_FAIL));
        return;
    }
    const std::string price = core::jsonText(core::member(*_config, "price"));
    // The message box may outlive this dialog, so its callback locks a weak reference and buys
    // only if the dialog is still there and the answer was OK.
    core::WeakRef<MoneyBoxLayer> self(this);
    runtime::MessageBoxLayer::show(money_box::prompt(price, _amount), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [self](runtime::MessageBoxLayer* box) {
                                       auto layer = self.lock();
                                       if (!layer || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                       layer->buyBox();
                                   });
}

void MoneyBoxLayer::buyBox() {
    // In a room the room's session sells the box and answers.
    buyMallItem(core::jsonInt(core::member(*_config, "id")), 1, 0,
                askerReply<int64_t>(this, [this](int64_t result) { handleBuyMall(result); }), _roomSession.get());
}

// Runs when the purchase has been answered. On failure the dialog stays open, so the player can
// try again. On success the reward is built from _amount, the figure last shown, since the result
// itself carries no amount.
void MoneyBoxLayer::handleBuyMall(int64_t result) {
    if (!_config) return;
    if (thePayEventMgr->isBuyMallSuccess(true, result, *_config, 1).toBool() == false) return;
    RewardList list;
    theGameClientLibUtil->rewardConfig(list, core::Value(_amount), pictureOrDefault(kRewardImage),
                                       std::string(ClientString::STRING_SCORE_TYPE_WEALTH), false);
    // The same _amount goes into the room's wealth and the reward list, so the two agree. Closing
    // comes last, after the rewards have been shown from this dialog.
    addGameWealthInRoom(_amount);
    showRewards(list);
    onClose();
}

void MoneyBoxLayer::onClose() {
    // Lets only the first call through, so a touch outside during the closing animation, or one
    // just after a purchase, does not start it twice.
    if (!beginClose()) return;
    runCloseAnimationAndRemove(_root);
}

}  // namespace hall
