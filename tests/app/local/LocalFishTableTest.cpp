// The embedded fishing table against the battle's real protocol client: what
// the client sends goes through the table, and every answer is decoded by the
// client into its game events at a later frame.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/local/LocalFishTable.h"
#include "app/local/LocalTableHarness.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/CannonConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "runtime/game/ByteArchive.h"

namespace {

using app::LocalFishTable;
using marlinor::GameClient;
using marlinor::GameOpcode;
using localtable::kIronBomb;
using localtable::kStartWealth;
using localtable::LocalFishTableTest;
using localtable::smallTable;

// Builds table and client by hand instead of calling start(), because it checks the state before
// the first frame. Here events[1] holds scene events and events[2] added fish; other tests index
// the map by the event constant.
TEST_F(LocalFishTableTest, FrameInitSeatsTheUserThenSceneAndFishArriveAtTheNextFrame) {
    table = core::make<LocalFishTable>(smallTable(), 7, "player", kStartWealth);
    client = core::make<GameClient>(table);
    client->registerGameEventHandler(GameClient::EVENT_GAME_SCENE,
                                     [&](const core::Args& a) { events[1].push_back(a); });
    client->registerGameEventHandler(GameClient::EVENT_ADD_FISH, [&](const core::Args& a) { events[2].push_back(a); });
    // Seat 0 is already taken by the player on construction, before any message is sent.
    ASSERT_NE(client->GetMyself(), nullptr);
    EXPECT_EQ(client->GetTable().GetChair(0), client->GetMyself());
    EXPECT_EQ(client->getMyViewId(), 0);

    // Answers are queued for a later frame, so a sender is not called back from inside its own
    // send. Every test therefore needs a frame() between sending and checking.
    client->SendFrameInit(false);
    EXPECT_EQ(count(1), 0u) << "nothing answers inside the call";
    frame();
    ASSERT_EQ(count(1), 1u);
    EXPECT_EQ(core::arg(last(1), 0).toInt(), 4);  // session id
    // The range spans the table's cannon multiples; the top value 20 is what a bullet costs at
    // level 2 in the refusal test below.
    EXPECT_EQ(client->getMinCannonTimes(), 1);
    EXPECT_EQ(client->getMaxCannonTimes(), 20);
    ASSERT_GE(count(2), 1u);
    ASSERT_LE(count(2), 3u);
    for (const auto& args : events[2]) {
        const auto* fish = marlinor::fishRecordOf(core::arg(args, 0));
        ASSERT_NE(fish, nullptr);
        const int type = fish->fishType;
        EXPECT_TRUE(type == 1 || type == 9) << "no special fish or boss spawns: " << type;
        ASSERT_EQ(fish->pathGroup().size(), 1u);
        const int path = fish->pathGroup()[0].pathIdx;
        EXPECT_TRUE(path >= 11 && path <= 13);
    }

    // Brackets the spawn period: after 0.5 s nothing new may appear, and after 0.5 + 0.6 = 1.1 s
    // something must.
    const size_t before = count(2);
    frame(0.5);
    EXPECT_EQ(count(2), before) << "no spawn before its period";
    frame(0.6);
    EXPECT_GT(count(2), before);
}

// The cases run in order and the wealth carries over. At 10 a bullet, 1000 becomes 990 after one
// bullet, 960 after three more and 950 after the last.
TEST_F(LocalFishTableTest, ShotsAreChargedAtTheCannonMultipleAndEchoed) {
    start();
    client->sendChangeCannon(1);
    frame();
    ASSERT_EQ(count(GameClient::EVENT_CHANGE_CANNON), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_CHANGE_CANNON), 1).toInt(), 1);

    struct Case {
        int bullets;
        int64_t wealthAfter;
    } cases[] = {{1, 990}, {3, 960}, {1, 950}};
    for (const auto& c : cases) {
        client->sendFire(c.bullets, 30, 250, -1, {});
        frame();
        // The event carries the seat, the first value sent, the bullets, the wealth after the
        // charge, then the other two values sent. The real numbers are compared as floats because
        // they travel in single precision.
        const auto& fire = last(GameClient::EVENT_FIRE);
        EXPECT_EQ(core::arg(fire, 0).toInt(), 0);
        EXPECT_FLOAT_EQ(static_cast<float>(core::arg(fire, 1).toReal()), 30.f);
        EXPECT_EQ(core::arg(fire, 2).json().size(), static_cast<size_t>(c.bullets));
        EXPECT_EQ(core::arg(fire, 3).toInt(), c.wealthAfter);
        EXPECT_FLOAT_EQ(static_cast<float>(core::arg(fire, 4).toReal()), 250.f);
        EXPECT_EQ(core::arg(fire, 5).toInt(), -1);
    }
    // Five bullets in all, 5 x 10 = 50, so the table's own ledger agrees with the wealth told in
    // the events.
    EXPECT_EQ(table->spent(), 50);
    EXPECT_EQ(table->wealth(), 950);
}

// A bullet costs 20 against a wealth of 15. The shot is refused whole, not charged in part, and
// the player gets the unchanged 15 back instead of a fire event.
TEST_F(LocalFishTableTest, AShotBeyondTheWealthIsRefusedAndTheWealthResent) {
    start(smallTable(), 15);
    client->sendChangeCannon(2);  // 20 a bullet
    frame();
    client->sendFire(1, 0, 100, -1, {});
    frame();
    EXPECT_EQ(count(GameClient::EVENT_FIRE), 0u);
    ASSERT_EQ(count(GameClient::EVENT_UPDATE_USER_WEALTH), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_UPDATE_USER_WEALTH), 1).toInt(), 15);
    EXPECT_EQ(table->spent(), 0);
}

TEST_F(LocalFishTableTest, ACatchPaysTheFishMultipleTimesTheBulletCost) {
    auto s = smallTable();
    s.returnRate = 1000;  // every netted fish is caught
    start(s);
    client->sendChangeCannon(1);  // 10 a bullet
    frame();
    const auto fish = fishIndexes();
    ASSERT_FALSE(fish.empty());
    fireAndNet(fish);
    frame();
    ASSERT_EQ(count(GameClient::EVENT_CATCH_FISH), 1u);
    const auto& c = last(GameClient::EVENT_CATCH_FISH);
    const auto& list = core::arg(c, 1).json();
    ASSERT_EQ(list.size(), fish.size());
    int64_t sum = 0;
    for (const auto& f : list) {
        // Fish of type 1 pay 2 times the bullet and the other type 10 times, so 20 or 100 here.
        // Netting one of each would pay 120 and leave 1000 - 10 + 120 = 1110.
        int64_t times = f["fishType"].get<int>() == 1 ? 2 : 10;
        EXPECT_EQ(f["value"].get<int64_t>(), times * 10);
        sum += f["value"].get<int64_t>();
    }
    EXPECT_EQ(core::arg(c, 2).toInt(), sum);
    EXPECT_EQ(table->paid(), sum);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_UPDATE_USER_WEALTH), 1).toInt(), kStartWealth - 10 + sum);

    // The same bullet cannot net twice, and a caught fish cannot be caught again.
    marlinor::CatchRecord again{1, {{fish[0], {}}}};
    client->sendCatchFish(again);
    // This net has a fresh bullet, so it is the already caught fish that must be refused, whereas
    // the call above reuses bullet 1.
    fireAndNet({fish[0]});
    frame();
    EXPECT_EQ(count(GameClient::EVENT_CATCH_FISH), 1u);
    EXPECT_EQ(table->paid(), sum);
}

// Over many shots with the real odds, the client's decoded wealth ends at the
// start, less every charge it was told of, plus every catch it was told of.
TEST_F(LocalFishTableTest, WealthChangesByExactlyWhatTheTablePaid) {
    // The start covers all shots even without a single catch, 600 x 10 = 6000, so no shot is
    // refused for lack of wealth.
    start(smallTable(), 100000);
    client->sendChangeCannon(1);
    frame();
    int64_t listened = 0;
    // Set before the first shot, so the listener's sum covers each change and gives a separate
    // account to compare with the events and the table's totals.
    table->setWealthListener([&](int64_t, int64_t delta) { listened += delta; });
    for (int i = 0; i < 600; ++i) {
        auto fish = fishIndexes();
        // Aims at the newest fish known. With none known it still fires with an empty net, which
        // costs the same.
        fireAndNet(fish.empty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{fish.back()});
        frame(0.1);
    }
    int64_t charged = 0;
    for (const auto& fire : events[GameClient::EVENT_FIRE])
        charged += 10 * static_cast<int64_t>(core::arg(fire, 2).json().size());
    int64_t won = 0;
    for (const auto& c : events[GameClient::EVENT_CATCH_FISH]) won += core::arg(c, 2).toInt();
    // Without at least one catch the sums below would hold with nothing won and prove little.
    EXPECT_GT(count(GameClient::EVENT_CATCH_FISH), 0u);
    EXPECT_EQ(charged, table->spent());
    EXPECT_EQ(won, table->paid());
    // Decoded events, table totals, listener and last told wealth must all agree. If 6000 were
    // charged and 5000 won, the listener would have -1000 and both wealth values would be 99000.
    EXPECT_EQ(listened, won - charged);
    EXPECT_EQ(toldWealth, 100000 - charged + won);
    EXPECT_EQ(table->wealth(), 100000 - charged + won);
}

// A net that holds several fish shares its stake among them: on average it
// gives back the return rate of its stake, not that much per fish.
TEST_F(LocalFishTableTest, ANetOfManyFishGivesBackTheReturnRateOfItsStake) {
    // One fish type paying 2 times makes each catch worth 20 for a stake of 10. Fast spawning
    // keeps the net full, and a life of 1000 s outlasts the 150 s played.
    auto s = smallTable();
    s.fishTimes = {{1, 2}};
    s.spawnSeconds = 0.1;
    s.maxFish = 40;
    s.fishLifeSeconds = 1000;
    start(s, 1000000);
    client->sendChangeCannon(1);
    frame();
    std::vector<uint32_t> latest;  // the last eight fish that arrived
    size_t seen = 0;
    for (int i = 0; i < 1500; ++i) {
        // The list of added fish only grows here, so seen marks how far it has been read and each
        // arrival enters the window once. The oldest is dropped beyond eight.
        const auto& added = events[GameClient::EVENT_ADD_FISH];
        for (; seen < added.size(); ++seen) {
            latest.push_back(marlinor::fishRecordOf(core::arg(added[seen], 0))->index);
            if (latest.size() > 8) latest.erase(latest.begin());
        }
        fireAndNet(latest);
        frame(0.1);
    }
    ASSERT_GT(table->spent(), 0);
    // If each fish had the full odds instead of a share, a net of eight would give back about 8 x
    // 0.95 = 7.6 times its stake, far outside the tolerance.
    const double rate = static_cast<double>(table->paid()) / static_cast<double>(table->spent());
    EXPECT_NEAR(rate, 0.95, 0.1);
}

// Using a bomb only arms it and pays nothing; the launch at a fish brings both the launch and the
// explosion. The wealth goes from 1000 to 1500, with no charge for the bomb.
TEST_F(LocalFishTableTest, ABombWaitsForItsLaunchThenPaysItsValue) {
    start();
    client->sendUseBomb(kIronBomb);
    frame();
    ASSERT_EQ(count(GameClient::EVENT_USE_BOMB), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_USE_BOMB), 1).toInt(), kIronBomb);
    const uint32_t target = fishIndexes().front();
    client->sendLaunchBomb(target);
    frame();
    ASSERT_EQ(count(GameClient::EVENT_LAUNCH_BOMB), 1u);
    ASSERT_EQ(count(GameClient::EVENT_BOMB_EXPLODE), 1u);
    const auto& e = last(GameClient::EVENT_BOMB_EXPLODE);
    EXPECT_EQ(core::arg(e, 1).toInt(), 500);
    EXPECT_EQ(core::arg(e, 2).toInt(), kIronBomb);
    EXPECT_EQ(core::arg(e, 3).toInt(), target);
    EXPECT_EQ(table->wealth(), kStartWealth + 500);
    EXPECT_EQ(table->paid(), 500);

    // The first launch used up the armed bomb, so a second launch must not pay again.
    client->sendLaunchBomb(0);  // no bomb waits any more
    frame();
    EXPECT_EQ(count(GameClient::EVENT_BOMB_EXPLODE), 1u);
}

TEST_F(LocalFishTableTest, TheSceneSwitchesOnItsPeriodAndItsFishAreGone) {
    // Odds high enough to catch every netted fish, so the missing catch at the end cannot be put
    // down to luck.
    auto s = smallTable();
    s.returnRate = 1000;
    start(s);
    const auto before = fishIndexes();
    // Thirty seconds in steps of one must cross the scene period exactly once. The old fish
    // indexes were taken beforehand, since the client hears of new fish meanwhile.
    for (int i = 0; i < 30; ++i) frame(1);
    ASSERT_EQ(count(GameClient::EVENT_SWITCH_SCENE), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_SWITCH_SCENE), 0).toInt(), 1);
    EXPECT_EQ(client->getSceneIndex(), 1);
    fireAndNet(before);
    frame();
    EXPECT_EQ(count(GameClient::EVENT_CATCH_FISH), 0u) << "fish of the last scene cannot be caught";
}

TEST_F(LocalFishTableTest, StandingUpLeavesTheChairAndEndsTheGame) {
    start();
    client->SendForceStandUp();
    frame();
    EXPECT_EQ(client->GetTable().GetChair(0), nullptr);
    // Counted after the player has left, so fish that arrived earlier do not matter. The 5 s that
    // follow would be enough for several spawns in a running game.
    const size_t fish = count(GameClient::EVENT_ADD_FISH);
    client->sendFire(1, 0, 100, -1, {});
    frame(5);
    EXPECT_EQ(count(GameClient::EVENT_FIRE), 0u);
    EXPECT_EQ(count(GameClient::EVENT_ADD_FISH), fish);
    EXPECT_EQ(table->wealth(), kStartWealth);
}

// A malformed or impossible client message is logged and dropped: no answer,
// no wealth change.
TEST_F(LocalFishTableTest, MalformedClientMessagesAreLoggedAndDropped) {
    start();
    client->sendFire(1, 0, 100, -1, {});  // bullet 1 is in flight
    frame();
    ASSERT_EQ(count(GameClient::EVENT_FIRE), 1u);
    const int64_t wealth = table->wealth();
    const uint32_t fish = fishIndexes().front();
    using W = std::function<void(runtime::ByteArchive&)>;
    // Writes a complete fire body: the count, that many ids running up from firstBullet, two
    // floats and two closing integers. fire(4, 20) holds bullets 20 to 23. Each case can thus be
    // wrong in one point alone. The arguments are captured by value because the returned function
    // outlives this call.
    auto fire = [](uint16_t n, int32_t firstBullet) {
        return W([=](runtime::ByteArchive& a) {
            a.WriteUInt16(n);
            for (uint16_t i = 0; i < n; ++i) a.WriteInt32(firstBullet + i);
            a.WriteSingle(0);
            a.WriteSingle(0);
            a.WriteInt32(-1);
            a.WriteUInt16(0);
        });
    };
    // Own bullets count up from 1, so 1 is the one in flight, while (1 << 24) + 5 = 16777221
    // belongs to another seat.
    struct Case {
        const char* name;
        uint16_t opcode;
        W body;
    } cases[] = {
        {"fire cut short", GameOpcode::SUB_C_FIRE,
         [](runtime::ByteArchive& a) {
             // The count promises one bullet and its id follows, but the body ends before the
             // remaining fields.
             a.WriteUInt16(1);
             a.WriteInt32(9);
         }},
        {"fire of four bullets", GameOpcode::SUB_C_FIRE, fire(4, 20)},
        {"fire of no bullet", GameOpcode::SUB_C_FIRE, fire(0, 0)},
        {"fire with a byte more", GameOpcode::SUB_C_FIRE,
         [&](runtime::ByteArchive& a) {
             // A valid shot followed by one extra byte: a body must be used up exactly, not merely
             // be long enough.
             fire(1, 30)(a);
             a.WriteUInt8(0);
         }},
        {"fire of another seat's bullet", GameOpcode::SUB_C_FIRE, fire(1, (1 << 24) + 5)},
        {"fire of a bullet in flight", GameOpcode::SUB_C_FIRE, fire(1, 1)},
        {"fire count larger than the body", GameOpcode::SUB_C_FIRE, [](runtime::ByteArchive& a) { a.WriteUInt16(3); }},
        {"net of a bullet never fired", GameOpcode::SUB_C_CATCH_FISH,
         [&](runtime::ByteArchive& a) {
             // The fish is one the client was told of, so the unknown bullet 77 is the error under
             // test.
             a.WriteUInt32(77);
             a.WriteUInt16(1);
             a.WriteUInt32(fish);
             a.WriteUInt16(0);
         }},
        {"net of too many fish", GameOpcode::SUB_C_CATCH_FISH,
         [](runtime::ByteArchive& a) {
             // Bullet 1 really is in flight, so the refusal must come from the count of 65535,
             // which has no fish behind it.
             a.WriteUInt32(1);
             a.WriteUInt16(65535);
         }},
        {"cannon level without a row", GameOpcode::SUB_C_CHANGE_CANNON,
         [](runtime::ByteArchive& a) { a.WriteInt16(99); }},
        {"negative cannon level", GameOpcode::SUB_C_CHANGE_CANNON, [](runtime::ByteArchive& a) { a.WriteInt16(-1); }},
        {"unknown bomb", GameOpcode::SUB_C_USE_BOMB, [](runtime::ByteArchive& a) { a.WriteUInt32(5); }},
        {"launch with no bomb waiting", GameOpcode::SUB_C_LAUNCH_BOMB,
         [](runtime::ByteArchive& a) { a.WriteUInt32(0); }},
        {"scene query with a body", GameOpcode::SUB_C_QUERY_SCENE_INFO,
         [](runtime::ByteArchive& a) { a.WriteUInt8(1); }},
    };
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the previous one must be put back before the test
    // ends. The loop uses EXPECT, not ASSERT, so a failing case cannot skip that.
    auto previous = core::setLogSink([&](core::LogLevel level, const std::string& line) {
        if (level == core::LogLevel::Warn) warnings.push_back(line);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // With the map emptied, an event of any kind counts as an answer. A fish spawning during
        // one of these frames would fail the case as well.
        events.clear();
        runtime::ClientPacket packet(0, 0, c.opcode);
        runtime::ByteArchive archive(packet);
        c.body(archive);
        // Sends the raw packet directly, because the client's own send methods would build a
        // well-formed body.
        client->SendGamePacket(packet);
        frame();
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(table->wealth(), wealth);
    }
    core::setLogSink(previous);

    // The table still answers afterwards.
    client->sendChangeCannon(2);
    frame();
    EXPECT_EQ(count(GameClient::EVENT_CHANGE_CANNON), 1u);
}

TEST(LocalFishTablePaths, ReadsTheShippedPathFileAndRefusesACutOne) {
    std::ifstream in(std::string(GC_RES_DIR) + "/sunvaleConfig/fish_path.path", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The file is opened in binary mode so no byte is changed.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    const auto indexes = LocalFishTable::readPathIndexes(bytes);
    EXPECT_EQ(indexes.size(), 400u);
    // A file cut in half must give no paths at all, not the ones that were still readable.
    bytes.resize(bytes.size() / 2);
    EXPECT_TRUE(LocalFishTable::readPathIndexes(bytes).empty());
}

}  // namespace

namespace {

TEST(LocalFishTableShipped, SettingsComeFromTheShippedTablesAndPathFile) {
    auto& files = *engine::FileUtils::getInstance();
    // The config tables are process-wide and read through the resource root. They are loaded from
    // the shipped folder, then the old root is put back and they are loaded again, so other tests
    // keep their own tables. The settings are held by value and checked afterwards.
    const std::string root = files.getDefaultResourceRootPath();
    files.setDefaultResourceRootPath(GC_RES_DIR);
    marlinor::MonsterConfig::reload();
    marlinor::CannonConfig::reload();
    marlinor::BombConfig::reload();
    const auto s = LocalFishTable::Settings::fromShippedTables();
    files.setDefaultResourceRootPath(root);
    marlinor::MonsterConfig::reload();
    marlinor::CannonConfig::reload();
    marlinor::BombConfig::reload();

    EXPECT_EQ(s.pathIndexes.size(), 400u);
    EXPECT_EQ(s.fishTimes.at(1), 2);
    EXPECT_EQ(s.fishTimes.at(205), 1000);
    // Stops here if the list is too short, as the index accesses below do no range check. The
    // index is the cannon level: level 0 costs 1 a bullet, level 1 costs 10.
    ASSERT_GT(s.cannonTimes.size(), 1u);
    EXPECT_EQ(s.cannonTimes[0], 1);
    EXPECT_EQ(s.cannonTimes[1], 10);
    EXPECT_EQ(s.bombValues.count(kIronBomb), 1u);
}

// A long game without nets keeps the table's memory bounded: bullets beyond
// the cap are forgotten (their nets refused) and fish beyond the cap never spawn.
TEST_F(LocalFishTableTest, ItsStateStaysBoundedOverALongGame) {
    // With no fish leaving by age or by a scene change, the count can only climb to its cap. At
    // one spawn each 0.1 s, the 60 s played are far more than 20 fish need.
    auto s = smallTable();
    s.maxOpenBullets = 50;
    s.maxFish = 20;
    s.spawnSeconds = 0.1;
    s.fishLifeSeconds = 1e9;
    s.sceneSeconds = 0;
    start(s, 1000000);
    for (int i = 0; i < 600; ++i) {
        client->sendFire(1, 0, 100, -1, {});
        frame(0.1);
        ASSERT_LE(table->fishAlive(), 20u);
    }
    EXPECT_EQ(table->fishAlive(), 20u);
    // After 600 shots with a cap of 50, bullets 551 to 600 are still open and bullet 1 is long
    // forgotten. The nets are empty, so only the bullet decides whether they are accepted.
    marlinor::CatchRecord oldest{1, {}};
    marlinor::CatchRecord newest{600, {}};
    std::vector<std::string> warnings;
    // No frame() is needed before counting: the table checks a message and logs its refusal inside
    // the send, and only answers wait for a frame.
    auto previous = core::setLogSink([&](core::LogLevel level, const std::string& line) {
        if (level == core::LogLevel::Warn) warnings.push_back(line);
    });
    client->sendCatchFish(oldest);
    client->sendCatchFish(newest);
    core::setLogSink(previous);
    EXPECT_EQ(warnings.size(), 1u) << "only the forgotten bullet's net is refused";
}

}  // namespace

namespace {

// Arbitrary bodies for every client opcode: the table never reads outside a
// body, and whatever it accepts keeps the ledger whole.
TEST_F(LocalFishTableTest, ArbitraryBodiesKeepTheLedgerWhole) {
    start(smallTable(), 1000000);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    core::Random bytes(99);
    auto quiet = core::setLogSink([](core::LogLevel, const std::string&) {});
    for (int round = 0; round < 300; ++round) {
        // Each round sends one body of random length, up to 24 bytes, for each of the 29 opcodes,
        // 8700 messages over the 300 rounds.
        for (uint16_t opcode = 1; opcode <= 29; ++opcode) {
            runtime::ClientPacket packet(0, 0, opcode);
            const auto size = bytes.between(0, 24);
            for (int64_t i = 0; i < size; ++i) packet.body().push_back(static_cast<uint8_t>(bytes.between(0, 255)));
            client->SendGamePacket(packet);
        }
        auto fish = fishIndexes();
        fireAndNet({fish.back()});  // real play between the noise
        frame(0.1);
    }
    core::setLogSink(quiet);
    // Some random bodies may be valid and change the cannon or fire, so no fixed amount can be
    // expected. What must hold is the balance: start less spent plus paid, with the client told
    // the same number.
    EXPECT_EQ(table->wealth(), 1000000 - table->spent() + table->paid());
    EXPECT_EQ(toldWealth, table->wealth());
}

}  // namespace
