// The local table's battle features against the battle's real protocol
// client: hit rate, runes, the three lotteries and the simulated players,
// with the ledger balanced for every seat.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "app/local/LocalTableDragon.h"
#include "app/local/LocalTableHarness.h"
#include "app/local/LocalTablePlayers.h"
#include "app/local/LocalTableRoomLottery.h"
#include "app/local/LocalTableRules.h"
#include "app/local/LocalTableScoreLottery.h"
#include "core/Log.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "runtime/game/ByteArchive.h"

namespace {

using app::LocalFishTable;
using app::LocalTableLedger;
using app::LocalTableRules;
using localtable::LocalFishTableTest;
using localtable::smallTable;
using marlinor::GameClient;
using marlinor::GameOpcode;

constexpr int64_t kGem = 41631;
constexpr int64_t kFrozen = 41610;

// A table whose every netted fish is caught and whose lotteries stay quiet
// unless a test asks for them.
LocalFishTable::Settings quietTable() {
    auto s = smallTable();
    s.returnRate = 1000;
    s.rules.dragon.catchesPerLottery = 1000000;
    s.rules.roomLottery.chancePerCatch = 0;
    return s;
}

class LocalTableFeaturesTest : public LocalFishTableTest {
protected:
    // Nets the newest live fish until n fish are caught.
    void catchFish(int n) {
        const size_t target = caughtFish() + static_cast<size_t>(n);
        for (int guard = 0; caughtFish() < target && guard < 10 * n + 50; ++guard) {
            auto fish = fishIndexes();
            std::vector<uint32_t> alive;
            std::set<uint32_t> gone = caughtIndexes();
            for (uint32_t f : fish)
                if (!gone.count(f)) alive.push_back(f);
            fireAndNet(alive.empty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{alive.back()});
            frame(0.2);
        }
    }
    size_t caughtFish() {
        size_t n = 0;
        for (const auto& c : events[GameClient::EVENT_CATCH_FISH])
            if (core::arg(c, 0).toInt() == 0) n += core::arg(c, 1).json().size();
        return n;
    }
    std::set<uint32_t> caughtIndexes() {
        std::set<uint32_t> out;
        for (const auto& c : events[GameClient::EVENT_CATCH_FISH])
            for (const auto& f : core::arg(c, 1).json()) out.insert(f["index"].get<uint32_t>());
        return out;
    }
    bool ledgerHolds() {
        const auto& own = table->ledger().account(LocalFishTable::kOwnChair);
        return table->ledger().balanced() && own.wealth == table->wealth() && toldWealth == table->wealth();
    }
};

// The scene message carries what the features need: the user's unlocked
// hit-rate level, the room's prize-pool flag and the runes' cool-downs; the
// lottery table follows with six levels of six rewards.
TEST_F(LocalTableFeaturesTest, TheSceneCarriesTheUnlockedLevelThePoolAndTheCoolDowns) {
    auto account = app::LocalTableAccount::inMemory();
    account.setFeature("hitrate", core::Json{{"unlocked", 3}});
    start(quietTable(), localtable::kStartWealth, account);
    const auto& scene = last(GameClient::EVENT_GAME_SCENE);
    EXPECT_EQ(core::arg(scene, 4).toInt(), 3);
    EXPECT_TRUE(core::arg(scene, 5).toBool());
    const auto* cd = marlinor::recordOf<marlinor::CoolDownTable>(core::arg(scene, 3));
    ASSERT_NE(cd, nullptr);
    ASSERT_NE(cd->find(41610), nullptr);
    EXPECT_EQ(cd->find(41610)->cdTime, 15000u);
    ASSERT_NE(cd->find(41025), nullptr);
    EXPECT_EQ(cd->find(41025)->durationTime, 25000u);
    ASSERT_EQ(count(GameClient::EVENT_INIT_SCORE_LOTTERY), 1u);
    const auto& levels = core::arg(last(GameClient::EVENT_INIT_SCORE_LOTTERY), 0).json();
    ASSERT_EQ(levels.size(), 6u);
    for (const auto& level : levels) EXPECT_EQ(level["entries"].size(), 7u) << "the double card and six rewards";
    ASSERT_EQ(count(GameClient::EVENT_UPDATE_POOL_WEALTH), 1u);
}

// Unlocking: only the next level, within the room's limit, with the gems;
// the gems are charged and the level kept in the account.
TEST_F(LocalTableFeaturesTest, UnlockingChargesTheNextLevelsGemsWithinTheRoomsLimit) {
    struct Case {
        const char* name;
        int32_t session;  // room kind: limit 10 (kind 1) or 30 (kind 4)
        int unlocked;
        int64_t gems;
        int asked;
        bool answered;
        int64_t gemsAfter;
        int unlockedAfter;
    } cases[] = {
        {"level 1 with its 3 gems", 1, 0, 3, 1, true, 0, 1},
        {"level 2 with more gems than it needs", 1, 1, 9, 2, true, 4, 2},
        {"too few gems", 1, 1, 4, 2, false, 4, 1},
        {"not the next level", 1, 0, 100, 2, false, 100, 0},
        {"above the room's limit", 1, 10, 1000, 11, false, 1000, 10},
        {"a higher room's limit", 4, 10, 1000, 11, true, 940, 11},
        {"no level after 30", 4, 30, 5000, 31, false, 5000, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto account = app::LocalTableAccount::inMemory({{kGem, c.gems}});
        account.setFeature("hitrate", core::Json{{"unlocked", c.unlocked}});
        auto s = quietTable();
        s.sessionId = c.session;
        start(s, localtable::kStartWealth, account);
        auto quiet = core::setLogSink([](core::LogLevel, const std::string&) {});
        client->sendUnlockBonus(static_cast<uint16_t>(c.asked));
        frame();
        core::setLogSink(quiet);
        ASSERT_EQ(count(GameClient::EVENT_UNLOCK_BONUS), c.answered ? 1u : 0u);
        if (c.answered) {
            EXPECT_EQ(core::arg(last(GameClient::EVENT_UNLOCK_BONUS), 1).toInt(), c.asked);
        }
        EXPECT_EQ(account.count(kGem), c.gemsAfter);
        EXPECT_EQ(account.feature("hitrate").value("unlocked", 0), c.unlockedAfter);
    }
}

// A level made active is at most what is unlocked; each shot then stakes
// the factor 1 + 0.1 x level of the cannon's cost.
TEST_F(LocalTableFeaturesTest, TheActiveLevelIsTheServersAnswerAndRaisesTheStake) {
    auto account = app::LocalTableAccount::inMemory();
    account.setFeature("hitrate", core::Json{{"unlocked", 5}});
    start(quietTable(), 100000, account);
    client->sendChangeCannon(1);  // 10 a bullet
    frame();
    struct Case {
        int asked, given;
        int64_t stake;
    } cases[] = {{0, 0, 10}, {3, 3, 13}, {5, 5, 15}, {9, 5, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        client->sendSetBonus(static_cast<uint16_t>(c.asked));
        frame();
        EXPECT_EQ(core::arg(last(GameClient::EVENT_SET_BONUS), 1).toInt(), c.given);
        const int64_t before = table->wealth();
        client->sendFire(1, 0, 100, -1, {});
        frame();
        EXPECT_EQ(before - table->wealth(), c.stake);
    }
}

// Runes: multi-shot once per cool-down (with the running runes' list), a
// frozen rune spent from the account, and refused once none is left.
TEST_F(LocalTableFeaturesTest, RunesAreUsedOncePerCoolDownAndCountedRunesAreSpent) {
    auto account = app::LocalTableAccount::inMemory({{kFrozen, 1}});
    start(quietTable(), localtable::kStartWealth, account);
    client->sendUseRune(41025);
    frame();
    ASSERT_EQ(count(GameClient::EVENT_USE_RUNE), 1u);
    ASSERT_EQ(count(GameClient::EVENT_RUNE_INFO), 1u);
    const auto& info = core::arg(last(GameClient::EVENT_RUNE_INFO), 0).json();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0]["runeStatus"][0]["runeLastingTime"].get<int64_t>(), 25000);
    auto quiet = core::setLogSink([](core::LogLevel, const std::string&) {});
    client->sendUseRune(41025);  // inside its 45 s
    frame(44);
    EXPECT_EQ(count(GameClient::EVENT_USE_RUNE), 1u);
    frame(1);
    client->sendUseRune(41025);
    frame();
    EXPECT_EQ(count(GameClient::EVENT_USE_RUNE), 2u);

    const auto fish = fishIndexes();
    client->sendUseRuneFrozen({fish.back(), 999999});
    frame();
    ASSERT_EQ(count(GameClient::EVENT_USE_RUNE_FROZEN), 1u);
    EXPECT_TRUE(core::arg(last(GameClient::EVENT_USE_RUNE_FROZEN), 1).toBool());
    EXPECT_EQ(core::arg(last(GameClient::EVENT_USE_RUNE_FROZEN), 2).json().size(), 1u) << "only live fish freeze";
    EXPECT_EQ(account.count(kFrozen), 0);
    frame(16);
    client->sendUseRuneFrozen({});
    frame();
    core::setLogSink(quiet);
    ASSERT_EQ(count(GameClient::EVENT_USE_RUNE_FROZEN), 2u);
    EXPECT_FALSE(core::arg(last(GameClient::EVENT_USE_RUNE_FROZEN), 1).toBool()) << "none left";

    client->sendSetDouble(true);  // without the double cannon's item
    client->sendLockStatus(true);
    frame();
    EXPECT_FALSE(core::arg(last(GameClient::EVENT_SET_DOUBLE), 1).toBool());
    EXPECT_FALSE(core::arg(last(GameClient::EVENT_LOCK_STATUS), 0).toBool());
}

// The score lottery: catches count, a start draws one of the reached
// level's rewards and clears the score, a double wins or loses it, and the
// end pays it through the ledger, once.
TEST_F(LocalTableFeaturesTest, TheScoreLotteryDrawsDoublesAndPaysOnce) {
    auto s = quietTable();
    s.rules.scoreLottery.fishNeeded = 3;
    for (auto& level : s.rules.scoreLottery.levels) {
        level.needScore = level.needScore == 2000 ? 10 : level.needScore;
        for (auto& r : level.rewards) r = {41000, 100};
    }
    s.rules.scoreLottery.doubleWinRate = 1;
    start(s, 100000);
    client->sendChangeCannon(1);
    frame();
    auto quiet = core::setLogSink([](core::LogLevel, const std::string&) {});
    client->sendStartScoreLottery();  // nothing caught yet
    frame();
    EXPECT_EQ(count(GameClient::EVENT_START_SCORE_LOTTERY), 0u);
    catchFish(3);
    const auto& info = last(GameClient::EVENT_UPDATE_SCORE_LOTTERY_INFO);
    EXPECT_GE(core::arg(info, 1).toInt(), 3);
    EXPECT_EQ(core::arg(info, 2).toInt(), 3);
    client->sendStartScoreLottery();
    frame();
    ASSERT_EQ(count(GameClient::EVENT_START_SCORE_LOTTERY), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_START_SCORE_LOTTERY), 2).toInt(), 100);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_UPDATE_SCORE_LOTTERY_INFO), 0).toInt(), 0) << "the score is cleared";
    const int64_t before = table->wealth();
    client->sendStartDoubleLottery();
    frame();
    ASSERT_EQ(count(GameClient::EVENT_START_DOUBLE_LOTTERY), 1u);
    EXPECT_TRUE(core::arg(last(GameClient::EVENT_START_DOUBLE_LOTTERY), 1).toBool());
    EXPECT_TRUE(core::arg(last(GameClient::EVENT_START_DOUBLE_LOTTERY), 2).toBool());
    client->sendEndScoreLottery();
    client->sendEndScoreLottery();  // a second end has no draw
    frame();
    core::setLogSink(quiet);
    ASSERT_EQ(count(GameClient::EVENT_END_SCORE_LOTTERY), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_END_SCORE_LOTTERY), 2).toInt(), 200);
    EXPECT_EQ(table->wealth(), before + 200);
    EXPECT_EQ(table->ledger().paidBy(0, LocalTableLedger::ScoreLottery), 200);
    EXPECT_TRUE(ledgerHolds());
}

// A seat plays one lottery at a time. The room lottery: a wheel value, the
// prize out of the pool, paid at the end and listed among the winners; the
// gold dragon after its catches, which waits for the room lottery to end:
// eight weights, the prize paid at the seat's end.
TEST_F(LocalTableFeaturesTest, DragonAndRoomLotteriesPayTheirPrizesAtTheEnd) {
    auto s = quietTable();
    s.rules.dragon.catchesPerLottery = 2;
    s.rules.roomLottery.chancePerCatch = 1;
    s.rules.roomLottery.poolStart = 100000;
    s.rules.roomLottery.minPool = 100000;  // one lottery empties the pool below it
    start(s, 100000);
    client->sendChangeCannon(1);
    frame();
    catchFish(3);
    ASSERT_EQ(count(GameClient::EVENT_START_ROOM_LOTTERY), 1u);
    EXPECT_EQ(count(GameClient::EVENT_START_DRAGON_LOTTERY), 0u) << "the dragon waits for the room lottery";
    const auto& room = last(GameClient::EVENT_START_ROOM_LOTTERY);
    const int64_t percent = core::arg(room, 1).toInt();
    const auto& wheel = s.rules.roomLottery.percents;
    EXPECT_NE(std::find(wheel.begin(), wheel.end(), percent), wheel.end()) << "the value stands on the wheel";
    int64_t before = table->wealth();
    client->sendEndRoomLottery();
    frame();
    ASSERT_EQ(count(GameClient::EVENT_END_ROOM_LOTTERY), 1u);
    const int64_t won = std::stoll(core::arg(last(GameClient::EVENT_END_ROOM_LOTTERY), 1).toText());
    EXPECT_EQ(won, 100000 * percent / 100);
    EXPECT_EQ(table->wealth(), before + won);
    EXPECT_EQ(std::stoll(core::arg(last(GameClient::EVENT_UPDATE_POOL_WEALTH), 0).toText()), 100000 - won);

    catchFish(1);
    ASSERT_EQ(count(GameClient::EVENT_START_DRAGON_LOTTERY), 1u);
    EXPECT_EQ(count(GameClient::EVENT_START_ROOM_LOTTERY), 1u) << "the pool is below its minimum now";
    const auto& dragon = last(GameClient::EVENT_START_DRAGON_LOTTERY);
    const int64_t prize = core::arg(dragon, 1).toInt();
    EXPECT_EQ(core::arg(dragon, 2).json().size(), 8u);
    EXPECT_GE(prize, 10 * s.rules.dragon.minTimes);
    before = table->wealth();
    client->sendEndDragonLottery();
    frame();
    ASSERT_EQ(count(GameClient::EVENT_END_DRAGON_LOTTERY), 1u);
    EXPECT_EQ(table->wealth(), before + prize);
    EXPECT_EQ(table->ledger().paidBy(0, LocalTableLedger::GoldDragon), prize);
    EXPECT_EQ(table->ledger().paidBy(0, LocalTableLedger::RoomLottery), won);
    client->sendRequestRoomLotteryResult();
    frame();
    const auto& records = core::arg(last(GameClient::EVENT_REQUEST_RECORD_LIST), 1).json();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["nickName"], "player");
    EXPECT_EQ(records[0]["wealth"], std::to_string(won));
    EXPECT_TRUE(ledgerHolds());
}

// Two simulated players beside the user, every lottery likely: over ten
// minutes of play they come and go, fire, catch and win, the user plays its
// own lotteries to their end, and every seat's books balance.
TEST_F(LocalTableFeaturesTest, TheLedgerHoldsWithEveryLotteryAndEverySeat) {
    auto s = smallTable();
    s.rules.players.count = 2;
    s.rules.players.stayMin = 20;
    s.rules.players.stayMax = 60;
    s.rules.players.awayMin = 2;
    s.rules.players.awayMax = 5;
    s.rules.players.runeChance = 0.05;
    s.rules.players.bombChance = 0.02;
    s.rules.dragon.catchesPerLottery = 5;
    s.rules.roomLottery.chancePerCatch = 0.05;
    s.rules.scoreLottery.fishNeeded = 5;
    s.rules.scoreLottery.levels[0].needScore = 20;
    start(s, 1000000);
    client->sendChangeCannon(1);
    frame();
    auto quiet = core::setLogSink([](core::LogLevel, const std::string&) {});
    std::set<int> seatsThatFired, seatsThatCaught, seatsThatWon;
    for (int i = 0; i < 3000; ++i) {
        auto fish = fishIndexes();
        fireAndNet({fish.back()});
        if (count(GameClient::EVENT_START_DRAGON_LOTTERY) > count(GameClient::EVENT_END_DRAGON_LOTTERY))
            client->sendEndDragonLottery();
        client->sendEndRoomLottery();
        client->sendStartScoreLottery();
        client->sendEndScoreLottery();
        frame(0.2);
    }
    core::setLogSink(quiet);
    for (const auto& f : events[GameClient::EVENT_FIRE])
        seatsThatFired.insert(static_cast<int>(core::arg(f, 0).toInt()));
    for (const auto& c : events[GameClient::EVENT_CATCH_FISH])
        seatsThatCaught.insert(static_cast<int>(core::arg(c, 0).toInt()));
    for (int id : {GameClient::EVENT_END_DRAGON_LOTTERY, GameClient::EVENT_END_ROOM_LOTTERY,
                   GameClient::EVENT_END_SCORE_LOTTERY})
        for (const auto& e : events[id]) seatsThatWon.insert(static_cast<int>(core::arg(e, 0).toInt()));
    EXPECT_EQ(seatsThatFired, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seatsThatCaught, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seatsThatWon, (std::set<int>{0, 1, 2}));
    EXPECT_GT(count(GameClient::EVENT_USE_RUNE), 0u);
    EXPECT_GT(count(GameClient::EVENT_BOMB_EXPLODE), 0u);
    EXPECT_GT(table->ledger().paidBy(0, LocalTableLedger::GoldDragon), 0);
    EXPECT_GT(table->ledger().paidBy(0, LocalTableLedger::RoomLottery), 0);
    EXPECT_GT(table->ledger().paidBy(0, LocalTableLedger::ScoreLottery), 0);
    EXPECT_TRUE(ledgerHolds());
}

// A simulated player who leaves in the middle of a gold-dragon and a room
// lottery is paid both before it goes: the end messages come first, then
// its chair is empty.
TEST_F(LocalTableFeaturesTest, APlayerLeavingMidLotteryLosesNothing) {
    auto s = quietTable();
    s.rules.players.count = 1;
    s.rules.players.stayMin = s.rules.players.stayMax = 1000;
    start(s, 100000);
    frame(0.1);
    ASSERT_NE(client->GetTable().GetChair(1), nullptr);
    ASSERT_TRUE(table->roomLottery().start(1, false));
    const int64_t reserved = table->ledger().wealth(1);
    table->players().leave(1, core::theClock().now());
    frame();
    EXPECT_EQ(client->GetTable().GetChair(1), nullptr);
    ASSERT_EQ(count(GameClient::EVENT_END_ROOM_LOTTERY), 1u);
    EXPECT_EQ(core::arg(last(GameClient::EVENT_END_ROOM_LOTTERY), 0).toInt(), 1);
    const int64_t won = std::stoll(core::arg(last(GameClient::EVENT_END_ROOM_LOTTERY), 1).toText());
    EXPECT_GT(won, 0);
    EXPECT_EQ(table->ledger().account(1).wealth, reserved + won);
    EXPECT_EQ(table->ledger().paidBy(1, LocalTableLedger::RoomLottery), won);
    EXPECT_TRUE(table->ledger().balanced());
}

// Simulated players sit down at a table with levels that cannot be fired
// (a multiple of 0): they only ever pick a level that can.
TEST_F(LocalTableFeaturesTest, SimulatedPlayersPickOnlyLevelsThatCanBeFired) {
    auto s = quietTable();
    s.cannonTimes = {1, 0, 0, 20, 0};
    s.rules.players.count = 2;
    s.rules.players.stayMin = s.rules.players.stayMax = 1;
    s.rules.players.awayMin = s.rules.players.awayMax = 0.5;
    start(s, 100000);
    std::set<int16_t> picked;
    for (int i = 0; i < 200; ++i) {
        frame(0.5);
        for (uint16_t chair : {1, 2})
            if (client->GetTable().GetChair(chair)) picked.insert(table->cannonLevel(chair));
    }
    EXPECT_EQ(picked, (std::set<int16_t>{3}));
}

// A deployment's rules: values of the wrong kind or shape are refused by key.
TEST(LocalTableRules, ADeploymentsRulesAreCheckedByKey) {
    struct Case {
        const char* json;
        const char* error;  // "" = accepted
    } cases[] = {
        {R"({"players": {"count": 3}, "dragon": {"catchesPerLottery": 10}, "returnRate": 2})", ""},
        {R"({"returnRate": 0})", "fishTable.returnRate"},
        {R"({"players": {"count": 4}})", "fishTable.players.count"},
        {R"({"scoreLottery": {"levels": [{"needScore": 1, "rewards": []}]}})", "fishTable.scoreLottery.levels"},
        {R"({"roomLottery": {"percents": [10, "x"]}})", "fishTable.roomLottery.percents"},
        {R"({"dragon": {"minTimes": 9, "maxTimes": 3}})", "fishTable.dragon.maxTimes"},
        {R"([])", "fishTable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto rules = LocalTableRules::defaults();
        std::string error;
        EXPECT_EQ(LocalTableRules::apply(core::Json::parse(c.json), rules, error), std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
