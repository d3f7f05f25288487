/*
 * Holds plaza objects in maps keyed by each object's own id, so adding a second one under the same
 * id replaces the first. Lookups share one helper and return a borrowed pointer, or null for an
 * unknown id.
 */
#include "runtime/ObjectMgr.h"

namespace runtime {

ObjectMgr* theObjectMgr = nullptr;

namespace {
template <class T>
T* findIn(const std::map<int64_t, core::RefPtr<T>>& map, int64_t id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

Game* ObjectMgr::GetGame(int64_t gameId) const { return findIn(_games, gameId); }
RoomInfo* ObjectMgr::GetRoom(int64_t roomId) const { return findIn(_rooms, roomId); }
CategoryInfo* ObjectMgr::GetCategory(int64_t categoryId) const { return findIn(_categories, categoryId); }
ItemPrototype* ObjectMgr::FindItemPrototype(int64_t itemId) const { return findIn(_prototypes, itemId); }

void ObjectMgr::addGame(core::RefPtr<Game> game) {
    // Null is ignored, since the key is read from the object itself.
    if (game) _games[game->id] = game;
}
void ObjectMgr::addRoom(core::RefPtr<RoomInfo> room) {
    if (room) _rooms[room->id] = room;
}
void ObjectMgr::addCategory(core::RefPtr<CategoryInfo> category) {
    if (category) _categories[category->id] = category;
}
void ObjectMgr::addItemPrototype(core::RefPtr<ItemPrototype> prototype) {
    if (prototype) _prototypes[prototype->itemId] = prototype;
}

// Drops only the manager's references: a raw pointer from an earlier lookup stays valid only while
// another RefPtr holds the object.
void ObjectMgr::clear() {
    _root.reset();
    _games.clear();
    _rooms.clear();
    _categories.clear();
    _sysMsgs.clear();
    _prototypes.clear();
}

}  // namespace runtime
