/*
 * Runs the play field of a battle. Fish wait in a queue until their delay runs out, swim as nodes
 * kept by index in one map, and drop out of that map when they go or when the scene changes. The
 * per-frame update drives the queue, the automatic lock-on and the reddening of fish under the
 * skill range. Bullets start at a cannon and leave a net where they end, while physics contacts
 * are passed to both nodes involved. Locks, nets, bombs and freezing look their fish up in the
 * shared map. The session id should be set before fish and backgrounds are made, since they are
 * given it at creation.
 */
#include "marlinor/Game/views/field/FishLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/physics/PhysicsScene.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/field/Fishnet.h"
#include "marlinor/Game/views/field/LockFishLayer.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/field/WaterWave.h"

namespace marlinor {

namespace {

using engine::Vec2;

constexpr const char* kExplodeLayout = "marlinor/game/ui/bomb/01baozha_0.csb";
constexpr const char* kFrozenBg = "marlinor/game/ui/sunvale/effect/nodeFrozenBg.csb";
constexpr const char* kFrozenScreen = "marlinor/game/images/battle/tianjixingliuxing/tianjixingliuxing_screen.ccbi";
// These order the field's children around the fish, which sit at 0: the background goes beneath
// them, lock marks and bullets above, then the effects, the wave and, on top, the frozen screen.
constexpr int kLockLayerZ = 4;
constexpr int kBulletsZ = 4;
constexpr int kEffectZ = 5;
constexpr int kWaterWaveZ = 10;
constexpr int kFrozenScreenZ = 100;
constexpr int kBackgroundZ = -3;
// Starting value of the nearest-fish search; a fish this far away or farther would not be picked.
constexpr double kNearestBound = 1000000;

double distance(const Vec2& a, const Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

core::RefPtr<FishLayer> FishLayer::create(SceneHooks hooks) { return core::make<FishLayer>(std::move(hooks)); }

core::RefPtr<FishLayer> FishLayer::create(SceneHooks hooks, const Cannons& cannons) {
    auto field = core::make<FishLayer>(std::move(hooks));
    // The temporary reference lasts until the call returns, and by then the field holds the layer
    // as its child.
    field->setLockLayer(LockFishLayer::create(cannons).get());
    return field;
}

FishLayer::FishLayer(SceneHooks hooks) : _hooks(std::move(hooks)) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // The field is the window itself; inField measures fish against this rectangle.
    _fishLayerRect = engine::Rect{0, 0, win.width, win.height};

    _fishes = engine::Node::create();
    _fishes->setContentSize(win);
    addChild(_fishes, 0);

    _bullets = engine::Node::create();
    _bullets->setName("Bullets");
    addChild(_bullets, kBulletsZ);

    _waterWave = WaterWave::create(win, screenCentre());
    // Hidden until setSessionId names the session that shows it.
    _waterWave->setVisible(false);
    addChild(_waterWave, kWaterWaveZ);

    scheduleUpdate();
    Utility::registerTouchEventListener(this, TouchHandlers{
                                                  [this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); },
                                                  nullptr, nullptr, nullptr});
}

void FishLayer::onEnter() {
    engine::Layer::onEnter();
    // A nonzero id means the listener is already in place; a second one would report each contact
    // twice.
    if (_contactListener) return;
    if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene())) {
        // Each node hears the other; the answer never matters, no body is pushed.
        _contactListener = scene->getPhysicsWorld()->addContactBeginListener(this, [](engine::PhysicsContact& c) {
            engine::Node* a = c.getNodeA();
            engine::Node* b = c.getNodeB();
            // Each node is handed to the other, so a contact that lacks either one is dropped.
            if (!a || !b) return false;
            if (auto* fa = dynamic_cast<FieldContact*>(a)) fa->onContactBegin(b);
            if (auto* fb = dynamic_cast<FieldContact*>(b)) fb->onContactBegin(a);
            return false;
        });
    }
}

void FishLayer::onExit() {
    if (_contactListener) {
        if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene()))
            scene->getPhysicsWorld()->removeContactBeginListener(_contactListener);
        // Back to zero even when the scene is not a physics one, because onEnter registers again
        // only on a zero id.
        _contactListener = 0;
    }
    engine::Layer::onExit();
}

// ---- set by the scene ----

void FishLayer::setLockLayer(engine::Node* layer) {
    // The old layer leaves the tree first, so the field never draws two; a null layer just ends
    // locking.
    if (_lockLayer) _lockLayer->removeFromParent();
    _lockLayer = layer;
    if (!layer) return;
    // Such a layer is still added and drawn, but lockLayer() gives null for it and the lock calls
    // are skipped.
    if (!dynamic_cast<LockLayer*>(layer)) GC_WARN("FishLayer: the lock-on layer given keeps no locks");
    addChild(layer, kLockLayerZ);
    // setViewId may have run before this layer existed, so the seat is handed over here as well.
    if (auto* lock = lockLayer()) lock->setViewId(_myViewId);
}

// Null when no layer is set or when it is of another type, so callers must test the result.
FishLayer::LockLayer* FishLayer::lockLayer() const { return dynamic_cast<LockLayer*>(_lockLayer.get()); }

void FishLayer::setSessionId(int sessionId) {
    _sessionId = sessionId;
    // Session 2 alone shows the wave. Fish and backgrounds already made are not told of a new id.
    _waterWave->setVisible(sessionId == 2);
}

void FishLayer::setViewId(int viewId) {
    _myViewId = viewId;
    if (auto* lock = lockLayer()) lock->setViewId(viewId);
}

// The reference is weak: the field does not keep the client alive, and a bomb launch asked for
// after the client is gone is dropped.
void FishLayer::setGameClient(GameClient* client) { _client = core::WeakRef<GameClient>(client); }

engine::Vec2 FishLayer::screenCentre() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

// Tests the fish's position alone, not its picture: a fish just past the edge is out even if part
// of it still shows.
bool FishLayer::inField(const NodeMonster& fish) const { return _fishLayerRect.containsPoint(fish.getPosition()); }

// ---- per frame ----

void FishLayer::update(double dt) {
    if (_beLockingFish) {
        // Picks a target only while the own seat has none, so a fish chosen by touch keeps its
        // lock. On an empty field the pick is null and the search repeats next frame.
        if (auto* lock = lockLayer(); lock && !lock->getLockFish(_myViewId)) lock->setLockFish(_myViewId, getBiggestFish());
    }

    if (_nodeSkillRange && _nodeSkillRange->isVisible()) {
        engine::Node* image = Utility::seekOptionalChildByName(_nodeSkillRange, "imgSkillRange");
        if (!image) image = _nodeSkillRange;
        // The area is built in the space of the fish node so that it compares directly with fish
        // positions. A box of 200 by 100 centred on (500, 300) covers x from 400 to 600 and y from
        // 250 to 350.
        const Vec2 centre = Utility::convertToTargetNodeSpace(image, _fishes.get());
        const engine::Size size = image->getBoundingBox().size;
        const engine::Rect area{centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
        for (auto& [index, fish] : _runningFishes) {
            if (area.containsPoint(fish->getPosition())) fish->beRed();
        }
    }

    // Due fish are gathered first and started after the loop, so nothing that starting a fish sets
    // off can disturb the iterator.
    std::vector<FishRecord> due;
    for (auto it = _waitingFishes.begin(); it != _waitingFishes.end();) {
        it->second.waitTime -= dt;
        // Zero counts as due. A wait of 0.05 with frames of 0.016 falls to 0.034, 0.018, 0.002 and
        // then -0.014, so the fish starts on the fourth frame.
        if (it->second.waitTime <= 0) {
            due.push_back(std::move(it->second.record));
            it = _waitingFishes.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& record : due) addRunningFish(record);
}

// ---- fish ----

void FishLayer::addWaitingFish(const FishRecord& record) {
    if (!MonsterConfig::getMonster(record.fishType)) {
        GC_WARN("fish is not exist: {}", record.fishType);
        return;
    }
    // A second record under the same index replaces the one still waiting, and its wait starts
    // afresh.
    _waitingFishes[record.index] = Waiting{record, record.waitTime};
}

void FishLayer::addRunningFish(const FishRecord& record) {
    if (!MonsterConfig::getMonster(record.fishType)) {
        GC_WARN("fish is not exist: {}", record.fishType);
        return;
    }
    if (record.fishType >= kBossType) {
        const uint32_t index = record.index;
        // Only the type is kept for the entry; the record's paths and effect play no part for a
        // boss. The entry also serves as permission: once it is erased, the delayed call does
        // nothing.
        _waitingBoss[index] = record.fishType;
        runAction(engine::Sequence::create(engine::DelayTime::create(kBossEntryDelay),
                                           engine::CallFunc::create([this, index] { addRunningBossFish(index); })));
        return;
    }
    addRunningNormalFish(record);
}

// Builds the route, makes the fish and sets it swimming. Gives null when no path of the route was
// found, when the fish could not be made, or when it left the tree as soon as it started.
NodeMonster* FishLayer::addRunningNormalFish(const FishRecord& record) {
    const uint32_t index = record.index;
    NodeMonster::Route route;
    auto* paths = FishPathManager::getInstance();
    for (const auto& entry : record.pathGroup()) {
        auto copy = paths->getPathByIndexAndDir(entry.pathIdx, entry.pathDir);
        if (!copy) {
            // The rest of the route still swims: the fish only skips what the file lacks.
            GC_WARN("fish {}: path {} is not in the path file, skipped", index, entry.pathIdx);
            continue;
        }
        // The entry's offset shifts this copy of the path, so fish sharing a path can swim side by
        // side.
        copy->_basePos = Vec2{static_cast<double>(entry.offX), static_cast<double>(entry.offY)};
        route.push_back(std::move(*copy));
    }
    if (route.empty()) return nullptr;

    auto fish = NodeMonster::create(index, record.fishType, record.effect, _sessionId);
    if (!fish) return nullptr;
    // The fish's multiple is its draw order, so the more valuable fish lies on top; onTouchBegan
    // relies on this to choose among overlapping fish.
    _fishes->addChild(fish, static_cast<int>(fish->getFishTimes()));
    // Must come before startMove: a move that ends at once needs the removal callback in place to
    // take the fish out of the map.
    registerFish(fish.get());
    fish->startMove(std::move(route));
    // Covers fish that arrive while bomb targeting is already on, which setBeBombLocking could not
    // reach. The parent is tested because startMove may have removed the fish.
    if (fish->getFishTimes() >= MonsterConfig::MediumTimes && _beBombLocking && fish->getParent())
        fish->setBombLock(true);
    return fish->getParent() ? fish.get() : nullptr;
}

void FishLayer::addRunningBossFish(uint32_t index) {
    auto it = _waitingBoss.find(index);
    // A scene change during the delay clears the entry, and the boss then stays away.
    if (it == _waitingBoss.end()) return;
    const int fishType = it->second;
    _waitingBoss.erase(it);
    auto fish = NodeMonster::create(index, fishType, 0, _sessionId);
    if (!fish) return;
    fish->setOpacity(0);
    _fishes->addChild(fish, static_cast<int>(fish->getFishTimes()));
    registerFish(fish.get());

    const Vec2 bossPos = _bgLayer && _bgLayer->getBossPos() ? markerInFishes(_bgLayer->getBossPos()) : screenCentre();
    // In sessions 2 and 4 the boss moves from the start marker to the boss marker in 3 seconds,
    // fully visible after 2. In the others it fades in on its spot in 1 second. The screen centre
    // stands in for a missing marker.
    if (_sessionId == 2 || _sessionId == 4) {
        const Vec2 startPos =
            _bgLayer && _bgLayer->getStartPos() ? markerInFishes(_bgLayer->getStartPos()) : screenCentre();
        fish->setPosition(startPos);
        fish->runAction(engine::Spawn::create(engine::FadeIn::create(2), engine::MoveTo::create(3, bossPos)));
    } else {
        fish->setPosition(bossPos);
        fish->runAction(engine::FadeIn::create(1));
    }
}

engine::Vec2 FishLayer::markerInFishes(engine::Node* marker) const {
    return Utility::convertToTargetNodeSpace(marker, _fishes.get());
}

void FishLayer::registerFish(NodeMonster* fish) {
    // The callbacks are stored in the fish, so they hold weak references: a strong one to the fish
    // would keep it alive through itself, and one to the field would tie the field's life to its
    // fish.
    core::WeakRef<FishLayer> self(this);
    core::WeakRef<NodeMonster> weakFish(fish);
    fish->setFuncRemove([self, weakFish](uint32_t index) {
        auto field = self.lock();
        auto f = weakFish.lock();
        // Both references are strong until the callback ends, so erasing the map entry cannot
        // destroy the fish before the lock layer has let go of it.
        if (field && f) field->forgetFish(index, f.get());
    });
    core::WeakRef<FishLayer> owner(this);
    fish->setFuncLaunchBomb([owner](uint32_t index) {
        auto field = owner.lock();
        if (!field) return;
        if (auto client = field->_client.lock()) client->sendLaunchBomb(index);
    });
    // A newcomer with an index already in use takes over the entry, and lookups by index no longer
    // find the older fish.
    _runningFishes[fish->getIndex()] = fish;
    _fishes->sortAllChildren();
}

void FishLayer::forgetFish(uint32_t index, NodeMonster* fish) {
    auto it = _runningFishes.find(index);
    // A later fish under the same index is not this one's to forget.
    if (it != _runningFishes.end() && it->second.get() == fish) _runningFishes.erase(it);
    // Done whether or not the map entry was this fish's own, so no seat stays locked on a fish
    // that has gone.
    if (auto* lock = lockLayer()) lock->removeLockFish(fish);
}

NodeMonster* FishLayer::findRunningFish(uint32_t index) const {
    auto it = _runningFishes.find(index);
    return it == _runningFishes.end() ? nullptr : it->second.get();
}

void FishLayer::clearWaitingFishes() { _waitingFishes.clear(); }

void FishLayer::clearLastSceneFishes() {
    // The map is emptied before the fish are touched: leaving can call back into forgetFish, which
    // erases from the map and would break a loop over it. The fish also stop being targets at
    // once.
    auto fishes = std::move(_runningFishes);
    _runningFishes.clear();
    for (auto& [index, fish] : fishes) {
        fish->setSpeed(10);
        // With no category bits the body matches no contact mask, so bullets and nets pass through
        // the departing fish.
        fish->setCategoryBitMask(0);
        fish->clearAllObservers();
        if (fish->getFishType() >= MonsterConfig::SpecialType) fish->monsterLeft();
    }
    _waitingFishes.clear();
    // This also cancels bosses whose entry delay is still running, since addRunningBossFish looks
    // for its entry here.
    _waitingBoss.clear();
}

void FishLayer::specialMonsterLeft() {
    std::vector<core::RefPtr<NodeMonster>> leaving;
    // Special fish are moved out of the map first and told to leave afterwards, because
    // monsterLeft may call forgetFish while the map is being walked.
    for (auto it = _runningFishes.begin(); it != _runningFishes.end();) {
        if (MonsterConfig::isSpecial(it->second->getFishType())) {
            leaving.push_back(it->second);
            it = _runningFishes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fish : leaving) fish->monsterLeft();
}

// ---- bullets and nets ----

void FishLayer::addBullet(const std::vector<uint32_t>& bulletIndexes, int viewId, NodeRoleCannon* cannon,
                          std::optional<double> maxDistance, int64_t lockFishIndex,
                          const std::vector<uint32_t>& linkFishes) {
    // Added to the aim angle in turn: a single bullet flies straight, and the second and third
    // spread to either side.
    static constexpr double kOffsets[] = {0, -30, 30};
    if (!cannon) {
        GC_WARN("addBullet: seat {} has no cannon", viewId);
        return;
    }
    if (bulletIndexes.size() > std::size(kOffsets))
        GC_WARN("addBullet: a shot of seat {} with {} bullets keeps its first {}", viewId, bulletIndexes.size(),
                std::size(kOffsets));
    const size_t count = std::min(bulletIndexes.size(), std::size(kOffsets));
    // Speed goes by the number asked for: one or two bullets fly at the base speed, three or more
    // at the raised one. A shot of five thus launches three fast bullets.
    const double speed = kBulletSpeed * (bulletIndexes.size() >= 3 ? kMultiBulletSpeedUp : 1);
    const Vec2 firePos = _bullets->convertToNodeSpace(cannon->getFirePos());
    const bool mine = viewId == _myViewId;
    core::WeakRef<FishLayer> self(this);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 dir = BattleAngle::direction(cannon->getAimAngle() + kOffsets[i]);
        auto bullet = Bullet::create(bulletIndexes[i], viewId, cannon->getSkinId(), cannon->getLevel(), maxDistance,
                                     linkFishes);
        // Each bullet starts a little ahead of the muzzle along its own direction, so a spread
        // shot is already fanned out when it appears.
        bullet->setPosition(firePos + dir * kBulletStartOffset);
        bullet->setSpeed(dir * speed);
        bullet->setEndFunc([self](Bullet* b) {
            if (auto field = self.lock()) field->addFishnet(b);
        });
        _bullets->addChild(bullet, mine ? kMyBulletZ : 0);

        // The cannon's own lock comes first. Without one, two skins can still tie the bullet to
        // the fish named by the caller, where -1 means none; a fish no longer on the field leaves
        // the bullet unattached.
        if (NodeMonster* locked = cannon->getLockFish()) {
            locked->registerObserver(bullet.get());
        } else if ((cannon->getSkinId() == 41051 || cannon->getSkinId() == 41056) && lockFishIndex != -1) {
            if (NodeMonster* fish = findRunningFish(static_cast<uint32_t>(lockFishIndex))) {
                fish->setBeLocked(viewId, true);
                fish->registerObserver(bullet.get());
            }
        }
    }
}

void FishLayer::addFishnet(Bullet* bullet) {
    if (!bullet) return;
    core::WeakRef<FishLayer> self(this);
    // The net asks the field which other fish a hit fish brings along; if the field has gone, the
    // answer is an empty list.
    auto net = Fishnet::create(*bullet, [self](NodeMonster* fish) {
        auto field = self.lock();
        return field ? field->getRelateFishes(fish) : std::vector<uint32_t>{};
    });
    engine::Node* from = bullet->getParent();
    // The bullet's position is relative to the bullet node while the net hangs on the field, so it
    // goes through world space. A bullet without a parent has its position taken as world already.
    const Vec2 world = from ? from->convertToWorldSpace(bullet->getPosition()) : bullet->getPosition();
    net->setPosition(convertToNodeSpace(world));
    addChild(net, kEffectZ);
}

void FishLayer::alignBullet(double dt) {
    // Updating a bullet can end it and remove it from the node's children, so the loop runs over
    // its own list, whose references keep each bullet alive until the end.
    std::vector<core::RefPtr<Bullet>> bullets;
    for (const auto& child : _bullets->getChildren()) {
        if (auto* bullet = dynamic_cast<Bullet*>(child.get())) bullets.emplace_back(bullet);
    }
    for (auto& bullet : bullets) bullet->update(dt);
}

bool FishLayer::canAddBullet() const { return Bullet::canAddBullet(_myViewId); }

bool FishLayer::updateCheckMyBullet() const { return Bullet::getBulletCount(_myViewId) == 0; }

// ---- touch, lock and bomb-target modes ----

bool FishLayer::onTouchBegan(engine::Touch* touch) {
    // Outside lock mode the touch is not claimed, which leaves it to other listeners.
    if (!_beLockingFish) return false;
    auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene());
    if (!scene) return true;
    NodeMonster* best = nullptr;
    for (const auto& node : scene->getPhysicsWorld()->queryPoint(touch->getLocation())) {
        if (node->getTag() != ContactMaskConfig::FISH_TAG) continue;
        auto* fish = dynamic_cast<NodeMonster*>(node.get());
        // Of the fish under the finger the topmost wins, which is the one with the highest
        // multiple; on a tie the first reported stays.
        if (fish && (!best || fish->getLocalZOrder() > best->getLocalZOrder())) best = fish;
    }
    // Fish of a cleared scene may still be swimming out, so the touched fish must be the one
    // registered under its index.
    if (best && findRunningFish(best->getIndex()) == best) {
        if (auto* lock = lockLayer()) lock->setLockFish(_myViewId, best);
    }
    return true;
}

// Switching off releases the own seat's lock. Switching on picks nothing here; the next update
// locks the biggest fish if the seat has none.
void FishLayer::setBeLockingFish(bool on) {
    _beLockingFish = on;
    if (!on) {
        if (auto* lock = lockLayer()) lock->setLockFish(_myViewId, nullptr);
    }
}

void FishLayer::setLockFish(int viewId, uint32_t index) {
    // An index not on the field yields null, the same value that setBeLockingFish passes to
    // release a lock.
    if (auto* lock = lockLayer()) lock->setLockFish(viewId, findRunningFish(index));
}

void FishLayer::setBeBombLocking(bool on) {
    _beBombLocking = on;
    for (auto& [index, fish] : _runningFishes) {
        // Marks fish from the medium multiple upward whose type is below the special ones. With
        // the mode off this is false for each fish, which clears earlier marks.
        const bool marked = on && fish->getFishTimes() >= MonsterConfig::MediumTimes &&
                            fish->getFishType() < MonsterConfig::SpecialType;
        fish->setBombLock(marked);
    }
}

// ---- effects ----

void FishLayer::switchScene(int sceneId) {
    // Scene ids from 200 up are boss scenes, with their own music and a switch effect if the hook
    // is set. Lower ids play the session's tune: session 3 gets back_3.mp3.
    if (sceneId < 200) {
        GameSoundMgr::playBackSnd("sunvaleSound/back_" + std::to_string(_sessionId) + ".mp3");
    } else {
        if (_hooks.playBossSwitch) {
            // The switch effect gets order 10, above the fish, in sessions 1 and 2, and the
            // background's order in the others.
            _hooks.playBossSwitch(this, screenCentre(), _sessionId == 1 || _sessionId == 2 ? 10 : kBackgroundZ,
                                  _sessionId);
        }
        GameSoundMgr::playBackSnd("sunvaleSound/back_boss.mp3");
    }
    if (_bgLayer) _bgLayer->finish();
    // From here on, bosses take their start and rest positions from the new background's markers.
    _bgLayer = BgLayer::create(_sessionId, sceneId);
    addChild(_bgLayer, kBackgroundZ);
    _bgLayer->start();
}

// Plays a bomb in three steps: its animation at once, the blast after 1 second, and the catch at
// 1.25 seconds. All of it runs as an action of the field and ends with it.
void FishLayer::bombExplode(int viewId, int64_t score, int64_t bombId, uint32_t targetIndex) {
    (void)viewId;
    const auto* bomb = BombConfig::getBomb(bombId);
    if (!bomb) {
        GC_WARN("bombExplode: no bomb {}", bombId);
        return;
    }
    const int64_t bombValue = bomb->bombValue;
    // One animation per bomb id is built on first use, then moved and replayed.
    auto& ani = _nodeBombGroup[bombId];
    if (!ani.node) {
        ani = engine::layout::LayoutLoader::createEffect("marlinor/game/images/battle/mowangyiji1/mowangyiji1_" +
                                                         std::to_string(bombId) + ".ccbi");
        ani.node->setScale(1.2);
        addChild(ani.node, kEffectZ);
    }
    const NodeMonster* target = findRunningFish(targetIndex);
    ani.node->setPosition(target ? target->getPosition() + Vec2{0, 150} : screenCentre());
    if (ani.animationManager) ani.animationManager->runAnimationsForSequenceIdTweenDuration(0);

    // Shared by the two delayed steps: the blast writes the point and the catch reads it a quarter
    // second later, so fish are caught where the blast was shown even if the target has swum on.
    auto position = std::make_shared<Vec2>(screenCentre());
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1), engine::CallFunc::create([this, targetIndex, position] {
            // Looked up again because the target has moved during the second, or has gone; then
            // the screen centre is used.
            const NodeMonster* fish = findRunningFish(targetIndex);
            *position = fish ? fish->getPosition() : screenCentre();
            startExplosion(*position);
        }),
        engine::DelayTime::create(0.25), engine::CallFunc::create([this, position, score, bombValue] {
            // startExplosion fills this list and halts the emitters, so it has to run before they
            // are restarted here.
            for (auto& p : _particleExplode) p->resetSystem();
            catchByBomb(*position, score, bombValue);
        })));
}

void FishLayer::startExplosion(const engine::Vec2& position) {
    // Built by the first explosion and reused by later ones; the timeline must be running on the
    // node before it can play. A particle missing from the layout is skipped.
    if (!_nodeExplodeEffect) {
        _nodeExplodeEffect = engine::layout::LayoutLoader::createNode(kExplodeLayout);
        _explodeTimeline = engine::layout::LayoutLoader::createTimeline(kExplodeLayout);
        _nodeExplodeEffect->runAction(_explodeTimeline);
        for (const char* name : {"Particle_1", "Particle_2"}) {
            if (auto* p = Utility::seekChildByName<engine::ParticleSystem>(_nodeExplodeEffect.get(), name))
                _particleExplode.emplace_back(p);
        }
        addChild(_nodeExplodeEffect, kEffectZ);
    }
    for (auto& p : _particleExplode) p->stopSystem();
    GameSoundMgr::playEffect(kExplodeSound);
    if (_explodeTimeline->isAnimationInfoExists("Effect")) _explodeTimeline->play("Effect", false);
    _nodeExplodeEffect->setPosition(position);
    if (_hooks.quakeScreen) _hooks.quakeScreen(1);
}

// Fish in reach are taken nearest first (then by index), so every client
// spends the budget on the same fish.
void FishLayer::catchByBomb(const engine::Vec2& position, int64_t score, int64_t bombValue) {
    // Holds its own references, since capturing a fish can take it out of the running map in the
    // middle of the catch.
    std::vector<std::pair<double, core::RefPtr<NodeMonster>>> inReach;
    for (auto& [index, fish] : _runningFishes) {
        const double d = distance(fish->getPosition(), position);
        if (d < kBombReach) inReach.emplace_back(d, fish);
    }
    std::stable_sort(inReach.begin(), inReach.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int64_t budget = score;
    for (auto& [d, fish] : inReach) {
        // The fish that uses up the budget is still caught. With a score of 1000 and a bomb value
        // of 10, multiples of 30, 50 and 40 leave 700, 200 and -200, so all three are caught and
        // the loop stops. Special fish cost budget too, but are neither captured here nor end the
        // loop.
        budget -= fish->getFishTimes() * bombValue;
        const bool ordinary = fish->getFishType() < MonsterConfig::SpecialType;
        if (ordinary) fish->captured();
        if (budget <= 0 && ordinary) break;
    }
}

void FishLayer::addFrozenEffect(int64_t source, const std::vector<uint32_t>& fishIndexes) {
    if (_bgLayer) Utility::showAni(_bgLayer.get(), kFrozenBg, screenCentre());
    if (!_frozenScreen.node) {
        _frozenScreen = engine::layout::LayoutLoader::createEffect(kFrozenScreen);
        _frozenScreen.node->setPosition(screenCentre());
        // Done once, when the effect is built: two parts of its second child stay hidden, and
        // either may be absent.
        if (engine::Node* second = _frozenScreen.node->getChildAt(1)) {
            if (engine::Node* c = second->getChildAt(1)) c->setVisible(false);
            if (engine::Node* c = second->getChildAt(3)) c->setVisible(false);
        }
        addChild(_frozenScreen.node, kFrozenScreenZ);
    }
    if (_frozenScreen.animationManager) _frozenScreen.animationManager->runAnimationsForSequenceIdTweenDuration(0);

    // The fish are taken now: one that leaves the field meanwhile is still slowed.
    std::vector<core::WeakRef<NodeMonster>> fishes;
    for (uint32_t index : fishIndexes) {
        if (NodeMonster* fish = findRunningFish(index)) fishes.emplace_back(fish);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kFrozenDelay),
                                       engine::CallFunc::create([fishes, source] {
                                           for (const auto& w : fishes) {
                                               // A fish destroyed during the delay no longer locks
                                               // and is skipped.
                                               if (auto fish = w.lock())
                                                   fish->addSlowEffect(source, CannonSkinConfig::SkinSkillId::Frozen);
                                           }
                                       })));
}

// ---- queries ----

std::vector<uint32_t> FishLayer::getRelateFishes(NodeMonster* fish) const {
    if (!fish) return {};
    // Types 151 and 154, named kBombFish and kElectricFish in CatchStaging, bring others along:
    // the first by distance, the second up to a count. Other types bring none.
    if (fish->getFishType() == 151) return getCircularFish(fish->getPosition(), kBombReach);
    if (fish->getFishType() == 154) return getFishCatchedByElectricEel(static_cast<size_t>(kElectricEelCount));
    return {};
}

std::vector<uint32_t> FishLayer::getCircularFish(const engine::Vec2& point, double radius) const {
    std::vector<uint32_t> found;
    for (const auto& [index, fish] : _runningFishes) {
        // The radius itself is outside, and bosses are left out. Fish beyond the window's edge do
        // count, unlike in the electric eel's search.
        if (fish->getFishType() < kBossType && distance(fish->getPosition(), point) < radius) found.push_back(index);
    }
    return found;
}

std::vector<uint32_t> FishLayer::getFishCatchedByElectricEel(size_t count) const {
    std::vector<uint32_t> found;
    // Needed up front, because the nearest gold fish is added before the count is compared.
    if (count == 0) return found;
    if (const NodeMonster* gold = getNearestGoldFish()) found.push_back(gold->getIndex());
    for (const auto& [index, fish] : _runningFishes) {
        if (found.size() >= count) break;
        if (inField(*fish) && fish->getFishType() < kBossType) found.push_back(index);
    }
    return found;
}

NodeMonster* FishLayer::getNearestGoldFish(std::optional<engine::Vec2> point) const {
    // Without a point the search measures from the middle of the screen.
    const Vec2 from = point.value_or(screenCentre());
    NodeMonster* best = nullptr;
    double bestDistance = kNearestBound;
    for (const auto& [index, fish] : _runningFishes) {
        const int type = fish->getFishType();
        // Gold here means a multiple of at least BigTimes; bosses and one further type are passed
        // over.
        if (!inField(*fish) || fish->getFishTimes() < MonsterConfig::BigTimes || type >= kBossType ||
            type == kNeverNearestGoldType)
            continue;
        const double d = distance(fish->getPosition(), from);
        // Strictly nearer, so of two fish at equal distance the first in the map stays.
        if (d < bestDistance) {
            bestDistance = d;
            best = fish.get();
        }
    }
    return best;
}

NodeMonster* FishLayer::getBiggestFish() const {
    NodeMonster* best = nullptr;
    int64_t bestTimes = 0;
    for (const auto& [index, fish] : _runningFishes) {
        // Bosses can be picked here, unlike in getNearestGoldFish. Starting from 0 means a fish
        // without a positive multiple is never chosen, and equal multiples keep the first found.
        if (inField(*fish) && fish->getFishTimes() > bestTimes) {
            bestTimes = fish->getFishTimes();
            best = fish.get();
        }
    }
    return best;
}

int FishLayer::getGoldFishCount() const {
    int count = 0;
    for (const auto& [index, fish] : _runningFishes) {
        // Stops at the special types, a different upper limit from getNearestGoldFish, which cuts
        // off at bosses; the two need not agree on what is gold.
        if (inField(*fish) && fish->getFishTimes() >= MonsterConfig::BigTimes &&
            fish->getFishType() < MonsterConfig::SpecialType)
            ++count;
    }
    return count;
}

}  // namespace marlinor
