#pragma once
// The plaza's catalogue of objects: the game tree, games, rooms, categories,
// system messages and item prototypes. Empty until the plaza sends them.
#include <cstdint>
#include <map>
#include <vector>

#include "core/Ref.h"
#include "runtime/CategoryInfo.h"
#include "runtime/Game.h"
#include "runtime/GameTreeNode.h"
#include "runtime/ItemPrototype.h"
#include "runtime/PlazaSysMsg.h"
#include "runtime/RoomInfo.h"

namespace runtime {

class ObjectMgr : public core::Ref {
public:
    // Nothing before the tree arrives.
    GameTreeNode* GetGameTreeRoot() const { return _root.get(); }
    Game* GetGame(int64_t gameId) const;
    RoomInfo* GetRoom(int64_t roomId) const;
    CategoryInfo* GetCategory(int64_t categoryId) const;
    const std::vector<core::RefPtr<PlazaSysMsg>>& GetPlazaSysMsgs() const { return _sysMsgs; }
    ItemPrototype* FindItemPrototype(int64_t itemId) const;
    // Iterated in item id order.
    const std::map<int64_t, core::RefPtr<ItemPrototype>>& GetItemPrototypeMap() const { return _prototypes; }

    // Filled by the backend.
    void setGameTreeRoot(core::RefPtr<GameTreeNode> root) { _root = std::move(root); }
    void addGame(core::RefPtr<Game> game);
    void addRoom(core::RefPtr<RoomInfo> room);
    void addCategory(core::RefPtr<CategoryInfo> category);
    void setPlazaSysMsgs(std::vector<core::RefPtr<PlazaSysMsg>> msgs) { _sysMsgs = std::move(msgs); }
    void addItemPrototype(core::RefPtr<ItemPrototype> prototype);
    void clear();

private:
    core::RefPtr<GameTreeNode> _root;
    std::map<int64_t, core::RefPtr<Game>> _games;
    std::map<int64_t, core::RefPtr<RoomInfo>> _rooms;
    std::map<int64_t, core::RefPtr<CategoryInfo>> _categories;
    std::vector<core::RefPtr<PlazaSysMsg>> _sysMsgs;
    std::map<int64_t, core::RefPtr<ItemPrototype>> _prototypes;
};

extern ObjectMgr* theObjectMgr;

}  // namespace runtime
