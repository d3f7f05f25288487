#pragma once
// A node of the plaza's game tree: stations, categories, games and rooms.
// Children are numbered from 0; the parent is held weakly.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "runtime/RuntimeDefines.h"

namespace runtime {

class GameTreeNode : public core::Ref {
public:
    GameTreeNode() = default;
    GameTreeNode(int type, int64_t id, std::string name = {}) : type(type), id(id), name(std::move(name)) {}

    // Appends a child and makes this node its parent; returns the child.
    GameTreeNode* AddChild(core::RefPtr<GameTreeNode> child);

    int GetType() const { return type; }
    int64_t GetId() const { return id; }
    const std::string& GetName() const { return name; }
    // The game id of a game node (and of the shortcut entries that name a game).
    int64_t GetData() const { return data; }
    int64_t GetSort() const { return sort; }
    int64_t GetUiBehaveId() const { return uiBehaveId; }
    // "min~max", either part may be empty.
    const std::string& GetValidWealthRange() const { return validWealthRange; }
    const std::string& GetBlackChannel() const { return blackChannel; }
    bool HasOption(uint32_t option) const { return (options & option) != 0; }

    int64_t GetChildCount() const { return static_cast<int64_t>(_children.size()); }
    bool HasChildren() const { return !_children.empty(); }
    // Nothing for an index outside 0 .. count-1.
    GameTreeNode* GetChild(int64_t index) const;
    core::RefPtr<GameTreeNode> GetParent() const { return _parent.lock(); }
    // The node with this id and kind in this subtree (depth first), or nothing.
    GameTreeNode* find(int type, int64_t id);
    void clearChildren();

    int type = GTI_STATION;
    int64_t id = 0;
    std::string name;
    int64_t data = 0;
    int64_t sort = 0;
    int64_t uiBehaveId = 0;
    std::string validWealthRange;
    std::string blackChannel;
    uint32_t options = 0;

private:
    std::vector<core::RefPtr<GameTreeNode>> _children;
    core::WeakRef<GameTreeNode> _parent;
};

}  // namespace runtime
