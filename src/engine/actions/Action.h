#pragma once
// The base of every action. An action runs on one node (its target), which
// owns it: when the node goes, its actions go. Time is advanced by step(dt),
// which returns the part of dt the action did not need once it finished, so
// sequences and repeats hand the rest of a frame to what comes next and a
// chain of steps ends exactly at its summed duration.
#include <cstdint>

#include "core/Ref.h"

namespace engine {

class ActionChain;
class Node;

class Action : public core::Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    virtual void startWithTarget(Node* target) { settle(); _target = target; _originalTarget = target; }
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop() { settle(); _target = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds; returns the unused time (only once done).
    virtual double step(double dt) = 0;
    // Progress in [0, 1] (eases may reach beyond it).
    virtual void update(double t) { (void)t; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // The kinds of action the manager can step from a compact record
    // (ActionChain) while no part of them begins or ends. Only the exact
    // classes answer: a subclass may step differently.
    enum class StepKind : uint8_t { Other, Speed, Forever, Sequence, Delay, MoveBy, MoveTo, RotateBy, Fade, Scale };
    virtual StepKind stepKind() const { return StepKind::Other; }

protected:
    // While a running chain of actions is stepped from its compact record,
    // the per-frame numbers live there; every method that reads or changes
    // them calls this first, which puts them back and drops the record.
    void settle() const {
        if (_chain) [[unlikely]] releaseChain();
    }

private:
    friend class ActionManager;
    friend class ActionChain;
    void releaseChain() const;

    // What the manager reads of each action every frame comes first.
    ActionChain* _chain = nullptr;
    uint64_t _addedInStep = 0;    // the action step it was run in, if any: it waits for the next
    uint32_t _visitedInStep = 0;  // the low bits of the last action step that reached it

protected:
    int _tag = INVALID_TAG;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return _duration; }
    void setDuration(double d) { settle(); _duration = d < 0 ? 0 : d; }

protected:
    friend class ActionChain;
    double _duration = 0;
};

}  // namespace engine
