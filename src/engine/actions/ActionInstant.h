#pragma once
// Actions that take no time: they act once, on their first step, and hand
// the whole step on to what follows them in a sequence.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _fired; }
    double step(double dt) override;
    // Acts once whatever t is; a later call does nothing until a restart.
    void update(double t) override;

protected:
    virtual void execute() = 0;

private:
    bool _fired = false;
};

// Calls a function; with a zero delay in front of it (or alone), on the next
// action step, never inside the call that ran it.
class CallFunc : public ActionInstant {
public:
    static core::RefPtr<CallFunc> create(std::function<void()> fn);
    // The target node is passed in.
    static core::RefPtr<CallFunc> create(std::function<void(Node*)> fn);
    explicit CallFunc(std::function<void(Node*)> fn) : _fn(std::move(fn)) {}

protected:
    void execute() override;

private:
    std::function<void(Node*)> _fn;
};

class Show : public ActionInstant {
public:
    static core::RefPtr<Show> create() { return core::make<Show>(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static core::RefPtr<Hide> create() { return core::make<Hide>(); }

protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static core::RefPtr<ToggleVisibility> create() { return core::make<ToggleVisibility>(); }

protected:
    void execute() override;
};

// Removes the target from its parent (with cleanup: its other actions and
// timers end too).
class RemoveSelf : public ActionInstant {
public:
    static core::RefPtr<RemoveSelf> create() { return core::make<RemoveSelf>(); }

protected:
    void execute() override;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static core::RefPtr<Place> create(const Vec2& position) { return core::make<Place>(position); }
    explicit Place(const Vec2& position) : _position(position) {}

protected:
    void execute() override;

private:
    Vec2 _position;
};

}  // namespace engine
