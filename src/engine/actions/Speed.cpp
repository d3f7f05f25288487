#include "engine/actions/Speed.h"

namespace engine {

core::RefPtr<Speed> Speed::create(core::RefPtr<Action> action, double speed) {
    return core::make<Speed>(std::move(action), speed);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void Speed::stop() {
    if (_inner && _target) _inner->stop();
    Action::stop();
}

double Speed::step(double dt) {
    if (!_inner || !_target) return 0;
    const double left = _inner->step(dt * _speed);
    return _speed > 0 ? left / _speed : 0;
}

}  // namespace engine
