/*
 * Keeps a tapped room between the open-rooms query and its answer, and tells callers whether the
 * plaza's protocol is recent enough for that query.
 */
#include "marlinor/Hall/Room/QueriedRoom.h"

#include "marlinor/Common/NeritServiceString.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"

namespace marlinor {

bool QueriedRoom::plazaAnswersOpenRooms() {
    auto* plaza = runtime::thePlazaSession;
    return plaza->hasServerProtoVer() &&
           plaza->GetServerProtoVer() >= NeritServiceString::ProtoOrvalisVer::PROTO_ORVALIS_VER_20;
}

void QueriedRoom::ask(runtime::GameTreeNode* roomNode) {
    if (!roomNode) return;
    // A second tap before the answer replaces the room.
    _node = roomNode;
    runtime::thePlazaController->queryRoomsOpened(roomNode);
}

void QueriedRoom::onRoomsOpened() {
    if (!_node) return;
    // Taken out before entering, so the member is already empty if entering leads back here.
    auto node = std::move(_node);
    _node = nullptr;
    runtime::theRoomController->TryEnterRoom(node.get());
}

}  // namespace marlinor
