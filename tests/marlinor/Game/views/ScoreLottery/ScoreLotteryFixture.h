#pragma once
// The score lottery on a scripted game server: the fishing test stage, the
// battle's protocol client on the server (so what the draw sends is read
// back), and the lottery configuration as the client decodes it from the
// server's configuration message.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../BattleSceneFixture.h"
#include "core/FrameInbox.h"
#include "marlinor/Game/models/GameCore.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

namespace scorelottery {

// Levels 1..6 need 100, 200, 400, 800, 1600, 3200; reward j of level L is
// item kItems[j - 1] times L * j * 1000 (level 3's fifth reads x1.5万).
inline const int32_t kThresholds[6] = {100, 200, 400, 800, 1600, 3200};
inline const int32_t kItems[6] = {41000, 41030, 41626, 41627, 41628, 41629};
inline int32_t amountOf(int level, int position) { return level * position * 1000; }

inline wire::Bytes configBody(int levels = 6, int rewards = 6) {
    wire::Bytes b;
    b.i16(static_cast<int16_t>(levels));
    for (int level = 1; level <= levels; ++level) {
        b.i32(kThresholds[level - 1]).i16(static_cast<int16_t>(rewards));
        for (int j = 1; j <= rewards; ++j) b.i32(kItems[j - 1]).i32(amountOf(level, j));
    }
    return b;
}

class ScoreLotteryTest : public ::testing::Test {
protected:
    ScoreLotteryTest() {
        core::theFrameInbox().clear();
        marlinor::GameClient::setAppVersionSource([] { return std::string("300"); });
        auto me = battletest::makeUser(77, 0, "我自己", 1000);
        server->setMyself(me);
        server->userCome(me);
        runtime::setCurrentRoomGameBackend(server);
        marlinor::GameCore::deletIntance();
        client();  // the battle's client on the server's connection
        server->pushSceneMessage(battletest::sceneBody().packet(0));
        core::theFrameInbox().deliver();
        config = decodeConfig(configBody());
    }
    ~ScoreLotteryTest() override {
        stage.scene()->removeAllChildren();
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        marlinor::GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }

    // The configuration the battle would hand over, from the server's message.
    core::Value decodeConfig(const wire::Bytes& body) {
        core::Value heard;
        client()->registerGameEventHandler(marlinor::GameClient::EVENT_INIT_SCORE_LOTTERY,
                                           [&heard](const core::Args& a) { heard = core::arg(a, 0); });
        server->pushGameMessage(body.packet(marlinor::GameOpcode::SUB_S_QUERY_LOTTERY_CONFIG_INFO));
        core::theFrameInbox().deliver();
        client()->registerGameEventHandler(marlinor::GameClient::EVENT_INIT_SCORE_LOTTERY, [](const core::Args&) {});
        return heard;
    }
    static marlinor::GameClient* client() { return marlinor::GameCore::getInstance()->getGameClient(); }

    // The game opcodes the client sent since the last clear, in order.
    std::vector<int> sentOpcodes() const {
        std::vector<int> out;
        for (const auto& s : server->sent())
            if (s.kind == runtime::ScriptedGameBackend::Sent::GamePacket) out.push_back(s.opcode);
        return out;
    }

    marlinor::test::FishStage stage;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::Value config;
};

}  // namespace scorelottery
