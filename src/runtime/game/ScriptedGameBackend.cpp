/*
 * Plays the server's side of a game connection: what the client sends is appended to a list, and
 * server events go to the frame with their arguments. Standing up also reports the own user as
 * left. Events that change the seating update the table first and then pass through raise(), so a
 * handler finds the table in its new state.
 */
#include "runtime/game/ScriptedGameBackend.h"

#include "core/Log.h"
#include "runtime/game/GameFrame.h"

namespace runtime {

void ScriptedGameBackend::sendGamePacket(const ClientPacket& packet) {
    Sent s;
    s.kind = Sent::GamePacket;
    s.opcode = packet.GetSubOpcode();
    s.body = packet.body();
    s.hasPacket = true;
    _sent.push_back(std::move(s));
}

void ScriptedGameBackend::sendFrameInit(bool lookOn, const ClientPacket* packet) {
    Sent s;
    s.kind = Sent::FrameInit;
    s.lookOn = lookOn;
    // Without a packet the record keeps opcode 0 and an empty body; hasPacket tells that apart
    // from a packet whose opcode is 0.
    if (packet) {
        s.opcode = packet->GetSubOpcode();
        s.body = packet->body();
        s.hasPacket = true;
    }
    _sent.push_back(std::move(s));
}

void ScriptedGameBackend::sendForceStandUp() {
    Sent s;
    s.kind = Sent::ForceStandUp;
    _sent.push_back(std::move(s));
    if (auto* me = myself()) userLeft(core::RefPtr<GameUser>(me));
}

void ScriptedGameBackend::raise(GameFrameEventType type, core::Args args) {
    // Without a frame the event is lost, not queued, though a seat change made by the caller
    // stays.
    GameFrame* target = frame();
    if (!target) {
        GC_LOG("scripted game server: no frame on the connection, event {} dropped", static_cast<int>(type));
        return;
    }
    target->raise(type, std::move(args));
}

void ScriptedGameBackend::pushGameMessage(core::RefPtr<ClientPacket> packet) {
    raise(GameFrame::EVENT_GAME_OPCODE, {core::Value(packet)});
}

void ScriptedGameBackend::pushSceneMessage(core::RefPtr<ClientPacket> packet) {
    raise(GameFrame::EVENT_GAME_SCENE_OPCODE, {core::Value(packet)});
}

void ScriptedGameBackend::userCome(core::RefPtr<GameUser> user) {
    _table.seat(user->GetChairId(), user);
    raise(GameFrame::EVENT_USER_COME, {core::Value(user)});
}

void ScriptedGameBackend::userReconnected(core::RefPtr<GameUser> user) {
    _table.seat(user->GetChairId(), user);
    raise(GameFrame::EVENT_USER_RECONNECTED, {core::Value(user)});
}

void ScriptedGameBackend::userLeft(core::RefPtr<GameUser> user) {
    // The chair is cleared only while this user still holds it; a user seated there since then
    // stays.
    if (_table.GetChair(user->GetChairId()) == user.get()) _table.clear(user->GetChairId());
    raise(GameFrame::EVENT_USER_LEFT, {core::Value(user)});
}

void ScriptedGameBackend::userOffline(core::RefPtr<GameUser> user) {
    raise(GameFrame::EVENT_USER_OFFLINE, {core::Value(user)});
}

void ScriptedGameBackend::sysMsg(int64_t a, int64_t b, std::string text) {
    raise(GameFrame::EVENT_SYS_MSG, {core::Value(a), core::Value(b), core::Value(std::move(text))});
}

}  // namespace runtime
