/*
 * Checks a counter that shows an amount on a row of digit wheels, and the single wheel it is built
 * from. Setting an amount starts the wheels one after another from the units, while a rebuild
 * replaces them with new ones that show the held amount at rest. The tests step the stage's time
 * by hand and compare the digits shown with the steps taken, so a wheel that rolled can be told
 * from one built in place. The wheels' step count and step timing are checked on their own at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "marlinor/Hall/BonusPool/NodeRollingNum.h"
#include "support/marlinor/FishStage.h"

using marlinor::NodeBonusPool;
using marlinor::NodeRollingNum;
using marlinor::test::FishStage;

namespace {

constexpr double kSlot = 30;  // the width of one digit slot in the counter's layout

struct NodeBonusPoolTest : ::testing::Test {
    FishStage s;
    core::RefPtr<NodeBonusPool> pool;
    void SetUp() override {
        pool = NodeBonusPool::create(0);
        pool->setPosition(682, 384);
        s.scene()->addChild(pool.get());
    }
    // What the wheels show, highest place first, as read left to right.
    std::vector<int> shown() const {
        // getWheels() holds the units first, so it is walked backwards to read like a number.
        std::vector<int> out;
        const auto& wheels = pool->getWheels();
        for (auto it = wheels.rbegin(); it != wheels.rend(); ++it) out.push_back((*it)->getDigit());
        return out;
    }
    // Units first, the reverse of shown(): steps()[0] belongs to the last entry of shown().
    std::vector<int> steps() const {
        std::vector<int> out;
        for (auto* wheel : pool->getWheels()) out.push_back(wheel->getStepsTaken());
        return out;
    }
};

}  // namespace

TEST_F(NodeBonusPoolTest, StartsWithEightZeroWheelsLeftToRightInTheList) {
    EXPECT_EQ(shown(), std::vector<int>(8, 0));
    EXPECT_EQ(pool->getBonusPoolsGold(), 0);
    auto* list = pool->getListView();
    ASSERT_EQ(list->getItemCount(), 8u);
    EXPECT_FALSE(list->isScrollBarEnabled());
    // The units' wheel sits in the rightmost slot.
    EXPECT_EQ(pool->getWheels().front()->getParent(), list->getItem(7));
    EXPECT_EQ(pool->getWheels().back()->getParent(), list->getItem(0));
}

TEST_F(NodeBonusPoolTest, MoreThanEightDigitsShrinkTheRowToEightSlotsWidth) {
    const double home = pool->getListView()->getPositionX();
    // Up to eight digits keep eight wheels at full size. Beyond that the scale is 8 / n: nine
    // slots of 30 at 8/9 are again 240 wide. The row also moves left, for twelve digits by 1.5
    // slots, or 45.
    const struct {
        std::optional<int> digits;
        int wheels;
        double scale;
        double shiftSlots;
    } cases[] = {
        {std::nullopt, 8, 1, 0}, {5, 8, 1, 0}, {8, 8, 1, 0}, {9, 9, 8.0 / 9, 9.0 / 14}, {12, 12, 8.0 / 12, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits.value_or(-1));
        pool->initializeNode(12);  // a different build first: each rebuild starts from the home place
        pool->initializeNode(c.digits);
        EXPECT_EQ(pool->getDigitCount(), c.wheels);
        EXPECT_EQ(pool->getWheels().size(), static_cast<size_t>(c.wheels));
        EXPECT_EQ(pool->getListView()->getItemCount(), static_cast<size_t>(c.wheels));
        EXPECT_DOUBLE_EQ(pool->getListView()->getScale(), c.scale);
        EXPECT_NEAR(pool->getListView()->getPositionX(), home - c.shiftSlots * kSlot, 1e-9);
    }
}

TEST_F(NodeBonusPoolTest, ARebuildShowsTheAmountHeldAndOnlyItsLowestPlacesWhenLonger) {
    pool->setBonusPoolsGold(123456789);
    s.advance(2);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "nine digits on eight wheels";
    pool->initializeNode(9);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "built showing the amount, no roll";
    EXPECT_EQ(steps(), std::vector<int>(9, 0));
}

// Starts are 0.1 s apart and a roll takes 0.5 s, so the eighth wheel starts at 0.8 s and ends at
// 1.3 s. At 0.19 s just the units turn; at 0.29 s the tens do too, but not the hundreds.
TEST_F(NodeBonusPoolTest, ANewAmountRollsFromTheUnitsLeftwardsEachWheelCountingDownAFullTurnAtLeast) {
    pool->setBonusPoolsGold(1234);
    EXPECT_EQ(pool->getBonusPoolsGold(), 1234);
    s.advance(0.19);
    auto now = steps();
    EXPECT_GT(now[0], 0) << "the units start after 0.1 s";
    EXPECT_EQ(now[1], 0) << "the tens only after 0.2 s";
    s.advance(0.1);
    EXPECT_GT(steps()[1], 0);
    EXPECT_EQ(steps()[2], 0);
    // Brings the total to 1.3 s plus one frame, so the last step has been drawn. From 0 down to 4
    // takes 6 steps after a full turn of 10, hence 16 for the units; the leading zeros still turn
    // once, hence 10.
    s.advance(1.3 - 0.29 + 1.0 / 60);
    EXPECT_EQ(steps(), (std::vector<int>{16, 17, 18, 19, 10, 10, 10, 10})) << "all done within 1.3 s";
    EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 0, 1, 2, 3, 4}));
    for (auto* wheel : pool->getWheels())
        EXPECT_EQ(wheel->getPanelRuning()->getPosition(), engine::Vec2(0, 0)) << "every panel back at rest";
}

// The lobby and the battle rebuild right before each amount; a rebuild that
// comes while the previous starts are still pending gives them to the new
// wheels, and the counter still ends on the latest amount.
TEST_F(NodeBonusPoolTest, ARebuildDuringTheStartsStillEndsOnTheLatestAmount) {
    pool->setBonusPoolsGold(99999999);
    s.advance(0.25);
    pool->initializeNode(9);
    pool->setBonusPoolsGold(100000005);
    // Long enough for nine wheels: at the same spacing the ninth starts at 0.9 s and ends at 1.4
    // s.
    s.advance(2.5);
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 5}));
}

// The starts of an amount that are still pending when the counter is rebuilt
// are dropped: the new wheels show the amount at once and do not turn.
TEST_F(NodeBonusPoolTest, ARebuildDropsThePendingStartsOfTheLastAmount) {
    pool->setBonusPoolsGold(12345678);
    s.advance(0.15);  // the units have started, the tens and up not yet
    pool->initializeNode(8);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    s.advance(2);
    // The step count is what proves the drop: a late start for the digit already shown would turn
    // a full 10 steps and end on the same digits.
    EXPECT_EQ(steps(), std::vector<int>(8, 0));
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(NodeBonusPoolTest, ColourLightOrGreyReachesEveryWheelAndSurvivesARebuild) {
    pool->setColorLight(false);
    for (auto* wheel : pool->getWheels()) EXPECT_EQ(wheel->getColor(), NodeBonusPool::kDark);
    // The rebuild makes new wheels, so the counter has to keep the colour itself and give it to
    // them.
    pool->initializeNode(10);
    ASSERT_EQ(pool->getWheels().size(), 10u);
    for (auto* wheel : pool->getWheels()) EXPECT_EQ(wheel->getColor(), NodeBonusPool::kDark);
    pool->setColorLight(true);
    for (auto* wheel : pool->getWheels()) EXPECT_EQ(wheel->getColor(), NodeBonusPool::kLight);
}

TEST_F(NodeBonusPoolTest, TheMainPanelTakesTheBattlesTapOnlyOnceTurnedOn) {
    int taps = 0;
    pool->getMainPanel()->addClickEventListener([&](core::Ref*) { ++taps; });
    s.tap(engine::Vec2(682, 384));
    EXPECT_EQ(taps, 0);
    pool->setMainPanelTouched(true);
    s.tap(engine::Vec2(682, 384));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(pool->getPanelBg()->isVisible());
    pool->hidePanelBg();
    EXPECT_FALSE(pool->getPanelBg()->isVisible());
}

// The count is 10 plus the steps down from one digit to the other, wrapping below 0 to 9. So 4 to
// 0 is 10 + 4, 0 to 9 is 10 + 1, and 7 to 7 is one bare turn.
TEST(NodeRollingNum, StepsCountDownThroughAtLeastOneTurn) {
    const struct {
        int from, target, steps;
    } cases[] = {{0, 4, 16}, {0, 1, 19}, {4, 0, 14}, {7, 7, 10}, {9, 0, 19}, {0, 9, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(NodeRollingNum::stepCount(c.from, c.target), c.steps) << c.from << " to " << c.target;
}

TEST(NodeRollingNum, ARollLastsHalfASecondSlowAtBothEnds) {
    for (int n : {10, 13, 16, 19}) {
        SCOPED_TRACE(n);
        // A step lasts 0.5 * weight / n, so the weights must add up to n. Counted from 1, step i
        // matches step n - i, which leaves the last step without a partner and makes index n - 2
        // the mirror of the first. For ten steps the last takes 0.1 s and the fifth, index 4,
        // none.
        const auto t = NodeRollingNum::stepDurations(n);
        ASSERT_EQ(t.size(), static_cast<size_t>(n));
        EXPECT_NEAR(std::accumulate(t.begin(), t.end(), 0.0), 0.5, 1e-12);
        EXPECT_NEAR(t.front(), t[static_cast<size_t>(n - 2)], 1e-12) << "symmetric about the middle";
        EXPECT_NEAR(t.back(), 0.5 * 2 / n, 1e-12) << "the last step has the largest weight, 2";
        EXPECT_LT(t[static_cast<size_t>(n / 2)], t.front());
    }
    EXPECT_EQ(NodeRollingNum::stepDurations(10)[4], 0) << "the middle step of an even roll has weight 0";
}

TEST(NodeRollingNum, AWheelAskedForItsOwnDigitTurnsOnceInHalfASecond) {
    FishStage s;
    auto wheel = NodeRollingNum::create(7);
    s.scene()->addChild(wheel.get());
    wheel->rollingToNum(7);
    s.advance(0.45);
    EXPECT_LT(wheel->getStepsTaken(), 10);
    s.advance(0.1);
    EXPECT_EQ(wheel->getStepsTaken(), 10);
    EXPECT_EQ(wheel->getDigit(), 7);
}
