#pragma once
// A battle scene on a scripted game server: the fishing test stage, the own
// user seated on chair 0, the scene built and entered, and the server's first
// scene message on demand. What the client sent is read from the server.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../models/WireBytes.h"
#include "core/FrameInbox.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

namespace battletest {

inline wire::Bytes sceneBody() {
    wire::Bytes b;
    b.u32(1).i32(1).i32(0).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) b.i16(1).u32(0).b(false);
    return b.u16(0).u16(0).b(false);
}

inline core::RefPtr<runtime::GameUser> makeUser(int64_t id, uint16_t chair, std::string nick, int64_t wealth) {
    auto user = core::make<runtime::GameUser>();
    user->id = id;
    user->chairId = chair;
    user->nickName = std::move(nick);
    user->wealth = wealth;
    return user;
}

// A scripted game server with the own user seated at chair, made the room's game backend.
inline core::RefPtr<runtime::ScriptedGameBackend> seatedServer(uint16_t chair = 0) {
    auto server = core::make<runtime::ScriptedGameBackend>();
    auto me = makeUser(77, chair, "我自己", 1000);
    server->setMyself(me);
    server->userCome(me);
    runtime::setCurrentRoomGameBackend(server);
    return server;
}

class BattleScene : public ::testing::Test {
protected:
    // A fixture on the battle's real widget classes registers them here.
    virtual void registerWidgets() {}
    // The chair the own user sits on.
    virtual uint16_t myChair() const { return 0; }
    void SetUp() override {
        core::theFrameInbox().clear();
        marlinor::GameCore::deletIntance();  // a test before may leave its battle core, without a room session
        marlinor::GameSceneWidgets::factories().clear();  // the scene's own stand-ins, which tests read
        registerWidgets();
        marlinor::GameClient::setAppVersionSource([] { return std::string("300"); });
        server = core::make<runtime::ScriptedGameBackend>();
        me = makeUser(77, myChair(), "我自己", 1000);
        server->setMyself(me);
        server->userCome(me);
        runtime::setCurrentRoomGameBackend(server);
        game = marlinor::GameScene::create();
        stage.scene()->addChild(game.get());
        stage.tick();
    }
    void TearDown() override {
        marlinor::GameScene::fieldBullets() = {};
        if (game) game->removeFromParent();
        game = nullptr;
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        marlinor::GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }
    // The server's first scene message, handled.
    void startBattle() {
        server->pushSceneMessage(sceneBody().packet(0));
        stage.tick();
    }
    // The game opcodes sent since the last clear, in order.
    std::vector<int> sentOpcodes() const {
        std::vector<int> out;
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::GamePacket) out.push_back(s.opcode);
        return out;
    }
    bool sentStandUp() const {
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::ForceStandUp) return true;
        return false;
    }
    marlinor::GameSceneWidgets::StandInCannon& myCannon() {
        return *dynamic_cast<marlinor::GameSceneWidgets::StandInCannon*>(game->getCannon(0));
    }
    marlinor::GameSceneWidgets::StandInSeatPanel& myPanel() {
        return *dynamic_cast<marlinor::GameSceneWidgets::StandInSeatPanel*>(game->getUserPanel(0));
    }

    marlinor::test::FishStage stage;
    core::RefPtr<runtime::ScriptedGameBackend> server;
    core::RefPtr<runtime::GameUser> me;
    core::RefPtr<marlinor::GameScene> game;
};

}  // namespace battletest
