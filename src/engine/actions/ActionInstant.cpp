/*
 * Fires one effect per start: a direct step() and a composite's update() both end in update(),
 * where _fired and the target check decide whether execute() runs. Starting again clears _fired,
 * so a repeated action fires once in each round.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _fired = false;
}

double ActionInstant::step(double dt) {
    update(1);
    return dt;
}

void ActionInstant::update(double) {
    if (_fired || !_target) return;
    // Set before the effect, so an execute() that steps this action again cannot fire it twice.
    _fired = true;
    execute();
}

core::RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return core::make<CallFunc>([fn = std::move(fn)](Node*) {
        if (fn) fn();
    });
}

core::RefPtr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) { return core::make<CallFunc>(std::move(fn)); }

void CallFunc::execute() {
    if (!_fn) return;
    auto fn = _fn;  // the call may drop the last hold on this action
    fn(_target);
}

void Show::execute() { _target->setVisible(true); }
void Hide::execute() { _target->setVisible(false); }
void ToggleVisibility::execute() { _target->setVisible(!_target->isVisible()); }
void RemoveSelf::execute() { _target->removeFromParentAndCleanup(true); }
void Place::execute() { _target->setPosition(_position); }

}  // namespace engine
