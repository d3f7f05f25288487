/*
 * Turns a progress value t into positions, scales and angles on the target node. startWithTarget
 * captures the node's state and update computes from that capture instead of adding up small
 * increments, so the start has to come first. Relative moves, jumps and curves also remember the
 * position they last wrote and shift their start by whatever else moved the node since. Their
 * absolute versions ignore the node's current position and overwrite such movement.
 */
#include "engine/actions/ActionTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/actions/ActionValues.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Changes start in place as well as returning it: with start (0, 0), previous (10, 0) and the node
// now at (10, 5), start becomes (0, 5), so the foreign 5 is kept.
Vec2 stacked(Node* n, Vec2& start, const Vec2& previous) { return action_values::followed(n->getPosition(), start, previous); }

// The curve starts at the origin, so the term for its first point drops out and the result is an
// offset from the start. At t = 0.5 the weights are 0.375, 0.375 and 0.125.
Vec2 bezierAt(const BezierConfig& c, double t) {
    const double u = 1 - t;
    const double a = 3 * t * u * u, b = 3 * t * t * u, d = t * t * t;
    return c.controlPoint_1 * a + c.controlPoint_2 * b + c.endPosition * d;
}

// Each hop is the parabola 4f(1 - f), which peaks at 1 halfway. With 2 jumps, t = 0.25 gives frac
// 0.5 and the full height, while t = 0.5 gives frac 0, back on the straight line.
Vec2 jumpAt(const Vec2& delta, double height, int jumps, double t) {
    const double frac = std::fmod(t * jumps, 1.0);
    return {delta.x * t, height * 4 * frac * (1 - frac) + delta.y * t};
}
}  // namespace

// ---- moves ----

core::RefPtr<MoveBy> MoveBy::create(double duration, const Vec2& delta) { return core::make<MoveBy>(duration, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Compares the exact type, so a subclass that inherits this method reports Other instead of
// passing for a plain MoveBy whose update it may have replaced.
Action::StepKind MoveBy::stepKind() const { return typeid(*this) == typeid(MoveBy) ? StepKind::MoveBy : StepKind::Other; }

void MoveBy::update(double t) {
    settle();
    if (!_target) return;
    // movedBy takes _start by reference and shifts it, so call it once per step, with the node's
    // position read before the write below.
    Vec2 p = action_values::movedBy(_target->getPosition(), _start, _previous, _delta, t);
    _target->setPosition(p);
    _previous = p;
}

core::RefPtr<MoveTo> MoveTo::create(double duration, const Vec2& position) { return core::make<MoveTo>(duration, position); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the _start that the base call has just captured. It is worked out again on each start,
    // so a restart from another place still ends on _end.
    _delta = _end - _start;
}

Action::StepKind MoveTo::stepKind() const { return typeid(*this) == typeid(MoveTo) ? StepKind::MoveTo : StepKind::Other; }

void MoveTo::update(double t) {
    if (!_target) return;
    _target->setPosition(action_values::movedTo(_start, _delta, _end, t));
}

core::RefPtr<JumpBy> JumpBy::create(double duration, const Vec2& delta, double height, int jumps) {
    return core::make<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(double t) {
    if (!_target) return;
    Vec2 p = stacked(_target, _start, _previous) + (t == 1 ? _delta : jumpAt(_delta, _height, _jumps, t));
    _target->setPosition(p);
    // Must hold what this step wrote; otherwise the next step would take the action's own movement
    // for someone else's and add it to _start.
    _previous = p;
}

core::RefPtr<JumpTo> JumpTo::create(double duration, const Vec2& position, double height, int jumps) {
    return core::make<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    _delta = _end - _start;
}

void JumpTo::update(double t) {
    if (!_target) return;
    // Uses _end itself at the finish, because _start + (_end - _start) can differ from it by a
    // rounding error.
    _target->setPosition(t == 1 ? _end : _start + jumpAt(_delta, _height, _jumps, t));
}

core::RefPtr<BezierBy> BezierBy::create(double duration, const BezierConfig& config) {
    return core::make<BezierBy>(duration, config);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(double t) {
    if (!_target) return;
    Vec2 p = stacked(_target, _start, _previous) + (t == 1 ? _config.endPosition : bezierAt(_config, t));
    _target->setPosition(p);
    _previous = p;
}

core::RefPtr<BezierTo> BezierTo::create(double duration, const BezierConfig& config) {
    return core::make<BezierTo>(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Makes the points relative to the start, as bezierAt expects. _absolute stays untouched, so a
    // later start from another position converts from the original points again.
    _config = {_absolute.endPosition - _start, _absolute.controlPoint_1 - _start, _absolute.controlPoint_2 - _start};
}

void BezierTo::update(double t) {
    if (!_target) return;
    _target->setPosition(t == 1 ? _absolute.endPosition : _start + bezierAt(_config, t));
}

// ---- scales ----

core::RefPtr<ScaleTo> ScaleTo::create(double duration, double scale) { return core::make<ScaleTo>(duration, scale, scale); }
core::RefPtr<ScaleTo> ScaleTo::create(double duration, double sx, double sy) { return core::make<ScaleTo>(duration, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

Action::StepKind ScaleTo::stepKind() const {
    // ScaleBy differs only in where it starts.
    return typeid(*this) == typeid(ScaleTo) || typeid(*this) == typeid(ScaleBy) ? StepKind::Scale : StepKind::Other;
}

void ScaleTo::update(double t) {
    if (!_target) return;
    _target->setScaleX(action_values::scaledTo(_startX, _endX, t));
    _target->setScaleY(action_values::scaledTo(_startY, _endY, t));
}

core::RefPtr<ScaleBy> ScaleBy::create(double duration, double scale) { return core::make<ScaleBy>(duration, scale, scale); }
core::RefPtr<ScaleBy> ScaleBy::create(double duration, double sx, double sy) { return core::make<ScaleBy>(duration, sx, sy); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Overwrites the end value the constructor passed to ScaleTo, which is why the factors are
    // kept apart in _byX and _byY. A start of 2 with a factor of 1.5 ends on 3, and a restart from
    // 3 ends on 4.5.
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// ---- turns ----

core::RefPtr<RotateTo> RotateTo::create(double duration, double degrees) { return core::make<RotateTo>(duration, degrees); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod keeps the sign, so _start lies between -360 and 360. From 350 to 10, _diff is -340 and
    // wraps to 20: the node turns on through 360 and ends at 370, which looks the same as 10.
    _start = std::fmod(target->getRotation(), 360.0);
    _diff = _end - _start;
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(double t) {
    if (!_target) return;
    if (t == 1) {
        // Land on the asked angle itself when the turn needed no wrapping.
        _target->setRotation(_diff == _end - _start ? _end : _start + _diff);
        return;
    }
    _target->setRotation(_start + _diff * t);
}

core::RefPtr<RotateBy> RotateBy::create(double duration, double degrees) { return core::make<RotateBy>(duration, degrees); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The two skew angles are captured and turned separately by the same amount, so a node whose
    // angles differ keeps that difference throughout the turn.
    _startX = target->getRotationSkewX();
    _startY = target->getRotationSkewY();
}

Action::StepKind RotateBy::stepKind() const { return typeid(*this) == typeid(RotateBy) ? StepKind::RotateBy : StepKind::Other; }

void RotateBy::update(double t) {
    if (!_target) return;
    _target->setRotationSkewX(action_values::turnedBy(_startX, _angle, t));
    _target->setRotationSkewY(action_values::turnedBy(_startY, _angle, t));
}

}  // namespace engine
