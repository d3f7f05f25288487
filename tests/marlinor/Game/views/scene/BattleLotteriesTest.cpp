// The score and room lotteries, the hit-rate unlock, the VIP level-up and
// the rune times of the room, driven by the server's messages through the
// battle scene on its real widgets.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../WiredBattleFixture.h"
#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/Hitrate/LayerHitrateDetail.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "marlinor/Game/views/Hitrate/NodeHitrate.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"
#include "marlinor/Game/views/RoomLottery/LayerLotteryRecord.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "runtime/Myself.h"

namespace {

using battletest::WiredBattle;
using marlinor::GameOpcode;
using wire::Bytes;

// The scene message of session 1 with the own user on chair 0, a list of
// cool-downs (item id, cool-down ms, lasting ms), the highest hit rate and
// whether the room has a prize pool.
Bytes sceneWith(std::vector<std::array<uint32_t, 3>> cdTimes, uint16_t maxHitrate, bool prizePool) {
    Bytes b;
    b.u32(1).i32(1).i32(0).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) b.i16(1).u32(0).b(false);
    b.u16(static_cast<uint16_t>(cdTimes.size()));
    for (const auto& [id, cd, lasting] : cdTimes) b.u32(id).u32(cd).u32(lasting);
    return b.u16(maxHitrate).b(prizePool);
}

// levels levels of rewards prizes each (the battle takes six of six only).
Bytes lotteryConfig(int16_t levels = 6, int16_t rewards = 6) {
    Bytes b;
    b.i16(levels);
    for (int l = 1; l <= levels; ++l) {
        b.i32(100 * l).i16(rewards);
        for (int r = 1; r <= rewards; ++r) b.i32(r == 2 ? 41626 : 41000).i32(r == 2 ? 1 : 500 * r);
    }
    return b;
}

template <class T>
T* onScene(engine::Node* node) {
    for (const auto& child : node->getChildren())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

TEST_F(WiredBattle, TheScoreLotteryTakesTheBombButtonsPlaceDrawsCardsAndPaysItsEnd) {
    // Tables of another shape are refused with a log line: no button, no chooser.
    for (auto [levels, rewards] : {std::pair<int16_t, int16_t>{5, 6}, {7, 6}, {6, 5}, {6, 7}, {0, 0}}) {
        server->pushGameMessage(lotteryConfig(levels, rewards).packet(GameOpcode::SUB_S_QUERY_LOTTERY_CONFIG_INFO));
        stage.tick();
        EXPECT_EQ(game->getScoreLotteryButton(), nullptr) << levels << " levels of " << rewards;
        EXPECT_NE(stage.stage().find("btn_exchange_bomb"), nullptr);
    }
    server->pushGameMessage(lotteryConfig().packet(GameOpcode::SUB_S_QUERY_LOTTERY_CONFIG_INFO));
    stage.tick();
    auto* button = game->getScoreLotteryButton();
    auto* layer = game->getScoreLotteryLayer();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(stage.stage().find("btn_exchange_bomb"), nullptr) << "the button stands in the placeholder's place";
    EXPECT_EQ(button->getParent(), stage.stage().find("main_panel"));
    EXPECT_EQ(button->getLocalZOrder(), 2);
    server->pushGameMessage(lotteryConfig().packet(GameOpcode::SUB_S_QUERY_LOTTERY_CONFIG_INFO));
    stage.tick();
    EXPECT_EQ(game->getScoreLotteryButton(), button) << "a later set-up only renews the configuration";
    EXPECT_TRUE(stage.stage().missingWidgets().empty());

    server->pushGameMessage(Bytes().i32(150).i32(3).i32(5).packet(GameOpcode::SUB_S_QUERY_SCORE_LOTTERY_INFO));
    stage.tick();
    EXPECT_TRUE(button->isTipShown());
    stage.advance(3.5);
    EXPECT_FALSE(button->isTipShown()) << "the tip shows for 3 s";

    // Another seat's draw only shows its drawing tip; the own one deals the cards.
    marlinor::GameEvents::triggerEventSetAutoFire(true);
    stage.tick();
    server->pushGameMessage(Bytes().u16(2).i32(41000).i32(500).packet(GameOpcode::SUB_S_START_SCORE_LOTTERY));
    stage.tick();
    EXPECT_TRUE(game->getDrawingTip(2)->isVisible());
    EXPECT_EQ(game->getCardLotteryLayer(), nullptr);
    EXPECT_TRUE(game->isAutoFire());
    server->pushGameMessage(Bytes().u16(0).i32(41000).i32(500).packet(GameOpcode::SUB_S_START_SCORE_LOTTERY));
    stage.tick();
    auto* tip = dynamic_cast<engine::ui::ImageView*>(game->getDrawingTip(0));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getRenderFile(), "marlinor/game/images/score_lottery/lottery_layer/drawing.png");
    EXPECT_FALSE(game->isAutoFire());
    ASSERT_NE(game->getCardLotteryLayer(), nullptr);
    EXPECT_EQ(game->getCardLotteryLayer()->getCurLevel(), 1);

    // The own end with gold pays the seat; another seat's item goes to its drop display.
    serverWealth(0, 1500);
    stage.tick();
    const int64_t before = panel(0).getWealth();
    server->pushGameMessage(Bytes().u16(0).i32(41000).i32(500).packet(GameOpcode::SUB_S_END_SCORE_LOTTERY));
    server->pushGameMessage(Bytes().u16(2).i32(41626).i32(1).packet(GameOpcode::SUB_S_END_SCORE_LOTTERY));
    stage.tick();
    EXPECT_EQ(panel(0).getWealth(), before + 500);
    EXPECT_FALSE(game->getDrawingTip(0)->isVisible());
    EXPECT_FALSE(game->getDrawingTip(2)->isVisible());
    stage.advance(1);
    EXPECT_EQ(game->getCardLotteryLayer(), nullptr) << "the card layer is hidden and gone";
    EXPECT_TRUE(staging().getSeat(2).dropItem->isVisible());
}

TEST_F(WiredBattle, ARoomWithAPrizePoolShowsItsCounterItsLotteryAndItsWinners) {
    EXPECT_EQ(game->getNodeBonusPool(), nullptr) << "a room without a prize pool";
    server->pushSceneMessage(sceneWith({}, 0, true).packet(0));
    stage.tick();
    auto* pool = game->getNodeBonusPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(stage.stage().find("nodeBonusPool"), nullptr);
    server->pushSceneMessage(sceneWith({}, 0, true).packet(0));
    stage.tick();
    EXPECT_EQ(game->getNodeBonusPool(), pool) << "one counter for the battle";
    EXPECT_TRUE(stage.stage().missingWidgets().empty());

    server->pushGameMessage(Bytes().str("123456789").packet(GameOpcode::SUB_S_ROOM_POOL_WEALTH));
    stage.tick();
    EXPECT_EQ(pool->getBonusPoolsGold(), 123456789);

    // A tap on the counter asks for the winners; the own answer shows them.
    server->clearSent();
    ASSERT_NE(pool->getMainPanel(), nullptr);
    stage.tap(engine::test::Stage::centreOf(*pool->getMainPanel()));
    EXPECT_EQ(sentOpcodes(), std::vector<int>{GameOpcode::SUB_C_REQUEST_ROOM_LOTTERY_RESULT});
    Bytes winners;
    winners.u16(0).i32(1).str("12:00").str("winner").u32(3).str("50000");
    server->pushGameMessage(winners.packet(GameOpcode::SUB_S_FIELD_LOTTERY_INFO));
    stage.tick();
    stage.advance(0.5);
    EXPECT_TRUE(game->getLayerLotteryRecord()->isVisible());

    // The own lottery: automatic fire off, the opening animation, then the
    // wheels 1 s after its end; the pool holds still meanwhile.
    marlinor::GameEvents::triggerEventSetAutoFire(true);
    stage.tick();
    server->pushGameMessage(Bytes().u16(0).b(true).i32(30).i32(150).packet(GameOpcode::SUB_S_START_FIELD_LOTTERY));
    stage.tick();
    EXPECT_FALSE(game->isAutoFire());
    stage.advance(2.4);
    EXPECT_EQ(game->getRoomLotteryLayer(), nullptr);
    stage.advance(0.2);
    auto* wheels = game->getRoomLotteryLayer();
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->getPercent(), 30);
    EXPECT_TRUE(wheels->isSeniorVip());
    server->pushGameMessage(Bytes().str("999").packet(GameOpcode::SUB_S_ROOM_POOL_WEALTH));
    stage.tick();
    EXPECT_EQ(pool->getBonusPoolsGold(), 123456789);

    serverWealth(0, 1000);
    stage.tick();
    server->pushGameMessage(Bytes().u16(0).str("4000").packet(GameOpcode::SUB_S_END_FIELD_LOTTERY));
    stage.tick();
    EXPECT_TRUE(game->isAutoFire()) << "the player's wish comes back";
    EXPECT_EQ(pool->getBonusPoolsGold(), 4000);
    EXPECT_EQ(panel(0).getWealth(), 5000);
    stage.advance(1);
    EXPECT_EQ(game->getRoomLotteryLayer(), nullptr);

    // An own end that comes during the opening animation: the wheels never open.
    server->pushGameMessage(Bytes().u16(0).b(false).i32(10).i32(100).packet(GameOpcode::SUB_S_START_FIELD_LOTTERY));
    stage.tick();
    stage.advance(1);
    server->pushGameMessage(Bytes().u16(0).str("100").packet(GameOpcode::SUB_S_END_FIELD_LOTTERY));
    stage.tick();
    stage.advance(3);
    EXPECT_EQ(game->getRoomLotteryLayer(), nullptr);

    // Another seat's lottery shows its tip only.
    server->pushGameMessage(Bytes().u16(2).b(false).i32(10).i32(100).packet(GameOpcode::SUB_S_START_FIELD_LOTTERY));
    stage.tick();
    auto* tip = dynamic_cast<engine::ui::ImageView*>(game->getDrawingTip(2));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getRenderFile(), "marlinor/game/images/RoomLottery/imgLotteryTip.png");
    stage.advance(3);
    EXPECT_EQ(game->getRoomLotteryLayer(), nullptr);
}

// The snapshot's hit-rate limits; an own unlock shows its reward, raises
// both highest levels and re-reads the gems 0.3 s later; a change of the
// own gems is read at once.
TEST_F(WiredBattle, HitRateLimitsAndTheOwnUnlock) {
    server->pushSceneMessage(sceneWith({}, 4, false).packet(0));
    stage.tick();
    auto* picker = game->getNodeHitrate();
    EXPECT_EQ(picker->getLimitLevel(), marlinor::HitrateConfig::getLimit(1));
    EXPECT_EQ(picker->getMaxLevel(), 4);

    auto myself = core::make<runtime::Myself>();
    auto* saved = runtime::theMyself;
    runtime::theMyself = myself.get();
    auto stones = core::make<runtime::UserItem>();
    stones->id = marlinor::HitrateConfig::STONE_ITEM_ID;
    stones->count = 50;
    myself->setItem(stones);

    server->pushGameMessage(Bytes().u16(2).u16(7).packet(GameOpcode::SUB_S_UNLOCK_BONUS));
    stage.tick();
    EXPECT_EQ(picker->getMaxLevel(), 4) << "another seat's unlock";
    server->pushGameMessage(Bytes().u16(0).u16(5).packet(GameOpcode::SUB_S_UNLOCK_BONUS));
    stage.tick();
    EXPECT_EQ(picker->getMaxLevel(), 5);
    ASSERT_NE(onScene<marlinor::LayerShowReward>(stage.scene()), nullptr);
    stage.advance(0.2);
    auto* detail = onScene<marlinor::LayerHitrateDetail>(game.get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getMaxLevel(), 5);
    EXPECT_NE(detail->getCurStone(), 50);
    stage.advance(0.15);
    EXPECT_EQ(detail->getCurStone(), 50);

    // Gems bought in the battle count at once.
    stones->count = 80;
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_ITEM_UPDATE,
                                         {int64_t{marlinor::HitrateConfig::STONE_ITEM_ID}});
    EXPECT_EQ(detail->getCurStone(), 80);
    runtime::theMyself = saved;
}

TEST_F(WiredBattle, AVipLevelUpShowsTheLevelsGained) {
    auto myself = core::make<runtime::Myself>();
    auto* saved = runtime::theMyself;
    runtime::theMyself = myself.get();
    auto vip = core::make<runtime::AristocratInfo>();
    vip->level = 5;
    myself->setAristocratInfo(1, vip);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO,
                                         {int64_t{1}, std::string("4,5")});
    auto* show = onScene<marlinor::LayerVipUpgrade>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getCurLevel(), 4);
    EXPECT_EQ(show->getLastLevel(), 5);
    runtime::theMyself = saved;
}

// The room's cool-down list changes the rune table for the battle: the
// multi-shot rune then lasts what the room says.
TEST_F(WiredBattle, TheRoomsRuneTimesSetHowLongMultiShotLasts) {
    server->pushSceneMessage(sceneWith({{41025, 8000, 10000}}, 0, false).packet(0));
    stage.tick();
    EXPECT_DOUBLE_EQ(marlinor::RuneConfig::getRune(41025)->cdTime, 8);
    auto& other = *dynamic_cast<marlinor::NodeRoleCannon*>(game->getCannonNode(1));
    server->pushGameMessage(Bytes().u16(1).u32(41025).packet(GameOpcode::SUB_S_USE_RUNE));
    stage.tick();
    EXPECT_TRUE(other.isMultiShots());
    stage.advance(9.9);
    EXPECT_TRUE(other.isMultiShots());
    stage.advance(0.2);
    EXPECT_FALSE(other.isMultiShots());
    marlinor::RuneConfig::reload();
}

}  // namespace
