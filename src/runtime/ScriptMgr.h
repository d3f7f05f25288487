#pragma once
// Looks up what the plaza knows about a game-tree node.
#include "core/Ref.h"
#include "runtime/ObjectMgr.h"

namespace runtime {

class ScriptMgr : public core::Ref {
public:
    explicit ScriptMgr(core::RefPtr<ObjectMgr> objects) : _objects(std::move(objects)) {}

    // The room information of a room node, or nothing (no node, another kind, unknown room).
    RoomInfo* GetRoomInfoPtr(const GameTreeNode* node) const;
    // The category information of a category node, or nothing.
    CategoryInfo* GetCategoryInfoPtr(const GameTreeNode* node) const;

private:
    core::RefPtr<ObjectMgr> _objects;
};

extern ScriptMgr* theScriptMgr;

}  // namespace runtime
