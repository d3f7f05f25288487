/*
 * Finds nodes again in the current game tree by type and id, giving null when the node or the tree
 * is missing.
 */
#include "marlinor/Hall/gameTree/TreeResolve.h"

#include <algorithm>

#include "runtime/ObjectMgr.h"

namespace marlinor {

runtime::GameTreeNode* resolveTreeNode(const runtime::GameTreeNode* node) {
    runtime::GameTreeNode* root = runtime::theObjectMgr->GetGameTreeRoot();
    if (!node || !root) return nullptr;
    return root->find(node->GetType(), node->GetId());
}

void resolveTreeNodes(hall::TreeNodeList& list) {
    for (auto& entry : list) entry = resolveTreeNode(entry.get());
    // Entries not found are null by now; the rest keep their order.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

}  // namespace marlinor
