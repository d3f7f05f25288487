/*
 * Finds a node's room or category record by id, once the node's type has been checked.
 */
#include "runtime/ScriptMgr.h"

namespace runtime {

ScriptMgr* theScriptMgr = nullptr;

RoomInfo* ScriptMgr::GetRoomInfoPtr(const GameTreeNode* node) const {
    // The lookup receives only the id, so another kind of node must be turned away here.
    if (!node || node->GetType() != GTI_ROOM) return nullptr;
    return _objects->GetRoom(node->GetId());
}

CategoryInfo* ScriptMgr::GetCategoryInfoPtr(const GameTreeNode* node) const {
    if (!node || node->GetType() != GTI_CATEGORY) return nullptr;
    return _objects->GetCategory(node->GetId());
}

}  // namespace runtime
