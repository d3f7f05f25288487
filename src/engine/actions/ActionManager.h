#pragma once
// Steps the actions of every node once per frame. The actions themselves are
// held by their nodes; this keeps the nodes that have some, in the order they
// got their first, and a node leaves the list when it is destroyed, so a
// destroyed node's actions never run.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Ref.h"
#include "engine/actions/ActionChain.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on target (the node takes ownership of it).
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Advances every running action of every active node by dt; also the way
    // to move all actions on by a long time in one step (back from the background).
    void update(double dt);
    void removeAllActions();
    size_t targetCount() const { return _targets.size(); }

private:
    friend class Node;
    // A node on the list is being destroyed.
    void forgetTarget(Node* node);
    void stepTarget(Node* node, uint64_t serial, double dt);
    // A node whose every action is stepped from its record keeps those
    // records here, in the order of its list, so its frame is one pass over
    // them that reads neither the list nor the actions themselves.
    struct NodeBlock {
        static constexpr size_t kMax = 4;
        uint32_t edits = 0;  // the node's count of list changes when it was made
        uint32_t count = 0;  // 0: the node is walked by stepTarget
        ActionChain* records[kMax] = {};
        Action* tops[kMax] = {};
    };
    // Steps the node from its block; false when the block no longer holds or
    // something began, ended or changed, and the walk must go on from there.
    bool stepBlock(size_t slot, Node* node, uint64_t serial, double dt);
    void makeBlock(size_t slot, Node* node);
    // Ends an action taken out of a node's list: it is stopped, and freed now
    // or, while a step runs (it may be the caller), when the step ends.
    void retire(Node* node, core::RefPtr<Action> gone);
    // Takes the first of the node's actions that matches out of its list and retires it.
    void removeFirst(Node* target, const std::function<bool(const Action&)>& matches);
    void compact();
    void prefetchAhead(size_t i) const;

    // The compact records of running actions (see ActionChain.h).
    ActionChain::Pool _chains;
    // Plain pointers, the frame reads them without a weak-handle check each:
    // a node holds its place here and empties it when it goes.
    std::vector<Node*> _targets;
    std::vector<NodeBlock> _blocks;  // one beside each of _targets
    std::vector<core::RefPtr<Action>> _parked;
    int _depth = 0;
    uint64_t _stepSerial = 1;
    bool _vacated = false;  // a node went or emptied its list since the last compaction
};

}  // namespace engine
