// The battle scene on its real widget classes: the server's catch, wealth and
// fire messages through the scene to the catch staging, the field and the
// rage gauge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../PathFileBytes.h"
#include "../WiredBattleFixture.h"
#include "engine/director/Director.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "marlinor/Game/views/field/LayerAnger.h"
#include "marlinor/Game/views/field/NodeMonster.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "marlinor/Game/views/hud/UserPanel.h"
#include "runtime/Myself.h"

namespace {

using battletest::WiredBattle;
using marlinor::GameOpcode;
using wire::Bytes;

// The three cases share one battle, so a case starts with a fresh server wealth of 1000. A catch
// worth 20 must keep the seat at its old figure while the coins fly and reach 1020 after they
// land. Without a fish on the field the total must still end at 1020.
TEST_F(WiredBattle, ACatchGoesThroughTheStagingAndTheSeatShowsTheServersWealthOnceItsCoinsLand) {
    struct Case {
        const char* name;
        uint16_t chair;
        bool fishOnField;
    };
    for (const Case& c : {Case{"own seat", 0, true}, Case{"other seat", 2, true}, Case{"missing fish", 0, false}}) {
        SCOPED_TRACE(c.name);
        serverWealth(c.chair, 1000);
        stage.tick();
        ASSERT_EQ(panel(c.chair).getWealth(), 1000);
        // The catch message names its fish by id, so the fish is put on the field under id 1
        // first. The last case leaves it out to cover a catch whose fish this client does not
        // have.
        if (c.fishOnField) fishAt(1, {500, 400});
        serverCatch(c.chair, 1, 1, 20, 20);
        serverWealth(c.chair, 1020);
        // Both messages are handled in this tick. The seat holds 1020 from the server less 20 on
        // its way, which gives the 1000 checked below.
        stage.tick();
        if (c.fishOnField) {
            // The coins are flying: the seat shows the wealth before the catch.
            EXPECT_EQ(staging().getWaitFishGold(c.chair), 20);
            EXPECT_EQ(panel(c.chair).getWealth(), 1000);
        }
        // Twelve seconds cover the whole coin flight, after which nothing may stay in the waiting
        // ledger.
        stage.advance(12);
        EXPECT_EQ(staging().getWaitFishGold(c.chair), 0);
        EXPECT_EQ(panel(c.chair).getWealth(), 1020);
        // A fish still running would keep id 1 in use, and the missing-fish case would then find
        // it.
        if (auto* fish = game->getFishLayer()->findRunningFish(1)) fish->destroy();
    }
}

// The scene and the staging must read the same waiting gold. The 50 is written through the staging
// and must be gone through both getters, since a leftover would be taken off the wealth shown
// after a new snapshot.
TEST_F(WiredBattle, TheSnapshotZeroesTheOneLedger) {
    staging().setWaitFishGold(0, 50);
    startBattle();
    EXPECT_EQ(game->getWaitFishGold(0), 0);
    EXPECT_EQ(staging().getWaitFishGold(0), 0);
}

TEST_F(WiredBattle, AFireEchoAddsTheBulletsAndTheOwnShotsFillTheRageGauge) {
    // The 30 stand for gold still flying to seat 1 when the fire echo arrives with a wealth of
    // 900, so the seat must show 900 - 30 = 870.
    staging().setWaitFishGold(1, 30);
    const double angle = 25;
    serverFire(1, static_cast<float>(angle), 900, {7});
    stage.tick();
    EXPECT_EQ(bulletsOf(1), 1u);
    EXPECT_EQ(panel(1).getWealth(), 870);  // the server's wealth less what is still flying
    auto* other = dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(1));
    ASSERT_NE(other, nullptr);
    EXPECT_DOUBLE_EQ(other->getGunRotation(), angle);
    stage.advance(1);
    // The time runs before this check so that a late increase would be noticed too.
    EXPECT_EQ(gauge().getCurAnger(), 0);  // another seat's shots are not ours

    // Three bullet ids in one echo make three bullets on the field and raise the gauge by three.
    // Nothing waits for seat 0, so its 990 is shown unchanged.
    serverFire(0, 0, 990, {8, 9, 10});
    stage.tick();
    EXPECT_EQ(bulletsOf(0), 3u);
    EXPECT_EQ(panel(0).getWealth(), 990);
    stage.advance(1);
    EXPECT_EQ(gauge().getCurAnger(), 3);
}

}  // namespace

namespace {

TEST_F(WiredBattle, SeatMessagesReachTheCannonsAndTheOwnHeadUpWidgets) {
    auto& own = *dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(0));
    auto& other = *dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(1));

    // Each body starts with the chair, here 1, followed by that message's own value. The three go
    // out together and are checked after one tick.
    server->pushGameMessage(Bytes().u16(1).i16(7).packet(GameOpcode::SUB_S_CHANGE_CANNON));
    server->pushGameMessage(Bytes().u16(1).b(true).packet(GameOpcode::SUB_S_SET_DOUBLE));
    server->pushGameMessage(Bytes().u16(1).u32(41025).packet(GameOpcode::SUB_S_USE_RUNE));
    stage.tick();
    EXPECT_EQ(other.getLevel(), 7);
    EXPECT_TRUE(other.isMultiShots());
    EXPECT_EQ(own.getLevel(), 1);  // the snapshot's level; another seat's change is not ours
    // One second past the rune's 25 s, so the multi-shot state must have ended by itself.
    stage.advance(26);
    EXPECT_FALSE(other.isMultiShots());  // the rune lasts 25 s

    // Earlier messages are dropped so that the comparison below sees just what the own level
    // change to 0 causes.
    server->clearSent();
    server->pushGameMessage(Bytes().u16(0).i16(0).packet(GameOpcode::SUB_S_CHANGE_CANNON));
    stage.tick();
    EXPECT_EQ(own.getLevel(), 0);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{GameOpcode::SUB_C_SET_BONUS});  // a hit rate needs attack 10
}

}  // namespace

namespace {

// The second lottery is the full run: automatic fire pauses at its start and returns at its end,
// and the award of 300 stays off the seat until it has been staged.
TEST_F(WiredBattle, AutomaticFireIsOffDuringTheOwnDragonLotteryAndItsWinLandsOnTheSeat) {
    marlinor::GameEvents::triggerEventSetAutoFire(true);
    stage.tick();
    ASSERT_TRUE(game->isAutoFire());
    serverWealth(0, 1000);
    // The wheel takes eight weights only: another count shows nothing and
    // asks for the end at once, so the award is still paid.
    server->clearSent();
    // The body holds the chair, the award, the number of weights and then the weights. Two weights
    // are not enough for the wheel, so automatic fire must go on.
    server->pushGameMessage(
        Bytes().u16(0).u32(300).u16(2).i32(1).i32(2).packet(GameOpcode::SUB_S_START_DRAGON_LOTTERY));
    stage.tick();
    EXPECT_TRUE(game->isAutoFire());
    EXPECT_EQ(sentOpcodes(), std::vector<int>{GameOpcode::SUB_C_END_DRAGON_LOTTERY});
    server->pushGameMessage(Bytes().u16(0).packet(GameOpcode::SUB_S_END_DRAGON_LOTTERY));
    stage.tick();
    // The first award gets time to settle, and the wealth is set back to 1000 so that the second
    // run starts from a known figure.
    stage.advance(3);
    serverWealth(0, 1000);
    stage.tick();
    ASSERT_EQ(panel(0).getWealth(), 1000);
    Bytes eight = Bytes().u16(0).u32(300).u16(8);
    for (int i = 0; i < 8; ++i) eight.i32(1);
    server->pushGameMessage(eight.packet(GameOpcode::SUB_S_START_DRAGON_LOTTERY));
    // The server already counts the award, 1000 + 300, while the wheel is still showing. The seat
    // has to keep 1000 or it would give the result away.
    serverWealth(0, 1300);
    stage.tick();
    EXPECT_FALSE(game->isAutoFire());
    EXPECT_EQ(panel(0).getWealth(), 1000);
    server->pushGameMessage(Bytes().u16(0).packet(GameOpcode::SUB_S_END_DRAGON_LOTTERY));
    stage.tick();
    EXPECT_TRUE(game->isAutoFire());
    stage.advance(3);
    EXPECT_EQ(panel(0).getWealth(), 1300);
    EXPECT_EQ(staging().getWaitFishGold(0), 0);
}

}  // namespace

namespace {

TEST_F(WiredBattle, BombCountsComeFromTheOwnItemsAtTheSnapshotAndOnEveryItemUpdate) {
    auto myself = core::make<runtime::Myself>();
    auto* saved = runtime::theMyself;
    runtime::theMyself = myself.get();
    auto held = [&](int64_t id, int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = count;
        myself->setItem(item);
    };
    // The count is set before startBattle() because the snapshot reads the items held at that
    // moment. An item not held, such as 41627, counts as 0.
    held(41626, 3);
    startBattle();
    auto& drawer = *dynamic_cast<marlinor::UseBombPanel*>(game->getUseBombPanel());
    EXPECT_EQ(game->getBombCount(41626), 3);
    EXPECT_EQ(drawer.getBombCount(41626), 3);
    EXPECT_EQ(game->getBombCount(41627), 0);

    // The same id is stored again with a new count, so 3 becomes 1. The update events carry just
    // the id, and the widgets must look up the count themselves.
    held(41626, 1);
    held(41610, 2);
    ASSERT_NE(hall::theHallEventMgr, nullptr);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_ITEM_UPDATE, {int64_t{41626}});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_ITEM_UPDATE, {int64_t{41610}});
    EXPECT_EQ(drawer.getBombCount(41626), 1);
    // Item 41610 is shown by the right rune panel and not by the bomb drawer, so one kind of event
    // has to reach both widgets.
    EXPECT_EQ(game->getPanelRuneRight()->getCount(41610), 2);
    runtime::theMyself = saved;
}

}  // namespace
