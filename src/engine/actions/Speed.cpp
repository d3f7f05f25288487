/*
 * Scales the time passed to an inner action and converts what that action returns back into the
 * caller's time.
 */
#include "engine/actions/Speed.h"

#include <typeinfo>

namespace engine {

core::RefPtr<Speed> Speed::create(core::RefPtr<Action> action, double speed) {
    return core::make<Speed>(std::move(action), speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

Action::StepKind Speed::stepKind() const { return typeid(*this) == typeid(Speed) ? StepKind::Speed : StepKind::Other; }

void Speed::stop() {
    settle();
    if (_inner && _target) _inner->stop();
    Action::stop();
}

double Speed::step(double dt) {
    settle();
    if (!_inner || !_target) return 0;
    const double left = _inner->step(dt * _speed);
    // At speed 2 a dt of 0.5 reaches the inner action as 1; if it returns 0.4, the caller gets
    // 0.2. Speed 0 returns 0 to avoid dividing by zero.
    return _speed > 0 ? left / _speed : 0;
}

}  // namespace engine
