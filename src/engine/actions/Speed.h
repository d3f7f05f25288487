#pragma once
// Runs an action faster or slower; the factor may change while it runs
// (0 freezes it, 10 races it off), and the change takes effect from the next
// step on, with no jump in what the action has done so far.
#include "engine/actions/Action.h"

namespace engine {

class Speed : public Action {
public:
    static core::RefPtr<Speed> create(core::RefPtr<Action> action, double speed);
    Speed(core::RefPtr<Action> action, double speed) : _inner(std::move(action)), _speed(speed < 0 ? 0 : speed) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return !_inner || _inner->isDone(); }
    double step(double dt) override;

    double getSpeed() const { return _speed; }
    void setSpeed(double speed) {
        settle();
        _speed = speed < 0 ? 0 : speed;
    }
    Action* getInnerAction() const { return _inner.get(); }
    StepKind stepKind() const override;

private:
    friend class ActionChain;
    core::RefPtr<Action> _inner;
    double _speed;
};

}  // namespace engine
