#pragma once
// The cannon of one seat: the hero figure of the seat's cannon skin, the gun
// panel that turns toward the aim, the multiple of the seat's cannon level,
// the double flag and the looping multi-shot and bomb-lock effects. The own
// seat's fire loop asks it whether it may shoot; bullets start at its fire
// position; a locked fish makes it turn toward that fish every frame.
//
// It is the battle scene's cannon widget (GameSceneWidgets::Cannon): the
// scene makes it by the name "NodeRoleCannon" once registerWidgets() ran.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Game/views/GameSceneWidgets.h"
#include "marlinor/Game/views/field/NodeMonster.h"

namespace marlinor {

class NodeRoleCannon : public engine::Node, public LockObserver, public GameSceneWidgets::Cannon {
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
    // The battle scene's factories of "NodeRoleCannon" (by seat view) and
    // "NodeRoleCannonLevel" (the own seat's chooser).
    static void registerWidgets();

    // ---- look ----
    // Ignored for an id other than 0 without a skin row.
    void setSkinId(int64_t skinId) override;
    // Ignored for a level without a cannon row.
    void setLevel(int level) override;
    // The gun's rotation counts clockwise from the gun lying flat to the left
    // in the cannon's own frame: 90 stands it straight up, and a top seat,
    // drawn mirrored, sees that as straight down. This is the angle of the
    // fire message, so every client turns another seat's gun by it.
    void setGunRotation(double degrees);
    // Turns the gun toward a screen point, within the seat's half of the field.
    void setTowardsPos(const engine::Vec2& point) override;
    // Where the gun points on the screen, clockwise from straight up: the way
    // its bullets leave.
    double getAimAngle() const;
    void setMultiShots(bool on);
    void setBombLock(bool on);
    void setDouble(bool on) override;
    void setSpeedUp(bool on) { setDouble(on); }
    // The tap on the figure (the scene may also set eventPanelRole itself).
    void setPanelRoleEvent(std::function<void()> fn) { eventPanelRole = std::move(fn); }

    // ---- shooting ----
    void fire() override;
    void playFinalSkillAni();
    // The multiple the fire loop should switch to, or none (see the notes).
    std::optional<double> autoResetLevel(double wealth, double minTimes, double factor);
    // The same advice in whole multiples, as the scene's fire loop asks it.
    std::optional<int64_t> autoResetLevel(int64_t wealth, int64_t minimum, double factor) override;
    int64_t getNeedBullet() const override;
    // The screen position of the gun's fire point.
    engine::Vec2 getFirePos() const;
    engine::Vec2 getFirePosition() const override { return getFirePos(); }
    // A seat left.
    void reset() override;

    // ---- lock-on ----
    void setLockFish(NodeMonster* fish) override;
    NodeMonster* getLockFish() const override { return _lockFish.lock().get(); }
    bool isLockingFish() const override { return !_lockFish.expired(); }
    void unLock() override;

    // ---- fields ----
    int getViewId() const override { return _viewId; }
    int64_t getSkinId() const override { return _skinId; }
    int getLevel() const override { return _level; }
    bool isFiring() const override { return _isFiring; }
    double getIntervalTime() const { return _intervalTime; }
    double getSkillAniTime() const { return _skillAniTime; }
    bool getIsPlayAni() const override { return _isPlayAni; }
    const std::string& getSkillSound() const { return _soundSkill; }
    const std::string& getFireSound() const { return _soundFire; }
    double getGunRotation() const override { return _gunRotation; }
    bool isMultiShots() const override { return _isMultiShots; }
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
