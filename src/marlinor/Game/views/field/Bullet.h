#pragma once
// One bullet of a shot the server confirmed: it flies straight, or homes on
// the fish its seat has locked, and ends when it touches a fish, leaves the
// screen or has flown its maximum distance. Ending opens a net at its place
// (through the field) once, at the bullet's next action step, never inside
// the contact callback.
//
// Bullets in flight are counted per seat view; the count of a bullet drops
// once, when it ends or, for one that never ended, when it is destroyed, so
// a battle left with bullets in flight leaves no count behind.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Sprite.h"
#include "marlinor/Game/views/field/NodeMonster.h"

namespace marlinor {

class Bullet : public engine::Sprite, public LockObserver, public FieldContact {
public:
    using EndFunc = std::function<void(Bullet* bullet)>;

    static constexpr int BulletLimit = 60;
    static constexpr int ViewCount = 4;
    static constexpr double DefaultMaxDistance = 300;
    static constexpr double MaxMaxDistance = 2200;
    static constexpr double LockedSpeed = 1300;
    static constexpr double HomingStart = 100;
    static constexpr double HomingTurn = 10;
    static constexpr double AimedOffset = 100;
    // Bullet types that home with a turn limit, only after 100 points of flight.
    static bool isTurnLimited(int64_t bulletType) { return bulletType == 41051 || bulletType == 41056; }
    // Bullet types that touch no fish and open their net at the aimed point.
    static bool isAimed(int64_t bulletType) { return bulletType == 41053 || bulletType == 41058; }

    // maxDistance: none gives the default (see setMaxDistance).
    static core::RefPtr<Bullet> create(uint32_t index, int viewId, int64_t skinId, int level,
                                       std::optional<double> maxDistance, std::vector<uint32_t> linkFishes);
    Bullet(uint32_t index, int viewId, int64_t skinId, int level, std::optional<double> maxDistance,
           std::vector<uint32_t> linkFishes);
    ~Bullet() override;

    // Above 0 and below 2200: d; 2200 or more: 2200; below 0: 1; 0 or none: 300.
    void setMaxDistance(std::optional<double> d);
    // Velocity in points per second; the sprite turns to it.
    void setSpeed(const engine::Vec2& velocity);
    void update(double dt) override;

    // ---- lock-on (the fish calls these as its observer) ----
    void setLockFish(NodeMonster* fish) override;
    void unLock() override;
    bool isLockingFish() const { return static_cast<bool>(_lockFish.lock()); }
    NodeMonster* getLockFish() const { return _lockFish.lock().get(); }

    // A fish contact, leaving the screen or the distance flown: ends the bullet
    // at its next action step, once however often it is called.
    void onContactBegin(engine::Node* other) override;
    // Where the ending goes: the field opens the net.
    void setEndFunc(EndFunc fn) { _funcEnd = std::move(fn); }

    int getViewId() const override { return _viewId; }
    uint32_t getIndex() const { return _index; }
    int getLevel() const { return _level; }
    int64_t getSkinId() const { return _skinId; }
    int64_t getBulletType() const { return _bulletType; }
    bool isMyBullet() const { return _viewId == _myViewId; }
    const engine::Vec2& getSpeed() const { return _speed; }
    double getMaxDistance() const { return _maxDistance; }
    double getMovedDistance() const { return _movedDistance; }
    bool isEnding() const { return _ending; }
    const std::vector<uint32_t>& getLinkFishes() const { return _linkFishes; }
    engine::PhysicsBody* getPhysicsBody() const { return _physicsBody.get(); }

    static bool canAddBullet(int viewId);
    static int getBulletCount(int viewId);

    void onEnter() override;

private:
    void steer();
    void end();
    void releaseCount();

    uint32_t _index;
    int _viewId;
    int _myViewId;
    int _level;
    int64_t _skinId;
    int64_t _bulletType = 0;
    engine::Vec2 _speed;
    core::WeakRef<NodeMonster> _lockFish;
    double _maxDistance = -1;
    double _movedDistance = 0;
    std::vector<uint32_t> _linkFishes;
    bool _ending = false;
    bool _counted = false;
    core::RefPtr<engine::PhysicsBody> _physicsBody;
    EndFunc _funcEnd;
};

}  // namespace marlinor
