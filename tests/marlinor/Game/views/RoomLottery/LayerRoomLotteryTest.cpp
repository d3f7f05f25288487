/*
 * Runs the room lottery on a stage with a scripted game server and moves time by hand to catch
 * what happens just before and just after each moment. A draw goes from the count-down or a tap to
 * the percent wheel, for a senior VIP also to the multiplier wheel, then to the prize text, the
 * coins and the accept button, whose tap sends the end message. The wheel tables are shared by all
 * tests and are read again only on reload, so the fixture loads the shipped ones before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../BattleSceneFixture.h"
#include "core/FrameInbox.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"
#include "marlinor/Game/views/RoomLottery/RoomLotteryConfig.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerRoomLottery;
using marlinor::RoomLotteryConfig;
using marlinor::test::FishStage;

namespace {

// The tests step a few frames short of a moment and then a few frames past it, so frame rounding
// cannot decide the result.
constexpr double kFrame = 1.0 / 60;
constexpr double kSpin = 5.61;  // 2.1 s speeding up, 3.5 s slowing down, 0.01 s pause

// The battle tables are read through the file search paths.
void shippedTable() {
    // The path has to be set before reload, which reads the table through it.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GC_RES_DIR);
    RoomLotteryConfig::reload();
}

struct LayerRoomLotteryTest : ::testing::Test {
    FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server;
    core::RefPtr<LayerRoomLottery> layer;

    void SetUp() override {
        core::theFrameInbox().clear();
        // The seated server must be in place before a layer is opened, since the end messages are
        // counted from what it was sent.
        server = battletest::seatedServer();
        shippedTable();
    }
    void TearDown() override {
        shippedTable();  // for whoever opens a room lottery next
        // The layer is released first, while the game core and the backend it works with still
        // exist.
        layer = nullptr;
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        core::theFrameInbox().clear();
    }
    // percent is a whole percentage and timesX100 the multiplier in hundredths, so 270 means ×2.7.
    // The 0.3 s for the opening already counts towards the count-down.
    void open(int64_t percent, int64_t timesX100, bool vip) {
        layer = LayerRoomLottery::create(percent, timesX100, vip);
        s.scene()->addChild(layer.get());
        layer->show();
        s.advance(0.3);
    }
    // The server receives other traffic too, so both the kind and the opcode have to match.
    int endMessagesSent() const {
        return static_cast<int>(std::count_if(server->sent().begin(), server->sent().end(), [](const auto& sent) {
            return sent.kind == runtime::ScriptedGameBackend::Sent::GamePacket &&
                   sent.opcode == marlinor::GameOpcode::SUB_C_END_FIELD_LOTTERY;
        }));
    }
    int count(const std::string& sound) const {
        const auto all = s.sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    double rotation(const char* name) { return s.stage().find(name)->getRotation(); }
    // The sector label that stands under the pointer (at the top of its wheel).
    std::string labelAtPointer(const char* wheel) {
        engine::Node* item = s.stage().find(wheel);
        std::string found;
        for (const auto& child : item->getChildren()) {
            auto* label = dynamic_cast<engine::ui::Text*>(child.get());
            if (!label || label->getName() != "textSector") continue;
            // A label's place is its own angle plus the wheel's. Adding 720 keeps small negative
            // sums positive for fmod: a label at 165 on a wheel at 2715 gives 3600, which is 0,
            // under the pointer. The min below also accepts angles just short of 360. With no
            // label there the result is empty.
            const double angle = std::fmod(label->getRotation() + item->getRotation() + 720.0, 360.0);
            if (std::min(angle, 360 - angle) < 1) found = label->getString();
        }
        return found;
    }
    engine::layout::ActionTimeline* timeline(const char* name) {
        engine::Node* node = s.stage().find(name);
        // A node's timeline runs as an action carrying the node's own tag. The result is null if
        // no such action is running.
        return dynamic_cast<engine::layout::ActionTimeline*>(node->getActionByTag(node->getTag()));
    }
};

}  // namespace

TEST(RoomLotteryConfig, WheelsHoldTheirSectorsFromTheZeroMark) {
    FishStage s;
    shippedTable();
    // The order matters, because a value's position in the list decides where its wheel stops: 12
    // sectors of 30 degrees here, 8 of 45 degrees below.
    EXPECT_EQ(RoomLotteryConfig::percent(), (std::vector<double>{6, 8, 10, 27, 22, 25, 30, 20, 17, 15, 12, 4}));
    EXPECT_EQ(RoomLotteryConfig::times(), (std::vector<double>{1.5, 1.7, 2, 2.7, 2.2, 3, 2.5, 1.2}));
}

TEST(RoomLotteryConfig, TheDrawnValueStopsAtTheMiddleOfItsFirstSector) {
    FishStage s;
    shippedTable();
    const auto& percent = RoomLotteryConfig::percent();
    const auto& times = RoomLotteryConfig::times();
    // The middle is (index + 0.5) times the sector's width. 25 has index 5 of 12, so 5.5 * 30 =
    // 165; 2.7 has index 3 of 8, so 3.5 * 45 = 157.5. The value is written 270 / 100.0 because the
    // draw arrives in hundredths and must still equal the table's 2.7.
    const struct {
        const std::vector<double>* wheel;
        double value;
        double middle;
    } cases[] = {
        {&percent, 25, 165},          {&percent, 6, 15},   {&percent, 4, 345},
        {&percent, 99, 0},  // not on the wheel: its zero mark, no sector's prize
        {&times, 270 / 100.0, 157.5}, {&times, 1.5, 22.5}, {&times, 1.2, 337.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LayerRoomLottery::sectorMiddle(*c.wheel, c.value), c.middle) << c.value;
    EXPECT_EQ(LayerRoomLottery::sectorMiddle({}, 25), 0) << "a wheel without sectors stays at its zero mark";
}

TEST_F(LayerRoomLotteryTest, BelowSeniorVipOnlyThePercentWheelTurnsAndTheAcceptButtonComesAfterTwelveSeconds) {
    // A multiplier of 1.5 is passed although the player is no senior VIP. It must have no effect:
    // the second wheel stays at 0 and the prize names the percentage only.
    open(25, 150, false);
    EXPECT_EQ(count(LayerRoomLottery::kBackSound), 1) << "the lottery's own music";
    EXPECT_EQ(s.stage().text("numRemainTime"), "30");
    EXPECT_TRUE(s.stage().isShown("imgLock"));
    EXPECT_TRUE(s.stage().isShown("imgVipTip"));
    EXPECT_EQ(s.stage().find("panelTurnTableVip")->getColor(), engine::Color3B(150, 150, 150));
    EXPECT_FALSE(s.stage().isShown("btnAcceptReward"));
    EXPECT_TRUE(timeline("aniBlueDot")->isPlaying());
    EXPECT_FALSE(timeline("aniYellowDot")->isPlaying());
    EXPECT_EQ(count(LayerRoomLottery::kTickSound), 0);

    ASSERT_TRUE(s.tap("btnRotate"));
    EXPECT_TRUE(layer->isStarted());
    EXPECT_FALSE(s.stage().isShown("numRemainTime"));
    EXPECT_FALSE(s.stage().find<engine::ui::Widget>("btnRotate")->isEnabled());
    EXPECT_TRUE(timeline("aniBeginRotateLeft")->isPlaying());

    s.advance(kSpin - 3 * kFrame);
    EXPECT_LT(rotation("panelPercentItem"), 2715);
    EXPECT_EQ(count(LayerRoomLottery::kStopSound), 0);
    EXPECT_FALSE(layer->isEnded());
    EXPECT_FALSE(s.stage().isShown("textPrize")) << "the prize shows once the wheel stops";
    // The button is still hidden, so its handler is called directly to show that the handler
    // itself holds the message back until the draw has ended.
    layer->onBtnAcceptReward();
    EXPECT_EQ(endMessagesSent(), 0) << "nothing before the wheel has stopped";
    // Three frames short plus four leaves the clock one frame past the stop. The wheel ends at 8 *
    // 360 - 165 = 2715.
    s.advance(4 * kFrame);
    EXPECT_NEAR(rotation("panelPercentItem"), 2715, 1e-6) << "8 turns less 165 degrees: sector 6 at the pointer";
    EXPECT_EQ(rotation("panelTimesItem"), 0);
    EXPECT_EQ(count(LayerRoomLottery::kStopSound), 1);
    EXPECT_TRUE(layer->isEnded());
    EXPECT_EQ(labelAtPointer("panelPercentItem"), "25%") << "the wheel shows the drawn sector";
    EXPECT_EQ(s.stage().text("textPrize"), "奖池 25%");
    EXPECT_TRUE(s.stage().isShown("textPrize"));
    const int ticks = count(LayerRoomLottery::kTickSound);
    EXPECT_GT(ticks, 10);
    EXPECT_LE(ticks, 2715 / 30) << "at most one tick per 30 degrees";
    EXPECT_TRUE(s.stage().isShown("aniRotateEnd_2"));

    // From one frame past the stop this leads to one frame before the coins; the three frames
    // after it lead to two frames past them.
    s.advance(1.5 - 2 * kFrame);
    EXPECT_EQ(count(LayerRoomLottery::kCoinSound), 0);
    s.advance(3 * kFrame);
    EXPECT_EQ(count(LayerRoomLottery::kCoinSound), 1) << "the coins 1.5 s after the stop";
    EXPECT_TRUE(timeline("nodeAddCoin")->isPlaying());
    EXPECT_EQ(s.stage().find("nodeAddCoin")->getOpacity(), 255);

    // Brings the clock to one frame before 12 s, counted from the tap and not from the stop of the
    // wheel.
    s.advance(12 - kSpin - 1.5 - 3 * kFrame);
    EXPECT_FALSE(s.stage().isShown("btnAcceptReward"));
    s.advance(3 * kFrame);
    EXPECT_TRUE(s.stage().isShown("btnAcceptReward"));
    EXPECT_FALSE(s.stage().isShown("btnRotate"));
    EXPECT_EQ(s.stage().find("nodeAddCoin")->getOpacity(), 0) << "faded out from 4.5 s to 5.5 s after the stop";

    ASSERT_TRUE(s.tap("btnAcceptReward"));
    ASSERT_TRUE(s.tap("btnAcceptReward"));
    EXPECT_EQ(endMessagesSent(), 2) << "each tap on accept tells the server again";
}

TEST_F(LayerRoomLotteryTest, ASeniorVipsMultiplierWheelStartsSixSecondsLaterAndOnlyItsStopEndsTheDraw) {
    open(25, 270, true);
    EXPECT_FALSE(s.stage().isShown("imgLock"));
    EXPECT_FALSE(s.stage().isShown("imgVipTip"));
    EXPECT_EQ(s.stage().find("panelTurnTableVip")->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(timeline("aniYellowDot")->isPlaying());
    EXPECT_TRUE(timeline("aniYellowDot")->isLoop());

    ASSERT_TRUE(s.tap("btnRotate"));
    s.advance(kSpin + 3 * kFrame);
    EXPECT_NEAR(rotation("panelPercentItem"), 2715, 1e-6);
    EXPECT_FALSE(layer->isEnded()) << "the percent wheel is not the last one";
    // Three frames past the first stop, this leads to three frames before the 6 s mark, where the
    // second wheel must still be at rest.
    s.advance(6 - kSpin - 6 * kFrame);
    EXPECT_EQ(rotation("panelTimesItem"), 0);
    s.advance(6 * kFrame);
    EXPECT_GT(rotation("panelTimesItem"), 0);

    s.advance(5.0);  // 11 s after the spin: the multiplier wheel still turns
    layer->onBtnAcceptReward();
    EXPECT_EQ(endMessagesSent(), 0);
    // The second wheel starts at 6 s and needs 5.61 s, so it stops at 11.61 s; the clock now
    // stands just past 11.7 s.
    s.advance(0.7);
    EXPECT_NEAR(rotation("panelTimesItem"), 8 * 360 - 157.5, 1e-6) << "sector 4 of 8 at the pointer";
    EXPECT_TRUE(layer->isEnded());
    EXPECT_EQ(labelAtPointer("panelTimesItem"), "×2.7");
    EXPECT_EQ(s.stage().text("textPrize"), "奖池 25% × 2.7");
    EXPECT_EQ(count(LayerRoomLottery::kStopSound), 2);

    // With a second wheel the accept button comes at 18 s instead of 12 s. This stops three frames
    // before that.
    s.advance(18 - 11.7 - 6 * kFrame);
    EXPECT_FALSE(s.stage().isShown("btnAcceptReward")) << "not at 12 s for a senior VIP";
    s.advance(3 * kFrame);
    ASSERT_TRUE(s.tap("btnAcceptReward"));
    EXPECT_EQ(endMessagesSent(), 1);
}

TEST_F(LayerRoomLotteryTest, WithoutATapTheCountDownFallsEachSecondAndSpinsAtZero) {
    open(99, 100, false);  // 99 is on no sector
    std::vector<std::string> shown;
    // With the 0.3 s of open() the clock stands at 0.5 s, so each reading falls midway between two
    // changes of the number.
    s.advance(0.2);  // half a second after the opening
    for (int k = 0; k < 30; ++k) {
        shown.push_back(s.stage().text("numRemainTime"));
        // No step follows the last reading, so the clock stays at 29.5 s with 1 on show and the
        // draw not yet started.
        if (k < 29) s.advance(1.0);
    }
    std::vector<std::string> expected;
    for (int n = 30; n >= 1; --n) expected.push_back(std::to_string(n));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(layer->isStarted());
    EXPECT_EQ(count(LayerRoomLottery::kCountDownSound), 3) << "at 3, 2 and 1";

    s.advance(0.5 + 2 * kFrame);
    EXPECT_EQ(count(LayerRoomLottery::kCountDownSound), 4) << "and at 0";
    EXPECT_TRUE(layer->isStarted());
    EXPECT_FALSE(s.stage().isShown("numRemainTime"));
    s.advance(kSpin + kFrame);
    EXPECT_NEAR(rotation("panelPercentItem"), 8 * 360, 1e-6) << "a value off the wheel stops on its zero mark";
}

TEST_F(LayerRoomLotteryTest, TheBattlesHideRemovesTheLayer) {
    open(25, 150, false);
    core::WeakRef<LayerRoomLottery> weak(layer.get());
    layer->hide();
    // The test's own reference has to go as well, or the weak reference would still find the layer
    // after it left the scene.
    layer = nullptr;
    s.advance(0.35);
    EXPECT_FALSE(weak.lock());
}

// A table file in the wrong shape leaves both wheels without sectors: the
// lottery still runs, and its wheels stop on their zero marks.
TEST_F(LayerRoomLotteryTest, ATableInTheWrongShapeLeavesWheelsThatStopOnTheirZeroMarks) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GC_SOURCE_ROOT
                                                                 "/tests/marlinor/Game/views/RoomLottery/fixtures");
    RoomLotteryConfig::reload();
    EXPECT_TRUE(RoomLotteryConfig::percent().empty());
    EXPECT_TRUE(RoomLotteryConfig::times().empty());
    // Only the path goes back, without a reload: the layouts can be found again while both wheels
    // stay empty.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(GC_RES_DIR);  // the layouts

    open(25, 150, true);
    ASSERT_TRUE(s.tap("btnRotate"));
    // The multiplier wheel starts 6 s after the tap even without sectors, so both wheels have
    // stopped by now.
    s.advance(6 + kSpin + 3 * kFrame);
    EXPECT_NEAR(rotation("panelPercentItem"), 8 * 360, 1e-6);
    EXPECT_NEAR(rotation("panelTimesItem"), 8 * 360, 1e-6);
    // Ticks mark passing sectors; a wheel that has none turns silently.
    EXPECT_EQ(count(LayerRoomLottery::kTickSound), 0);
    EXPECT_TRUE(layer->isEnded());
}
