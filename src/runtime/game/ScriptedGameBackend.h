#pragma once
// The game server as a test scripts it: every client message is recorded in
// order, and the test pushes server messages and user changes, which reach the
// frame's handlers at the next frame delivery.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Value.h"
#include "runtime/game/GameBackend.h"
#include "runtime/game/GameFrame.h"

namespace runtime {

class ScriptedGameBackend : public GameBackend {
public:
    struct Sent {
        enum Kind { GamePacket, FrameInit, ForceStandUp };
        Kind kind = GamePacket;
        uint16_t opcode = 0;        // game sub-opcode; 0 when no packet went
        std::vector<uint8_t> body;
        bool hasPacket = false;
        bool lookOn = false;        // frame initialisation only
    };

    void sendGamePacket(const ClientPacket& packet) override;
    void sendFrameInit(bool lookOn, const ClientPacket* packet) override;
    // The server stands the own user up and reports the user as left.
    void sendForceStandUp() override;

    const std::vector<Sent>& sent() const { return _sent; }
    void clearSent() { _sent.clear(); }

    // Server messages: a game message of its sub-opcode, or the scene message.
    void pushGameMessage(core::RefPtr<ClientPacket> packet);
    void pushSceneMessage(core::RefPtr<ClientPacket> packet);
    // Seats the user on its chair (a chair outside 0..3 seats nobody) and reports it.
    void userCome(core::RefPtr<GameUser> user);
    void userReconnected(core::RefPtr<GameUser> user);
    // Clears the user's chair and reports it.
    void userLeft(core::RefPtr<GameUser> user);
    void userOffline(core::RefPtr<GameUser> user);
    void sysMsg(int64_t a, int64_t b, std::string text);

private:
    void raise(GameFrameEventType type, core::Args args);

    std::vector<Sent> _sent;
};

}  // namespace runtime
