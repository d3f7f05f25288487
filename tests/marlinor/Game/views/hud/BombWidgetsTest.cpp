/*
 * Checks the timed widgets around bombs: a countdown panel, a single button with a cool-down, and
 * the drawer that holds those buttons. Two kinds of time are at work. Animations and countdowns
 * move with stage.advance, while the drawer compares stored last-use times with the epoch clock,
 * which the fixture pins to a fixed value. The button tests build on the drawer's layout, and the
 * drawer test writes to the shared user store, so it resets its keys at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/hud/ActiveButton.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/hud/CountDownPanel.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

struct BombWidgetsTest : ::testing::Test {
    BombWidgetsTest() {
        // A fixed epoch keeps the remaining cool-downs exact however long the test runs. The
        // destructor returns the process-wide clock to real time for later tests.
        core::theClock().setEpochMillis(1'700'000'000'000);
        BombConfig::reload();
    }
    ~BombWidgetsTest() override { core::theClock().useRealTime(); }
    // Counts just the tick among the sounds recorded so far, so other sounds do not disturb the
    // totals.
    int ticks() const {
        const auto s = stage.sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), CountDownPanel::kTickSound));
    }
    FishStage stage;
};

TEST_F(BombWidgetsTest, CountDownTicksOnceASecondAndCallsItsHookOnceAtTheEnd) {
    auto panel = CountDownPanel::create();
    stage.scene()->addChild(panel);
    int calls = 0;
    panel->setCountDownCallFunc([&] { ++calls; });
    panel->showAndStart(10);
    EXPECT_EQ(stage.stage().text("Time"), "10");
    // The extra 0.01 s puts the third second safely past. Ticks so far: one at the start, for 10,
    // then one each for 9, 8 and 7, which makes 4.
    stage.advance(3.01);
    EXPECT_EQ(stage.stage().text("Time"), "7");
    EXPECT_EQ(ticks(), 4);
    panel->pause();
    // Paused time must not count. After resuming, 3.01 + 8 s exceeds the 10 s, so the countdown
    // ends with 11 ticks, the one at the start and ten more, and the hook must not run again in
    // the second left over.
    stage.advance(5);
    EXPECT_EQ(stage.stage().text("Time"), "7");
    panel->resume();
    stage.advance(8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(panel->getState(), CountDownPanel::STOP);
    EXPECT_EQ(ticks(), 11);
}

struct ActiveButtonTest : BombWidgetsTest {
    ActiveButtonTest() {
        auto* root = stage.stage().show(UseBombPanel::kLayout);
        // The drawer slid out, so its buttons are on screen.
        Utility::seekChildByName(root, "move_panel")->setPosition(UseBombPanel::kOutX, UseBombPanel::kSlideY);
        // The cast gives null if the node is not a Widget. A constructor cannot use ASSERT, so the
        // first test checks the pointer.
        widget = dynamic_cast<engine::ui::Widget*>(Utility::seekChildByName(root, "bomb_41626"));
        button = ActiveButton::create(widget);
        button->setCDTime(10);
    }
    engine::ui::Widget* widget = nullptr;
    core::RefPtr<ActiveButton> button;
};

TEST_F(ActiveButtonTest, CoolDownSweepsAndGivesTheButtonBack) {
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(button->getEffect()->isVisible());
    // 4 s left of a cool-down of 10 s gives 40 percent. The sweep shows what remains, not what has
    // passed.
    button->coolDown(4);
    EXPECT_DOUBLE_EQ(button->getProgress()->getPercentage(), 40);
    EXPECT_FALSE(button->getEffect()->isVisible());
    EXPECT_FALSE(widget->isTouchEnabled());
    // Having bombs is not enough to light the effect: it stays off while the button cools down and
    // comes back when the time is up.
    button->setCount(3);
    EXPECT_FALSE(button->getEffect()->isVisible());
    stage.advance(4.05);
    EXPECT_TRUE(widget->isTouchEnabled());
    EXPECT_TRUE(button->getEffect()->isVisible());
    // A cool-down of zero ends at once and leaves the button usable; the tests also use it as a
    // reset.
    button->coolDown(0);
    EXPECT_DOUBLE_EQ(button->getProgress()->getPercentage(), 0);
    EXPECT_TRUE(widget->isTouchEnabled());
    button->setCount(0);
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_FALSE(button->getEffect()->isVisible());
}

TEST_F(ActiveButtonTest, AClickCoolsDownOnlyWhenItsCallbackSaysSoAndAlwaysClicks) {
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        stage.clearSounds();
        int calls = 0;
        // The listener is set anew in each pass because it captures that pass's own calls and
        // answer by reference.
        button->addClickEventListener([&] {
            ++calls;
            return answer;
        });
        button->setCount(1);
        ASSERT_TRUE(stage.tap("bomb_41626"));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(button->getProgress()->getPercentage() > 0, answer);
        EXPECT_EQ(stage.sounds(), (std::vector<std::string>{ActiveButton::kClickSound}));
        // Clears the cool-down started when the answer was true, so no pass leaves the button
        // disabled.
        button->coolDown(0);
    }
}

TEST_F(BombWidgetsTest, DrawerCoolDownsStartFromTheLastUse) {
    const int64_t now = core::theClock().epochSeconds();
    auto* store = engine::UserDefault::getInstance();
    // The keys must be written before the drawer is created, since it starts its cool-downs from
    // them. Iron has 300 - 100 = 200 s left, about 66.7 percent; Copper's time has run out;
    // Silver's last use lies in the future and is capped at a full 100 percent.
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Iron), now - 100);     // 300 s cool-down
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Copper), now - 1000);  // long ago
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Silver), now + 500);   // clock set back
    auto drawer = UseBombPanel::create();
    stage.scene()->addChild(drawer);
    EXPECT_NEAR(drawer->getBomb(BombConfig::BombId::Iron)->getProgress()->getPercentage(), 200.0 / 300 * 100, 1e-6);
    EXPECT_DOUBLE_EQ(drawer->getBomb(BombConfig::BombId::Copper)->getProgress()->getPercentage(), 0);
    EXPECT_DOUBLE_EQ(drawer->getBomb(BombConfig::BombId::Silver)->getProgress()->getPercentage(), 100);

    // An id that the drawer has no bomb for is ignored: its count stays 0 and the total below is 2
    // + 3 = 5, not 10.
    drawer->setBombCount(41630, 5);
    EXPECT_EQ(drawer->getBombCount(41630), 0);
    drawer->setBombCount(BombConfig::BombId::Iron, 2);
    drawer->setBombCount(BombConfig::BombId::Gold, 3);
    EXPECT_EQ(stage.stage().text("num_total_count"), "5");

    int64_t asked = 0;
    drawer->funcUseBomb = [&](int64_t id) {
        asked = id;
        // Refusing the use must leave Gold without a cool-down, although the callback was asked.
        return false;
    };
    ASSERT_TRUE(stage.tap("btn_toggle"));
    EXPECT_TRUE(drawer->isOut());
    // Lets the drawer finish sliding out, so that the bomb's button is on screen for the tap.
    stage.advance(0.8);
    ASSERT_TRUE(stage.tap("bomb_41629"));
    EXPECT_EQ(asked, BombConfig::BombId::Gold);
    EXPECT_DOUBLE_EQ(drawer->getBomb(BombConfig::BombId::Gold)->getProgress()->getPercentage(), 0);
    // The store is shared by the whole process. A last use of 0 lies so far back that no cool-down
    // is left for a later drawer.
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Iron), 0);
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Copper), 0);
    store->setIntegerForKey(UseBombPanel::lastUseKey(BombConfig::BombId::Silver), 0);
}

}  // namespace
}  // namespace marlinor::test
