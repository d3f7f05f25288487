/*
 * Shows one seat's cannon and turns game state into its look: gun angle, level number, role figure
 * and state effects. The seat's view id decides the mirroring and the half circle the gun may
 * sweep, and both aiming directions, from point to gun and from gun to angle, go through that same
 * frame. A locked fish is held weakly and update() points the gun at it each frame. Figure
 * animations end either through their completion callback or through a timer, and both lead back
 * to "stand".
 */
#include "marlinor/Game/views/field/NodeRoleCannon.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/field/NodeFabaoBottom.h"
#include "marlinor/Game/views/field/NodeRoleCannonLevel.h"

namespace marlinor {

namespace {

using engine::Vec2;
using engine::layout::seekWidget;

constexpr int kFabaoBottomZ = -2;
constexpr double kFabaoBottomScale = 0.35;
constexpr int kStateEffectZ = 3;

bool isTopSeat(int viewId) { return viewId == 2 || viewId == 3; }

// The gun's rotation that points it straight up in the cannon's own frame.
constexpr double kGunUpright = 90;

// -1 stands for no game client. The cannon reads this once, when it is built.
int myViewId() {
    GameClient* client = GameCore::getInstance()->getGameClient();
    return client ? client->getMyViewId() : -1;
}

}  // namespace

core::RefPtr<NodeRoleCannon> NodeRoleCannon::create(int viewId, int64_t skinId) {
    return core::make<NodeRoleCannon>(viewId, skinId);
}

NodeRoleCannon::NodeRoleCannon(int viewId, int64_t skinId) : _viewId(viewId), _myViewId(myViewId()), _skinId(skinId) {
    if (const auto* skin = CannonSkinConfig::getSkin(skinId)) {
        _intervalTime = skin->IntervalTime;
        _skillAniTime = skin->SkillAniTime;
    }
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    _nodeCannonBottom = seekWidget<engine::Node>(_root.get(), "nodeCannonBottom");
    _timesLabel = seekWidget<engine::Node>(_root.get(), "cannon_times_text_altas");
    seekWidget<engine::Node>(_root.get(), "panelBtn")->setVisible(false);
    _flagDouble = seekWidget<engine::Node>(_root.get(), "flag_double");
    _gunPanel = seekWidget<engine::Node>(_root.get(), "panelFabao");
    _firePos = seekWidget<engine::Node>(_root.get(), "fire_pos");
    _nodeRolePlace = seekWidget<engine::Node>(_root.get(), "nodeRole");
    seekWidget<engine::Node>(_root.get(), "nodeBottom");

    auto bottom = Utility::replaceNodeByName(_root.get(), "nodeBottom", kFabaoBottomZ,
                                             [viewId] { return core::RefPtr<engine::Node>(NodeFabaoBottom::create(viewId)); });
    bottom->setScale(kFabaoBottomScale);
    bottom->setVisible(isMySeat());

    setDouble(false);
    // The gun starts in the middle of its range, -90 within -180..0 for top seats and 90 within
    // 0..180 for the others. This and the calls around it need the nodes looked up above.
    setGunRotation(isTopSeat(viewId) ? -90 : 90);
    setLevel(0);
    seekWidget<engine::ui::Widget>(_root.get(), "panelRole")->addClickEventListener([this](core::Ref*) {
        if (eventPanelRole) eventPanelRole();
    });
    if (isTopSeat(viewId)) {
        // The seat is drawn mirrored; its number and flag are mirrored back to read normally.
        setScaleX(-1);
        _nodeCannonBottom->setScaleX(-1);
        _flagDouble->setScaleX(-1);
    }
    // Without this update() would not be called, and neither lock-on aiming nor the repeating
    // effects would run.
    scheduleUpdate();
}

void NodeRoleCannon::registerWidgets() {
    auto& widgets = GameSceneWidgets::factories();
    widgets.add("NodeRoleCannon", [](int viewId) { return core::RefPtr<engine::Node>(create(viewId)); });
    widgets.add("NodeRoleCannonLevel", [](int) { return core::RefPtr<engine::Node>(NodeRoleCannonLevel::create()); });
}

// ---- look ----

void NodeRoleCannon::setSkinId(int64_t skinId) {
    const auto* skin = CannonSkinConfig::getSkin(skinId);
    // Id 0 is accepted even without a row and then just removes the figure; any other unknown id
    // leaves the cannon as it was.
    if (skinId != 0 && !skin) return;
    _skinId = skinId;
    _isPlayAni = false;
    if (skin) {
        _intervalTime = skin->IntervalTime;
        _skillAniTime = skin->SkillAniTime;
    }
    if (_nodeRole) _nodeRole->removeFromParent();
    _nodeRole = skin ? SpineMgr::getNodeSkeleton(skin->SkinName, kFigureScale) : nullptr;
    if (_nodeRole) {
        // The figure hangs on the cannon itself and not under the place node, so the place's
        // position is converted into the cannon's space.
        _nodeRole->setPosition(Utility::convertToTargetNodeSpace(_nodeRolePlace, this));
        addChild(_nodeRole);
        // A skin change makes a new skeleton, so the listener has to be set again here; without it
        // "attack" would never return to "stand".
        _nodeRole->setCompleteListener([this](const engine::TrackEntry& entry) { onFigureComplete(entry); });
    }
    // A skin without a sound row keeps the sounds of the one before.
    if (const auto* sound = CannonSkinConfig::getSkinSound(skinId)) {
        _soundFire = sound->fire;
        _soundSkill = sound->skill;
    }
}

void NodeRoleCannon::setLevel(int level) {
    // A level outside the table is ignored, and both _level and the label stay as they were. The
    // label shows the level's plain multiple, without the factors for double or multiple shots.
    if (level < 0 || level >= CannonConfig::levelCount()) return;
    _level = level;
    Utility::setLabelText(_timesLabel, std::to_string(CannonConfig::getTimes(level)));
}

// Bottom seats keep 0..180 (left, through straight up, to right), top seats
// -180..0 (which their mirroring shows from right, through straight down, to
// left); an aim behind the seat goes to the nearer end.
void NodeRoleCannon::setGunRotation(double r) {
    if (isTopSeat(_viewId)) {
        // For a top seat 45 goes to 0 and 135 to -180. The cases expect an angle within -180..180:
        // 200 would be clamped to 0, although the same direction written as -160 is in range.
        if (r > 0 && r < 90) {
            r = 0;
        } else if (r >= 90 && r <= 180) {
            r = -180;
        }
        r = std::clamp(r, -180.0, 0.0);
    } else {
        // For a bottom seat -30 goes to 0 and -120 to 180; straight down, -90, counts to the 0
        // side.
        if (r < -90) {
            r = 180;
        } else if (r < 0) {
            r = 0;
        }
        r = std::clamp(r, 0.0, 180.0);
    }
    _gunRotation = r;
    _gunPanel->setRotation(r);
}

// Both go through the cannon's own frame: first its rotation, then its
// mirroring, which turns a clockwise angle into an anticlockwise one.
void NodeRoleCannon::setTowardsPos(const engine::Vec2& point) {
    const Vec2 from = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    // An angle of 30 on an unrotated cannon gives a gun rotation of 120; mirrored, it becomes -30
    // and gives 60.
    double inFrame = BattleAngle::of(point - from) - getRotation();
    if (getScaleX() < 0) inFrame = -inFrame;
    setGunRotation(BattleAngle::normalized(inFrame + kGunUpright));
}

// The inverse of setTowardsPos(): 120 gives 30 again, and so does 60 on a mirrored cannon. It
// starts from the clamped rotation, so for a point behind the seat it returns where the gun really
// points.
double NodeRoleCannon::getAimAngle() const {
    const double inFrame = _gunRotation - kGunUpright;
    return getRotation() + (getScaleX() < 0 ? -inFrame : inFrame);
}

void NodeRoleCannon::setMultiShots(bool on) {
    _isMultiShots = on;
    // Switching off an effect that was never shown must not load it just to hide it, hence the
    // look into the map first.
    if (on || _stateEffects.count(kMultiShots)) stateEffect(kMultiShots).effect.node->setVisible(on);
}

void NodeRoleCannon::setBombLock(bool on) {
    _isBombLock = on;
    if (on || _stateEffects.count(kBombLock)) stateEffect(kBombLock).effect.node->setVisible(on);
}

void NodeRoleCannon::setDouble(bool on) {
    _isDouble = on;
    _flagDouble->setVisible(on);
}

// Made at the first request and kept from then on. The key is both the map key and the name of the
// effect's file, so a new state needs a file of that name.
NodeRoleCannon::StateEffect& NodeRoleCannon::stateEffect(const std::string& key) {
    auto it = _stateEffects.find(key);
    if (it != _stateEffects.end()) return it->second;
    StateEffect& made = _stateEffects[key];
    made.effect = engine::layout::LayoutLoader::createEffect("marlinor/game/images/battle/roleEffect/" + key + ".ccbi");
    if (made.effect.animationManager) made.effect.animationManager->runAnimationsForSequenceIdTweenDuration(0);
    if (key == kMultiShots) {
        made.effect.node->setScale(0.5, 0.4);
        made.effect.node->setPosition(-10, 60);
    } else {
        made.effect.node->setPosition(15, 30);
    }
    addChild(made.effect.node, kStateEffectZ);
    return made;
}

engine::Node* NodeRoleCannon::getStateEffect(const std::string& key) const {
    auto it = _stateEffects.find(key);
    return it == _stateEffects.end() ? nullptr : it->second.effect.node.get();
}

// ---- shooting ----

void NodeRoleCannon::fire() {
    // Calls within _intervalTime of the last shot are dropped, not queued. The shot here is
    // figure, sound and lockout; no bullet is made.
    if (_isFiring) return;
    _isFiring = true;
    if (_nodeRole) _nodeRole->setAnimation(0, "attack", false);
    if (isMySeat() && !_soundFire.empty()) GameSoundMgr::playEffect(_soundFire);
    runAction(engine::Sequence::create(engine::DelayTime::create(_intervalTime),
                                       engine::CallFunc::create([this] { _isFiring = false; })));
}

void NodeRoleCannon::standAgain() {
    if (!_nodeRole) return;
    // With the track cleared, the added "stand" has nothing to wait for and starts at once.
    _nodeRole->clearTrack(0);
    _nodeRole->addAnimation(0, "stand", true);
}

void NodeRoleCannon::onFigureComplete(const engine::TrackEntry& entry) {
    if (entry.trackIndex != 0) return;
    // "combskill" and "celebrate" are left out on purpose of their timers in playFinalSkillAni():
    // the first is followed by "combskill_2", and the second loops, so it completes again and
    // again. "injured" leaves _isPlayAni alone.
    if (entry.animation == "attack" || entry.animation == "skill" || entry.animation == "combskill_2") {
        _isPlayAni = false;
        standAgain();
    } else if (entry.animation == "injured") {
        standAgain();
    }
}

void NodeRoleCannon::playFinalSkillAni() {
    _isPlayAni = true;
    const auto* skin = CannonSkinConfig::getSkin(_skinId);
    const std::string ani = skin ? skin->SkillAni : "";
    if (!_nodeRole) return;
    if (ani == "celebrate") {
        _nodeRole->setAnimation(0, "celebrate", true);
        // A looping animation has no final completion, so a timer ends it.
        runAction(engine::Sequence::create(engine::DelayTime::create(kCelebrateTime), engine::CallFunc::create([this] {
                                               _isPlayAni = false;
                                               standAgain();
                                           })));
    } else if (ani == "combskill") {
        _nodeRole->setAnimation(0, "combskill", false);
        runAction(engine::Sequence::create(engine::DelayTime::create(kCombSkillSecond), engine::CallFunc::create([this] {
                                               // The figure may have been taken away by setSkinId()
                                               // during the delay, so it is checked again.
                                               if (_nodeRole) _nodeRole->setAnimation(0, "combskill_2", false);
                                           })));
    } else {
        // "skill", and any name the table may bring later: played once, ended by its completion.
        _nodeRole->setAnimation(0, "skill", false);
    }
}

std::optional<double> NodeRoleCannon::autoResetLevel(double wealth, double minTimes, double factor) {
    // Double counts 2 and multiple shots 3, both together 6.
    const double k = (_isDouble ? 2 : 1) * (_isMultiShots ? 3 : 1);
    const double cost = static_cast<double>(CannonConfig::getTimes(_level)) * k * factor;
    // Raises a shot that is too cheap: with a multiple of 5, k = 1, factor 1, a minimum of 10 and
    // wealth 50, the result is 10.
    if (minTimes <= wealth && cost < minTimes) return minTimes;
    // Lowers a shot that takes all the wealth or more: a multiple of 100 with double on and factor
    // 1 costs 200, so wealth 150 gives 150 / 2 = 75. With less wealth than k not even a multiple
    // of 1 can be paid, and there is no result. The level itself is not changed; the caller gets a
    // multiple, not a level index.
    if (wealth <= cost && k <= wealth) {
        double multiple = wealth;
        if (_isDouble) multiple /= 2;
        if (_isMultiShots) multiple /= 3;
        return multiple;
    }
    return std::nullopt;
}

std::optional<int64_t> NodeRoleCannon::autoResetLevel(int64_t wealth, int64_t minimum, double factor) {
    const auto multiple =
        autoResetLevel(static_cast<double>(wealth), static_cast<double>(minimum), factor);
    // Every level's multiple is whole, so the level found for the fraction's whole part is the same.
    if (!multiple) return std::nullopt;
    // Cuts off the fraction: wealth 151 with double on gives 75.5 and returns 75.
    return static_cast<int64_t>(*multiple);
}

int64_t NodeRoleCannon::getNeedBullet() const {
    // The same 2 and 3 as in autoResetLevel(): a multiple of 100 with both states on needs 600.
    return CannonConfig::getTimes(_level) * (_isDouble ? 2 : 1) * (_isMultiShots ? 3 : 1);
}

engine::Vec2 NodeRoleCannon::getFirePos() const {
    engine::Node* parent = _firePos->getParent();
    // A world position, converted through the parent so that the rotation and mirroring above the
    // node are included.
    return parent ? parent->convertToWorldSpace(_firePos->getPosition()) : _firePos->getPosition();
}

void NodeRoleCannon::reset() {
    _skinId = 0;
    _level = 0;
    _isFiring = false;
    if (const auto* skin = CannonSkinConfig::getSkin(0)) _intervalTime = skin->IntervalTime;
    setDouble(false);
    setMultiShots(false);
    setSpeedUp(false);
    setGunRotation(_gunRotation);
    // Goes through setLevel() so that the label follows. If the table has no level 1 the call is
    // ignored and the 0 from above stays.
    setLevel(1);
    // The click listener on the panel remains and checks this callback, so clicks do nothing until
    // a new one is set.
    eventPanelRole = nullptr;
}

// ---- lock-on ----

void NodeRoleCannon::setLockFish(NodeMonster* fish) { _lockFish = core::WeakRef<NodeMonster>(fish); }

void NodeRoleCannon::unLock() {
    // removeObserver() calls back into setLockFish(nullptr), which ends the exchange. The line
    // after it covers a fish that no longer exists.
    if (auto fish = _lockFish.lock()) fish->removeObserver(this);
    _lockFish = core::WeakRef<NodeMonster>();
}

// ---- per frame ----

void NodeRoleCannon::update(double dt) {
    if (auto fish = _lockFish.lock()) {
        engine::Node* parent = fish->getParent();
        // Both points are compared in world space, since the fish and the cannon may have
        // different parents.
        setTowardsPos(parent ? parent->convertToWorldSpace(fish->getPosition()) : fish->getPosition());
    }
    // With both states off the timers stand still as well.
    if (!_isMultiShots && !_isBombLock) return;
    for (auto& [key, state] : _stateEffects) {
        // An effect restarts when its own period has passed and its own state is on. While just
        // the other state is on, its timer still grows, so after switching on again it may restart
        // in the next frame.
        const bool rerun = key == kMultiShots ? state.timer > kMultiShotsPeriod && _isMultiShots
                                              : state.timer > kBombLockPeriod && _isBombLock;
        if (rerun) {
            if (key == kMultiShots) GameSoundMgr::playEffect(kMultiShotSound);
            if (state.effect.animationManager) state.effect.animationManager->runAnimationsForSequenceIdTweenDuration(0);
            state.timer = 0;
        }
        state.timer += dt;
    }
}

}  // namespace marlinor
