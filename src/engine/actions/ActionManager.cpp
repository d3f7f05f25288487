#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 2;
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Node* n : _targets)
        if (n) n->_actionHost = nullptr;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    core::RefPtr<Action> keep(action);
    if (!target->_actionHost) {
        target->_actionHost = this;
        target->_actionSlot = static_cast<uint32_t>(_targets.size());
        _targets.push_back(target);
    }
    target->_actions.push_back(keep);
    ++target->_actionEdits;
    action->_addedInStep = _depth > 0 ? _stepSerial : 0;
    action->startWithTarget(target);
}

void ActionManager::retire(Node* node, core::RefPtr<Action> gone) {
    ++node->_actionEdits;
    if (node->_actions.empty()) _vacated = true;
    gone->stop();
    if (_depth > 0) _parked.push_back(std::move(gone));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    auto actions = std::move(target->_actions);
    target->_actions.clear();
    for (auto& a : actions) retire(target, std::move(a));
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    if (!target) return;
    auto& list = target->_actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == action; });
    if (it == list.end()) return;
    core::RefPtr<Action> gone = std::move(*it);
    list.erase(it);
    retire(target, std::move(gone));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    auto& list = target->_actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->getTag() == tag; });
    if (it == list.end()) return;
    core::RefPtr<Action> gone = std::move(*it);
    list.erase(it);
    retire(target, std::move(gone));
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<core::RefPtr<Action>> gone;
    auto& list = target->_actions;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->getTag() == tag) { gone.push_back(std::move(*it)); it = list.erase(it); }
        else ++it;
    }
    for (auto& a : gone) retire(target, std::move(a));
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

void ActionManager::forgetTarget(Node* node) {
    if (node->_actionSlot < _targets.size() && _targets[node->_actionSlot] == node) _targets[node->_actionSlot] = nullptr;
    node->_actionHost = nullptr;
    _vacated = true;
}

void ActionManager::stepTarget(Node* node, uint64_t serial, double dt) {
    // An action may stop others, remove its node (RemoveSelf) or start new
    // ones, which begin with the next step. The list is walked in place:
    // while only this walk changes it, the next action is at the next
    // position. Once anything else changed it, the walk finds its place again
    // or starts over, skipping the actions it has reached already (marked
    // with this step) and the ones run during it. Actions taken out meanwhile
    // are parked until the step ends, so none is freed under its own call.
    core::RefPtr<Node> keep(node);
    auto& live = node->_actions;
    const auto stamp = static_cast<uint32_t>(serial);
    uint32_t edits = node->_actionEdits;
    size_t i = 0;
    while (i < live.size()) {
        Action* a = live[i].get();
        if (a->_addedInStep >= serial || a->_visitedInStep == stamp) {
            ++i;
            continue;
        }
        a->_visitedInStep = stamp;
        a->step(dt);
        if (node->_actionEdits != edits) {
            edits = node->_actionEdits;
            auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == a; });
            if (it == live.end()) {
                i = 0;
                continue;
            }
            i = static_cast<size_t>(it - live.begin());
        }
        if (!a->isDone()) {
            ++i;
            continue;
        }
        core::RefPtr<Action> gone = std::move(live[i]);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        retire(node, std::move(gone));
        // The stop may have changed the list too; the marks keep the walk exact.
        if (node->_actionEdits != edits + 1) i = 0;
        edits = node->_actionEdits;
    }
}

void ActionManager::update(double dt) {
    // By position: nodes that get their first action during the step are
    // appended past the end of this walk; removeAllActions() empties the
    // list, which ends it. An action run during the step, on any node, waits
    // for the next step.
    ++_depth;
    // The low bits of the serial mark the actions reached; 0 is every new action's mark.
    if (static_cast<uint32_t>(++_stepSerial) == 0) ++_stepSerial;
    const uint64_t serial = _stepSerial;
    const size_t count = _targets.size();
    for (size_t i = 0; i < count && i < _targets.size(); ++i) {
        // Each node's step follows a chain of pointers (its list, each action,
        // an action's inner one, a sequence's parts) and waits on every link;
        // asking the cache for the actions of the node two places on lets
        // the first links of that chain load while this node steps.
        if (i + kPrefetchAhead < _targets.size())
            if (const Node* ahead = _targets[i + kPrefetchAhead])
                for (const auto& a : ahead->_actions) {
                    const char* p = reinterpret_cast<const char*>(a.get());
                    __builtin_prefetch(p);
                    __builtin_prefetch(p + 64);
                }
        Node* node = _targets[i];
        if (!node || !node->isActive() || node->_actions.empty()) continue;
        stepTarget(node, serial, dt);
    }
    // Only the outermost step frees and compacts: an action that advances all
    // actions itself must not shift the positions its caller walks.
    if (--_depth > 0) return;
    while (!_parked.empty()) {
        auto parked = std::move(_parked);
        _parked.clear();
    }
    if (_vacated) compact();
}

void ActionManager::compact() {
    _vacated = false;
    size_t kept = 0;
    for (Node* n : _targets) {
        if (!n) continue;
        if (n->_actions.empty()) {
            n->_actionHost = nullptr;
            continue;
        }
        n->_actionSlot = static_cast<uint32_t>(kept);
        _targets[kept++] = n;
    }
    _targets.resize(kept);
}

void ActionManager::removeAllActions() {
    // Held while their actions stop: a stop may free another node of the list.
    std::vector<core::RefPtr<Node>> targets;
    for (Node* n : _targets) {
        if (!n) continue;
        n->_actionHost = nullptr;
        targets.emplace_back(n);
    }
    _targets.clear();
    for (auto& n : targets) removeAllActionsFromTarget(n.get());
}

}  // namespace engine
