#pragma once
// Makes and keeps the room sessions, one per room id.
#include <cstdint>
#include <map>

#include "core/Ref.h"
#include "runtime/RoomSession.h"

namespace runtime {

class SessionMgr : public core::Ref {
public:
    explicit SessionMgr(LinkPtr link) : _link(std::move(link)) {}

    // A new, unconnected session for the room; nothing without room information.
    // A session already kept for that room is closed and replaced.
    RoomSession* CreateRoomSession(RoomInfo* room);
    void RemoveRoomSession(int64_t roomId);
    RoomSession* GetRoomSession(int64_t roomId) const;

private:
    LinkPtr _link;
    std::map<int64_t, core::RefPtr<RoomSession>> _sessions;
};

extern SessionMgr* theSessionMgr;

}  // namespace runtime
