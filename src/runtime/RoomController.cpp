/*
 * Offers two ways into a room. The Query methods hand the node to the script half when one is
 * installed and otherwise fall through to the native operations, which send the node's id over the
 * link. Those ignore a null node, so the fallback needs no check of its own.
 */
#include "runtime/RoomController.h"

#include "runtime/GameRoom.h"

namespace runtime {

RoomController* theRoomController = nullptr;

const char* eventName(RoomControllerEventType type) {
    static const char* names[] = {GC_ROOM_CONTROLLER_EVENTS(GC_EVENT_NAME_ENTRY)};
    auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

void RoomController::TryEnterRoom(GameTreeNode* node) {
    if (node) _link->send(this, "TryEnterRoom", {node->GetId()});
}

void RoomController::FastStartGame(GameTreeNode* node) {
    if (node) _link->send(this, "FastStartGame", {node->GetId()});
}

void RoomController::EnterRoom(RoomInfo* room) {
    if (room) _link->send(this, "EnterRoom", {room->GetId()});
}

void RoomController::Reset() {
    // Dropped before the request goes out, so GetRoomSession already returns null while the
    // backend handles Reset. _lastRoomId is not touched.
    _roomSession.reset();
    _link->send(this, "Reset");
}

void RoomController::QueryEnterRoom(GameTreeNode* node) {
    if (_script) _script->QueryEnterRoom(node);
    else TryEnterRoom(node);
}

void RoomController::QueryFastStartGame(GameTreeNode* node) {
    if (_script) _script->QueryFastStartGame(node);
    else FastStartGame(node);
}

void RoomController::EnterQueriedRoom() {
    if (_script) _script->EnterQueriedRoom();
}

void RoomController::setRoomSession(core::RefPtr<RoomSession> session) {
    if (session && session->GetGameRoom() && session->GetGameRoom()->GetRoomInfo())
        _lastRoomId = session->GetGameRoom()->GetRoomInfo()->GetId();
    _roomSession = std::move(session);
}

}  // namespace runtime
