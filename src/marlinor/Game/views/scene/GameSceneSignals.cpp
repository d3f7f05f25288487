// What the battle scene listens to: one table per source, one line an event.
#include <nlohmann/json.hpp>

#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/game/GameUser.h"

namespace marlinor {

namespace {

using Handler = std::function<void(GameScene&, const core::Args&)>;
using core::arg;

// Yields null when the event carries no arguments, so the user handlers can be called with a null
// user.
runtime::GameUser* userOf(const core::Args& a) { return a.empty() ? nullptr : a[0].as<runtime::GameUser>(); }
// Falls back to -1 instead of 0, so a chair that cannot be read is not taken for chair 0.
int chairOf(const core::Args& a) { return static_cast<int>(arg(a, 0).toInt(-1)); }
// Chairs are the numbering the events carry, views the one the scene draws by. Each handler
// expects one or the other, so swapping chairOf and viewOf in a table row compiles but addresses
// the wrong seat.
int viewOf(const core::Args& a) { return GameClient::chairToView(chairOf(a)); }
int intOf(const core::Args& a, size_t i) { return static_cast<int>(arg(a, i).toInt()); }

// A handler on a longer-lived source: it does nothing once the scene is gone.
std::function<void(const core::Args&)> weakly(GameScene* scene, Handler fn) {
    // The lock is taken on each call and held until fn returns, so a handler that causes the scene
    // to be released still finishes on a live object.
    return [self = core::WeakRef<GameScene>(scene), fn = std::move(fn)](const core::Args& args) {
        if (auto s = self.lock()) fn(*s, args);
    };
}

// The flag of a shared fishing-event record (false when absent).
bool flagOf(const core::Value& data, const char* key) {
    const auto& record = data.json();
    // The object test must come first, because value() throws on anything else. A key that is
    // present has to hold a JSON boolean, since value() converts it to the type of the default.
    return record.is_object() && record.value(key, false);
}

}  // namespace

// _client must be set before this runs: the frame and game tables register on it without a null
// check.
void GameScene::bindSingal() {
    bindFrameSignals();
    bindFishingEvents();
    bindAppSignals();
    bindGameEvents();
    bindHallEvents();
}

void GameScene::bindFrameSignals() {
    using E = runtime::GameFrameEventType;
    // A reconnecting user is handled like a new arrival, and one going offline like one who left,
    // so both pairs of handlers must cope with a seat being emptied and filled again.
    const std::pair<E, Handler> table[] = {
        {E::EVENT_USER_COME, [](GameScene& s, const core::Args& a) { s.handleUserCome(userOf(a)); }},
        {E::EVENT_USER_RECONNECTED, [](GameScene& s, const core::Args& a) { s.handleUserCome(userOf(a)); }},
        {E::EVENT_USER_LEFT, [](GameScene& s, const core::Args& a) { s.handleUserLeft(userOf(a)); }},
        {E::EVENT_USER_OFFLINE, [](GameScene& s, const core::Args& a) { s.handleUserLeft(userOf(a)); }},
        {E::EVENT_SYS_MSG,
         [](GameScene& s, const core::Args& a) {
             // The text is the third argument; a message with fewer than three is dropped, which
             // also keeps a[2] in range.
             if (a.size() >= 3) s.handleSysMsg(a[2].toText());
         }},
    };
    for (const auto& [event, handler] : table) _client->RegisterScriptHandler(event, weakly(this, handler));
}

void GameScene::bindFishingEvents() {
    using G = GameEvents;
    using H = std::function<void(GameScene&, const core::Value&)>;
    // Handlers here take the single value carried by the event, not an argument list.
    // SetAutoUseSkill writes _autoSkill directly, and update() acts on it in a later frame.
    const std::pair<const char*, H> table[] = {
        {G::UpdateSelfWealth.id, [](GameScene& s, const core::Value& d) { s.onEventUpdateSelfWealth(d.toInt()); }},
        {G::ReliefShow.id, [](GameScene& s, const core::Value& d) { s.onEventReliefShow(d.json()); }},
        {G::CheckFinalSkillRange.id,
         [](GameScene& s, const core::Value& d) { s.onEventCheckFinalSkillRange(d.json()); }},
        {G::StartFinalSkill.id, [](GameScene& s, const core::Value&) { s.onEventStartFinalSkill(); }},
        {G::AddGameWealth.id, [](GameScene& s, const core::Value& d) { s.handleHallAddGameWealth(d.json()); }},
        {G::SetAutoUseSkill.id, [](GameScene& s, const core::Value& d) { s._autoSkill = flagOf(d, "isAutoUseSkill"); }},
        {G::SetAutoFire.id, [](GameScene& s, const core::Value& d) { s.onEventSetAutoFire(flagOf(d, "isAutoFire")); }},
        {G::UpdatePkgBtn.id, [](GameScene& s, const core::Value& d) { s.onEventUpdatePkgBtn(d.toBool()); }},
        {G::UseRuneFrozen.id, [](GameScene& s, const core::Value&) { s.onEventUseRuneFrozen(); }},
        {G::UseRuneSummon.id, [](GameScene& s, const core::Value&) { s.onEventUseRuneSummon(); }},
    };
    // Each handler is copied into its listener because the table is local and gone by the time an
    // event arrives. The listener uses a plain this, and the scene is also passed to addEvent as
    // the owner.
    for (const auto& [event, handler] : table)
        GameEvents::addEvent(
            event, this, [this, fn = handler](engine::Node*, engine::EventCustom* e) { fn(*this, e->getUserData()); });
}

void GameScene::bindAppSignals() {
    using S = runtime::AppDelegateBase::Signal;
    // The delegate is a global that can outlive the scene, hence the weak wrapper. The names given
    // here are the keys clearSignal uses to remove the connections, so they must be changed in
    // both places.
    runtime::theAppDelegateBase->addConnection(
        S::AppWillEnterForeground, "enterForeground",
        weakly(this, [](GameScene& s, const core::Args&) { s.onEnterForeGround(); }));
    runtime::theAppDelegateBase->addConnection(
        S::AppDidEnterBackground, "enterBackground",
        weakly(this, [](GameScene& s, const core::Args&) { s.onEnterBackGround(); }));
}

// The game events, each to the handler of its stem; the bomb-score and
// bomb-exchange events change nothing here.
void GameScene::bindGameEvents() {
    using C = GameClient;
    using S = GameScene;
    using A = const core::Args&;
    // Returns a reference, not a copy, so a handler that wants the record after its call has to
    // copy it.
    auto json = [](A a, size_t i) -> const core::Json& { return arg(a, i).json(); };
    // Rows go to three receivers: the scene itself, _catchStaging for catches, bombs and wealth,
    // and _lotteries for the draws. Arguments are read by position, so the indexes must follow the
    // order in which the client raises them.
    const std::pair<int, Handler> table[] = {
        {C::EVENT_GAME_SCENE, [](S& s, A a) { s.handleGameScene(a); }},
        {C::EVENT_FIRE,
         [json](S& s, A a) {
             // Argument 5 falls back to -1, unlike its neighbours, so a missing value stays
             // distinct from 0.
             s.handleFire(chairOf(a), arg(a, 1).toReal(), json(a, 2), arg(a, 3).toInt(), arg(a, 4).toReal(),
                          arg(a, 5).toInt(-1), json(a, 6));
         }},
        {C::EVENT_UPDATE_USER_WEALTH,
         [](S& s, A a) { s._catchStaging->handleUpdateUserWealth(viewOf(a), arg(a, 1).toInt()); }},
        {C::EVENT_CATCH_FISH,
         [json](S& s, A a) {
             s._catchStaging->handleCatchFish(chairOf(a), json(a, 1), arg(a, 2).toInt(), arg(a, 3).toBool());
         }},
        {C::EVENT_USE_BOMB,
         [](S& s, A a) { s._catchStaging->handleUseBomb(chairOf(a), arg(a, 1).toInt(), arg(a, 2).toInt()); }},
        {C::EVENT_LAUNCH_BOMB, [](S& s, A a) { s._catchStaging->handleLaunchBomb(viewOf(a)); }},
        {C::EVENT_BOMB_EXPLODE,
         [](S& s, A a) {
             s._catchStaging->handleBombExplode(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt(),
                                                static_cast<uint32_t>(arg(a, 3).toInt()));
         }},
        {C::EVENT_START_DRAGON_LOTTERY,
         [json](S& s, A a) { s._lotteries->handleStartDragonLottery(viewOf(a), arg(a, 1).toInt(), json(a, 2)); }},
        {C::EVENT_END_DRAGON_LOTTERY, [](S& s, A a) { s._lotteries->handleEndDragonLottery(chairOf(a)); }},
        {C::EVENT_START_ROOM_LOTTERY,
         [](S& s, A a) {
             s._lotteries->handleStartRoomLottery(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt(), arg(a, 3).toBool());
         }},
        {C::EVENT_END_ROOM_LOTTERY,
         [](S& s, A a) { s._lotteries->handleEndRoomLottery(viewOf(a), arg(a, 1).toText()); }},
        {C::EVENT_UPDATE_POOL_WEALTH, [](S& s, A a) { s._lotteries->handleUpdatePoolWealth(arg(a, 0).toText()); }},
        {C::EVENT_REQUEST_RECORD_LIST,
         [json](S& s, A a) { s._lotteries->handleRequestRoomLotteryResult(viewOf(a), json(a, 1)); }},
        {C::EVENT_INIT_SCORE_LOTTERY, [](S& s, A a) { s._lotteries->handleInitScoreLottery(arg(a, 0)); }},
        {C::EVENT_UPDATE_SCORE_LOTTERY_INFO,
         [](S& s, A a) {
             s._lotteries->handleUpdateScoreLotteryInfo(arg(a, 0).toInt(), arg(a, 1).toInt(), arg(a, 2).toInt());
         }},
        {C::EVENT_START_SCORE_LOTTERY,
         [](S& s, A a) { s._lotteries->handleStartScoreLottery(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt()); }},
        {C::EVENT_UNLOCK_BONUS, [](S& s, A a) { s.handleUnlockBonus(viewOf(a), intOf(a, 1)); }},
        {C::EVENT_ADD_FISH,
         [](S& s, A a) {
             // fishRecordOf gives a null pointer when the argument holds no fish record; the event
             // is then skipped instead of dereferencing it.
             if (const auto* fish = fishRecordOf(arg(a, 0))) s.handleAddFish(*fish);
         }},
        {C::EVENT_CHANGE_CANNON, [](S& s, A a) { s.handleChangeCannon(chairOf(a), intOf(a, 1)); }},
        {C::EVENT_SWITCH_SCENE, [](S& s, A a) { s.handleSwitchScene(intOf(a, 0)); }},
        {C::EVENT_LOCK_FISH, [](S& s, A a) { s.handleLockFish(chairOf(a), static_cast<uint32_t>(arg(a, 1).toInt())); }},
        {C::EVENT_GAMESCENE_LOCK_STATUS, [](S& s, A a) { s.handleLockStatus(arg(a, 0).toBool()); }},
        {C::EVENT_SET_CANNON_SKIN, [](S& s, A a) { s.handleSetCannonSkin(chairOf(a), arg(a, 1).toInt()); }},
        {C::EVENT_SET_DOUBLE, [](S& s, A a) { s.handleSetDouble(chairOf(a), arg(a, 1).toBool()); }},
        {C::EVENT_SET_BONUS, [](S& s, A a) { s.handleSetBonus(viewOf(a), intOf(a, 1)); }},
        {C::EVENT_START_FINAL_SKILL, [](S& s, A a) { s.handleStartFinalSkill(viewOf(a), intOf(a, 1), intOf(a, 2)); }},
        {C::EVENT_FINAL_SKILL_CATCH_FISH, [json](S& s, A a) { s.handleFinalSkillCatchFish(viewOf(a), json(a, 1)); }},
        {C::EVENT_END_FINAL_SKILL,
         [json](S& s, A a) { s.handleEndFinalSkill(chairOf(a), arg(a, 1).toInt(), arg(a, 2).toInt(), json(a, 3)); }},
        {C::EVENT_BOSS_SCENE_FINISH, [](S& s, A) { s.handleBossSceneFinish(); }},
        {C::EVENT_SHOW_EXIT_GAME_TIP, [](S& s, A) { s.handleShowExitGameTip(); }},
        {C::EVENT_USE_RUNE, [](S& s, A a) { s.handleUseRune(chairOf(a), arg(a, 1).toInt()); }},
        {C::EVENT_RUNE_INFO, [json](S& s, A a) { s.handleUserRuneInfo(json(a, 0)); }},
        {C::EVENT_START_DOUBLE_LOTTERY,
         [](S& s, A a) { s._lotteries->handleStartDoubleLottery(chairOf(a), arg(a, 1).toBool(), arg(a, 2).toBool()); }},
        {C::EVENT_END_SCORE_LOTTERY,
         [](S& s, A a) { s._lotteries->handleEndScoreLottery(viewOf(a), arg(a, 1).toInt(), arg(a, 2).toInt()); }},
        {C::EVENT_USE_RUNE_FROZEN,
         [json](S& s, A a) { s.handleUseRuneFrozen(viewOf(a), arg(a, 1).toBool(), json(a, 2)); }},
        {C::EVENT_USE_RUNE_SUMMON,
         [](S& s, A a) {
             // The fish is the third argument here. Without a record the whole event is dropped,
             // including the flag in argument 1.
             if (const auto* fish = fishRecordOf(arg(a, 2))) s.handleUseRuneSummon(viewOf(a), arg(a, 1).toBool(), *fish);
         }},
    };
    // Unlike the frame and hall tables, these handlers hold a plain this; the scene is passed as
    // the last argument to mark whose handlers they are.
    for (const auto& [event, handler] : table)
        _client->registerGameEventHandler(
            event, [this, fn = handler](A a) { fn(*this, a); }, this);
}

void GameScene::bindHallEvents() {
    namespace H = hall::HallEventType;
    using A = const core::Args&;
    // The purchase callback reads its result code with -1 as the fallback, so a code that is
    // missing does not look like 0.
    const std::pair<int, Handler> table[] = {
        {H::EVENT_UPDATE_ARISTOCRAT_INFO,
         [](GameScene& s, A a) { s.handleUpdateVipInfo(arg(a, 0).toInt(), arg(a, 1).toText()); }},
        {H::EVENT_IAP_PLUGIN_CALL_BACK,
         [](GameScene& s, A a) { s.handleRechargeDiscountPacket(arg(a, 0).toInt(-1), arg(a, 1).toText()); }},
        {H::EVENT_ITEM_UPDATE, [](GameScene& s, A a) { s.handleItemUpdate(arg(a, 0).toInt()); }},
        {H::EVENT_USER_UPDATE, [](GameScene& s, A) { s.handleHallUserUpdate(); }},
    };
    // Registered through _hallHandlers so that clearSignal can drop the whole group with one
    // clear(). The weak wrapper covers a scene that goes away before that.
    for (const auto& [event, handler] : table) _hallHandlers.add(event, weakly(this, handler));
}

// Undoes the hall and app registrations, then lets go of the game client. After this, code that
// tests _client, such as update(), fire(), sendFireOnce() and the question boxes, sends nothing
// more.
void GameScene::clearSignal() {
    _hallHandlers.clear();
    // The delegate may already be gone when the scene is torn down, so it is tested before the
    // names are removed.
    if (runtime::theAppDelegateBase) {
        runtime::theAppDelegateBase->removeConnection("enterForeground");
        runtime::theAppDelegateBase->removeConnection("enterBackground");
    }
    // Cleared ahead of deletIntance, so anything that runs during the deletion and tests _client
    // already finds null.
    _client = nullptr;
    GameCore::deletIntance();
}

// ---- the fishing events' own work ----

void GameScene::onEventUpdateSelfWealth(int64_t amount) {
    showTip(MsgConfig::Battle::BankWithdrawnTip(amount));
    _catchStaging->onEventUpdateSelfWealth(amount);
}

void GameScene::onEventReliefShow(const core::Json& data) {
    if (!data.is_object()) return;
    std::optional<int> view;
    // The view stays empty when viewId is absent or not an integer. {"viewId": 2, "show": true}
    // passes view 2 and true; {"show": true} passes no view, the same call getMoreBullet makes.
    if (const auto it = data.find("viewId"); it != data.end() && it->is_number_integer()) view = it->get<int>();
    _catchStaging->onEventReliefShow(view, data.value("show", false));
}

void GameScene::onEventCheckFinalSkillRange(const core::Json& data) {
    // The order matters: contains() needs an object to say yes, and indexing a const JSON value
    // with a missing key is undefined, so data["vec"] is read only once the key is known to exist.
    if (!data.is_object() || !data.contains("vec") || !data["vec"].is_object()) return;
    const auto& vec = data["vec"];
    // Calls the overload that takes a position and a number. Missing parts become 0, so {"vec":
    // {"x": 100}} gives the point (100, 0) with per 0.
    onEventCheckFinalSkillRange({vec.value("x", 0.0), vec.value("y", 0.0)}, data.value("per", 0.0));
}

void GameScene::handleHallAddGameWealth(const core::Json& data) {
    // The default is written as int64_t because value() takes its return type from it; a plain 0
    // would read the amount as int, too narrow for 3000000000.
    if (data.is_object()) _catchStaging->handleHallAddGameWealth(data.value("amount", int64_t{0}));
}

void GameScene::onEventSetAutoFire(bool on) {
    // update() reads _autoFire on its next frame, so switching it on starts shooting without a
    // touch. Both flags take the same value here, and switching off leaves held fire,
    // _lastingFire, untouched.
    _autoFire = on;
    _isWantingToAutoFire = on;
}

}  // namespace marlinor
