// The rune buttons as the player meets them: taps, cool-down sweeps and the
// ready blink, automatic use, the price badge of a rune the player has none
// of, the switch's taps and the auto-lock trial's count-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuneFixture.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/SkillRunes/CDButton.h"
#include "marlinor/Game/views/SkillRunes/CDCountButton.h"
#include "marlinor/Game/views/SkillRunes/ToggleButton.h"

using marlinor::CDButton;
using marlinor::CDCountButton;
using marlinor::ToggleButton;
using marlinor::Utility;

namespace {

struct RuneButtonsTest : runes_test::RuneFixture {
    const engine::Vec2 at{400, 400};

    // The scene holds the button from here on, so the plain pointer stays good until the button is
    // removed.
    template <class T>
    T* place(core::RefPtr<T> button) {
        button->setPosition(at);
        s.scene()->addChild(button);
        return button.get();
    }
    engine::Node* child(engine::Node* button, const char* name) { return Utility::seekChildByName(button, name); }
    int clicks(const std::vector<std::string>& sounds) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), "sunvaleSound/click.mp3"));
    }
};

}  // namespace

TEST_F(RuneButtonsTest, CoolDownButtonWaitsForItsFirstCoolDownThenBlinksAndCoolsDownOnEachUse) {
    int uses = 0;
    auto* button = place(CDButton::create(41025));
    button->addQuickClickCallback([&] { ++uses; });
    // Sets the length of a whole cool-down but starts none, so the button stays disabled.
    button->setCDTime(45);
    s.tap(at);
    EXPECT_EQ(uses, 0) << "disabled until a first cool-down has run out";

    // Starts with only a part of the cool-down left: 30 s of 45 fill two thirds of the sweep.
    button->coolDown(30);
    EXPECT_NEAR(button->getProgress()->getPercentage(), 100.0 * 30 / 45, 0.01);
    s.advance(29.9);
    s.tap(at);
    EXPECT_EQ(uses, 0);
    s.advance(0.2);
    auto* effect = child(button, "effect");
    EXPECT_TRUE(button->isTapEnabled());
    EXPECT_TRUE(effect->isVisible()) << "the ready blink";
    // The blink began about 0.1 s ago. Fading from 255 over one second gives about 230 here and
    // 102 after another 0.5 s, and the effect is hidden by 1.2 s.
    EXPECT_GT(effect->getOpacity(), 200);
    s.advance(0.5);
    EXPECT_NEAR(effect->getOpacity(), 255 * 0.4, 15) << "fading over one second";
    s.advance(0.6);
    EXPECT_FALSE(effect->isVisible());

    s.clearSounds();
    s.tap(at);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(clicks(s.sounds()), 1);
    // A tap cools for the full 45 s, whatever part ran before it, so 22.5 s later half of the
    // sweep is left.
    EXPECT_DOUBLE_EQ(button->getProgress()->getPercentage(), 100) << "the whole cool-down";
    EXPECT_FALSE(button->isTapEnabled());
    s.tap(at);
    EXPECT_EQ(uses, 1);
    s.advance(22.5);
    EXPECT_NEAR(button->getProgress()->getPercentage(), 50, 0.5);

    button->coolDown(0);
    EXPECT_TRUE(button->isTapEnabled()) << "0 s runs out at once";
    EXPECT_DOUBLE_EQ(button->getProgress()->getPercentage(), 0);
}

TEST_F(RuneButtonsTest, AutoUseFiresEachTimeTheRuneIsReady) {
    int uses = 0;
    auto* button = place(CDButton::create(41025));
    button->addQuickClickCallback([&] { ++uses; });
    button->setCDTime(10);
    // The first use comes when these 4 s end. It starts a whole cool-down of 10 s, so the second
    // comes near 14 s, just before the 14.1 s reached below.
    button->coolDown(4);
    button->setAuto(true);
    EXPECT_EQ(uses, 0) << "cooling down: it waits";
    s.advance(4.1);
    EXPECT_EQ(uses, 1);
    s.advance(10);
    EXPECT_EQ(uses, 2) << "again after every later cool-down";
    button->setAuto(false);
    // The cool-down runs out with automatic use off, which leaves the rune ready and unused.
    s.advance(10);
    EXPECT_EQ(uses, 2);
    button->setAuto(true);
    EXPECT_EQ(uses, 3) << "switched on while ready: used at once";

    // With no length at all, each use makes the rune ready again immediately. The next use has to
    // wait for a later frame, or use and cool-down would call each other without end.
    button->setCDTime(0);  // a cool-down list may say 0 s
    button->coolDown();
    s.advance(0.1);
    EXPECT_GE(uses, 4);
    EXPECT_LE(uses, 4 + 7) << "at most one use a frame, never a loop inside one call";
}

TEST_F(RuneButtonsTest, CountedRuneShowsItsPriceAtNoneAndItsTapStartsNoCoolDown) {
    held(41610, 2);
    int uses = 0;
    auto* button = place(CDCountButton::create(41610));
    button->addQuickClickCallback([&] { ++uses; });
    EXPECT_EQ(button->getCount(), 2) << "from the player's items";
    // The number and the price badge replace each other. The price text is filled in even while
    // its badge is hidden.
    EXPECT_TRUE(child(button, "numCount")->isVisible());
    EXPECT_FALSE(child(button, "imgPriceBg")->isVisible());
    EXPECT_EQ(s.stage().text("numPrice"), "5");
    EXPECT_EQ(child(button, "imgCountBack")->getLocalZOrder(), 3);
    EXPECT_EQ(child(button, "imgPriceBg")->getLocalZOrder(), 4);

    // A negative count is kept as 0, which swaps the number for the price.
    button->setCount(-1);
    EXPECT_EQ(button->getCount(), 0);
    EXPECT_TRUE(child(button, "imgPriceBg")->isVisible());
    EXPECT_FALSE(child(button, "numCount")->isVisible());

    // Makes the button tappable. A count of 0 does not block the tap: the callback still runs, and
    // whoever set it decides what follows.
    button->coolDown(0);
    s.clearSounds();
    s.tap(at);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(clicks(s.sounds()), 1);
    EXPECT_TRUE(button->isTapEnabled()) << "the battle starts the cool-down when the server confirms";
    EXPECT_DOUBLE_EQ(button->getProgress()->getPercentage(), 0);

    runtime::theMyself->removeItem(41611);
    EXPECT_EQ(place(CDCountButton::create(41611))->getCount(), 0) << "no item record counts 0";
}

TEST_F(RuneButtonsTest, SwitchTapReportsTheLockOrFlipsWithoutTouchingItsEffect) {
    std::vector<int> statuses;
    auto* toggle = place(ToggleButton::create(41622));
    toggle->addQuickClickCallback([&](int status) { statuses.push_back(status); });
    toggle->setLock(true);
    EXPECT_TRUE(child(toggle, "lock")->isVisible());
    // Cleared once for all three taps: the locked one reports its status without a click, and the
    // two that flip the switch add one click each.
    s.clearSounds();
    s.tap(at);
    EXPECT_EQ(clicks(s.sounds()), 0) << "a locked switch is silent";
    toggle->setLock(false);
    EXPECT_FALSE(child(toggle, "lock")->isVisible());
    s.tap(at);
    s.tap(at);
    EXPECT_EQ(statuses,
              (std::vector<int>{ToggleButton::STATUS_LOCK, ToggleButton::STATUS_ON, ToggleButton::STATUS_Off}));
    EXPECT_EQ(clicks(s.sounds()), 2);
    EXPECT_FALSE(child(toggle, "effect")->isVisible()) << "the panel decides the effect";

    toggle->setOn(true);
    auto* effect = child(toggle, "effect");
    EXPECT_TRUE(effect->isVisible());
    const double before = effect->getRotation();
    s.advance(0.25);
    EXPECT_NEAR(effect->getRotation() - before, 90, 2) << "turning 360 degrees a second";
    toggle->setOn(false);
    EXPECT_FALSE(effect->isVisible());
    // Switching off has to stop the turning as well as hide it, or the hidden effect would go on
    // running its action.
    EXPECT_EQ(effect->getNumberOfRunningActions(), 0u);
}

TEST_F(RuneButtonsTest, RemainingTrialTimeIsShownInHoursAndMinutes) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Only whole minutes count: 3725 s is one hour and 125 s, hence 2 minutes, and 59.5 s reads as
    // 0 minutes although time is left.
    for (const Case& c : {Case{3725, "1小时2分"}, Case{7200, "2小时0分"}, Case{59.5, "0小时0分"}, Case{0, "0小时0分"}})
        EXPECT_EQ(ToggleButton::getAutoLockRemainTimeStr(c.seconds), c.text) << c.seconds;
}

TEST_F(RuneButtonsTest, TrialCountDownLocksTheSwitchAndSendsOneLockOff) {
    // The switch sends the lock-off itself when the trial ends, so it is given the client.
    auto* toggle = place(ToggleButton::create(41623, ToggleButton::TYPE_TOGGLE, client.get()));
    toggle->setOn(true);
    toggle->setRemainTimeShown(true);
    toggle->startRemainTimeCountDown(61.5);
    s.advance(1);
    EXPECT_EQ(s.stage().text("textRemainTime"), "0小时1分") << "60.5 s left, rounded up";
    s.advance(1.6);
    EXPECT_EQ(s.stage().text("textRemainTime"), "0小时0分");
    // The steps add up to 61.4 s, just short of 61.5, and the next one passes it.
    s.advance(58.8);
    EXPECT_FALSE(toggle->isLock());
    EXPECT_TRUE(sent().empty());
    s.advance(0.2);
    EXPECT_TRUE(toggle->isLock());
    EXPECT_FALSE(toggle->isRemainTimeShown());
    EXPECT_FALSE(child(toggle, "effect")->isVisible());
    EXPECT_FALSE(toggle->isCountingDown());
    s.advance(2);
    EXPECT_EQ(sent(), (decltype(sent()){{25, wire::Bytes().b(false).v()}})) << "one lock-off";

    // Holds a reference so that the switch can still be read after the scene has let it go.
    core::RefPtr<ToggleButton> keep(toggle);
    toggle->startRemainTimeCountDown(30);
    toggle->removeFromParent();
    EXPECT_FALSE(toggle->isCountingDown()) << "the count-down ends when the button leaves the scene";
}

TEST_F(RuneButtonsTest, TouchBegunOnTheButtonIsKeptFromTheListenersBelowAndEndingOnItTaps) {
    int below = 0, uses = 0;
    auto floor = engine::Node::create();
    s.scene()->addChild(floor, -1);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        // Returning false leaves the touch unclaimed, so this listener only counts the touches
        // that get through to it.
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  floor.get());
    auto* button = place(CDButton::create(41025));
    button->addQuickClickCallback([&] { ++uses; });
    button->coolDown(0);

    // This point and the later one at 41 lie on either side of the area's edge, which is about 40
    // from the centre.
    s.tap(at + engine::Vec2{39, 39});
    EXPECT_EQ(below, 0) << "inside the icon's area: swallowed";
    EXPECT_EQ(uses, 1);
    EXPECT_DOUBLE_EQ(button->getScale(), 1.1) << "the tap bounces";
    s.advance(0.15);
    EXPECT_DOUBLE_EQ(button->getScale(), 1);

    // Makes the button ready again after its use, so that only the position decides the next
    // result.
    button->coolDown(0);
    s.tap(at + engine::Vec2{41, 0});
    EXPECT_EQ(below, 1) << "outside it the touch goes on";
    EXPECT_EQ(uses, 1);
    s.stage().drag(at + engine::Vec2{200, 0}, at);
    EXPECT_EQ(uses, 2) << "a touch begun elsewhere that ends on the button taps it";
    // A touch that leaves the button before it ends is no tap. It did begin there, so the node
    // below does not count it.
    s.stage().drag(at, at + engine::Vec2{200, 0});
    EXPECT_EQ(uses, 2);
    s.tap(at + engine::Vec2{200, 0});
    // The three are the tap at 41, the drag towards the button and this last tap, all begun
    // outside it.
    EXPECT_EQ(below, 3) << "swallowing stopped with each touch's end";
}
