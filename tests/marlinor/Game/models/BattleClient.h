#pragma once
// A battle's protocol client on a scripted game server, the own player on
// chair 0 and an empty scene message delivered, so that game events flow.
// The app version source is set for the client; restore it with
// GameClient::setAppVersionSource(nullptr) when done.
#include <string>

#include "WireBytes.h"
#include "core/FrameInbox.h"
#include "marlinor/Game/models/GameClient.h"
#include "runtime/game/ScriptedGameBackend.h"

namespace wire {

inline core::RefPtr<marlinor::GameClient> battleClient(const core::RefPtr<runtime::ScriptedGameBackend>& server) {
    auto me = core::make<runtime::GameUser>();
    me->chairId = 0;
    server->setMyself(me);
    marlinor::GameClient::setAppVersionSource([] { return std::string("300"); });
    auto client = core::make<marlinor::GameClient>(server);
    Bytes scene;
    scene.u32(1).i32(2).i32(3).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) scene.i16(0).u32(0).b(false);
    scene.u16(0).u16(0).b(false);
    server->pushSceneMessage(scene.packet(0));
    core::theFrameInbox().deliver();
    return client;
}

}  // namespace wire
