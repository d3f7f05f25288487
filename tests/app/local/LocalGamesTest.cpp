// What the app gives the local plaza: a fishing room is served by a fresh
// local fishing table at the user's wealth each time the user sits down; a
// room of another game has no table and is refused.
#include "app/local/LocalGames.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "app/local/LocalFishTable.h"
#include "app/local/LocalTableRoomLottery.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "engine/platform/FileUtils.h"
#include "runtime/AgentManager.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/game/GameBackend.h"
#include "runtime/local/LocalTestFixture.h"

namespace {

class LocalGamesTest : public localtest::LocalFixture {
protected:
    // A new guest logs in and has the game tree.
    static void loginGuest(localtest::Client& c) {
        ASSERT_TRUE(c.deployment->plaza().accounts().registerGuest("device-1").created);
        c.rt->plazaController().setLoginType(runtime::LOGIN_T_GUEST);
        c.rt->plazaController().setGuestSerial("device-1");
        c.rt->plazaController().connectPlaza();
        c.rt->plaza().SendQueryDistrictGameTree();
        c.deliverAll();
    }
    // The games installed with the deployment's fish table; the table of the room the user then sits in.
    static app::LocalFishTable* sitAtTable(localtest::Client& c, const core::Json& fishTable, int64_t room) {
        std::string error;
        EXPECT_TRUE(app::LocalGames::install(*c.deployment, fishTable, error)) << error;
        return enter(c, room);
    }
    static app::LocalFishTable* enter(localtest::Client& c, int64_t room) {
        c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(room));
        c.deliverAll();
        return dynamic_cast<app::LocalFishTable*>(runtime::currentRoomGameBackend());
    }
    void SetUp() override {
        LocalFixture::SetUp();
        engine::theFileUtils().setDefaultResourceRootPath(GC_RES_DIR);  // the shipped tables and path file
    }
    void TearDown() override {
        // A table a test left seated would go on polling the frames of the next test.
        runtime::setCurrentRoomGameBackend(nullptr);
        engine::theFileUtils().reset();
        LocalFixture::TearDown();
    }
};

core::Json settingsWithACardRoom() {
    core::Json s = localtest::testSettings();
    s["gameTree"][1]["children"][0]["children"] =
        core::Json::parse(R"([{"type": "room", "id": 2001, "name": "初级场", "minScore": 0}])");
    return s;
}

TEST_F(LocalGamesTest, FishingRoomsGetAFreshTableAtTheUsersWealthOtherRoomsNone) {
    localtest::Client c(dir, settingsWithACardRoom());
    loginGuest(c);
    std::string error;
    ASSERT_TRUE(app::LocalGames::install(*c.deployment, nullptr, error)) << error;
    EXPECT_TRUE(app::LocalGames::isFishingRoom(4101));
    EXPECT_FALSE(app::LocalGames::isFishingRoom(2001));
    EXPECT_FALSE(app::LocalGames::isFishingRoom(999));

    core::RefPtr<app::LocalFishTable> first;  // kept, so a fresh table cannot reuse its address
    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
        c.deliverAll();
        auto* table = dynamic_cast<app::LocalFishTable*>(runtime::currentRoomGameBackend());
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table, first.get()) << "each entry sits at a fresh table";
        first = core::RefPtr<app::LocalFishTable>(table);
        ASSERT_NE(table->myself(), nullptr);
        EXPECT_EQ(table->myself()->id, c.rt->myself().GetId());
        EXPECT_EQ(table->wealth(), 5000);
        c.rt->gameApp().Exit();
        c.deliverAll();
        EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);
    }

    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(2001));
    c.deliverAll();
    EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);
    EXPECT_FALSE(c.rt->gameApp().IsStarted());
    ASSERT_NE(c.topMessageBox(), nullptr);
    EXPECT_EQ(c.topMessageBox()->getText(), "此房间暂不支持，请更换房间");
}

// The discount packs' quests reach the user at login; a pack paid in the
// battle marks its quest rewarded at once, its wealth is taken in by the
// table (so the seat's wealth written back at the end keeps it), and its
// items (the double cannon) count for the table's runes.
TEST_F(LocalGamesTest, APackPaidInTheBattleRewardsItsQuestAndItsWealthStays) {
    core::Json settings = settingsWithACardRoom();
    settings["features"] = core::Json::parse(R"({
        "mall": {"recharges": [{"id": 326, "limit": 1, "gives": {"wealth": 750000, "items": {"41621": 1}}},
                               {"id": 327, "limit": 1, "gives": {"wealth": 1350000}}]},
        "packs": {"category": 3, "quests": [{"id": 655, "rechargeId": 326}, {"id": 657, "rechargeId": 327}]},
        "fishTable": {"players": {"count": 0}}})");
    localtest::Client c(dir, settings);
    loginGuest(c);
    std::string error;
    ASSERT_TRUE(app::LocalGames::install(*c.deployment, settings["features"]["fishTable"], error)) << error;
    runtime::Myself& me = c.rt->myself();
    ASSERT_EQ(me.GetQuests().size(), 2u);
    const auto& quest = me.GetQuests().at(655);
    EXPECT_EQ(quest->GetCategoryId().toInt(), 3);
    EXPECT_FALSE(quest->IsRewarded());

    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
    c.deliverAll();
    auto* table = dynamic_cast<app::LocalFishTable*>(runtime::currentRoomGameBackend());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    localtest::WebClient http(c.deployment->webService());
    const std::string who = "Uid=" + std::to_string(me.GetId()) + "&Key=" + me.GetSessionKey();
    auto res = http.Post("/v2/Recharge/Order", who + "&RechargeId=326", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    const core::Json order = core::Json::parse(res->body, nullptr, false);
    ASSERT_EQ(order.value("IsSuccess", false), true);
    auto* plugin = dynamic_cast<runtime::RecordingPaymentPlugin*>(c.rt->agentManager().getIAPPlugin().at("LocalPay").get());
    ASSERT_NE(plugin, nullptr);
    plugin->payForProduct({{"OrderId", order["OrderId"].get<std::string>()}});
    c.deliverAll();
    core::theFrameInbox().deliver();  // the frame after the payment
    EXPECT_TRUE(quest->IsRewarded()) << "the pack's quest is done in the battle";
    EXPECT_FALSE(me.GetQuests().at(657)->IsRewarded());
    table->update();
    EXPECT_EQ(table->wealth(), 5000 + 750000);
    EXPECT_EQ(table->ledger().paidBy(0, app::LocalTableLedger::Outside), 750000);
    EXPECT_TRUE(table->ledger().balanced());

    c.rt->gameApp().Exit();
    c.deliverAll();
    EXPECT_EQ(c.deployment->plaza().accounts().find(me.GetId())->wealth, 5000 + 750000);
}

// A client killed in a battle loses at most its last second: the seat's
// wealth reaches the account file as it changes, at most a second behind.
TEST_F(LocalGamesTest, TheSeatsWealthReachesTheAccountFileWithinASecond) {
    core::Json settings = settingsWithACardRoom();
    settings["features"] = core::Json::parse(R"({"fishTable": {"players": {"count": 0}}})");
    localtest::Client c(dir, settings);
    loginGuest(c);
    auto* table = sitAtTable(c, settings["features"]["fishTable"], 4101);
    ASSERT_NE(table, nullptr);
    const int64_t user = c.rt->myself().GetId();
    auto onFile = [&] {
        runtime::local::LocalAccounts file(c.deployment->plaza().accounts().file(), {});
        return file.find(user)->wealth;
    };
    const struct {
        double after;
        int64_t seat, expected;
    } steps[] = {{0.3, 4000, 5000}, {0.8, 4000, 4000}, {0.5, 3500, 4000}, {0.6, 3500, 3500}, {5, 3500, 3500}};
    for (const auto& step : steps) {
        table->myself()->wealth = step.seat;
        core::theClock().tick(step.after);
        core::theFrameInbox().deliver();
        EXPECT_EQ(onFile(), step.expected) << step.after << " s later, the seat at " << step.seat;
    }
}

// Each fishing room's table plays its room lottery on the pool the lobby's card
// of that room shows (the web service's, by the room's place), so the battle
// shows the room's own pool, not the table's default; the stakes' share and
// the prizes change that pool.
TEST_F(LocalGamesTest, EachRoomsTablePlaysOnThePoolTheLobbyShowsForThatRoom) {
    core::Json settings = localtest::testSettings();
    settings["bonusPools"] = {300000, 40000, 0, 0};
    settings["features"] = core::Json::parse(
        R"({"fishTable": {"players": {"count": 0}, "roomLottery": {"poolStart": 7000, "poolShare": 0.5}}})");
    localtest::Client c(dir, settings);
    loginGuest(c);
    auto& web = c.deployment->webService();
    auto* table = sitAtTable(c, settings["features"]["fishTable"], 4101);
    ASSERT_NE(table, nullptr);
    auto& lottery = table->roomLottery();
    EXPECT_EQ(lottery.pool(), 300000);
    lottery.onStake(3);
    lottery.onStake(3);
    EXPECT_EQ(web.changeBonusPool(0, 0), 300003) << "half of each stake, in whole units";
    ASSERT_TRUE(lottery.start(0, false));
    const int64_t left = lottery.pool();
    EXPECT_LT(left, 300003);
    EXPECT_EQ(web.changeBonusPool(0, 0), left) << "the prize left the room's pool";
    lottery.end(0);
    c.rt->gameApp().Exit();
    c.deliverAll();

    table = enter(c, 4102);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->roomLottery().pool(), 40000) << "the second room's own pool";
    EXPECT_EQ(web.changeBonusPool(0, 0), left);
}

// The battle's stakes fill the money box: their share, told about once a
// second and when the player leaves, up to the limit of the player's VIP
// level. The savings written meanwhile leave the seat's wealth as it is.
TEST_F(LocalGamesTest, TheBattlesStakesFillTheMoneyBoxUpToItsLimit) {
    core::Json settings = localtest::testSettings();
    settings["features"] = core::Json::parse(R"({"fishTable": {"players": {"count": 0}},
        "freeWealth": {"moneyBox": {"share": 0.5, "limits": [80100, 99999999]}}})");
    localtest::Client c(dir, settings);
    loginGuest(c);
    auto* table = sitAtTable(c, settings["features"]["fishTable"], 4101);
    ASSERT_NE(table, nullptr);
    const int64_t user = c.rt->myself().GetId();
    auto savings = [&] {
        const auto account = c.deployment->plaza().accounts().find(user);
        return core::jsonInt(core::member(core::member(account->features, "freeWealth"), "savings"));
    };
    uint32_t bullet = 0;
    auto shoot = [&] {
        app::LocalFishTable::Shot shot;
        shot.bullets = {static_cast<int32_t>(++bullet)};
        ASSERT_TRUE(table->fire(app::LocalFishTable::kOwnChair, shot));
        core::theClock().tick(1.1);
        core::theFrameInbox().deliver();
        table->update();
    };
    shoot();
    const int64_t stake = table->spent();
    ASSERT_GT(stake, 0);
    shoot();
    shoot();
    EXPECT_GT(savings(), 80000) << "the box fills during the battle";
    EXPECT_EQ(table->wealth(), 5000 - 3 * stake) << "the savings written do not charge the seat again";
    while (bullet < 200 / stake + 2) shoot();
    c.rt->gameApp().Exit();
    c.deliverAll();
    EXPECT_EQ(savings(), 80100) << "full at the limit of VIP level 0";
}

}  // namespace
