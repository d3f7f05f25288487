// The battle scene's remaining game and hub handlers: lock-on, cannon skins
// and double fire, the final skill, the runes, the hit rate, item counts, and
// the hub's VIP, discount-pack payment and user updates.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/PkgConfig.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/Hitrate/HitrateStore.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"
#include "marlinor/Game/views/effects/NodeEffectAnger.h"
#include "marlinor/Game/views/field/NodeFinalSkill.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/field/NodeMonster.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/field/NodeSkillRange.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/Pkg/PayLayer.h"
#include "marlinor/Game/views/Pkg/PkgLayer.h"
#include "marlinor/Game/views/SkillRunes/CDButton.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using W = GameSceneWidgets;
namespace Text = MsgConfig::Battle;

namespace {

constexpr const char* kFrozenSound = "sunvaleSound/runeFrozen.mp3";
constexpr const char* kSummonSound = "sunvaleSound/runeSummon.mp3";
constexpr const char* kSummonTrail = "marlinor/game/images/cannon/BulletSpTrail.plist";
constexpr const char* kSummonAni = "marlinor/game/images/battle/roleEffect/summon.ccbi";
// The summon's pieces share one clock: the trail flies for 1 s and lingers 0.3 s, the animation
// shows at 1 s as the trail arrives, and the fish joins at 1.8 s. The animation node is removed at
// 5 s, counted from its creation, so it is seen for about 4 s. Change one of these and the others
// must follow.
constexpr double kSummonTrailTime = 1, kSummonTrailLinger = 0.3;
constexpr double kSummonShowDelay = 1, kSummonFishDelay = 1.8, kSummonAniTime = 5;
constexpr size_t kFrozenFishCount = 8;
// The check against this is strict: with 5 gold fish in the field the summon still goes out, with
// 6 it is refused.
constexpr int kSummonGoldFishLimit = 5;
constexpr double kAfterPayDelay = 0.3;
constexpr const char* kHitrateIcon = "marlinor/game/images/sunvale/hitrate/imgIcon.png";
constexpr double kAfterUnlockDelay = 0.3;
constexpr const char* kHeroSkillPrefix = "marlinor/game/ui/sunvale/skill/nodeHeroSkill_";
constexpr double kSkillFlashTime = 0.9, kSkillCloseupDelay = 1, kSkillCloseupTime = 0.4, kSkillCloseupScale = 1.6;
constexpr int64_t kMultiShotRune = 41025;
constexpr int64_t kFrozenRune = 41610, kSummonRune = 41611;
// The bomb items are one unbroken, inclusive range of ids, so handleItemUpdate can test the two
// ends instead of listing them.
constexpr int64_t kFirstBombItem = 41626, kLastBombItem = 41629;
constexpr double kMultiShotSeconds = 25;

}  // namespace

// A node's position is given in its parent's space, so the parent does the conversion, not the
// node itself.
engine::Vec2 GameScene::worldPositionOf(const engine::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

// An item the user does not hold has no record and counts as 0, so callers can pass the result
// straight to a widget.
int64_t GameScene::ownItemCount(int64_t itemId) {
    const auto* item = runtime::theMyself->GetItemByID(itemId);
    return item ? item->count : 0;
}

// ---- lock-on, skins and double fire ----

void GameScene::handleLockFish(int chair, uint32_t fishIndex) {
    const int view = GameClient::chairToView(chair);
    // The own seat is left out: this message sets the lock of the other seats only.
    if (!valid(view) || view == _myViewId) return;
    _fishLayer->setLockFish(view, fishIndex);
}

void GameScene::handleLockStatus(bool on) { _fishLayer->setBeLockingFish(on); }

// The cannon and the player card change for whichever seat it is; the head-up widgets that wear a
// skin belong to the own player, so dressOwnSkin runs for the own seat alone.
void GameScene::handleSetCannonSkin(int chair, int64_t skinId) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view)) return;
    if (auto* cannon = getCannon(view)) cannon->setSkinId(skinId);
    if (auto* card = getPanelUserInfo(view)) card->setSkinId(skinId);
    if (view != _myViewId) return;
    GC_LOG("battle: the own seat wears skin {}", skinId);
    dressOwnSkin(skinId);
}

void GameScene::handleSetDouble(int chair, bool on) {
    const int view = GameClient::chairToView(chair);
    if (auto* cannon = getCannon(view)) cannon->setDouble(on);
    if (view == _myViewId) _panelRuneRight->setDouble(on);
}

void GameScene::handleSetBonus(int viewId, int level) {
    if (viewId != _myViewId) return;
    _nodeHitrate->setCurLevel(level);
    // The level is kept under the own user's id, so two accounts on one device do not overwrite
    // each other's choice.
    HitrateStore::save(runtime::theMyself->GetId(), level);
}

// ---- the final skill ----

void GameScene::handleStartFinalSkill(int viewId, int x, int y) {
    if (!valid(viewId)) return;
    auto* roleCannon = dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(viewId));
    // Ends the hold onEventCheckFinalSkillRange puts on the own cannon while the player aims.
    if (roleCannon) roleCannon->setBombLock(false);
    // Without a role cannon at the seat the skin falls back to 0. The own flash and close-up still
    // run then, but no cannon skill is scheduled and nothing lands.
    if (viewId == _myViewId) showOwnFinalSkill(roleCannon ? roleCannon->getSkinId() : 0);
    if (roleCannon) playFinalSkillSoon(viewId, roleCannon->getSkinId(), x, y);
}

// The own start: the gauge emptied, the range marker put away, the flash, the
// hero's picture and the close-up at the own seat.
void GameScene::showOwnFinalSkill(int64_t ownSkin) {
    if (auto* gauge = W::as<LayerAnger>(_layerAnger)) gauge->cleanAnger();
    const auto size = engine::Director::getInstance()->getWinSize();
    _nodeSkillRange->setVisible(false);
    // The marker's place is what onEventStartFinalSkill reads as the aim, so it goes back to the
    // middle of the window, converted to the field's space.
    _nodeSkillRange->setPosition(_fishLayer->convertToNodeSpace({size.width / 2, size.height / 2}));
    _catchStaging->playFlickerAni(kSkillFlashTime);
    // The flash ends at 0.9 s, when the hero's picture comes, and the close-up follows at 1.9 s, a
    // tenth of a second before playFinalSkillSoon lets the cannon play at 2 s. The two chains are
    // separate and only match through these times.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kSkillFlashTime),
        engine::CallFunc::create([this, ownSkin] { playHeroSkillAni(ownSkin); }),
        engine::DelayTime::create(kSkillCloseupDelay), engine::CallFunc::create([this] {
            const auto at = worldPositionOf(*_seats.closeupPos(_myViewId));
            GameEvents::triggerEventPlayCloseupAni(at, kSkillCloseupTime, kSkillCloseupScale);
        })));
}

// Two seconds on, the seat's cannon plays its skill; when that ends the
// screen shakes and the skill lands where it was aimed.
void GameScene::playFinalSkillSoon(int viewId, int64_t skin, int x, int y) {
    // The skin and the aim are taken now and carried through both waits, so a change of skin in
    // the meantime does not alter what lands.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(2), engine::CallFunc::create([this, viewId, skin, x, y] {
            // The cannon is looked up again because the player may have left in the two seconds;
            // with no role cannon at the seat the skill ends here, without a landing.
            auto* cannon = dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(viewId));
            if (!cannon) return;
            cannon->playFinalSkillAni();
            if (!cannon->getSkillSound().empty()) GameSoundMgr::playEffect(cannon->getSkillSound());
            // How long the animation lasts is asked of the cannon only now, hence a second chain.
            // It runs on the scene, not on the cannon, so the skill lands even if the seat empties
            // during the animation.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(cannon->getSkillAniTime()),
                engine::CallFunc::create([this, viewId, skin, x, y] { landFinalSkill(viewId, skin, x, y); })));
        })));
}

void GameScene::landFinalSkill(int viewId, int64_t skin, int x, int y) {
    _catchStaging->quakeScreen(3);
    auto skill = NodeFinalSkill::create(viewId, skin, _myViewId);
    skill->setPosition(static_cast<double>(x), static_cast<double>(y));
    _fishLayer->addChild(skill.get(), 6);
}

// The own hero's skill picture across the screen, once.
void GameScene::playHeroSkillAni(int64_t skinId) {
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    // The file to load is named after the skin, so a skin without a name has no picture to show;
    // the rest of the skill goes on without it.
    if (!skin || skin->SkinName.empty()) {
        GC_WARN("GameScene: skin {} has no name for its skill animation", skinId);
        return;
    }
    auto node = Utility::showAni(this, kHeroSkillPrefix + skin->SkinName + ".csb", {0, 0}, 0);
    auto* director = engine::Director::getInstance();
    const auto design = director->getDesignResolutionSize();
    // The panel is stretched from the design width to the real window plus 3 percent: a window
    // 1600 wide on a design of 1280 gives 1.25 * 1.03 = 1.2875. The width test keeps the division
    // from a zero.
    if (auto* panel = Utility::seekChildByName(node.get(), "panel"); panel && design.width > 0)
        panel->setScale(director->getWinSize().width / design.width * 1.03);
}

void GameScene::handleFinalSkillCatchFish(int viewId, const core::Json& fishIndexes) {
    auto* cannon = getCannon(viewId);
    // The slow effect wears the skin of the seat's cannon, so without a cannon there is nothing to
    // apply.
    if (!cannon || !fishIndexes.is_array()) return;
    for (const auto& index : fishIndexes) {
        if (!index.is_number_integer()) continue;
        auto* fish = _fishLayer->findRunningFish(static_cast<uint32_t>(index.get<int64_t>()));
        // A fish may have left the field before the message came, and such an id is passed over.
        // Types from BOSS_TYPE upward are not slowed.
        if (fish && fish->getFishType() < GameClient::BOSS_TYPE) fish->addSlowEffect(viewId, cannon->getSkinId());
    }
}

// The catch staging does the settling; the scene only lends it the win widget through the
// callback, which shows the amount when the staging calls it.
void GameScene::handleEndFinalSkill(int chair, int64_t wealth, int64_t total, const core::Json& records) {
    _catchStaging->handleEndFinalSkill(chair, wealth, total, records, [this](int64_t amount) {
        if (auto* win = W::as<NodeEffectAnger>(_nodeEffectAnger)) win->show(amount);
    });
}

// Only the multi-shot rune changes the cannon: three bullets a shot for the
// rune's lasting time.
// ---- the multi-shot rune ----

void GameScene::handleUseRune(int chair, int64_t runeId) {
    const int view = GameClient::chairToView(chair);
    if (!valid(view) || runeId != kMultiShotRune) return;
    setMultiShotsFor(view, RuneConfig::getLastingTime(kMultiShotRune, kMultiShotSeconds));
    // The other seats get only the extra bullets. The tip and the sound are for the own player,
    // and are skipped while a bomb waits to be launched.
    if (view != _myViewId || isWaitingLaunch()) return;
    const auto size = engine::Director::getInstance()->getWinSize();
    Utility::showAni(_mainPanel, "marlinor/game/ui/item/ani_rune_tip_" + std::to_string(runeId) + ".csb",
                     _mainPanel->convertToNodeSpace({size.width / 2, size.height / 2}));
    GameSoundMgr::playEffect("sunvaleSound/Skill" + std::to_string(runeId) + ".mp3");
}

// Takes up multi-shot runes that are already running, one entry per seat with a list of rune
// states. Malformed seats and runes are skipped one by one, so a bad entry does not cost the
// others theirs.
void GameScene::handleUserRuneInfo(const core::Json& list) {
    if (!list.is_array()) return;
    for (const auto& seat : list) {
        if (!seat.is_object() || !seat.contains("runeStatus") || !seat["runeStatus"].is_array()) continue;
        // A seat without a chair id is read as chair -1; setMultiShotsFor checks the resulting
        // view before it touches a seat. The remaining time comes in milliseconds, so 12000
        // becomes 12 seconds, and a missing time counts as 0.
        const int view = GameClient::chairToView(seat.value("chairId", -1));
        for (const auto& rune : seat["runeStatus"])
            if (rune.is_object() && rune.value("runeId", int64_t{0}) == kMultiShotRune)
                setMultiShotsFor(view, static_cast<double>(rune.value("runeLastingTime", int64_t{0})) / 1000);
    }
}

void GameScene::setMultiShotsFor(int viewId, double seconds) {
    if (!valid(viewId)) return;
    auto* cannon = dynamic_cast<NodeRoleCannon*>(_seats.cannonNode(viewId));
    if (!cannon) return;
    cannon->setMultiShots(true);
    // The timer runs on the cannon itself, which is why the bare pointer in the callback is
    // enough: when the cannon goes, its actions go with it.
    cannon->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                               engine::CallFunc::create([cannon] { cannon->setMultiShots(false); })));
}

// ---- the hit rate ----

void GameScene::handleUnlockBonus(int viewId, int level) {
    if (viewId != _myViewId) return;
    LayerShowReward::showRewards(
        std::vector<RewardEntry>{{kHitrateIcon, Text::HitrateUnlockName, "/" + HitrateConfig::getRate(level)}});
    // Both the detail layer and the picker learn the new top level before the stones are read
    // again, so the level offered next is worked out from the raised limit.
    _layerHitrateDetail->setMaxLevel(level);
    _nodeHitrate->setMaxLevel(level);
    runAction(engine::Sequence::create(engine::DelayTime::create(kAfterUnlockDelay),
                                       engine::CallFunc::create([this] { refreshHitrateStones(); })));
}

// ---- items and bombs ----

void GameScene::setBombCount(int64_t bombId, int64_t count) {
    auto it = _bombCount.find(bombId);
    // Only bombs already in the table are updated; an unknown id is neither added nor sent to the
    // drawer, and getBombCount answers 0 for it.
    if (it == _bombCount.end()) return;
    it->second = count;
    if (auto* drawer = W::as<UseBombPanel>(_useBombPanel)) drawer->setBombCount(bombId, count);
}

void GameScene::handleItemUpdate(int64_t itemId) {
    // The message names only the item; the count is read afresh from the own user's items. Item
    // 41627, for example, lies in the bomb range and goes to the drawer, while 41610 goes to the
    // right rune panel.
    const int64_t count = ownItemCount(itemId);
    if (itemId >= kFirstBombItem && itemId <= kLastBombItem)
        setBombCount(itemId, count);
    else if (itemId == kFrozenRune || itemId == kSummonRune)
        _panelRuneRight->setItemCount(itemId, count);
    else if (itemId == HitrateConfig::STONE_ITEM_ID)
        refreshHitrateStones();
}

// The gems held decide which hit-rate level the picker offers to unlock:
// read again after an unlock and whenever the own gems change (a purchase).
void GameScene::refreshHitrateStones() {
    // The order matters: getCurStone gives the figure this call has just brought up to date.
    _layerHitrateDetail->updateCurStone();
    _nodeHitrate->updateCanUnlockLevel(_layerHitrateDetail->getCurStone());
}

int64_t GameScene::getBombCount(int64_t bombId) const {
    const auto it = _bombCount.find(bombId);
    return it == _bombCount.end() ? 0 : it->second;
}

void GameScene::onEventCheckFinalSkillRange(const engine::Vec2& vec, double per) {
    // The own cannon stays locked while the range marker is out. onEventStartFinalSkill releases
    // it, and so does the server's start in handleStartFinalSkill.
    if (auto* cannon = dynamic_cast<NodeRoleCannon*>(getCannonNode(_myViewId))) cannon->setBombLock(true);
    if (auto* range = W::as<NodeSkillRange>(_nodeSkillRange)) range->resetPos(vec, per);
    _nodeSkillRange->setVisible(true);
}

void GameScene::onEventStartFinalSkill() {
    // The lock is released before the checks below, so an aim that leads to no skill still gives
    // the cannon back.
    if (auto* cannon = dynamic_cast<NodeRoleCannon*>(getCannonNode(_myViewId))) cannon->setBombLock(false);
    auto* gauge = W::as<W::RageGauge>(_layerAnger);
    // The skill needs a full gauge and a client to send through; otherwise nothing is sent and the
    // gauge stays as it is.
    if (!gauge || !gauge->isFull() || !_client) return;
    const auto at = worldPositionOf(*_nodeSkillRange);
    // The aim goes out as whole numbers with the fraction cut off, so 412.7 is sent as 412.
    _client->sendStartFinalSkill(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    // The gauge only burns here. It is emptied in showOwnFinalSkill, once the server has announced
    // the start.
    gauge->playBurnAni();
}

// The server took the own rune: its use time is kept for the cool-downs,
// one rune less, and the button cools down.
// ---- the frozen and summon runes ----

void GameScene::spendOwnRune(int64_t runeId) {
    // Stored in the user defaults under the rune's own key, so the time of use outlives this
    // scene.
    engine::UserDefault::getInstance()->setIntegerForKey(RuneConfig::lastUseKey(runeId), nowSeconds());
    // The shown count is lowered by hand here; handleItemUpdate later replaces it with the count
    // the user really holds.
    _panelRuneRight->setItemCount(runeId, _panelRuneRight->getCount(runeId) - 1);
    if (auto* button = _panelRuneRight->getCDButton(runeId)) button->coolDown();
}

// The server refused the own rune (a scene switch is coming): the player
// keeps at least the one they tried to use.
void GameScene::giveOwnRuneBack(int64_t runeId) {
    // A shown count of 0 becomes 1, while a count of 3 stays 3: the refusal adds nothing to a
    // stock that is still there.
    _panelRuneRight->setItemCount(runeId, std::max<int64_t>(_panelRuneRight->getCount(runeId), 1));
    hall::screenServices().toast(Text::RuneRefusedTip);
}

void GameScene::handleUseRuneFrozen(int viewId, bool ok, const core::Json& fishIndexes) {
    if (!ok) {
        // Another seat's refusal is dropped silently, since only the own player has a rune button
        // to restore.
        if (viewId == _myViewId) giveOwnRuneBack(kFrozenRune);
        return;
    }
    GameSoundMgr::playEffect(kFrozenSound);
    if (viewId == _myViewId) spendOwnRune(kFrozenRune);
    _fishLayer->addFrozenEffect(viewId, idsOf(fishIndexes));
}

void GameScene::handleUseRuneSummon(int viewId, bool ok, const FishRecord& fishRecord) {
    // The seat must be valid before going on, because its cannon node is dereferenced below.
    if (!valid(viewId)) return;
    if (!ok) {
        if (viewId == _myViewId) giveOwnRuneBack(kSummonRune);
        return;
    }
    engine::Vec2 start;
    // Both starts are in world space, as playSummonTrail expects: the own trail leaves from the
    // rune's button, another player's from their cannon.
    if (viewId == _myViewId) {
        spendOwnRune(kSummonRune);
        start = runeWorldPosition(kSummonRune);
    } else {
        start = worldPositionOf(*_seats.cannonNode(viewId));
    }
    const auto end = summonedFishStart(fishRecord);
    // Without a start point there is no place for the trail or the animation, so all three steps
    // are dropped together, the fish included.
    if (!end) {
        GC_WARN("GameScene: a summoned fish without a known path is dropped");
        return;
    }
    // The path start is in field space. The trail belongs to the scene and needs it in world
    // space, while the animation is a child of the field and takes it unchanged.
    playSummonTrail(start, _fishLayer->convertToWorldSpace(*end));
    playSummonEffect(*end);
    // The field may be gone when the 1.8 seconds are over, so the callback holds it weakly and
    // then simply adds no fish. The record is copied into the callback because the reference ends
    // with this call.
    core::WeakRef<FishLayer> field(_fishLayer);
    runAction(engine::Sequence::create(engine::DelayTime::create(kSummonFishDelay),
                                       engine::CallFunc::create([field, fishRecord] {
                                           if (auto f = field.lock()) f->addRunningNormalFish(fishRecord);
                                       })));
}

// Where a summoned fish starts, in the field: the first node of its first path.
std::optional<engine::Vec2> GameScene::summonedFishStart(const FishRecord& fishRecord) {
    const auto paths = fishRecord.pathGroup();
    // There are three ways to have no start: a record without paths, a path the manager does not
    // know, and a path without nodes.
    if (paths.empty()) return std::nullopt;
    const auto path = FishPathManager::getInstance()->getPathByIndexAndDir(paths.front().pathIdx, paths.front().pathDir);
    if (!path || path->_nodeList.empty()) return std::nullopt;
    return path->_nodeList.front()._pos;
}

// The trail from the rune or cannon (world space) to where the fish starts.
void GameScene::playSummonTrail(const engine::Vec2& start, const engine::Vec2& endWorld) {
    auto trail = engine::ParticleSystem::create(kSummonTrail);
    if (!trail) return;
    const auto size = engine::Director::getInstance()->getWinSize();
    trail->setLife(0.5);
    trail->setBlendAdditive(false);
    // The trail becomes a child of the scene, so its start, its end and both bending points are
    // all converted from world to scene space.
    trail->setPosition(convertToNodeSpace(start));
    // The curve ends at endWorld and bends by two points on the window's vertical middle line, at
    // one third and two thirds of its height: 240 and 480 on a window 720 high.
    engine::BezierConfig curve{convertToNodeSpace(endWorld), convertToNodeSpace({size.width / 2, size.height / 3}),
                               convertToNodeSpace({size.width / 2, size.height * 2 / 3})};
    // The trail removes itself 1.3 seconds after it starts, so nobody has to keep a pointer to it.
    trail->runAction(engine::Sequence::create(engine::BezierTo::create(kSummonTrailTime, curve),
                                              engine::DelayTime::create(kSummonTrailLinger),
                                              engine::RemoveSelf::create()));
    addChild(trail.get());
}

// The summoning animation at the fish's start (field space), shown a moment later.
void GameScene::playSummonEffect(const engine::Vec2& end) {
    auto effect = Utility::getccbiNodeAndAniMgr(kSummonAni);
    // A missing animation costs only the show; the trail and the fish do not depend on it.
    if (!effect.node) return;
    effect.node->setPosition(end.x, end.y + 5);
    // Added at once but hidden, so the node can carry its own timers until the trail arrives.
    effect.node->setVisible(false);
    _fishLayer->addChild(effect.node.get());
    auto manager = effect.animationManager;
    // The bare pointer is used only by actions running on this same node, which cannot outlive it.
    engine::Node* node = effect.node.get();
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSummonShowDelay), engine::CallFunc::create([node, manager] {
                                     node->setVisible(true);
                                     if (manager) manager->runAnimationsForSequenceIdTweenDuration(0);
                                     GameSoundMgr::playEffect(kSummonSound);
                                 })));
    // Runs beside the first action, not after it, so the 5 seconds include the 1 second the node
    // is hidden.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(kSummonAniTime), engine::RemoveSelf::create()));
}

// The field's eel list may name its gold fish twice; the rune asks for the
// gold fish and then the others.
void GameScene::onEventUseRuneFrozen() {
    std::vector<uint32_t> ids;
    // Duplicates are dropped with the order kept, as the gold fish come first: 7, 7, 9 becomes 7,
    // 9. The rune can therefore ask for fewer than 8 fish.
    for (uint32_t id : _fishLayer->getFishCatchedByElectricEel(kFrozenFishCount))
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // Nothing is spent yet. The count and the cool-down change in handleUseRuneFrozen, when the
    // server has agreed.
    if (_client) _client->sendUseRuneFrozen(ids);
}

void GameScene::onEventUseRuneSummon() {
    if (_fishLayer->getGoldFishCount() > kSummonGoldFishLimit) {
        hall::screenServices().toast(Text::TooManyGoldFishTip);
        return;
    }
    // As with the frozen rune, only the server's answer in handleUseRuneSummon spends the rune and
    // brings the fish.
    if (_client) _client->sendUseRuneSummon();
}

// Where a rune of the right panel sits on the screen (the panel's place when
// it does not hold that rune).
engine::Vec2 GameScene::runeWorldPosition(int64_t runeId) const {
    engine::Node* button = _panelRuneRight->getBtnRune(runeId);
    if (!button) button = _panelRuneRight;
    return worldPositionOf(*button);
}

// ---- hub events ----

void GameScene::checkIsShowVipThawTip() {
    // The old state must be read before the next line overwrites it. The tip appears only on the
    // change from frozen to thawed, not on each update of an account that was never frozen.
    const bool wasFrozen = _vipInfo.isFrozen;
    _vipInfo = Utility::getSelfVipInfo();
    if (wasFrozen && !_vipInfo.isFrozen) MsgBoxLayer::showVipThawTip();
}

void GameScene::handleUpdateVipInfo(int64_t kind, const std::string& upgradedLevels) {
    if (kind != 1) return;
    // This also refreshes _vipInfo, whose new level is used below, so it has to come before the
    // level-up show.
    checkIsShowVipThawTip();
    if (upgradedLevels.empty()) return;
    // The levels are only counted, not read: "4,5,6" gives 3, and with the new level 6 the show
    // runs from 6 - 3 + 1 = 4 to 6.
    const auto gained = static_cast<int64_t>(Utility::splitStr(upgradedLevels, ",").size());
    auto* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    auto show = LayerVipUpgrade::create(_vipInfo.level - gained + 1, _vipInfo.level);
    // The show is added to the running scene, not to this layer.
    running->addChild(show.get());
}

// Any payment's result ends the wait; the pack's own result comes back
// through its chooser (onPackPaid), so another screen's is never a pack.
void GameScene::handleRechargeDiscountPacket(int64_t, const std::string&) { runtime::WaitingLayer::show(false); }

// The hub's result, raised before this one, has ended the wait.
void GameScene::onPackPaid(int code, int64_t id) {
    // After any other result the payment layer stays open and nothing is paid out.
    if (code != hall::HallConstants::kPaySuccess) return;
    if (_layerRechargePay) _layerRechargePay->hide();
    // The payment layer is already closed by now; an id without a row leaves only the log entry,
    // as there is no content to pay out.
    const auto* row = PkgConfig::getPkg(id);
    if (!row) {
        GC_WARN("GameScene: a paid discount pack {} without a row", id);
        return;
    }
    payOutPack(id, *row);
}

// The pack's gold, the bomb drawer's arrow for its bombs, its heroes marked
// and its reward entries shown a moment later.
void GameScene::payOutPack(int64_t id, const PkgConfig::Pkg& row) {
    // The gold goes through the catch staging, which keeps the ledger, instead of being written to
    // the seat's widgets here.
    if (row.gold > 0) _catchStaging->handleHallAddGameWealth(row.gold);
    // The items of a pack are a mixed list. This pass picks those the bomb table knows, the next
    // one those that are skins; items with a count of 0 or less are skipped in both.
    for (const auto& [itemId, count] : row.items)
        if (count > 0 && BombConfig::getBomb(itemId))
            if (auto* drawer = W::as<UseBombPanel>(_useBombPanel)) drawer->showArrowTip(true);
    for (const auto& [itemId, count] : row.items) {
        if (count <= 0 || !CannonSkinConfig::getSkin(itemId)) continue;
        // The id is copied to a plain local because the callback runs after the loop has ended,
        // and a structured binding cannot portably be captured by name.
        const int64_t skin = itemId;
        runAction(engine::Sequence::create(engine::DelayTime::create(kAfterPayDelay),
                                           engine::CallFunc::create([this, skin] {
                                               _imgRedDot->setVisible(true);
                                               if (_layerCannonSkin) _layerCannonSkin->setHeroUnlock(skin);
                                           })));
    }
    // Listeners are told at once with the pack's id, while the reward list and the pack's new
    // state wait another 0.3 seconds.
    GameEvents::postEvent(GameEvents::RecvRecharge.id, core::Json{{"RechargeId", id}});
    // Copied so that the callback does not lean on the row reference after this call has returned.
    auto rewards = row.rechargeSuccessMsg;
    runAction(engine::Sequence::create(engine::DelayTime::create(kAfterPayDelay), engine::CallFunc::create([this, rewards] {
                                           std::vector<RewardEntry> list;
                                           for (const auto& r : rewards) list.push_back({r.image, r.name, r.amount});
                                           LayerShowReward::showRewards(list);
                                           _pkgLayer->updatePkgState();
                                       })));
}

void GameScene::handleHallUserUpdate() {
    // User updates come for many fields; only a change of gold concerns the skin layer.
    if (!runtime::theMyself->IsFieldUpdate(runtime::USER_FIELD_GOLD)) return;
    if (_layerCannonSkin) _layerCannonSkin->setGold(runtime::theMyself->GetGold());
}

// Without the pack button the online gift takes its place.
void GameScene::onEventUpdatePkgBtn(bool visible) {
    // The pack button may be absent, and then the online gift stays where it is, as there is no
    // place to take over.
    if (!_btnDiscountPackage) return;
    _btnDiscountPackage->setVisible(visible);
    if (!visible) _nodeOnlineGift->setPosition(_btnDiscountPackage->getPosition());
}

}  // namespace marlinor
