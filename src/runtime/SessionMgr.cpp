/*
 * Keeps one reference-counted session per room id in a map and announces each new one over the
 * link. The raw pointers it hands out stay good only while someone, normally the map, still holds
 * the session.
 */
#include "runtime/SessionMgr.h"

namespace runtime {

SessionMgr* theSessionMgr = nullptr;

RoomSession* SessionMgr::CreateRoomSession(RoomInfo* room) {
    if (!room) return nullptr;
    // The old session is closed but stays in the map until the assignment below overwrites its
    // entry.
    if (auto old = GetRoomSession(room->GetId())) old->Close();
    auto session = core::make<RoomSession>(_link, core::RefPtr<RoomInfo>(room));
    _sessions[room->GetId()] = session;
    _link->send(session.get(), "CreateRoomSession", {room->GetId()});
    return session.get();
}

void SessionMgr::RemoveRoomSession(int64_t roomId) {
    auto it = _sessions.find(roomId);
    if (it == _sessions.end()) return;
    it->second->Close();
    _sessions.erase(it);
}

RoomSession* SessionMgr::GetRoomSession(int64_t roomId) const {
    auto it = _sessions.find(roomId);
    return it == _sessions.end() ? nullptr : it->second.get();
}

}  // namespace runtime
