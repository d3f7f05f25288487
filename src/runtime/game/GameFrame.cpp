/*
 * Passes a table client's queries and sends on to the backend it was built with. The frame
 * attaches itself on construction and detaches on destruction, so the backend can find it in
 * between. Without a backend, queries give null or an empty table.
 */
#include "runtime/game/GameFrame.h"

#include "core/Log.h"

namespace runtime {

GameFrame::GameFrame(core::RefPtr<GameBackend> roomSession) : _roomSession(std::move(roomSession)) {
    if (_roomSession) _roomSession->attach(this);
}

GameFrame::~GameFrame() {
    // Runs while _roomSession still holds its reference, so the backend is alive for the call.
    if (_roomSession) _roomSession->detach(this);
}

GameUser* GameFrame::GetMyself() const { return _roomSession ? _roomSession->myself() : nullptr; }

const GameTable& GameFrame::GetTable() const {
    // The function returns a reference, so the fallback table must outlive the call; all frames
    // share this one.
    static const GameTable empty;
    return _roomSession ? _roomSession->table() : empty;
}

void GameFrame::SendGamePacket(const ClientPacket& packet) {
    if (!_roomSession) {
        GC_WARN("game frame: no room session, game message {} dropped", packet.GetSubOpcode());
        return;
    }
    _roomSession->sendGamePacket(packet);
}

void GameFrame::SendFrameInit(bool lookOn, const ClientPacket* packet) {
    if (!_roomSession) {
        GC_WARN("game frame: no room session, frame initialisation dropped");
        return;
    }
    _roomSession->sendFrameInit(lookOn, packet);
}

void GameFrame::SendForceStandUp() {
    if (!_roomSession) {
        GC_WARN("game frame: no room session, stand-up dropped");
        return;
    }
    _roomSession->sendForceStandUp();
}

}  // namespace runtime
