/*
 * Checks the lottery button in the battle: the score and fish progress it shows, when a draw may
 * start, and the tip panel that slides out on a tap. updateBtnInfo supplies the numbers, while
 * lottery_btn or showTipPanel brings the tip out for a limited time. The timing tests step the
 * stage to just before and just after an expected moment, so the slide of about 0.3 s has to be
 * added to the seconds the tip stays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScoreLotteryFixture.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"

using marlinor::ScoreLotteryButton;

namespace {

struct ScoreLotteryButtonTest : scorelottery::ScoreLotteryTest {
    core::RefPtr<ScoreLotteryButton> button = ScoreLotteryButton::create(config);
    int panelClicks = 0;
    ScoreLotteryButtonTest() {
        button->setPosition(60, 118);
        button->setPanelClickEvent([this] { ++panelClicks; });
        stage.scene()->addChild(button.get());
        // Keeps sounds from the setup out of the open and close counts.
        stage.clearSounds();
    }
    engine::Vec2 tipAt() { return stage.stage().find("tip_panel")->getPosition(); }
    // Both position checks are exact, so during a slide neither holds. Out is 120 below in.
    bool tipIsIn() { return tipAt() == engine::Vec2(150, 170); }
    bool tipIsOut() { return tipAt() == engine::Vec2(150, 50); }
    int count(const char* sound) {
        const auto s = stage.sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
};

}  // namespace

TEST_F(ScoreLotteryButtonTest, ShowsTheScoreTheFishProgressAndWhetherTheDrawCanStart) {
    // A draw needs enough fish and a score of at least 100, the level 1 threshold. Having 10 of 30
    // fish fills the bar to 33.3 percent, 45 of 30 is capped at 30, and 0 of 0 counts as full.
    const struct {
        int64_t score, fish, needed;
        const char* fishText;
        double bar;
        bool canStart;
    } cases[] = {
        {150, 10, 30, "10/30", 100.0 * 10 / 30, false},  // too few fish
        {150, 45, 30, "30/30", 100, true},               // more than needed counts as needed
        {99, 30, 30, "30/30", 100, false},               // enough fish, below level 1
        {100, 30, 30, "30/30", 100, true},               // exactly level 1
        {100, 0, 0, "0/0", 100, true},                   // no fish asked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fishText + std::string(" score ") + std::to_string(c.score));
        button->updateBtnInfo(c.score, c.fish, c.needed);
        EXPECT_EQ(stage.stage().text("score_num"), std::to_string(c.score));
        EXPECT_EQ(stage.stage().text("fish_num"), c.fishText);
        EXPECT_NEAR(stage.stage().find<engine::ui::LoadingBar>("bar_fish")->getPercent(), c.bar, 1e-9);
        EXPECT_EQ(stage.stage().find("can_start_panel")->isVisible(), c.canStart);
        // The two panels exclude each other, so one of them is visible in every case.
        EXPECT_EQ(stage.stage().find("fish_num_panel")->isVisible(), !c.canStart);
    }
}

TEST_F(ScoreLotteryButtonTest, BeforeAnyScoreMessageTheDrawCannotStart) {
    EXPECT_FALSE(button->canDraw());
    EXPECT_TRUE(stage.stage().find("fish_num_panel")->isVisible());
    EXPECT_FALSE(stage.stage().find("can_start_panel")->isVisible());
}

TEST_F(ScoreLotteryButtonTest, ATapSlidesTheTipOutForSixSecondsWithTheEffectWhenTheDrawCanStart) {
    button->updateBtnInfo(300, 30, 30);
    ASSERT_TRUE(stage.tap("lottery_btn"));
    EXPECT_EQ(count("sunvaleSound/open.mp3"), 1);
    EXPECT_TRUE(button->isTipShown());
    EXPECT_FALSE(stage.stage().find("effect_node")->isVisible());  // shown on arrival
    stage.advance(0.31);
    EXPECT_TRUE(tipIsOut());
    EXPECT_TRUE(stage.stage().find("effect_node")->isVisible());

    // The six seconds start when the tip arrives: at 6.21 s after the tap it is still out, at 6.41
    // s it is on its way back.
    stage.advance(5.9);
    EXPECT_TRUE(button->isTipShown());
    stage.advance(0.2);
    EXPECT_FALSE(button->isTipShown());
    // The effect appears on arrival but goes as soon as the tip starts back, before the slide
    // ends.
    EXPECT_FALSE(stage.stage().find("effect_node")->isVisible());
    EXPECT_EQ(count("sunvaleSound/close.mp3"), 1);
    stage.advance(0.31);
    EXPECT_TRUE(tipIsIn());
}

TEST_F(ScoreLotteryButtonTest, ASecondTapBringsTheTipBackAndItsTimerNeverFires) {
    ASSERT_TRUE(stage.tap("lottery_btn"));
    stage.advance(1);
    ASSERT_TRUE(stage.tap("lottery_btn"));
    EXPECT_FALSE(button->isTipShown());
    // Runs well past 6.3 s, when the first tap's timer would have ended. A timer left running
    // would bring a second close sound.
    stage.advance(10);
    EXPECT_TRUE(tipIsIn());
    EXPECT_EQ(count("sunvaleSound/open.mp3"), 1);
    EXPECT_EQ(count("sunvaleSound/close.mp3"), 1);
}

TEST_F(ScoreLotteryButtonTest, AScoreMessageWhileTheTipIsOutDoesNotRestartItsTimer) {
    button->updateBtnInfo(50, 3, 30);
    ASSERT_TRUE(stage.tap("lottery_btn"));  // out until 6.3 s
    stage.advance(4);
    button->updateBtnInfo(60, 4, 30);
    button->showTipPanel(3);  // would end at 7.3 s if restarted
    EXPECT_EQ(count("sunvaleSound/open.mp3"), 1);
    // 4 + 2.5 = 6.5 s lies between the two possible ends, 6.3 and 7.3 s, so a hidden tip proves
    // that the first timer was kept.
    stage.advance(2.5);
    EXPECT_FALSE(button->isTipShown());
    EXPECT_FALSE(stage.stage().find("effect_node")->isVisible());  // the draw cannot start
}

TEST_F(ScoreLotteryButtonTest, TheTipPanelTakesTapsOnlyWhileOut) {
    // Taps by coordinates, because the panel is still in and the tap is meant to have no effect.
    stage.stage().tap(stage.stage().centreOf(*stage.stage().find("click_panel")));
    EXPECT_EQ(panelClicks, 0);
    button->showTipPanel(3);
    stage.advance(0.31);
    ASSERT_TRUE(stage.tap("click_panel"));
    EXPECT_EQ(panelClicks, 1);
    // 0.31 + 3 s is just past the end of the stay, so the tip has barely begun to slide back. The
    // tap below shows that clicks stop at that moment and not on arrival.
    stage.advance(3);
    EXPECT_FALSE(button->isTipShown());
    stage.stage().tap(stage.stage().centreOf(*stage.stage().find("click_panel")));
    EXPECT_EQ(panelClicks, 1);
}
