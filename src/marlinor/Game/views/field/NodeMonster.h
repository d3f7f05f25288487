#pragma once
// One fish of the battle field (the game calls them monsters): its skeleton,
// a physics body for the client-side hit test, the walk along its route, the
// hit reaction, capture and death, slow and freeze effects, the lock-on
// bookkeeping and the bomb-target marker. The field creates and owns it and
// forgets it through the removal callback.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/actions/Speed.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/field/FishPath.h"

namespace marlinor {

class NodeMonster;

// A cannon or a bullet that follows a locked fish. Observers register as
// nodes that also derive from this; the fish holds them weakly.
class LockObserver {
public:
    virtual ~LockObserver() = default;
    virtual void setLockFish(NodeMonster* fish) = 0;
    virtual void unLock() = 0;
    virtual int getViewId() const = 0;
};

// What a fish reacts to when it touches it: the nets and the final-skill
// nets derive from this; a bullet's contact does nothing to the fish.
class MonsterHitter {
public:
    virtual ~MonsterHitter() = default;
};

// A node of the field that hears the contacts of its body: the field's
// contact dispatch calls it with the other node (fish, bullets, nets).
class FieldContact {
public:
    virtual ~FieldContact() = default;
    virtual void onContactBegin(engine::Node* other) = 0;
};

class NodeMonster : public engine::Node, public FieldContact {
public:
    using Route = std::vector<FishPath>;
    using RemoveFunc = std::function<void(uint32_t index)>;
    using LaunchBombFunc = std::function<void(uint32_t index)>;

    static constexpr const char* kHitSound = "sunvaleSound/hit_0.mp3";

    // Null (and a log line) for a type without a monster row.
    static core::RefPtr<NodeMonster> create(uint32_t index, int type, int effect, int sessionId);
    NodeMonster(uint32_t index, int type, int effect, int sessionId, const MonsterConfig::Monster& row);

    // ---- the walk ----
    void startMove(Route route);
    void gotoFishPath(size_t path);
    void gotoPathNode(size_t path, size_t node);

    // ---- speed and slows ----
    void setSpeed(double factor);
    void addSlowEffect(int64_t source, int64_t effectKey);
    double getTheSlowestSpeed() const;

    // ---- hits, capture, death ----
    void beAttacked();
    void beRed();
    void onContactBegin(engine::Node* other) override;
    void captured();
    void destroy();
    void monsterLeft();

    // ---- lock-on ----
    void registerObserver(engine::Node* observer);
    void removeObserver(engine::Node* observer);
    void clearAllObservers();
    void removeObserversByViewId(int viewId);
    void setBeLocked(int viewId, bool on);
    void setBombLock(bool on);
    void setCategoryBitMask(uint32_t mask);

    // ---- accessors ----
    uint32_t getIndex() const { return _index; }
    int getFishType() const { return _monsterType; }
    int64_t getFishTimes() const { return _times; }
    int getEffect() const { return _effect; }
    bool isDead() const { return _isDead; }
    bool isInjured() const { return _isInjured; }
    bool isRed() const { return _isRed; }
    double getActionSpeed() const { return _actionSpeed; }
    int getDir() const { return _dir; }
    engine::SkeletonNode* getSkeleton() const { return _nodeSkeleton.get(); }
    engine::SkeletonNode* getSkeletonEffect() const { return _nodeSkeletonEffect.get(); }
    engine::PhysicsBody* getPhysicsBody() const { return _physicsBody.get(); }
    engine::Node* getNodeCloud() const { return _nodeCloud.get(); }
    engine::Node* getNodeBombLock() const { return _nodeBombLock.get(); }
    const engine::Rect& getMonsterRect() const { return _monsterRect; }
    engine::Speed* getSwimAction() const { return _swimAction.get(); }
    size_t observerCount() const;
    const std::map<int64_t, double>& getSlowEffects() const { return _slowEffectGroup; }

    void setFuncRemove(RemoveFunc fn) { _funcRemove = std::move(fn); }
    void setFuncLaunchBomb(LaunchBombFunc fn) { _funcLaunchBomb = std::move(fn); }

    void onEnter() override;

private:
    void buildBody();
    void onSkeletonComplete(const engine::TrackEntry& entry);
    void playOnce(const std::string& animation);
    void applySlowest();
    std::vector<LockObserver*> liveObservers();

    uint32_t _index;
    int _monsterType;
    int _effect;
    int _sessionId;
    double _monsterSpeed;
    MonsterConfig::RotateRule _rotateWay;
    double _scale;
    int64_t _times;
    std::optional<int> _cloudType;
    double _actionSpeed = 1;
    std::vector<core::WeakRef<engine::Node>> _observers;
    bool _isDead = false, _isRed = false, _isBombLock = false, _isInjured = false;
    bool _bodyRemoved = false;
    std::map<int64_t, double> _slowEffectGroup;

    core::RefPtr<engine::SkeletonNode> _nodeSkeleton;
    core::RefPtr<engine::SkeletonNode> _nodeSkeletonEffect;
    engine::Rect _monsterRect;
    core::RefPtr<engine::PhysicsBody> _physicsBody;
    core::RefPtr<engine::Node> _bodyHolder;
    core::RefPtr<engine::Node> _nodeCloud;
    core::RefPtr<engine::Node> _nodeBombLock;
    core::RefPtr<engine::Speed> _swimAction;
    Route _pathGroup;
    int _dir = 1;
    RemoveFunc _funcRemove;
    LaunchBombFunc _funcLaunchBomb;
};

}  // namespace marlinor
