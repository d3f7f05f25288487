/*
 * Wraps a finite action and bends the progress it receives: update() passes t through the
 * subclass's ease() and hands the result to the inner action. The inner action is started and
 * stopped along with the wrapper, but its time is not stepped here.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kOvershoot = 1.70158;
}  // namespace

// The duration is read before inner is moved from, as the base is initialised ahead of the member.
ActionEase::ActionEase(core::RefPtr<FiniteTimeAction> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), _inner(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Done first, while _target is still set; a repeated stop does not reach the inner action.
    if (_inner && _target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(double t) {
    if (!_inner) return;
    // The ends stay exact: curves computed in floating point may miss 1 by an ulp.
    _inner->update(t >= 1 ? 1 : t <= 0 ? 0 : ease(t));
}

double EaseIn::ease(double t) const { return std::pow(t, _rate); }
double EaseOut::ease(double t) const { return std::pow(t, 1 / _rate); }
double EaseInOut::ease(double t) const {
    t *= 2;
    return t < 1 ? 0.5 * std::pow(t, _rate) : 1.0 - 0.5 * std::pow(2 - t, _rate);
}

double EaseSineIn::ease(double t) const { return 1 - std::cos(t * kPi / 2); }
double EaseSineOut::ease(double t) const { return std::sin(t * kPi / 2); }
double EaseSineInOut::ease(double t) const { return -0.5 * (std::cos(kPi * t) - 1); }

// 2^-10 is about 0.00098, so taking off 0.001 starts the curve near 0. It would end at 0.999, but
// update() passes an exact 1 there.
double EaseExponentialIn::ease(double t) const { return std::pow(2.0, 10 * (t - 1)) - 0.001; }
double EaseExponentialOut::ease(double t) const { return 1 - std::pow(2.0, -10 * t); }
double EaseExponentialInOut::ease(double t) const {
    t *= 2;
    return t < 1 ? 0.5 * std::pow(2.0, 10 * (t - 1)) : 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
}

double EaseBackIn::ease(double t) const { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
double EaseBackOut::ease(double t) const {
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}
double EaseBackInOut::ease(double t) const {
    const double o = kOvershoot * 1.525;
    t *= 2;
    if (t < 1) return t * t * ((o + 1) * t - o) / 2;
    // Shifts the second half to -1..0, so that both halves meet at 0.5.
    t -= 2;
    return t * t * ((o + 1) * t + o) / 2 + 1;
}

}  // namespace engine
