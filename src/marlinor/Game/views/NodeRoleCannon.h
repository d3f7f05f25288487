#pragma once
// The cannon of one seat: the hero figure of the seat's cannon skin, the gun
// panel that turns toward the aim, the multiple of the seat's cannon level,
// the double flag and the looping multi-shot and bomb-lock effects. The own
// seat's fire loop asks it whether it may shoot; bullets start at its fire
// position; a locked fish makes it turn toward that fish every frame.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Game/views/NodeMonster.h"

namespace marlinor {

class NodeRoleCannon : public engine::Node, public LockObserver {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/cannon/nodeRoleCannon.csb";
    static constexpr const char* kMultiShotSound = "sunvaleSound/Skill41025.mp3";
    static constexpr const char* kMultiShots = "MultiShots";
    static constexpr const char* kBombLock = "BombLock";
    static constexpr double kMultiShotsPeriod = 2;
    static constexpr double kBombLockPeriod = 0.5;
    static constexpr double kFigureScale = 0.6;
    static constexpr double kCelebrateTime = 4;
    static constexpr double kCombSkillSecond = 2.45;

    static core::RefPtr<NodeRoleCannon> create(int viewId, int64_t skinId = 0);
    NodeRoleCannon(int viewId, int64_t skinId);

    // ---- look ----
    // Ignored for an id other than 0 without a skin row.
    void setSkinId(int64_t skinId);
    // Ignored for a level without a cannon row.
    void setLevel(int level);
    void setGunRotation(double degrees);
    void setTowardsPos(const engine::Vec2& point);
    void setMultiShots(bool on);
    void setBombLock(bool on);
    void setDouble(bool on);
    void setSpeedUp(bool on) { setDouble(on); }
    void setPanelRoleEvent(std::function<void()> fn) { _eventPanelRole = std::move(fn); }

    // ---- shooting ----
    void fire();
    void playFinalSkillAni();
    // The multiple the fire loop should switch to, or none (see the notes).
    std::optional<double> autoResetLevel(double wealth, double minTimes, double factor) const;
    int64_t getNeedBullet() const;
    // The screen position of the gun's fire point.
    engine::Vec2 getFirePos() const;
    // A seat left.
    void reset();

    // ---- lock-on ----
    void setLockFish(NodeMonster* fish) override;
    NodeMonster* getLockFish() const { return _lockFish.lock().get(); }
    bool isLockingFish() const { return !_lockFish.expired(); }
    void unLock() override;

    // ---- fields ----
    int getViewId() const override { return _viewId; }
    int64_t getSkinId() const { return _skinId; }
    int getLevel() const { return _level; }
    bool isFiring() const { return _isFiring; }
    double getIntervalTime() const { return _intervalTime; }
    double getSkillAniTime() const { return _skillAniTime; }
    bool getIsPlayAni() const { return _isPlayAni; }
    const std::string& getSkillSound() const { return _soundSkill; }
    const std::string& getFireSound() const { return _soundFire; }
    double getGunRotation() const { return _gunRotation; }
    bool isMultiShots() const { return _isMultiShots; }
    bool isDouble() const { return _isDouble; }
    bool isBombLock() const { return _isBombLock; }
    bool isMySeat() const { return _viewId == _myViewId; }
    engine::Node* getGunPanel() const { return _gunPanel; }
    engine::SkeletonNode* getFigure() const { return _nodeRole.get(); }
    // The state effect under its key, once made.
    engine::Node* getStateEffect(const std::string& key) const;

    void update(double dt) override;

private:
    struct StateEffect {
        engine::layout::EffectNode effect;
        double timer = 0;
    };

    StateEffect& stateEffect(const std::string& key);
    void onFigureComplete(const engine::TrackEntry& entry);
    void standAgain();

    int _viewId;
    int _myViewId;
    int64_t _skinId = 0;
    int _level = 0;
    double _intervalTime = 0;
    double _skillAniTime = 0;
    double _gunRotation = 0;
    bool _isFiring = false;
    bool _isPlayAni = false;
    bool _isMultiShots = false;
    bool _isDouble = false;
    bool _isBombLock = false;
    core::WeakRef<NodeMonster> _lockFish;
    std::function<void()> _eventPanelRole;
    std::string _soundFire;
    std::string _soundSkill;
    std::map<std::string, StateEffect> _stateEffects;

    core::RefPtr<engine::Node> _root;
    engine::Node* _gunPanel = nullptr;
    engine::Node* _firePos = nullptr;
    engine::Node* _nodeCannonBottom = nullptr;
    engine::Node* _flagDouble = nullptr;
    engine::Node* _timesLabel = nullptr;
    engine::Node* _nodeRolePlace = nullptr;
    core::RefPtr<engine::SkeletonNode> _nodeRole;
};

}  // namespace marlinor
