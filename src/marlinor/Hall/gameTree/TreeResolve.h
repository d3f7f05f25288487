#pragma once
// Positions in the game tree that outlive a tree replacement (the level
// stack, the last room, the main-level listing) are kept as the nodes' kind
// and id and found again in the tree of the moment: a node that the new tree
// no longer has drops out instead of showing a stale level.
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "runtime/GameTreeNode.h"

namespace marlinor {

// The current tree's node of the same kind and id, or nothing (also without a tree).
runtime::GameTreeNode* resolveTreeNode(const runtime::GameTreeNode* node);
// Every entry replaced by its current node; entries not found are dropped.
void resolveTreeNodes(hall::TreeNodeList& list);

}  // namespace marlinor
