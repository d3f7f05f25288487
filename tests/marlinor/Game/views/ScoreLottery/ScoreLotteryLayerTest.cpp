/*
 * Drives the lottery chooser with taps and simulated time and checks what it shows for a given
 * score and fish count. A score update picks the current level, while a tap on a level button
 * moves only the shown level, and the start button needs the two to agree. The tests open the
 * layer, send a score and then read the widgets back by name. Two counters in the fixture record
 * how often the start and fish book events fire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScoreLotteryFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"

using marlinor::MsgBoxLayer;
using marlinor::ScoreLotteryConfig;
using marlinor::ScoreLotteryLayer;
using marlinor::Utility;

namespace {

constexpr const char* kImages = "marlinor/game/images/score_lottery/lottery_layer/";

// The base fixture is built first, so its config and stage exist when the layer is created from
// them.
struct ScoreLotteryLayerTest : scorelottery::ScoreLotteryTest {
    core::RefPtr<ScoreLotteryLayer> layer = ScoreLotteryLayer::create(config);
    int starts = 0, books = 0;
    ScoreLotteryLayerTest() {
        layer->setBtnStartEvent([this] { ++starts; });
        layer->setBtnFishBookEvent([this] { ++books; });
        stage.scene()->addChild(layer.get(), 3);
    }
    // Moves past the opening and clears the sounds, so that later counts hold only what the test
    // itself caused.
    void open() {
        layer->show();
        stage.advance(0.31);
        stage.clearSounds();
    }
    // Gives null when the named child is of another type. The readers below use the result
    // unchecked, so a name passed to them must exist with the type they ask for.
    template <class T = engine::Node>
    T* widget(const char* name) {
        return dynamic_cast<T*>(Utility::seekChildByName(layer->getRootNode(), name));
    }
    std::string image(const char* name) { return widget<engine::ui::ImageView>(name)->getRenderFile(); }
    std::string text(const char* name) { return widget<engine::ui::Text>(name)->getString(); }
    double bar(const char* name) { return widget<engine::ui::LoadingBar>(name)->getPercent(); }
    bool shown(const char* name) { return widget(name)->isVisible(); }
    int count(const char* sound) {
        const auto s = stage.sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
};

}  // namespace

TEST_F(ScoreLotteryLayerTest, TheCurrentLevelIsTheHighestThresholdTheScoreReaches) {
    open();
    // 0 and 99 still give level 1, so a low score has a level too. 1599 is one short of level 5,
    // and 99999 stays at 6, the highest level.
    const struct {
        int64_t score;
        int level;
    } cases[] = {{0, 1}, {99, 1}, {100, 1}, {199, 1}, {200, 2}, {1599, 4}, {1600, 5}, {3200, 6}, {99999, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        layer->updateScoreInfo(c.score, 30, 30);
        EXPECT_EQ(layer->getCurLevel(), c.level);
        EXPECT_EQ(layer->getShownLevel(), c.level);
        for (int i = 1; i <= 6; ++i) {
            auto* btn = widget<engine::ui::Widget>(("btn_" + std::to_string(i)).c_str());
            EXPECT_EQ(btn->isBright(), i != c.level) << i;
            EXPECT_EQ(btn->isTouchEnabled(), i != c.level) << i;
        }
    }
}

TEST_F(ScoreLotteryLayerTest, TheCurrentLevelWithEnoughFishShowsItsRewardsBarsAndTheStart) {
    open();
    // 450 points pass the 400 needed for level 3. The display is capped: 450/400 would be 112.5
    // percent but the bar reads 100, and 45 fish of 30 read as 30/30.
    layer->updateScoreInfo(450, 45, 30);
    ASSERT_EQ(layer->getCurLevel(), 3);
    for (int j = 1; j <= 6; ++j) {
        SCOPED_TRACE(j);
        auto* ball = layer->getRewardBall(j);
        auto* pic = Utility::seekChildByName<engine::ui::ImageView>(ball, "item_pic");
        EXPECT_EQ(pic->getRenderFile(), kImages + std::to_string(scorelottery::kItems[j - 1]) + ".png");
        EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(ball, "item_num")->getString(),
                  ScoreLotteryConfig::amountText(scorelottery::amountOf(3, j)));
    }
    // The loop takes its expected text from the config's own formatter; this fixed string checks
    // the formatter itself, with 万 standing for ten thousand.
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(layer->getRewardBall(5), "item_num")->getString(), "x1.5万");
    EXPECT_TRUE(shown("right_panel"));
    EXPECT_FALSE(shown("can_higher"));
    EXPECT_EQ(image("lottery_level_text"), std::string(kImages) + "draw_3.png");
    EXPECT_EQ(text("level_score_num"), "450/400");
    EXPECT_EQ(bar("bar_score"), 100);
    EXPECT_EQ(text("score_num"), "450");
    EXPECT_EQ(text("fish_num"), "30/30");
    EXPECT_EQ(bar("bar_fish"), 100);
    EXPECT_EQ(image("fish_count_text"), std::string(kImages) + "fish_enough.png");
    EXPECT_TRUE(shown("btn_start"));
}

TEST_F(ScoreLotteryLayerTest, BallsJumpOneAfterAnother) {
    open();
    // The delays run from this update, not from the opening. After 0.15 s in all, ball 2 has been
    // moving for 0.03 s.
    layer->updateScoreInfo(450, 45, 30);
    stage.advance(0.1);  // ball 1 started at 0.06 s, ball 2 waits until 0.12 s
    auto heightOf = [this](int j) { return Utility::seekChildByName(layer->getRewardBall(j), "ball")->getPositionY(); };
    EXPECT_GT(heightOf(1), 0);
    EXPECT_EQ(heightOf(2), 0);
    stage.advance(0.05);
    EXPECT_GT(heightOf(2), 0);
}

TEST_F(ScoreLotteryLayerTest, BrowsingShowsLowerLevelsAsCanHigherAndHigherOnesWithoutTheStart) {
    open();
    layer->updateScoreInfo(450, 30, 30);
    ASSERT_TRUE(stage.tap("btn_1"));
    EXPECT_EQ(layer->getShownLevel(), 1);
    EXPECT_TRUE(shown("can_higher"));
    EXPECT_EQ(image("can_higher"), std::string(kImages) + "can_highest.png");
    EXPECT_FALSE(shown("right_panel"));
    EXPECT_FALSE(shown("btn_start"));

    // A higher level shows the progress towards it, 450 of 1600 being 28.125 percent, but no
    // start, because the score has not reached it.
    ASSERT_TRUE(stage.tap("btn_5"));
    EXPECT_EQ(layer->getShownLevel(), 5);
    EXPECT_EQ(layer->getCurLevel(), 3);
    EXPECT_TRUE(shown("right_panel"));
    EXPECT_FALSE(shown("can_higher"));
    EXPECT_EQ(image("lottery_level_text"), std::string(kImages) + "draw_5.png");
    EXPECT_EQ(text("level_score_num"), "450/1600");
    EXPECT_DOUBLE_EQ(bar("bar_score"), 450.0 / 1600 * 100);
    EXPECT_FALSE(shown("btn_start"));
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(layer->getRewardBall(1), "item_num")->getString(), "x5000");

    ASSERT_TRUE(stage.tap("btn_3"));
    EXPECT_TRUE(shown("btn_start"));
}

TEST_F(ScoreLotteryLayerTest, NoStartWithTooFewFishBelowLevelOneOrBeforeAnyScore) {
    open();  // no score message yet: level 1 on show, nothing to start
    EXPECT_EQ(layer->getShownLevel(), 1);
    EXPECT_FALSE(shown("btn_start"));

    layer->updateScoreInfo(450, 10, 30);
    EXPECT_EQ(text("fish_num"), "10/30");
    EXPECT_DOUBLE_EQ(bar("bar_fish"), 100.0 / 3);
    EXPECT_EQ(image("fish_count_text"), std::string(kImages) + "fish_less.png");
    EXPECT_FALSE(shown("btn_start"));

    // The level alone cannot decide the start: 50 points still count as level 1 and the fish are
    // enough, yet the button stays hidden.
    layer->updateScoreInfo(50, 30, 30);
    EXPECT_EQ(layer->getCurLevel(), 1);
    EXPECT_EQ(image("fish_count_text"), std::string(kImages) + "fish_enough.png");
    EXPECT_FALSE(shown("btn_start"));
}

TEST_F(ScoreLotteryLayerTest, StartingBelowTheTopLevelAsksFirstAndNoKeepsTheChooserOpen) {
    open();
    layer->updateScoreInfo(450, 30, 30);
    ASSERT_TRUE(stage.tap("btn_start"));
    ASSERT_EQ(MsgBoxLayer::openCount(), 1);
    // The question names the next level and the gap to it: level 4 needs 800 points, and 800 - 450
    // = 350.
    EXPECT_EQ(stage.stage().text("text_msg"), "距离黄金抽奖仅差350积分了！你确定要继续抽奖吗？剩余积分将清零！");
    ASSERT_TRUE(stage.tap("btn_no"));
    stage.advance(0.5);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(layer->isVisible());

    ASSERT_TRUE(stage.tap("btn_start"));
    ASSERT_TRUE(stage.tap("btn_yes"));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(starts, 1);
    // The level can still be read after the layer has hidden and the draw has begun.
    EXPECT_EQ(layer->getCurLevel(), 3);
}

TEST_F(ScoreLotteryLayerTest, AtTheTopLevelTheDrawStartsWithoutAsking) {
    open();
    // 5000 passes the 3200 needed for level 6, so there is no next level whose gap could be named.
    layer->updateScoreInfo(5000, 30, 30);
    ASSERT_TRUE(stage.tap("btn_start"));
    EXPECT_EQ(MsgBoxLayer::openCount(), 0);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(ScoreLotteryLayerTest, CloseHidesAtOnceAndTheChooserStaysForTheNextUse) {
    open();
    layer->updateScoreInfo(450, 30, 30);
    ASSERT_TRUE(stage.tap("btn_fishbook"));
    EXPECT_EQ(books, 1);
    ASSERT_TRUE(stage.tap("btn_close"));
    EXPECT_FALSE(layer->isVisible());
    // The listener goes off together with the view, so a hidden layer does not catch taps meant
    // for the scene.
    EXPECT_FALSE(layer->getTouchListener()->isEnabled());
    EXPECT_EQ(count("sunvaleSound/close.mp3"), 1);
    EXPECT_EQ(layer->getParent(), stage.scene());

    // Score updates are taken in while hidden: 900 makes level 4, and reopening shows it without
    // another update.
    layer->updateScoreInfo(900, 30, 30);  // while hidden
    open();
    EXPECT_EQ(layer->getShownLevel(), 4);
    EXPECT_TRUE(shown("btn_start"));
}
