/*
 * Moves a bullet by hand each frame, steers it toward a locked fish and ends it on contact, past
 * the window's edge or after its travel distance. Each of these goes through onContactBegin(),
 * which sets _ending and defers end() to an action, so the ending happens once and not in the
 * middle of update(). A static table counts the live bullets of each seat: a bullet takes its
 * place in the constructor and gives it back in end() or, failing that, in the destructor.
 * canAddBullet() only reads that table, so callers have to ask it before creating a bullet.
 */
#include "marlinor/Game/views/field/Bullet.h"

#include <cmath>
#include <string>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/director/Director.h"
#include "engine/physics/PhysicsScene.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"

namespace marlinor {

namespace {

using engine::Vec2;

std::array<int, Bullet::ViewCount>& bulletCount() {
    static std::array<int, Bullet::ViewCount> count{};
    return count;
}

bool validView(int viewId) { return viewId >= 0 && viewId < Bullet::ViewCount; }

int myViewId() {
    GameClient* client = GameCore::getInstance()->getGameClient();
    return client ? client->getMyViewId() : -1;
}

// The fish's place in the space of the bullet's parent.
Vec2 fishPositionFor(const engine::Node& bullet, NodeMonster& fish) {
    // Fish and bullet may hang under different parents, so the position goes through world space.
    const Vec2 world = fish.getParent() ? fish.getParent()->convertToWorldSpace(fish.getPosition()) : fish.getPosition();
    return bullet.getParent() ? bullet.getParent()->convertToNodeSpace(world) : world;
}

}  // namespace

core::RefPtr<Bullet> Bullet::create(uint32_t index, int viewId, int64_t skinId, int level,
                                    std::optional<double> maxDistance, std::vector<uint32_t> linkFishes) {
    return core::make<Bullet>(index, viewId, skinId, level, maxDistance, std::move(linkFishes));
}

Bullet::Bullet(uint32_t index, int viewId, int64_t skinId, int level, std::optional<double> maxDistance,
               std::vector<uint32_t> linkFishes)
    : _index(index), _viewId(viewId), _myViewId(myViewId()), _level(level), _skinId(skinId),
      _linkFishes(std::move(linkFishes)) {
    // An unknown skin still yields a bullet: type 0 with a default box.
    const auto* row = CannonSkinConfig::getSkinBullet(skinId);
    if (!row) GC_WARN("bullet {}: no bullet row for skin {}", index, skinId);
    _bulletType = row ? row->bulletType : 0;
    setSpriteFrame("bullet_" + std::to_string(_bulletType) + ".png");
    setMaxDistance(maxDistance);

    const engine::Size box = row ? row->bulletRect.size : engine::Size{};
    _physicsBody = engine::PhysicsBody::createBox(box);
    _physicsBody->setContactTestBitmask(ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK);
    _physicsBody->setCollisionBitmask(ContactMaskConfig::NORMAL_BULLTET_COLLISION_MASK);
    _physicsBody->setCategoryBitmask(ContactMaskConfig::NORMAL_BULLET_CATEGORY_MASK);
    _physicsBody->setGroup(ContactMaskConfig::BULLET_GROUP_INDEX);
    // update() sets the position itself, so the physics world serves for contacts and not for
    // motion.
    _physicsBody->setDynamic(false);
    _physicsBody->setGravityEnable(false);

    scheduleUpdate();
    if (validView(viewId)) {
        ++bulletCount()[static_cast<size_t>(viewId)];
        _counted = true;
    }
    // A category of 0 shares no bit with any mask, so an aimed bullet is ended by its distance
    // rather than by touch, AimedOffset short of the range given.
    if (isAimed(_bulletType)) {
        setMaxDistance(maxDistance.value_or(0) - AimedOffset);
        _physicsBody->setCategoryBitmask(0);
    }
}

Bullet::~Bullet() { releaseCount(); }

void Bullet::onEnter() {
    engine::Sprite::onEnter();
    // The body joins the contact world of the physics scene the bullet enters.
    if (!_ending && _physicsBody && !_physicsBody->getWorld()) {
        if (auto* scene = dynamic_cast<engine::PhysicsScene*>(getScene()))
            scene->getPhysicsWorld()->addBody(this, _physicsBody);
    }
}

// Missing or 0 means the default range. A negative value can come from an aimed shot at less than
// AimedOffset and becomes 1, because update() ignores a maximum that is not above 0.
void Bullet::setMaxDistance(std::optional<double> d) {
    if (!d || *d == 0) {
        _maxDistance = DefaultMaxDistance;
    } else if (*d < 0) {
        _maxDistance = 1;
    } else {
        _maxDistance = std::min(*d, MaxMaxDistance);
    }
}

void Bullet::setSpeed(const engine::Vec2& velocity) {
    _speed = velocity;
    setRotation(BattleAngle::of(velocity));
}

// ---- per frame ----

void Bullet::update(double dt) {
    // Steering comes before the step so that the new direction counts in this frame. Turn-limited
    // types first fly straight for HomingStart.
    if (isLockingFish() && !(isTurnLimited(_bulletType) && _movedDistance < HomingStart)) steer();

    const Vec2 step = _speed * dt;
    const Vec2 next = getPosition() + step;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const bool leaving = next.x < 0 || next.x > win.width || next.y < 0 || next.y > win.height;

    // It still moves there this frame: bullets never bounce.
    setSpeed(_speed);
    setPosition(next);
    _movedDistance += std::hypot(step.x, step.y);

    if (leaving) onContactBegin(nullptr);
    if (_maxDistance > 0 && _movedDistance > _maxDistance) onContactBegin(nullptr);
}

// The short way round: a turn-limited bullet turns at most 10 degrees a frame.
void Bullet::steer() {
    auto fish = _lockFish.lock();
    if (!fish) return;
    const double t = BattleAngle::of(fishPositionFor(*this, *fish) - getPosition());
    double a = t;
    if (isTurnLimited(_bulletType)) {
        const double c = BattleAngle::of(_speed);
        // Both angles lie within -180 to 180, so their difference can pass 180. From c = 170 to t
        // = -175, d is -345 while the short way is +15, so the bullet turns up by 10 to 180.
        const double d = t - c;
        if (d < -180 || (d > HomingTurn && d <= 180)) {
            a = c + HomingTurn;
        } else if (d > 180 || (d >= -180 && d < -HomingTurn)) {
            a = c - HomingTurn;
        }
    }
    _speed = BattleAngle::direction(a) * LockedSpeed;
}

// ---- lock-on ----

void Bullet::setLockFish(NodeMonster* fish) {
    if (fish) {
        _lockFish = core::WeakRef<NodeMonster>(fish);
        if (isAimed(_bulletType)) {
            // _movedDistance counts on from the launch, so this distance fits a bullet that has
            // not moved yet.
            const Vec2 d = fishPositionFor(*this, *fish) - getPosition();
            setMaxDistance(std::hypot(d.x, d.y) - AimedOffset);
        }
        _physicsBody->setContactTestBitmask(ContactMaskConfig::lockBit(_viewId));
    } else {
        _lockFish = core::WeakRef<NodeMonster>();
        _physicsBody->setContactTestBitmask(ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK);
    }
}

void Bullet::unLock() {
    if (auto fish = _lockFish.lock()) {
        fish->removeObserver(this);
    } else {
        setLockFish(nullptr);
    }
}

// ---- ending ----

void Bullet::onContactBegin(engine::Node* other) {
    (void)other;
    if (_ending) return;
    _ending = true;
    runAction(engine::CallFunc::create([this] { end(); }));
}

void Bullet::end() {
    // self keeps the bullet alive through removeFromParent(), which may drop the last other
    // reference. _funcEnd comes first, so it still sees the bullet counted and under its parent.
    core::RefPtr<Bullet> self(this);
    if (_funcEnd) _funcEnd(this);
    unLock();
    releaseCount();
    removeFromParent();
}

void Bullet::releaseCount() {
    // Runs from both end() and the destructor; the flag lets the count drop just once, and not at
    // all for a seat that was not counted.
    if (!_counted) return;
    _counted = false;
    --bulletCount()[static_cast<size_t>(_viewId)];
}

// A seat outside the table is refused outright, as it has no count to compare.
bool Bullet::canAddBullet(int viewId) {
    return validView(viewId) && bulletCount()[static_cast<size_t>(viewId)] < BulletLimit;
}

int Bullet::getBulletCount(int viewId) {
    return validView(viewId) ? bulletCount()[static_cast<size_t>(viewId)] : 0;
}

}  // namespace marlinor
