#pragma once
// Steps the actions of every node once per frame. The actions themselves are
// held by their nodes; this keeps weak handles on the nodes that have some,
// so a destroyed node's actions never run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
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
    void stepTarget(Node* node, double dt, std::vector<core::RefPtr<Action>>& actions);
    std::vector<core::WeakRef<Node>> _targets;
    int _depth = 0;
    uint64_t _stepSerial = 1;
};

}  // namespace engine
