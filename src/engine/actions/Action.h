#pragma once
// The base of every action. An action runs on one node (its target), which
// owns it: when the node goes, its actions go. Time is advanced by step(dt),
// which returns the part of dt the action did not need once it finished, so
// sequences and repeats hand the rest of a frame to what comes next and a
// chain of steps ends exactly at its summed duration.
#include <cstdint>

#include "core/Ref.h"

namespace engine {

class Node;

class Action : public core::Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target) { _target = target; _originalTarget = target; }
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop() { _target = nullptr; }
    virtual bool isDone() const = 0;
    // Advances by dt seconds; returns the unused time (only once done).
    virtual double step(double dt) = 0;
    // Progress in [0, 1] (eases may reach beyond it).
    virtual void update(double t) { (void)t; }

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;

private:
    friend class ActionManager;
    uint32_t _visitedInStep = 0;  // the low bits of the last action step that reached it
    uint64_t _addedInStep = 0;    // the action step it was run in, if any: it waits for the next
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return _duration; }
    void setDuration(double d) { _duration = d < 0 ? 0 : d; }

protected:
    double _duration = 0;
};

}  // namespace engine
