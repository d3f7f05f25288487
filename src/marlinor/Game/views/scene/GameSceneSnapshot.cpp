// The battle scene's snapshot and field: the scene message that opens the
// battle, fish arriving, the seats' shots and cannon levels, scene switches
// and the boss scene's end.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/effects/BossWarningLayer.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"
#include "marlinor/Game/views/scene/LayerSceneLoading.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/field/NodeRoleCannonLevel.h"
#include "marlinor/Game/views/effects/NodeSpecialComing.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "runtime/game/GameUser.h"

namespace marlinor {

using W = GameSceneWidgets;

namespace {

constexpr const char* kYouAreHere = "marlinor/game/ui/sunvale/effect/nodeFlagYouAreHere.csb";
constexpr const char* kSceneBgPrefix = "marlinor/game/images/sunvale/bg/imgBg_";
constexpr const char* kSpecialLeftPicture = "marlinor/game/images/boss/specialleft.png";
constexpr const char* kBossLeftPicture = "marlinor/game/images/boss/bossleft.png";
constexpr const char* kSwitchSound = "sunvaleSound/switch.mp3";
constexpr const char* kCountDownSound = "sunvaleSound/count_down.mp3";

}  // namespace

// Anything but an array gives an empty list, and elements that are not integers are dropped, so
// the result can be shorter than the input. Each id keeps its low 32 bits: -1 comes out as
// 4294967295.
std::vector<uint32_t> GameScene::idsOf(const core::Json& list) {
    std::vector<uint32_t> out;
    if (list.is_array())
        for (const auto& id : list)
            if (id.is_number_integer()) out.push_back(static_cast<uint32_t>(id.get<int64_t>()));
    return out;
}

// The server's scene message: the session's field, the room's prize pool,
// hit-rate limits and cool-downs, the seats, and (not for a looker-on) the
// battle put in play. A later one (back from the background) runs again and
// zeroes the ledger.
void GameScene::handleGameScene(const core::Args& args) {
    // The session goes first because the hit-rate limits and the seats' dressing below read
    // _sessionId.
    dressSession(static_cast<int>(core::arg(args, 0).toInt()));
    // Passing true skips clearing the last scene's fish. The rest of a switch still runs, so an
    // index above 0 brings its countdown and delayed field change here too.
    handleSwitchScene(static_cast<int>(core::arg(args, 1).toInt()), true);
    reset();
    if (core::arg(args, 5).toBool()) _lotteries->initRoomLottery();
    applyHitrateLimits(static_cast<int>(core::arg(args, 4).toInt()));
    _seats.dress(slots(), _panelBattle, _sessionId, *_catchStaging);
    applyCoolDowns(recordOf<CoolDownTable>(core::arg(args, 3)));
    placeSeats(recordOf<SeatLevels>(core::arg(args, 2)));
    // Only an own user who is present and looking on stops here; when no own user is found, the
    // battle is still put in play.
    if (auto* myself = _seats.getMyself(); myself && myself->InLookon()) return;
    putInPlay();
}

// The session's boss warning, field and background.
void GameScene::dressSession(int sessionId) {
    _sessionId = sessionId;
    if (auto* warning = dynamic_cast<BossWarningLayer*>(_bossWarningLayer)) warning->initWithSessionId(_sessionId);
    _fishLayer->setSessionId(_sessionId);
    // Session 3, for example, loads imgBg_3_0.png. A background node that is not an ImageView
    // keeps its look, yet is made visible all the same.
    if (auto* bg = dynamic_cast<engine::ui::ImageView*>(_imgBg))
        bg->loadTexture(kSceneBgPrefix + std::to_string(_sessionId) + "_0.png");
    _imgBg->setVisible(true);
}

// The small hit-rate node and the detail layer must agree, so both take the same pair: the limit
// configured for the session and the highest level from the server. The unlockable level is worked
// out last, from the stones the detail layer holds, once both limits are in place.
void GameScene::applyHitrateLimits(int maxLevel) {
    _nodeHitrate->setLimitLevel(HitrateConfig::getLimit(_sessionId));
    _nodeHitrate->setMaxLevel(maxLevel);
    _layerHitrateDetail->setLimitLevel(HitrateConfig::getLimit(_sessionId));
    _layerHitrateDetail->setMaxLevel(maxLevel);
    _nodeHitrate->updateCanUnlockLevel(_layerHitrateDetail->getCurStone());
}

// Every seat filled or emptied; a filled seat's cannon takes its level (levels by chair).
void GameScene::placeSeats(const SeatLevels* levels) {
    // The loop walks views, the seats as this player sees them, and MAX_VIEW_ID is itself a valid
    // view, hence the inclusive bound.
    for (int v = 0; v <= GameShare::MAX_VIEW_ID; ++v) {
        auto* user = getUser(v);
        if (!user) {
            // A later snapshot may find a seat empty that was filled before, so an empty seat is
            // cleared and not just skipped.
            clearViewUser(v);
            continue;
        }
        setViewUser(v, user);
        const size_t chair = static_cast<size_t>(GameClient::viewToChair(v));
        // The user is already seated by now; without a table, or with one too short for this
        // chair, only the level is left as it was. A negative chair becomes a huge size_t and
        // fails the same bound.
        if (!levels || chair >= levels->levels.size()) continue;
        const int level = levels->levels[chair];
        if (auto* cannon = getCannon(v)) cannon->setLevel(level);
        // The own level is shown twice, on the cannon and on the attack control, and both have to
        // follow the server.
        if (v == _myViewId)
            if (auto* control = W::as<NodeRoleCannonLevel>(_nodeAttackSetting)) control->setLevel(level);
    }
}

// The own seat marked, the bombs counted, touch on and the cover gone.
void GameScene::putInPlay() {
    // The marker goes on the cannon's parent because getPosition() is given in the parent's
    // coordinates; a cannon node not yet attached gets no marker.
    if (auto* cannon = getCannonNode(_myViewId); cannon && cannon->getParent())
        Utility::showAni(cannon->getParent(), kYouAreHere, cannon->getPosition(), 10);
    _fishLayer->setViewId(_myViewId);
    _fishLayer->setGameClient(_client);
    // The walk is over the configured bombs and not over the items owned, so each configured bomb
    // has its count set anew at every snapshot.
    for (const auto& [bombId, bomb] : BombConfig::getBombs()) setBombCount(bombId, ownItemCount(bombId));
    _pkgLayer->updatePkgState();
    _touchListener->setEnabled(true);
    if (_layerSceneLoading) {
        // The pointer is cleared with the removal, since a later snapshot runs this again and must
        // not touch a cover that is gone.
        _layerSceneLoading->removeFromParent();
        _layerSceneLoading = nullptr;
    }
}

// The room's own cool-downs and lasting times (milliseconds), kept for the
// rest of the process.
void GameScene::applyCoolDowns(const CoolDownTable* cdTimes) {
    // Without a table, the times already in the configs stay in force.
    if (!cdTimes) return;
    bool bombs = false, runes = false;
    for (const auto& entry : cdTimes->entries()) {
        const int64_t id = entry.itemId;
        // An id is tried as a bomb first and as a rune only if no bomb has it; an id known to
        // neither is passed over. Bombs take only the cool-down, runes also the lasting time.
        if (BombConfig::getBomb(id)) {
            BombConfig::setBombCDMillis(id, entry.cdTime);
            bombs = true;
        } else if (RuneConfig::setRuneTimesMillis(id, entry.cdTime, entry.durationTime)) {
            runes = true;
        }
    }
    // The panels are reset once after the loop, when all the new times are stored, and only if an
    // entry of their kind was changed.
    if (bombs)
        if (auto* drawer = W::as<UseBombPanel>(_useBombPanel)) drawer->resetCDTime();
    if (runes) _panelRuneRight->resetCDTime();
}

void GameScene::handleAddFish(const FishRecord& record) {
    const int type = record.fishType;
    // Both bounds are exclusive: types 151 to 199 announce themselves, 150 and 200 do not.
    // Announced or not, the fish joins the layer's waiting list.
    if (type > 150 && type < 200)
        if (auto* notice = W::as<NodeSpecialComing>(_nodeSpecialComing)) notice->showWithType(type);
    _fishLayer->addWaitingFish(record);
}

// A shot of any seat, the own one included. Wealth and bullets are handled for every valid view;
// turning and firing the cannon is done here only for the other seats, and the anger gauge grows
// only for the own one.
void GameScene::handleFire(int chair, double angle, const core::Json& bulletIds, int64_t wealth, double distance,
                           int64_t lockFishIndex, const core::Json& extra) {
    const int view = GameClient::chairToView(chair);
    // A chair that maps to no view is dropped before its number can reach the seats or the field.
    if (!valid(view)) return;
    _catchStaging->handleUpdateUserWealth(view, wealth);
    const auto bullets = idsOf(bulletIds), linked = idsOf(extra);
    auto* cannon = getCannon(view);
    auto* roleCannon = dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(view));
    if (view != _myViewId && cannon) {
        // While a cannon is locked on a fish, the angle of the message is ignored and the gun
        // keeps the rotation it has.
        if (!cannon->isLockingFish() && roleCannon) roleCannon->setGunRotation(angle);
        cannon->fire();
    }
    _fishLayer->addBullet(bullets, view, roleCannon, distance, lockFishIndex, linked);
    if (view == _myViewId)
        if (auto* gauge = dynamic_cast<LayerAnger*>(_layerAnger.get()))
            gauge->addAnger(static_cast<int>(bullets.size()));
}

// Sets the level on the seat's cannon; for the own seat it goes on to the attack control and the
// switch sound. A view without a cannon is ignored altogether.
void GameScene::handleChangeCannon(int chair, int level) {
    const int view = GameClient::chairToView(chair);
    auto* cannon = getCannon(view);
    if (!cannon) return;
    cannon->setLevel(level);
    if (view != _myViewId) return;
    if (auto* control = W::as<NodeRoleCannonLevel>(_nodeAttackSetting)) control->setLevel(level);
    GameSoundMgr::playEffect(kSwitchSound);
    // An own level below 1 also tells the server to set the bonus to 0; this needs a client, while
    // the display above does not.
    if (level < 1 && _client) _client->sendSetBonus(0);
}

// Index 0 or less changes the field at once. A higher index counts down: a sound at each of the
// seconds 1 to 7, the warning layer started straight away, and the field changed at second 4, so
// three sounds still follow the change.
void GameScene::handleSwitchScene(int sceneIndex, bool isFirst) {
    if (!isFirst) _fishLayer->clearLastSceneFishes();
    if (sceneIndex > 0) {
        for (int tick = 1; tick <= 7; ++tick)
            runAction(engine::Sequence::create(engine::DelayTime::create(tick), engine::CallFunc::create([] {
                                                   GameSoundMgr::playEffect(kCountDownSound);
                                               })));
        if (auto* warning = dynamic_cast<BossWarningLayer*>(_bossWarningLayer)) warning->switchScene();
        // The change runs four seconds later, when the fish layer may already be gone, so the
        // action holds a weak reference and does nothing if the lock fails.
        core::WeakRef<FishLayer> field(_fishLayer);
        runAction(engine::Sequence::create(engine::DelayTime::create(4), engine::CallFunc::create([field, sceneIndex] {
                                               if (auto f = field.lock()) f->switchScene(sceneIndex);
                                           })));
    } else {
        _fishLayer->switchScene(sceneIndex);
    }
    // Set at once, even when the field follows four seconds later; handleBossSceneFinish picks its
    // picture by this value.
    _sceneId = sceneIndex;
}

void GameScene::handleBossSceneFinish() {
    const auto size = engine::Director::getInstance()->getWinSize();
    // Scene 0 shows the special monster's leaving picture, any other scene the boss's.
    auto notice = engine::Sprite::create(_sceneId == 0 ? kSpecialLeftPicture : kBossLeftPicture);
    notice->setPosition(size.width / 2, size.height / 2);
    notice->setScale(0);
    addChild(notice.get(), 10);
    // The notice grows from nothing in 0.3 s, stays 1.5 s, then slides half a window width to the
    // right in 0.5 s and removes itself, about 2.3 s in all. In a window 1280 wide its centre goes
    // from 640 to 1280.
    notice->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3, 1)), engine::DelayTime::create(1.5),
        engine::EaseBackIn::create(engine::MoveBy::create(0.5, {size.width / 2, 0})), engine::RemoveSelf::create()));
    core::WeakRef<FishLayer> field(_fishLayer);
    // This wait runs on the scene and not on the notice, which is removed long before the ten
    // seconds are over and would take its actions with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(10), engine::CallFunc::create([field] {
                                           if (auto f = field.lock()) f->specialMonsterLeft();
                                       })));
}

// The callback ends the director itself, so confirming stops the whole engine and not just this
// scene.
void GameScene::handleShowExitGameTip() {
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, MsgConfig::Battle::NewVersionTip,
                            [] { engine::Director::getInstance()->end(); });
}

}  // namespace marlinor
