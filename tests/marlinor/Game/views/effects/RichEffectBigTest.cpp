/*
 * Checks the big win display: which level an amount gets, when it starts to shrink, and how the
 * number climbs in steps with a sound for each. The tests call show(), advance the stage to points
 * between the steps and compare the number shown with the sounds recorded so far. A second show()
 * must end the first count completely, which is visible in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "marlinor/Game/views/effects/RichEffectBig.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

TEST(RichEffectBig, LevelsAndShrinkTimes) {
    struct Case {
        int64_t amount;
        int level;
        double shrink;
    };
    // The amounts sit on the level limits, which belong to the lower level: 10000 is still level 1
    // and 10001 is level 2. The shrink time stays at 3 s up to level 3 and grows after that.
    for (const Case c : {Case{1, 1, 3}, Case{10000, 1, 3}, Case{10001, 2, 3}, Case{100000, 2, 3}, Case{1000000, 3, 3},
                         Case{1000001, 4, 3.6}, Case{100000000, 5, 4.5}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(RichEffectBig::calculateLevel(c.amount), c.level);
        EXPECT_DOUBLE_EQ(RichEffectBig::getAniTime(c.level), c.shrink);
    }
}

std::vector<std::string> steps(const std::vector<std::string>& sounds) {
    std::vector<std::string> out;
    for (const auto& s : sounds)
        if (s.find("ScoreUp") != std::string::npos) out.push_back(s);
    return out;
}

TEST(RichEffectBig, CountsUpStepByStepWithASoundEachThenShrinks) {
    FishStage stage;
    auto effect = RichEffectBig::create();
    stage.scene()->addChild(effect);
    // 123456 is a level 3 amount and is counted in three steps: 10000, 100000, then the amount
    // itself in place of the next limit.
    effect->show(123456);
    stage.advance(0.55);
    EXPECT_EQ(stage.stage().text("numWealth"), "10000");
    EXPECT_EQ(steps(stage.sounds()), (std::vector<std::string>{"sunvaleSound/ScoreUp01.mp3"}));
    stage.advance(0.9);
    EXPECT_EQ(stage.stage().text("numWealth"), "100000");
    stage.advance(0.9);
    EXPECT_EQ(stage.stage().text("numWealth"), "123456");
    EXPECT_EQ(steps(stage.sounds()),
              (std::vector<std::string>{"sunvaleSound/ScoreUp01.mp3", "sunvaleSound/ScoreUp02.mp3",
                                        "sunvaleSound/ScoreUp03.mp3"}));
    EXPECT_DOUBLE_EQ(effect->getScale(), 1.0);
    // This reaches 3.65 s, past the end of the shrinking at 3.5 s.
    stage.advance(1.3);  // shrinks from 3 s on: to 1.2 in 0.2 s, then to 0 in 0.3 s
    EXPECT_NEAR(effect->getScale(), 0, 1e-9);
}

TEST(RichEffectBig, ANewWinReplacesTheOneOnDisplay) {
    FishStage stage;
    auto effect = RichEffectBig::create();
    stage.scene()->addChild(effect);
    effect->show(123456);
    stage.advance(1);
    // With the first win's sound removed, the list checked at the end can hold only sounds made
    // after the second show().
    stage.clearSounds();
    effect->show(10000);
    // Had the old count gone on, it would have reached 123456 by now, with ScoreUp02 and ScoreUp03
    // in the list.
    stage.advance(2);
    EXPECT_EQ(stage.stage().text("numWealth"), "10000");
    EXPECT_EQ(steps(stage.sounds()), (std::vector<std::string>{"sunvaleSound/ScoreUp01.mp3"}));
}

}  // namespace
}  // namespace marlinor::test
