#pragma once
// The far end of a room session's game connection: the table's game server.
// The frame hands every client message to it; it answers by raising the
// frame's events, which reach the frame's handlers at the start of the next
// frame. Tests use ScriptedGameBackend; the embedded fishing table is another.
#include "core/Ref.h"
#include "runtime/game/ClientPacket.h"
#include "runtime/game/GameTable.h"
#include "runtime/game/GameUser.h"

namespace runtime {

class GameFrame;

class GameBackend : public core::Ref {
public:
    virtual void sendGamePacket(const ClientPacket& packet) = 0;
    // packet is nothing when the frame initialisation carries none.
    virtual void sendFrameInit(bool lookOn, const ClientPacket* packet) = 0;
    virtual void sendForceStandUp() = 0;

    const GameTable& table() const { return _table; }
    GameUser* myself() const { return _myself.get(); }
    void setMyself(core::RefPtr<GameUser> user) { _myself = std::move(user); }

    // The frame built on this connection; a later frame replaces the earlier.
    void attach(GameFrame* frame);
    void detach(GameFrame* frame);
    GameFrame* frame() const;

protected:
    GameTable _table;

private:
    core::RefPtr<GameUser> _myself;
    core::WeakRef<GameFrame> _frame;
};

// The room session the game runtime reports as current: the connection the
// battle's frame is built on. Bound when a game app starts on a room session.
GameBackend* currentRoomGameBackend();
void setCurrentRoomGameBackend(core::RefPtr<GameBackend> backend);

}  // namespace runtime
