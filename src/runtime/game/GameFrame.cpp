#include "runtime/game/GameFrame.h"

#include "core/FrameInbox.h"
#include "core/Log.h"

namespace runtime {

GameFrame::GameFrame(core::RefPtr<GameBackend> roomSession) : _roomSession(std::move(roomSession)) {
    if (_roomSession) _roomSession->attach(this);
}

GameFrame::~GameFrame() {
    if (_roomSession) _roomSession->detach(this);
}

void GameFrame::RegisterScriptHandler(EventType type, Handler handler) {
    if (handler) _handlers[type] = std::move(handler);
    else _handlers.erase(type);
}

GameUser* GameFrame::GetMyself() const { return _roomSession ? _roomSession->myself() : nullptr; }

const GameTable& GameFrame::GetTable() const {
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

void GameFrame::raise(EventType type, core::Args args) {
    core::WeakRef<GameFrame> self(this);
    core::theFrameInbox().post([self, type, args = std::move(args)] {
        if (auto frame = self.lock()) frame->dispatch(type, args);
    });
}

void GameFrame::dispatch(EventType type, const core::Args& args) {
    auto it = _handlers.find(type);
    if (it == _handlers.end()) return;
    Handler handler = it->second;  // a handler that replaces itself finishes safely
    handler(args);
}

}  // namespace runtime
