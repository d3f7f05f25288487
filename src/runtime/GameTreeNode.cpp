/*
 * Builds and searches the tree: a parent owns its children through counted references, and the
 * weak link upwards keeps the two from holding each other alive.
 */
#include "runtime/GameTreeNode.h"

namespace runtime {

GameTreeNode* GameTreeNode::AddChild(core::RefPtr<GameTreeNode> child) {
    if (!child) return nullptr;
    child->_parent = core::WeakRef<GameTreeNode>(this);
    _children.push_back(child);
    return child.get();
}

GameTreeNode* GameTreeNode::GetChild(int64_t index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)].get();
}

// Tests the node itself first, then each child's whole subtree in order.
GameTreeNode* GameTreeNode::find(int kind, int64_t nodeId) {
    if (type == kind && id == nodeId) return this;
    for (auto& c : _children)
        if (auto* hit = c->find(kind, nodeId)) return hit;
    return nullptr;
}

void GameTreeNode::clearChildren() { _children.clear(); }

}  // namespace runtime
