#pragma once
// A running action's path down to the part that runs now, held as one
// compact record: the speed factors, the stepped interval's elapsed time and
// duration, each sequence's span of its running part, and the leaf's own
// numbers, read in one pass without a virtual call per level.
//
// Why this shape: a frame steps every action of every node, and the objects
// of one action (a Speed, a RepeatForever, a Sequence with its part lists, a
// MoveBy) lie apart in memory and are walked through a virtual call each; the
// frame spent most of its time in those calls and in waiting on that chain of
// loads. A record of a few cache lines from one pool steps the common shapes
// (Speed and RepeatForever over a Sequence or a simple interval) in a tight
// loop. It covers only frames in which nothing begins or ends: the frame that
// would finish a part, a round or the action is stepped by the action objects
// themselves, so every start, stop, callback and carry-over of time runs the
// one way it always did. While a record holds an action's numbers, any
// method of its objects that reads or changes them puts them back first and
// drops the record (Action::settle); the manager builds a new one after the
// next step the objects take.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Action;
class ActionInterval;
class Node;

class alignas(64) ActionChain {
public:
    class Pool;

    // A record for top, run on node, if its running path is of kinds stepped
    // here (Action::stepKind); null otherwise.
    static ActionChain* build(Action* top, Node* node, Pool& pool);

    Action* top() const { return _top; }
    // Advances one frame when it crosses no boundary; otherwise returns
    // false and has changed nothing (the objects must step this frame).
    bool step(double dt) { return _step(*this, dt); }
    // Puts the numbers back into the actions and returns to the pool.
    void release();

    static constexpr int kMaxSpeeds = 2;
    static constexpr int kMaxParts = 2;
    static constexpr int kMaxObjects = 2 * kMaxSpeeds + kMaxParts + 2;

private:
    enum Leaf : uint8_t { kDelay, kMoveBy, kMoveTo, kRotateBy, kFade, kScale, kLeaves };
    // One step function per shape (speed factors, sequence levels, leaf),
    // so a frame runs no loop over levels and no switch.
    using StepFn = bool (*)(ActionChain&, double);
    template <int Speeds, int Parts, Leaf L>
    static bool stepAs(ActionChain& c, double dt);
    template <int Speeds, int Parts, size_t... L>
    static constexpr auto stepsFor(std::index_sequence<L...>);
    static StepFn stepFor(int speeds, int parts, Leaf leaf);
    static constexpr int kNumbers = kMaxSpeeds + 3 * kMaxParts + 6;
    // Read each frame: the first two lines.
    StepFn _step = nullptr;
    Action* _top = nullptr;
    Node* _node = nullptr;
    uint8_t _speeds = 0, _parts = 0, _leaf = kDelay, _count = 0;
    double _elapsed = 0, _duration = 0;
    // The speed factors, then (duration, begin, end) of each sequence's
    // running part, then the leaf's numbers.
    double _numbers[kNumbers] = {};
    // Read when the numbers go back.
    Action* _objects[kMaxObjects] = {};
    ActionInterval* _stepped = nullptr;
    Pool* _pool = nullptr;
    ActionChain* _nextFree = nullptr;

    friend class Action;
    void detach();

public:
    // Records of one manager, allocated in blocks so that those built one
    // after another lie side by side.
    class Pool {
    public:
        Pool() = default;
        Pool(const Pool&) = delete;
        Pool& operator=(const Pool&) = delete;
        // Every record still held puts its numbers back.
        ~Pool();

    private:
        friend class ActionChain;
        ActionChain* take();
        void give(ActionChain* r);
        std::vector<std::unique_ptr<ActionChain[]>> _blocks;
        ActionChain* _free = nullptr;
    };
};

}  // namespace engine
