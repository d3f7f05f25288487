#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 4;

void prefetchLines(const void* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
}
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
        _blocks.emplace_back();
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
    if (Node* target = action->getOriginalTarget())
        removeFirst(target, [action](const Action& a) { return &a == action; });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (target) removeFirst(target, [tag](const Action& a) { return a.getTag() == tag; });
}

void ActionManager::removeFirst(Node* target, const std::function<bool(const Action&)>& matches) {
    auto& list = target->_actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return matches(*a); });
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
    // Its actions go with it unstopped; one held elsewhere keeps its numbers.
    for (const auto& a : node->_actions)
        if (a->_chain && a->_chain->top() == a.get()) a->_chain->release();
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
        // A frame in which nothing of the action begins or ends is stepped
        // from its compact record; any other by the action itself.
        ActionChain* chain = a->_chain;
        const bool plain = chain && chain->top() == a && chain->step(dt);
        if (!plain) a->step(dt);
        if (node->_actionEdits != edits) {
            edits = node->_actionEdits;
            auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == a; });
            if (it == live.end()) {
                i = 0;
                continue;
            }
            i = static_cast<size_t>(it - live.begin());
        }
        // A record is only ever held by an action that is not done.
        if (plain && a->_chain) {
            ++i;
            continue;
        }
        if (!a->isDone()) {
            if (!a->_chain) ActionChain::build(a, node, _chains);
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

bool ActionManager::stepBlock(size_t slot, Node* node, uint64_t serial, double dt) {
    // A copy: a setter the node overrides may grow the list of blocks.
    const NodeBlock block = _blocks[slot];
    if (!block.count || block.edits != node->_actionEdits) return false;
    core::RefPtr<Node> keep(node);
    const auto stamp = static_cast<uint32_t>(serial);
    for (uint32_t j = 0; j < block.count; ++j) {
        if (block.records[j]->top() != block.tops[j] || !block.records[j]->step(dt)) {
            // The record went, or something of this action begins or ends:
            // the walk steps it and the rest, past the ones stepped here.
            for (uint32_t k = 0; k < j; ++k) block.tops[k]->_visitedInStep = stamp;
            return false;
        }
        if (node->_actionEdits != block.edits) {
            // A setter of the node changed its actions; the walk goes on as
            // after any step that did, and this action ends if it is done.
            Action* a = block.tops[j];
            for (uint32_t k = 0; k <= j; ++k) block.tops[k]->_visitedInStep = stamp;
            auto& live = node->_actions;
            auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) { return p.get() == a; });
            if (it != live.end() && !a->_chain && a->isDone()) {
                core::RefPtr<Action> gone = std::move(*it);
                live.erase(it);
                retire(node, std::move(gone));
            }
            return false;
        }
    }
    return true;
}

void ActionManager::makeBlock(size_t slot, Node* node) {
    if (slot >= _targets.size() || _targets[slot] != node) return;
    NodeBlock& block = _blocks[slot];
    block.count = 0;
    const auto& live = node->_actions;
    if (live.size() > NodeBlock::kMax) return;
    for (size_t j = 0; j < live.size(); ++j) {
        Action* a = live[j].get();
        if (!a->_chain || a->_chain->top() != a) return;
        block.records[j] = a->_chain;
        block.tops[j] = a;
    }
    block.edits = node->_actionEdits;
    block.count = static_cast<uint32_t>(live.size());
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
        // The node four places on, and its records (or, for a node walked
        // through its list, its actions), are asked of the cache while this
        // one steps: a frame's nodes and records are more than its caches hold.
        prefetchAhead(i);
        Node* node = _targets[i];
        if (!node || !node->isActive() || node->_actions.empty()) continue;
        if (stepBlock(i, node, serial, dt)) continue;
        stepTarget(node, serial, dt);
        makeBlock(i, node);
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

void ActionManager::prefetchAhead(size_t i) const {
    const size_t ahead = i + kPrefetchAhead;
    if (ahead >= _targets.size()) return;
    const Node* node = _targets[ahead];
    if (!node) return;
    // The node's own lines the step reads and writes: its transform and
    // look, and its list's fields.
    const char* n = reinterpret_cast<const char*>(node);
    for (size_t line = 0; line < sizeof(Node); line += 64) __builtin_prefetch(n + line);
    const NodeBlock& block = _blocks[ahead];
    for (uint32_t j = 0; j < block.count; ++j) prefetchLines(block.records[j]);
    if (block.count) return;
    for (const auto& a : node->_actions) prefetchLines(a.get());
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
        _blocks[kept] = _blocks[n->_actionSlot];
        n->_actionSlot = static_cast<uint32_t>(kept);
        _targets[kept++] = n;
    }
    _targets.resize(kept);
    _blocks.resize(kept);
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
    _blocks.clear();
    for (auto& n : targets) removeAllActionsFromTarget(n.get());
}

}  // namespace engine
