/*
 * Wraps the room record in a GameRoom and sends the opening and closing requests.
 */
#include "runtime/RoomSession.h"

namespace runtime {

const char* eventName(RoomSessionEventType type) {
    static const char* names[] = {GC_ROOM_SESSION_EVENTS(GC_EVENT_NAME_ENTRY)};
    auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

RoomSession::RoomSession(LinkPtr link, core::RefPtr<RoomInfo> room)
    : _link(std::move(link)), _room(core::make<GameRoom>(std::move(room))) {}

void RoomSession::Connect(int64_t mode) {
    _closed = false;
    send("Connect", {mode});
}

void RoomSession::Close() {
    if (_closed) return;
    // Set before sending, so a second Close made while the backend handles this one returns early.
    _closed = true;
    send("Close");
}

}  // namespace runtime
