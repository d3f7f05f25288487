/*
 * Shows the wealth saved in the money box and sells it to the player. On entry the amount is
 * requested, in a battle only after the room reports its data stored, and showSavedAmount puts the
 * answer into _amount, the picture and the buy button. A purchase goes from a question through the
 * mall to onBuyResult, which credits that same _amount and closes the dialog. _room is held
 * weakly, so its users lock it first.
 */
#include "marlinor/Hall/FreeWealth/LayerMoneyBox.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/MallPurchase.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/VipConfig.h"
#include "marlinor/Hall/FreeWealth/LayerRelief.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"

namespace marlinor {

namespace ui = engine::ui;
using RoomEvent = runtime::RoomSessionEventType;
using core::jsonInt;
using core::member;

// The frozen text is fixed and ignores the amount; the other one names both price and amount.
std::string LayerMoneyBox::buyQuestion(bool frozen, int64_t amount) {
    if (frozen) return kFrozenQuestion;
    return fmt::format("是否花费{}V币购买{}金蛋？", kPrice, amount);
}

void LayerMoneyBox::initData(const core::Args&) {
    runtime::RoomSession* room = runtime::theRoomController ? runtime::theRoomController->GetRoomSession() : nullptr;
    // Kept apart from _room because the weak reference can expire: an empty _room alone would not
    // tell "never in a battle" from "the battle has ended".
    _inBattle = room != nullptr;
    _room = core::WeakRef<runtime::RoomSession>(room);
}

void LayerMoneyBox::initUI(const core::Args&) {
    auto* root = getRootNode();
    // Both pictures get the sound, as either may be the one playing.
    for (const char* name : {"nodeMoneyBoxFull", "nodeMoneyBoxUnfull"})
        if (auto* ani = Utility::seekAniByName(root, name))
            ani->setFrameEventCallFunc([](engine::layout::EventFrame*) { GameSoundMgr::playEffect(kShakeSound); });
    if (auto* glow = Utility::seekAniByName(root, "aniBtn")) glow->play("ani", true);
    Utility::addClickEventForChild(root, "btnBuy", [this] { onBtnBuy(); });
    Utility::addClickEventForChild(root, "btnQuit", [this] { hide(); });
    // Buying stays off until showSavedAmount has received an amount above 0.
    Utility::seekChildByName<ui::Button>(root, "btnBuy")->setEnabled(false);
    // setFull returns early when the state is unchanged, and _full starts as false. Without this
    // flip the call below would do nothing and leave both nodes as the layout has them.
    _full = true;  // shown as not full until an answer says otherwise
    setFull(false);
    Utility::setLabelText(Utility::seekChildByName(root, "numWealthInBox"), "0");
}

void LayerMoneyBox::setFull(bool full) {
    // A repeated answer with the same state leaves the running animation alone instead of starting
    // it again.
    if (full == _full) return;
    _full = full;
    auto* root = getRootNode();
    auto* shown = Utility::seekChildByName(root, full ? "nodeMoneyBoxFull" : "nodeMoneyBoxUnfull");
    auto* hidden = Utility::seekChildByName(root, full ? "nodeMoneyBoxUnfull" : "nodeMoneyBoxFull");
    shown->setVisible(true);
    hidden->setVisible(false);
    if (auto* ani = Utility::seekAniByName(root, shown->getName())) ani->play("ani", true);
    if (auto* ani = Utility::seekAniByName(root, hidden->getName())) ani->pause();
}

void LayerMoneyBox::showVipLimits() {
    const auto vip = Utility::getSelfVipInfo();
    // A frozen VIP is shown the limits of level 0, whatever the level held. The clamp keeps other
    // levels within 0 to 10, the range the lookups below use.
    const int64_t level = vip.isFrozen ? 0 : std::clamp<int64_t>(vip.level, 0, kTopVipLevel);
    // At level 10 the next level is 10 again, so both labels show the same limit.
    const int64_t next = std::min(level + 1, kTopVipLevel);
    auto* root = getRootNode();
    // The hint is hidden at the top level, where no higher limit follows, and for a frozen VIP,
    // who sees the other image instead.
    Utility::seekChildByName(root, "imgChineseXyjgusx")->setVisible(!vip.isFrozen && level != kTopVipLevel);
    Utility::seekChildByName(root, "imgChineseGzydj")->setVisible(vip.isFrozen);
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->VipConfig() : nullptr;
    // A missing table or row gives a limit of 0 rather than a failure.
    auto limit = [&](int64_t l) {
        const core::Json* row = table ? VipConfig::row(*table, l) : nullptr;
        return row ? jsonInt(member(*row, "MoneyBoxLimit")) : 0;
    };
    Utility::setLabelText(Utility::seekChildByName(root, "numCurVipLevelLimit"), std::to_string(limit(level)));
    Utility::setLabelText(Utility::seekChildByName(root, "numNextVipLevelLimit"), std::to_string(limit(next)));
}

void LayerMoneyBox::onEnter() {
    LayerBase::onEnter();
    core::WeakRef<LayerMoneyBox> self(this);
    if (auto room = _room.lock()) {
        room->RegisterScriptHandler(RoomEvent::EVENT_PERSIST_GAME_EXT_DATA, [self](const core::Args& v) {
            // The fallback of -1 keeps a result that is no number from passing as 0, which
            // onPersisted takes as success.
            if (auto box = self.lock()) box->onPersisted(core::arg(v, 0).toInt(-1));
        });
    }
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_MONEY_BOX_WEALTH, this,
                                              [self](bool ok, const core::Value& reply) {
                                                  if (auto box = self.lock()) box->showSavedAmount(ok, reply.json());
                                              });
    // In a room the battle's data is stored first and onPersisted sends the query afterwards.
    // Outside a battle the query goes out at once. If the room has gone since initData, neither
    // happens and the box stays at 0 with buying off.
    if (auto room = _room.lock()) room->SendPersistGameExtData(true);
    else if (!_inBattle) theSunvaleApiEventMgr->requstMoneyBoxWealth();
    showVipLimits();
}

void LayerMoneyBox::onExit() {
    // Only this dialog's own room-session handler goes; the battle's stay, and
    // a purchase in flight keeps the room's, which answers only while the box is there.
    if (auto room = _room.lock()) room->UnregisterScriptHandler(RoomEvent::EVENT_PERSIST_GAME_EXT_DATA);
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_MONEY_BOX_WEALTH, this);
    LayerBase::onExit();
}

void LayerMoneyBox::onPersisted(int64_t result) {
    // Any other result sends no query, so the dialog keeps what it shows.
    if (result == 0) theSunvaleApiEventMgr->requstMoneyBoxWealth();
}

void LayerMoneyBox::showSavedAmount(bool ok, const core::Json& reply) {
    // A failed answer leaves the amount, picture and button as they were.
    if (!ok || !core::jsonTruthy(member(reply, "IsSuccess"))) {
        hall::screenServices().toast(std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA));
        return;
    }
    _amount = jsonInt(member(reply, "SavingBoxAmount"));
    // The bound is included: 180000 shows the full box, 179999 does not.
    setFull(isFull(_amount));
    auto* root = getRootNode();
    Utility::setLabelText(Utility::seekChildByName(root, "numWealthInBox"), std::to_string(_amount));
    Utility::seekChildByName<ui::Button>(root, "btnBuy")->setEnabled(_amount > 0);
}

void LayerMoneyBox::onBtnBuy() {
    core::WeakRef<LayerMoneyBox> self(this);
    // The frozen state is read at the press, while the amount comes from the last answer.
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, buyQuestion(Utility::getSelfVipInfo().isFrozen, _amount), [self] {
        auto box = self.lock();
        if (!box) return;
        // In a room the room's session sells the box and answers.
        auto room = box->_room.lock();
        // Outside a room the last argument is null; inside one it hands the sale to the room's
        // session.
        hall::buyMallItem(kMallItem, 1, 0,
                          hall::askerReply<int64_t>(box.get(), [b = box.get()](int64_t result) { b->onBuyResult(result); }),
                          room.get());
    });
}

void LayerMoneyBox::onBuyResult(int64_t result) {
    core::WeakRef<LayerMoneyBox> self(this);
    Utility::excuteMallBuyResult(static_cast<int>(result), kPrice, [self] {
        auto box = self.lock();
        if (!box) return;
        // The reward and the credit both use the amount last shown, so _amount must not be reset
        // before this point.
        LayerShowReward::showRewards(
            std::vector<RewardEntry>{{LayerRelief::kWealthImage, LayerRelief::kWealthName, core::Value(box->_amount)}});
        GameEvents::triggerEventAddGameWealth(box->_amount);
        // The answer goes to whoever listens for relief info, such as an open LayerRelief, which
        // then redraws itself.
        theSunvaleApiEventMgr->requestGameReliefInfo();
        box->hide();
    });
}

}  // namespace marlinor
