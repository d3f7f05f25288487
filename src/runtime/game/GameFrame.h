#pragma once
// The base of a table client: built on a room session's game connection, it
// sends game messages and raises the connection's events. One handler per
// event, a later registration replacing the earlier; events are delivered on
// the main thread at the start of a frame, never inside the call that sent
// (the event source's rule).
#include "core/Ref.h"
#include "core/Value.h"
#include "runtime/EventSource.h"
#include "runtime/game/ClientPacket.h"
#include "runtime/game/GameBackend.h"
#include "runtime/game/GameTable.h"
#include "runtime/game/GameUser.h"

namespace runtime {

// Handler values: the packet (a ClientPacket handle) for the two message
// events, the user (a GameUser handle) for the user events, and three values,
// the third a text, for the system message.
enum class GameFrameEventType {
    EVENT_GAME_OPCODE,
    EVENT_GAME_SCENE_OPCODE,
    EVENT_USER_COME,
    EVENT_USER_RECONNECTED,
    EVENT_USER_LEFT,
    EVENT_USER_OFFLINE,
    EVENT_SYS_MSG,
};

class GameFrame : public EventSource<GameFrameEventType> {
public:
    using enum GameFrameEventType;

    // roomSession may be nothing: sends are then logged and dropped.
    explicit GameFrame(core::RefPtr<GameBackend> roomSession);
    ~GameFrame() override;

    GameUser* GetMyself() const;
    const GameTable& GetTable() const;

    void SendGamePacket(const ClientPacket& packet);
    void SendFrameInit(bool lookOn, const ClientPacket* packet = nullptr);
    void SendForceStandUp();

private:
    core::RefPtr<GameBackend> _roomSession;
};

}  // namespace runtime
