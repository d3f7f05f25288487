/*
 * Carries one fish from creation to removal. create() looks up the type's row and the constructor
 * builds skeleton, body and optional cloud from it; startMove() then walks the route one segment
 * per action, the end of one segment starting the next. Slows and hits act on that walk and on the
 * skeleton's animation, whose completion callback returns the fish to "stand" or, after
 * captured(), fades it out. The walk's end, the death fade and monsterLeft() all meet in
 * destroy(), which reports the index, releases the lock observers and detaches the node.
 */
#include "marlinor/Game/views/field/NodeMonster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"

namespace marlinor {

namespace {

using engine::Vec2;

// Types with a second skeleton, loaded under the row's skeleton name plus "_effect". The
// constructor flips the second skeleton of type 154 without asking whether it exists, so 154 has
// to stay in this list.
bool hasEffectSkeleton(int type) { return type == 151 || type == 152 || type == 154; }

// An animated layout playing "ani" in a loop.
core::RefPtr<engine::Node> loopingLayout(const std::string& path) {
    auto node = engine::layout::LayoutLoader::createNode(path);
    auto timeline = engine::layout::LayoutLoader::createTimeline(path);
    node->runAction(timeline);
    if (timeline->isAnimationInfoExists("ani")) timeline->play("ani", true);
    return node;
}

}  // namespace

core::RefPtr<NodeMonster> NodeMonster::create(uint32_t index, int type, int effect, int sessionId) {
    const auto* row = MonsterConfig::getMonster(type);
    if (!row) {
        GC_WARN("fish is not exist: {}", type);
        return nullptr;
    }
    return core::make<NodeMonster>(index, type, effect, sessionId, *row);
}

NodeMonster::NodeMonster(uint32_t index, int type, int effect, int sessionId, const MonsterConfig::Monster& row)
    : _index(index),
      _monsterType(type),
      _effect(effect),
      _sessionId(sessionId),
      _monsterSpeed(row.speed),
      _rotateWay(MonsterConfig::rotateRule(row.rotateWay)),
      _scale(row.scale),
      _times(row.times),
      _cloudType(row.cloudType) {
    _nodeSkeleton = SpineMgr::getNodeSkeleton(row.skeleton, 1);
    addChild(_nodeSkeleton);
    // The box is measured before the row's scale and offset are applied. buildBody() relies on
    // that, because it places the body in the skeleton's own space, where the scale is added later
    // by the parent node.
    _nodeSkeleton->update(0);
    _monsterRect = _nodeSkeleton->getBoundingBox();

    buildBody();
    setTag(ContactMaskConfig::FISH_TAG);

    if (_cloudType) {
        _nodeCloud = loopingLayout("marlinor/game/ui/sunvale/cloud/nodeCloud_" + std::to_string(_sessionId) + "_" +
                                   std::to_string(*_cloudType) + ".csb");
        // From 0.8 up the cloud grows with the fish: a scale of 1 gives 1.7, and 0.8 gives 1.36.
        // Smaller fish keep the scale of the layout.
        if (_scale >= 0.8) _nodeCloud->setScale(1.7 * _scale);
        const bool high = type == 34 || type == 45 || type == 87 || type == 98;
        _nodeCloud->setPosition(-5, high ? -8 : -28);
        addChild(_nodeCloud);
    }

    _nodeSkeleton->setScale(_scale);
    _nodeSkeleton->setPosition(0, -25);

    const double h = _monsterRect.size.height;
    if (hasEffectSkeleton(type)) {
        _nodeSkeletonEffect = SpineMgr::getNodeSkeleton(row.skeleton + "_effect", 1);
        _nodeSkeletonEffect->setScale(_scale);
        addChild(_nodeSkeletonEffect);
        // With an effect skeleton the drop is a third of the box height instead of the fixed 25,
        // the same for both skeletons so that they stay aligned: a height of 90 puts them at y
        // -30.
        _nodeSkeleton->setPosition(0, -h / 3);
        _nodeSkeletonEffect->setPosition(0, -h / 3);
    }
    if (type == 201 || type == 203 || type == 204) {
        _nodeSkeleton->setScaleX(-_scale);
    } else if (type == 154) {
        // Type 154 is turned upside down, so its offset changes sign too: a height of 90 gives +30
        // instead of -30.
        _nodeSkeleton->setPosition(0, h / 3);
        _nodeSkeleton->setScaleY(-_scale);
        _nodeSkeletonEffect->setPosition(0, h / 3);
        _nodeSkeletonEffect->setScaleY(-_scale);
    }

    // Opacity has to cascade through the fish and the skeleton, or the fade-outs run on the fish
    // node would not reach the drawn figure.
    setCascadeOpacityEnabled(true);
    _nodeSkeleton->setCascadeOpacityEnabled(true);

    // One listener serves both skeletons, so an animation started on both by playOnce() can report
    // its end once for each.
    auto listen = [this](const engine::TrackEntry& entry) { onSkeletonComplete(entry); };
    _nodeSkeleton->setCompleteListener(listen);
    if (_nodeSkeletonEffect) _nodeSkeletonEffect->setCompleteListener(listen);
}

void NodeMonster::buildBody() {
    const auto* row = MonsterConfig::getMonster(_monsterType);
    auto* cache = engine::PhysicsShapeCache::getInstance();
    if (row && cache->hasShapes(row->skeleton)) {
        _physicsBody = cache->createBodyWithName(row->skeleton);
    } else {
        // No outline for this skeleton: the skeleton's box stands in, so the
        // fish can still be hit and locked where it is drawn. Said once a
        // type, not for every fish that swims in.
        static std::set<int> told;
        if (told.insert(_monsterType).second)
            GC_WARN("fish {}: no physics shape \"{}\", its box is used", _monsterType, row ? row->skeleton : "");
        _physicsBody = engine::PhysicsBody::createBox(_monsterRect.size);
    }
    _physicsBody->setContactTestBitmask(ContactMaskConfig::NORMAL_FISH_CONTACT_MASK);
    _physicsBody->setCollisionBitmask(ContactMaskConfig::NORMAL_BULLTET_COLLISION_MASK);
    _physicsBody->setCategoryBitmask(ContactMaskConfig::NORMAL_FISH_CATEGORY_MASK);
    _physicsBody->setGroup(ContactMaskConfig::FISH_GROUP_INDEX);
    // The fish is moved by its actions, so the body is neither pushed by other bodies nor pulled
    // by gravity; it is there for its contacts.
    _physicsBody->setDynamic(false);
    _physicsBody->setGravityEnable(false);
    _physicsBody->setNode(this);

    // The holder hangs under the skeleton, so the body follows its scale, mirroring and offset. It
    // sits at the middle of the box: origin (-40, -20) with size 80 x 40 gives (0, 0).
    _bodyHolder = engine::Sprite::create();
    _bodyHolder->setPosition(_monsterRect.origin.x + _monsterRect.size.width / 2,
                             _monsterRect.origin.y + _monsterRect.size.height / 2);
    _bodyHolder->addComponent(_physicsBody);
    _nodeSkeleton->addChild(_bodyHolder);
}

// Entering again is harmless: a body that already has a world is not added a second time, and
// after captured() there is no body left to add. In a scene that is not a PhysicsScene the body
// stays outside any world.
void NodeMonster::onEnter() {
    engine::Node::onEnter();
    // The body joins the contact world of the physics scene the fish enters.
    if (_physicsBody && !_bodyRemoved && !_physicsBody->getWorld()) {
        if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene()))
            scene->getPhysicsWorld()->addBody(_bodyHolder.get(), _physicsBody);
    }
}

// ---- the walk ----

void NodeMonster::startMove(Route route) {
    // The route is kept for the whole walk, because the segment callbacks carry indices into it.
    // An empty route destroys the fish at once.
    _pathGroup = std::move(route);
    gotoFishPath(0);
}

void NodeMonster::gotoFishPath(size_t path) {
    if (path >= _pathGroup.size()) {
        destroy();
        return;
    }
    gotoPathNode(path, 0);
}

void NodeMonster::gotoPathNode(size_t path, size_t node) {
    // destroy() and the removal callback it runs may let go of the fish; this reference keeps it
    // alive until the method returns.
    core::RefPtr<NodeMonster> self(this);
    // Segments a fish cannot swim (no length, no speed) and paths too short
    // to walk are passed over in this same step, without recursion.
    while (path < _pathGroup.size()) {
        const FishPath& p = _pathGroup[path];
        // A segment needs two nodes, so a list of 3 has 2 segments: arriving at node 2 moves on to
        // node 0 of the next path.
        if (node + 1 >= p._nodeList.size()) {
            ++path;
            node = 0;
            continue;
        }
        const PathNode& a = p._nodeList[node];
        const PathNode& b = p._nodeList[node + 1];
        // The start is set outright from the route data at each segment, so rounding in the
        // relative MoveBy does not add up along the path.
        setPosition(a._pos + p._basePos);
        const Vec2 d = b._pos - a._pos;
        const double length = std::hypot(d.x, d.y);
        // The mean of both end speeds plus the fish's own speed. With 40 and 60 at the ends and 10
        // from the row, v is 60, and a segment of length 120 takes 2 seconds.
        const double v = (a._speed + b._speed) / 2.0 + _monsterSpeed;
        if (length == 0 || v <= 0) {
            ++node;
            continue;
        }
        // The minus turns atan2's anticlockwise angle into a clockwise one: d = (10, 10) gives
        // -45. A vertical step counts as facing right, so _dir is then 1.
        const double heading = -std::atan2(d.y, d.x) * 180 / std::numbers::pi;
        _dir = d.x < 0 ? -1 : 1;
        if (_rotateWay) _rotateWay(this, heading, _dir);

        const size_t next = node + 1;
        auto move = engine::Sequence::create(engine::MoveBy::create(length / v, d),
                                             engine::CallFunc::create([this, path, next] { gotoPathNode(path, next); }));
        if (_swimAction) stopAction(_swimAction.get());
        // Each segment gets a fresh Speed that starts at the current factor, so a slow holds on
        // across nodes. At 0.5 a segment of 2 seconds takes 4.
        _swimAction = engine::Speed::create(move, _actionSpeed);
        runAction(_swimAction);
        return;
    }
    _swimAction = nullptr;
    destroy();
}

// ---- speed and slows ----

void NodeMonster::setSpeed(double factor) {
    // Without a running segment, before the walk or after capture, the factor is dropped and not
    // remembered for later.
    if (!_swimAction) return;
    _actionSpeed = factor;
    _swimAction->setSpeed(factor);
    // The walk takes the factor as it is, but the animation is capped at normal speed: 1.5 swims
    // faster and still animates at 1. At 0 fish and animation stand still and the effect skeleton
    // is hidden.
    const double timeScale = std::min(factor, 1.0);
    _nodeSkeleton->setTimeScale(timeScale);
    if (_nodeSkeletonEffect) {
        _nodeSkeletonEffect->setTimeScale(timeScale);
        _nodeSkeletonEffect->setVisible(factor != 0);
    }
}

// Slows do not multiply, the strongest one counts: 0.5 and 0.3 together give 0.3, and 0.5 again
// once the 0.3 has run out.
double NodeMonster::getTheSlowestSpeed() const {
    if (_slowEffectGroup.empty()) return 1;
    double slowest = _slowEffectGroup.begin()->second;
    for (const auto& [source, factor] : _slowEffectGroup) slowest = std::min(slowest, factor);
    return slowest;
}

void NodeMonster::applySlowest() { setSpeed(getTheSlowestSpeed()); }

void NodeMonster::addSlowEffect(int64_t source, int64_t effectKey) {
    if (_monsterType > MonsterConfig::BossType) return;
    // A source that is still active is ignored, so hitting again with it neither extends the time
    // nor adds a second effect node.
    if (_slowEffectGroup.count(source)) return;
    const auto* row = FinalSkillConfig::getEffect(effectKey);
    if (!row) return;

    auto effect = engine::layout::LayoutLoader::createEffect("marlinor/game/images/battle/roleEffect/" +
                                                             row->effectType + ".ccbi");
    const double w = _monsterRect.size.width, h = _monsterRect.size.height;
    double lowered = 0;
    effect.node->setScale(_scale);
    if (MonsterConfig::isSpecial(_monsterType)) {
        effect.node->setScale(1.2);
        // Special fish get a fixed effect scale and a lower effect. With h = 90 and _scale 1,
        // "dizzy" lands at 30 - 30 = 0 and the default effect at 45 - 30 = 15.
        lowered = -h * _scale / 3;
    }
    if (row->effectType == "dizzy") {
        effect.node->setPosition(0, h * _scale / 3 + lowered);
    } else if (row->effectType == "hufenghuanyu") {
        effect.node->setScale(_scale / 2);
        effect.node->setPosition(-w / 2 * _scale, h * _scale);
        const auto& children = effect.node->getChildren();
        for (size_t i = 0; i < children.size() && i < 5; ++i) children[i]->setVisible(false);
        // Three flinches at 1, 2 and 3 seconds. They go straight to playOnce(), so they bring no
        // sound or red tint and do not set _isInjured.
        for (double t : {1.0, 2.0, 3.0}) {
            runAction(engine::Sequence::create(engine::DelayTime::create(t),
                                               engine::CallFunc::create([this] { playOnce("injured"); })));
        }
    } else {
        effect.node->setPosition(0, h * _scale / 2 + lowered);
    }
    if (effect.animationManager) effect.animationManager->runAnimationsForSequenceIdTweenDuration(0);
    addChild(effect.node);
    _slowEffectGroup[source] = row->speed;
    applySlowest();

    // The weak reference lets the effect node vanish earlier than the timer; the expiry then just
    // drops the factor.
    core::WeakRef<engine::Node> shown(effect.node.get());
    // The timer runs on the fish itself and not inside _swimAction, so the slow does not stretch
    // its own duration. On expiry the source is erased first, since applySlowest() works from what
    // is left in the map.
    runAction(engine::Sequence::create(engine::DelayTime::create(row->time),
                                       engine::CallFunc::create([this, shown, source] {
                                           if (auto n = shown.lock()) n->removeFromParent();
                                           _slowEffectGroup.erase(source);
                                           applySlowest();
                                       })));
}

// ---- hits, capture, death ----

void NodeMonster::playOnce(const std::string& animation) {
    // Both skeletons change on track 0 together. Nothing is queued behind the animation;
    // onSkeletonComplete() decides what follows.
    _nodeSkeleton->setAnimation(0, animation, false);
    if (_nodeSkeletonEffect) _nodeSkeletonEffect->setAnimation(0, animation, false);
}

void NodeMonster::beAttacked() {
    // About one hit in three starts a reaction, and for a boss one in five of those, so about one
    // in fifteen. While _isInjured is set no new reaction starts, but sound and tint below still
    // follow.
    if (core::theRandom().between(1, 3) == 1 && !_isInjured) {
        if (MonsterConfig::isBoss(_monsterType)) {
            if (core::theRandom().between(1, 5) == 1) {
                _isInjured = true;
                playOnce("attack");
            }
        } else {
            _isInjured = true;
            playOnce("injured");
        }
    }
    GameSoundMgr::playEffect(kHitSound);
    beRed();
}

void NodeMonster::beRed() {
    // A tint lasts 0.6 seconds in all, and hits during it are ignored so that two TintTo sequences
    // do not fight over the colour.
    if (_isRed) return;
    _isRed = true;
    _nodeSkeleton->runAction(engine::Sequence::create(engine::TintTo::create(0.1, 255, 50, 50),
                                                      engine::TintTo::create(0.5, 255, 255, 255),
                                                      engine::CallFunc::create([this] { _isRed = false; })));
}

void NodeMonster::onContactBegin(engine::Node* other) {
    if (dynamic_cast<MonsterHitter*>(other)) beAttacked();
}

void NodeMonster::onSkeletonComplete(const engine::TrackEntry& entry) {
    if (entry.animation == "death") {
        if (!_isDead) return;
        auto end = engine::CallFunc::create([this] { destroy(); });
        // Special fish fade right away and are gone after 0.4 seconds; the others lie still for
        // 0.6 first, 1 second in all.
        if (MonsterConfig::isSpecial(_monsterType)) {
            runAction(engine::Sequence::create(engine::FadeOut::create(0.4), end));
        } else {
            runAction(engine::Sequence::create(engine::DelayTime::create(0.6), engine::FadeOut::create(0.4), end));
        }
    } else if ((entry.animation == "injured" && !_isDead) || entry.animation == "attack") {
        // Clearing _isInjured here is what lets beAttacked() start the next reaction. A late end
        // of "injured" on a dead fish does not get here, so it cannot replace "death" with
        // "stand".
        _nodeSkeleton->setAnimation(0, "stand", true);
        if (_nodeSkeletonEffect) _nodeSkeletonEffect->setAnimation(0, "stand", true);
        _isInjured = false;
    }
}

void NodeMonster::captured() {
    // Type 153 is not removed by a capture; it takes it as an ordinary hit and swims on.
    if (_monsterType == 153) {
        beAttacked();
        return;
    }
    if (_isDead) return;
    core::RefPtr<NodeMonster> self(this);
    // This has to come before _swimAction is cleared, as setSpeed() does nothing without it. A
    // fish frozen at factor 0 would otherwise keep a time scale of 0, "death" would never complete
    // and destroy() would not follow.
    setSpeed(1);
    // Ends the walk and also the pending slow timers and flinches, which could otherwise interrupt
    // "death".
    stopAllActions();
    _swimAction = nullptr;
    _isDead = true;
    playOnce("death");
    clearAllObservers();
    if (_physicsBody) {
        // The body goes now and not with the node, so nets and bullets no longer touch the fish
        // while its death plays.
        _physicsBody->removeFromWorld();
        _bodyHolder->removeComponent(engine::PhysicsBody::COMPONENT_NAME);
        _physicsBody = nullptr;
    }
    _bodyRemoved = true;
    // The field hears of the capture at once, while the node stays on screen until the fade ends.
    // destroy() then reports the same index again, so the callback has to accept an index it has
    // already handled.
    if (_funcRemove) _funcRemove(_index);
}

void NodeMonster::destroy() {
    // The removal callback and removeFromParent() may each drop a reference, so the fish holds one
    // itself until the end.
    core::RefPtr<NodeMonster> self(this);
    if (_funcRemove) _funcRemove(_index);
    clearAllObservers();
    removeFromParent();
}

// The walk is not stopped during the fade. If the route ends within that second, destroy() comes
// from there first.
void NodeMonster::monsterLeft() {
    runAction(engine::Sequence::create(engine::FadeOut::create(1), engine::CallFunc::create([this] { destroy(); })));
}

// ---- lock-on ----

std::vector<LockObserver*> NodeMonster::liveObservers() {
    std::vector<LockObserver*> live;
    std::erase_if(_observers, [](const auto& w) { return w.expired(); });
    for (const auto& w : _observers) {
        if (auto* o = dynamic_cast<LockObserver*>(const_cast<engine::Node*>(w.address()))) live.push_back(o);
    }
    return live;
}

size_t NodeMonster::observerCount() const {
    return static_cast<size_t>(std::count_if(_observers.begin(), _observers.end(), [](const auto& w) { return !w.expired(); }));
}

void NodeMonster::registerObserver(engine::Node* observer) {
    auto* o = dynamic_cast<LockObserver*>(observer);
    if (!o) return;
    // Expired entries do not count as known, because a new node may have been given the address of
    // a dead one. The observer is told its fish even when it was already listed.
    const bool known = std::any_of(_observers.begin(), _observers.end(),
                                   [&](const auto& w) { return !w.expired() && w.address() == observer; });
    if (!known) _observers.emplace_back(observer);
    o->setLockFish(this);
}

void NodeMonster::removeObserver(engine::Node* observer) {
    auto* o = dynamic_cast<LockObserver*>(observer);
    // Expired entries are swept out on the way. The observer's fish is then set to null and
    // unLock() is not called, which keeps NodeRoleCannon::unLock(), a caller of this method, from
    // looping.
    std::erase_if(_observers, [&](const auto& w) { return w.expired() || w.address() == observer; });
    if (o) o->setLockFish(nullptr);
}

void NodeMonster::clearAllObservers() {
    core::RefPtr<NodeMonster> self(this);
    // unLock() may call back into removeObserver(), as NodeRoleCannon does, and that erases from
    // _observers. Walking a list moved out beforehand keeps the iteration valid.
    auto observers = std::move(_observers);
    _observers.clear();
    for (const auto& w : observers) {
        if (auto node = w.lock()) {
            if (auto* o = dynamic_cast<LockObserver*>(node.get())) o->unLock();
        }
    }
}

void NodeMonster::removeObserversByViewId(int viewId) {
    // Collected first and unlocked afterwards, for the same reason: unLock() must not change
    // _observers while erase_if is still running over it. The strong references keep the nodes
    // alive in between.
    std::vector<core::RefPtr<engine::Node>> released;
    std::erase_if(_observers, [&](const auto& w) {
        auto node = w.lock();
        if (!node) return true;
        auto* o = dynamic_cast<LockObserver*>(node.get());
        if (o && o->getViewId() == viewId) {
            released.push_back(node);
            return true;
        }
        return false;
    });
    for (auto& node : released) dynamic_cast<LockObserver*>(node.get())->unLock();
}

void NodeMonster::setBeLocked(int viewId, bool on) {
    if (_physicsBody) {
        uint32_t category = _physicsBody->getCategoryBitmask();
        const uint32_t bit = ContactMaskConfig::lockBit(viewId);
        // Just the bit of this view changes, so locks of other views survive: category 1 with bit
        // 4 becomes 5 and goes back to 1. Switching on registers no observer, while switching off
        // also releases those of the view.
        _physicsBody->setCategoryBitmask(on ? category | bit : category & ~bit);
    }
    if (!on) removeObserversByViewId(viewId);
}

void NodeMonster::setCategoryBitMask(uint32_t mask) {
    // Replaces the whole mask, including bits set by setBeLocked().
    if (_physicsBody) _physicsBody->setCategoryBitmask(mask);
}

void NodeMonster::setBombLock(bool on) {
    _isBombLock = on;
    if (!on) {
        if (_nodeBombLock) _nodeBombLock->setVisible(false);
        return;
    }
    // The marker is built at the first use and later only shown or hidden, so its click listener
    // is attached once. The listener reads _funcLaunchBomb at the click, so the callback may be
    // set afterwards.
    if (!_nodeBombLock) {
        _nodeBombLock = loopingLayout("marlinor/game/ui/sunvale/skill/nodeBombLock.csb");
        addChild(_nodeBombLock);
        engine::layout::seekWidget<engine::ui::Widget>(_nodeBombLock.get(), "panel")->addClickEventListener([this](core::Ref*) {
            if (_funcLaunchBomb) _funcLaunchBomb(_index);
        });
    }
    _nodeBombLock->setVisible(true);
}

}  // namespace marlinor
