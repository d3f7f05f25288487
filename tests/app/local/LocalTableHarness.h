#pragma once
// A local fishing table and the battle's real protocol client on it: what the
// client sends goes through the table, and every answer is decoded by the
// client into its game events at a later frame, which the fixture records.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/local/LocalFishTable.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Random.h"
#include "marlinor/Game/models/GameClient.h"
#include "runtime/game/ByteArchive.h"

namespace localtable {

using app::LocalFishTable;
using marlinor::GameClient;

constexpr int64_t kStartWealth = 1000;
constexpr int64_t kIronBomb = 41626;

inline LocalFishTable::Settings smallTable() {
    LocalFishTable::Settings s;
    s.sessionId = 4;
    s.fishTimes = {{1, 2}, {9, 10}, {151, 100}, {201, 500}};  // only 1 and 9 may spawn
    s.cannonTimes = {1, 10, 20};
    s.bombValues = {{kIronBomb, 500}};
    s.pathIndexes = {11, 12, 13};
    s.spawnSeconds = 1;
    s.sceneSeconds = 30;
    return s;
}

class LocalFishTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::theFrameInbox().clear();
        core::theRandom().seed(416);
        GameClient::setAppVersionSource([] { return std::string("1"); });
    }
    void TearDown() override {
        client = nullptr;
        table = nullptr;
        GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }

    // A table and its client, the scene received; the first fish are in.
    void start(LocalFishTable::Settings s = smallTable(), int64_t wealth = kStartWealth,
               app::LocalTableAccount account = app::LocalTableAccount::inMemory()) {
        table = core::make<LocalFishTable>(std::move(s), 7, "player", wealth);
        table->setAccount(std::move(account));
        client = core::make<GameClient>(table);
        for (int id = GameClient::EVENT_GAME_SCENE; id <= GameClient::EVENT_SET_BTN_AVAILABLE_ONLINEGIFT; ++id)
            client->registerGameEventHandler(id, [this, id](const core::Args& args) {
                events[id].push_back(args);
                const bool own = core::arg(args, 0).toInt() == 0;
                if (id == GameClient::EVENT_FIRE && own) toldWealth = core::arg(args, 3).toInt();
                if (id == GameClient::EVENT_UPDATE_USER_WEALTH && own) toldWealth = core::arg(args, 1).toInt();
            });
        client->SendFrameInit(false);
        frame();
    }
    void frame(double dt = 0) {
        core::theClock().tick(dt);
        core::theFrameInbox().deliver();
    }
    // Sends one client message as the battle would, then delivers the answers.
    void send(uint16_t opcode, const std::function<void(runtime::ByteArchive&)>& body = {}) {
        runtime::ClientPacket packet(0, 0, opcode);
        runtime::ByteArchive a(packet);
        if (body) body(a);
        client->SendGamePacket(packet);
        frame();
    }
    size_t count(int id) { return events[id].size(); }
    const core::Args& last(int id) { return events[id].back(); }
    std::vector<uint32_t> fishIndexes() {
        std::vector<uint32_t> out;
        for (const auto& args : events[GameClient::EVENT_ADD_FISH])
            out.push_back(marlinor::fishRecordOf(core::arg(args, 0))->index);
        return out;
    }
    // Fires one bullet and nets the given fish with it; returns the bullet.
    uint32_t fireAndNet(const std::vector<uint32_t>& fish) {
        client->sendFire(1, 45, 300, -1, {});
        marlinor::CatchRecord record;
        record.bulletIndex = ++_bullets;  // seat 0: the client's counter itself
        for (uint32_t f : fish) record.fishes.push_back({f, {}});
        client->sendCatchFish(record);
        return record.bulletIndex;
    }
    core::RefPtr<LocalFishTable> table;
    core::RefPtr<GameClient> client;
    std::map<int, std::vector<core::Args>> events;
    int64_t toldWealth = -1;  // the user's wealth in the latest message that carried it

private:
    uint32_t _bullets = 0;
};

}  // namespace localtable
