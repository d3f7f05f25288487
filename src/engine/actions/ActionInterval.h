#pragma once
// Actions that run over a duration, and the ways to compose them. An
// interval action is driven by its progress t in [0, 1]: step(dt) adds to the
// elapsed time and calls update(t). Composites map their own progress onto
// their parts, finishing each part with update(1) before the next starts, so
// every part ends on its exact final value and a chain ends exactly at its
// summed duration (a tolerance absorbs the rounding of summed frame times).
#include <utility>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Frame times summed in floating point miss a duration by a few ulps; within
// this an action counts as finished.
inline constexpr double kActionTimeEpsilon = 1e-9;

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Final: every interval is done by its time alone, so the step of each
    // one per frame asks it without a virtual call.
    bool isDone() const final {
        settle();
        return _elapsed + kActionTimeEpsilon >= _duration;
    }
    double step(double dt) override;
    double getElapsed() const {
        settle();
        return _elapsed;
    }

protected:
    friend class ActionChain;
    explicit ActionInterval(double duration) { setDuration(duration); }
    double _elapsed = 0;
};

class DelayTime : public ActionInterval {
public:
    static core::RefPtr<DelayTime> create(double duration);
    explicit DelayTime(double duration) : ActionInterval(duration) {}
    StepKind stepKind() const override;
};

// The actions one after another.
class Sequence : public ActionInterval {
public:
    using Actions = std::vector<core::RefPtr<FiniteTimeAction>>;
    static core::RefPtr<Sequence> create(Actions actions);
    template <class... A>
    static core::RefPtr<Sequence> create(const core::RefPtr<A>&... actions) {
        return create(Actions{core::RefPtr<FiniteTimeAction>(actions)...});
    }
    explicit Sequence(Actions actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    const Actions& getActions() const { return _actions; }
    StepKind stepKind() const override;

private:
    friend class ActionChain;
    Actions _actions;
    std::vector<double> _ends;  // cumulative end time of each part
    size_t _current = 0;
    bool _currentStarted = false;
};

// The actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    using Actions = Sequence::Actions;
    static core::RefPtr<Spawn> create(Actions actions);
    template <class... A>
    static core::RefPtr<Spawn> create(const core::RefPtr<A>&... actions) {
        return create(Actions{core::RefPtr<FiniteTimeAction>(actions)...});
    }
    explicit Spawn(Actions actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

private:
    Actions _actions;
    std::vector<bool> _finished;
};

// The action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static core::RefPtr<Repeat> create(core::RefPtr<FiniteTimeAction> action, unsigned times);
    Repeat(core::RefPtr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    unsigned getTimesDone() const { return _done; }

private:
    core::RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _done = 0;
    bool _innerRunning = false;
};

// The action again and again until stopped. A long step runs as many rounds
// as it covers (a return from the background catches up).
class RepeatForever : public Action {
public:
    static core::RefPtr<RepeatForever> create(core::RefPtr<FiniteTimeAction> action);
    explicit RepeatForever(core::RefPtr<FiniteTimeAction> action) : _inner(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    StepKind stepKind() const override;

private:
    friend class ActionChain;
    core::RefPtr<FiniteTimeAction> _inner;
};

}  // namespace engine
