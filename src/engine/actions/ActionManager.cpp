#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    core::RefPtr<Action> keep(action);
    if (target->_actions.empty()) {
        bool known = std::any_of(_targets.begin(), _targets.end(),
                                 [&](const auto& w) { return w.address() == target && !w.expired(); });
        if (!known) _targets.emplace_back(target);
    }
    target->_actions.push_back(keep);
    action->_addedInStep = _depth > 0 ? _stepSerial : 0;
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    auto actions = std::move(target->_actions);
    target->_actions.clear();
    for (auto& a : actions) a->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    if (!target) return;
    auto& list = target->_actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == action; });
    if (it == list.end()) return;
    core::RefPtr<Action> keep = *it;
    list.erase(it);
    keep->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    auto& list = target->_actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->getTag() == tag; });
    if (it == list.end()) return;
    core::RefPtr<Action> keep = *it;
    list.erase(it);
    keep->stop();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<core::RefPtr<Action>> gone;
    auto& list = target->_actions;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->getTag() == tag) { gone.push_back(*it); it = list.erase(it); }
        else ++it;
    }
    for (auto& a : gone) a->stop();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (const auto& a : target->_actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->_actions.size() : 0;
}

void ActionManager::stepTarget(Node* node, double dt, std::vector<core::RefPtr<Action>>& actions) {
    // Work on a copy: an action may stop others, remove its node (RemoveSelf)
    // or start new ones, which begin with the next step.
    actions.assign(node->_actions.begin(), node->_actions.end());
    for (auto& a : actions) {
        auto& live = node->_actions;
        if (a->_addedInStep == _stepSerial) continue;
        if (std::find(live.begin(), live.end(), a) == live.end()) continue;
        a->step(dt);
        if (a->isDone()) {
            auto& after = node->_actions;
            auto it = std::find(after.begin(), after.end(), a);
            if (it != after.end()) {
                after.erase(it);
                a->stop();
            }
        }
    }
    actions.clear();
}

void ActionManager::update(double dt) {
    // By position, not over a copy: nodes that get their first action during
    // the step are appended past the end of this walk; removeAllActions()
    // empties the list, which ends it. An action run during the step, on any
    // node, waits for the next step.
    std::vector<core::RefPtr<Action>> scratch;
    ++_depth;
    ++_stepSerial;
    const size_t count = _targets.size();
    for (size_t i = 0; i < count && i < _targets.size(); ++i) {
        core::RefPtr<Node> node = _targets[i].lock();
        if (!node || !node->isActive() || node->_actions.empty()) continue;
        stepTarget(node.get(), dt, scratch);
    }
    // Only the outermost step compacts: an action that advances all actions
    // itself must not shift the positions its caller walks.
    if (--_depth > 0) return;
    _targets.erase(std::remove_if(_targets.begin(), _targets.end(),
                                  [](const auto& w) {
                                      auto n = w.lock();
                                      return !n || n->_actions.empty();
                                  }),
                   _targets.end());
}

void ActionManager::removeAllActions() {
    auto targets = std::move(_targets);
    _targets.clear();
    for (auto& w : targets)
        if (auto n = w.lock()) removeAllActionsFromTarget(n.get());
}

}  // namespace engine
