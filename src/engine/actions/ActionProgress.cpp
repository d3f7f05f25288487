/*
 * Moves a ProgressTimer's percentage linearly between two values; ProgressTo differs only in
 * taking its first value from the target on start, so both share one update.
 */
#include "engine/actions/ActionProgress.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

core::RefPtr<ProgressFromTo> ProgressFromTo::create(double duration, double from, double to) {
    return core::make<ProgressFromTo>(duration, from, to);
}

void ProgressFromTo::startWithTarget(Node* target) { ActionInterval::startWithTarget(target); }

void ProgressFromTo::update(double t) {
    auto* timer = dynamic_cast<ProgressTimer*>(_target);
    if (!timer) return;
    timer->setPercentage(t == 1 ? _to : _from + (_to - _from) * t);
}

core::RefPtr<ProgressTo> ProgressTo::create(double duration, double percentage) {
    return core::make<ProgressTo>(duration, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Replaces the 0 given by the constructor; a target that is no ProgressTimer leaves _from
    // alone, which update then never reads.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) _from = timer->getPercentage();
}

}  // namespace engine
