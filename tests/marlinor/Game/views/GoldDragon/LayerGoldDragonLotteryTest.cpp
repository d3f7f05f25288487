// The gold-dragon lottery as the player meets it: the intro, three picks or
// the clock, the amounts the balls show, the end sent to the server once, and
// the layer that keeps every touch while it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../BattleSceneFixture.h"
#include "core/FrameInbox.h"
#include "core/Random.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "marlinor/Game/views/GoldDragon/NodeDragonBall.h"
#include "marlinor/Game/views/GoldDragon/LayerGoldDragonLottery.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerGoldDragonLottery;
using marlinor::NodeDragonBall;
using Layer = marlinor::LayerGoldDragonLottery;

namespace {

// One weight for each of the eight balls. The first three belong to the picks and the other five
// to the balls left over, so with 30000 the unit is 30000 / (1+1+1) = 10000.
const std::vector<int32_t> kWeights{1, 1, 1, 2, 2, 2, 2, 2};
// Every ball has grown to full size: the last starts 0.7 s after the intro and grows 0.5 s.
constexpr double kBallsReady = LayerGoldDragonLottery::kIntroTime + 1.3;

// Sets the layer over a scripted server, so a test can drive the show by taps and stage time and
// then read the balls, the sounds and the sent packets.
struct GoldDragonTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server;
    core::RefPtr<LayerGoldDragonLottery> layer;

    void SetUp() override {
        core::theFrameInbox().clear();
        // The random source is shared by the whole process. A fixed seed gives each test the same
        // sequence, whichever tests ran before it.
        core::theRandom().seed(7);
        server = battletest::seatedServer();
        layer = LayerGoldDragonLottery::create();
        s.scene()->addChild(layer, 90);
        s.tick();
    }
    void TearDown() override {
        // The scene lets go of its nodes while the game core and the room backend still exist. The
        // layer member keeps its own reference until the fixture is destroyed.
        s.scene()->removeAllChildren();
        marlinor::GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        core::theFrameInbox().clear();
    }

    // Taps the centre of the ball's picture through the stage, so touch enabling and layer order
    // count as they do for a player. A failed assertion here returns from this helper only; the
    // calling test runs on.
    void tapBall(int i) {
        auto* ball = layer->getBall(i);
        ASSERT_NE(ball, nullptr);
        s.tap(engine::test::Stage::centreOf(*ball->getRoot()->getChildByName("imgBall")));
        s.tick();
    }
    // Counts over the whole sent log, which no test in this fixture clears, so the number is the
    // total since SetUp and also covers earlier shows of the same test.
    int endsSent() const {
        return static_cast<int>(std::count_if(server->sent().begin(), server->sent().end(), [](const auto& sent) {
            return sent.kind == runtime::ScriptedGameBackend::Sent::GamePacket &&
                   sent.opcode == marlinor::GameOpcode::SUB_C_END_DRAGON_LOTTERY;
        }));
    }
    int soundCount(const std::string& path) const {
        auto list = s.sounds();
        return static_cast<int>(std::count(list.begin(), list.end(), path));
    }
    static std::string shownAmount(NodeDragonBall* ball) {
        auto* label = dynamic_cast<engine::ui::Text*>(engine::layout::seekNodeDepthFirst(ball, "numReward"));
        // The marker text keeps a missing label apart from one that is there but empty.
        return label ? label->getString() : "(none)";
    }
    static bool shownWan(NodeDragonBall* ball) {
        return engine::layout::seekNodeDepthFirst(ball, "imgWan")->isVisible();
    }
};

TEST_F(GoldDragonTest, AmountsAreWrittenInWanFromTenThousandAndCutToFiveCharacters) {
    struct Case {
        double amount;
        const char* shown;
    };
    // The text is cut, not rounded: 12345 becomes 1.2345 and then "1.234". The cut may end on the
    // dot, as 1234.5 gives "1234.", and 9999.5 stays below the limit, so it is not divided.
    const Case cases[] = {{0, "0"},         {999, "999"}, {1000.0 / 3, "333.3"}, {1234.5, "1234."}, {10000, "1"},
                          {12345, "1.234"}, {20000, "2"}, {9999.5, "9999."},     {150000, "15"}};
    for (const auto& c : cases) EXPECT_EQ(NodeDragonBall::formatAmount(c.amount), c.shown) << c.amount;
}

TEST_F(GoldDragonTest, PicksShowTheirShareOfTheWealthAndTheOtherBallsWhatTheyHeld) {
    struct Case {
        int64_t wealth;
        std::vector<int32_t> weights;
        std::string pick, other;
        bool wan;
    };
    // The unit is the wealth divided by the sum of the first three weights. 30000 / 3 gives 10000
    // for a pick of weight 1 and 20000 for another ball of weight 2, shown as 1 and 2 with the wan
    // sign; 1000 / 3 gives 333.3 without it.
    const std::vector<Case> cases = {{30000, kWeights, "1", "2", true},
                                     {1000, {1, 1, 1, 1, 1, 1, 1, 1}, "333.3", "333.3", false},
                                     // Pick weights of nothing: no unit, every ball shows 0.
                                     {5000, {0, 0, 0, 1, 1, 1, 1, 1}, "0", "0", false}};
    for (const auto& c : cases) {
        layer->startLottery(c.wealth, c.weights);
        s.advance(kBallsReady);
        for (int i : {2, 5, 7}) tapBall(i);
        s.advance(1.05);  // the end of the picking
        for (int i = 1; i <= Layer::kBallCount; ++i) {
            auto* ball = layer->getBall(i);
            const bool picked = i == 2 || i == 5 || i == 7;
            EXPECT_EQ(ball->isPicked(), picked) << i;
            EXPECT_EQ(shownAmount(ball), picked ? c.pick : c.other) << c.wealth << " ball " << i;
            EXPECT_EQ(shownWan(ball), c.wan) << i;
            auto* list =
                dynamic_cast<engine::ui::ListView*>(engine::layout::seekNodeDepthFirst(ball, "listviewReward"));
            // The list is as wide as its content: 25 for each character and 49 more for the wan
            // sign. "333.3" takes 125, and "1" with the sign takes 74.
            EXPECT_DOUBLE_EQ(list->getContentSize().width,
                             25.0 * static_cast<double>(shownAmount(ball).size()) + (c.wan ? 49 : 0));
        }
        // The rest of the show runs out before the layer is hidden, as the next case starts on the
        // same layer.
        s.advance(10);
        layer->hide();
    }
}

TEST_F(GoldDragonTest, ThreeQuickTapsEndThePickingAndTheEndIsSentOnceAfterTheDragonLeaves) {
    layer->startLottery(30000, kWeights);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sunvaleSound/sl_bgm.mp3"});
    s.advance(Layer::kIntroTime - 0.1);
    EXPECT_FALSE(layer->getBall(8)->isTouchEnabled()) << "the balls take taps once the intro is over";
    // Together with the advance above this reaches kIntroTime + 1.3, the same moment as
    // kBallsReady.
    s.advance(1.4);
    tapBall(1);
    tapBall(1);  // a picked ball takes no second pick
    EXPECT_EQ(layer->getRemainTimes(), 2);
    EXPECT_EQ(s.stage().text("numRemainTimes"), "2");
    tapBall(3);
    tapBall(8);
    EXPECT_EQ(layer->getRemainTimes(), 0);
    // The refused second tap on ball 1 leaves no duplicate in the list.
    EXPECT_EQ(layer->getPickedPositions(), (std::vector<int>{1, 3, 8}));
    // Read right after the third pick, so that the comparison a second later shows whether the
    // clock still runs.
    const double left = layer->getRemainTime();
    s.clearSounds();
    s.advance(1.05);
    EXPECT_DOUBLE_EQ(layer->getRemainTime(), left) << "the countdown stopped";
    // The player made all three picks, so there was nothing left for the clock to choose.
    EXPECT_TRUE(layer->getRandomPositions().empty());
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sunvaleSound/sL_dj.mp3"});

    s.advance(2);  // the result, then the dragon leaves and the balls go
    // getBall gives null once the balls are gone, and that happens before the end is sent.
    EXPECT_EQ(layer->getBall(1), nullptr);
    EXPECT_EQ(endsSent(), 0);
    s.advance(2.05);  // the layout's whole timeline
    EXPECT_EQ(endsSent(), 1);
    // More stage time after the end must not send it a second time.
    s.advance(5);
    EXPECT_EQ(endsSent(), 1);
    EXPECT_EQ(soundCount("sunvaleSound/count_down.mp3"), 0);
    EXPECT_TRUE(layer->isVisible()) << "it waits for the server's end";
}

TEST_F(GoldDragonTest, TheClockPicksWhatThePlayerLeftAndTicksTheLastSeconds) {
    layer->startLottery(30000, kWeights);
    s.advance(kBallsReady);
    tapBall(6);
    s.clearSounds();
    // The clock has already run a little by now, so a further full kTotalTime is sure to carry it
    // past zero.
    s.advance(Layer::kTotalTime);
    EXPECT_EQ(soundCount("sunvaleSound/count_down.mp3"), 4) << "at 3, 2, 1 and 0";
    s.advance(1.05);
    auto random = layer->getRandomPositions();
    // One tap of three leaves two picks to the clock. They must differ from each other and, as
    // checked at the end, from the tapped ball 6.
    ASSERT_EQ(random.size(), 2u);
    EXPECT_NE(random[0], random[1]);
    int picked = 0;
    for (int i = 1; i <= Layer::kBallCount; ++i) {
        auto* ball = layer->getBall(i);
        picked += ball->isPicked();
        // The amounts do not depend on which balls the clock chose: the three pick weights are all
        // 1 and the other five all 2, so a picked ball shows 1 and another ball 2.
        EXPECT_EQ(shownAmount(ball), ball->isPicked() ? "1" : "2") << i;
    }
    EXPECT_EQ(picked, 3);
    EXPECT_TRUE(std::find(random.begin(), random.end(), 6) == random.end());
}

TEST_F(GoldDragonTest, ASecondLotteryStartsFreshAndHidingStopsAShowUnderWay) {
    layer->startLottery(30000, kWeights);
    s.advance(kBallsReady);
    tapBall(2);
    s.advance(3);
    layer->hide();
    s.clearSounds();
    // Far longer than what was left of the show. A step still scheduled after hide would give
    // itself away here by a sound or a sent end.
    s.advance(20);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(endsSent(), 0) << "the server ended it already";
    EXPECT_TRUE(s.sounds().empty());

    // Starts on the same layer that was stopped with one pick made, so leftovers of the first show
    // would appear in the picks, the clock or the balls.
    layer->startLottery(1000, {1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(layer->getRemainTimes(), 3);
    EXPECT_DOUBLE_EQ(layer->getRemainTime(), Layer::kTotalTime);
    EXPECT_TRUE(layer->getPickedPositions().empty());
    for (int i = 1; i <= Layer::kBallCount; ++i) {
        ASSERT_NE(layer->getBall(i), nullptr);
        EXPECT_FALSE(layer->getBall(i)->isPicked());
        const double scale = layer->getBall(i)->getBallScale();
        // Ball 4 has a fixed full size, while the others may take one of five sizes from 0.6 to
        // 1.0.
        if (i == 4) {
            EXPECT_DOUBLE_EQ(scale, 1.0);
        }
        EXPECT_TRUE(scale == 0.6 || scale == 0.7 || scale == 0.8 || scale == 0.9 || scale == 1.0) << scale;
    }
    // No ball is tapped this time, so the clock makes all three picks. The one end counted belongs
    // to this show, as the hidden one sent none.
    s.advance(Layer::kIntroTime + Layer::kTotalTime + 6);
    EXPECT_EQ(endsSent(), 1);
}

TEST_F(GoldDragonTest, TheShowKeepsEveryTouchFromWhatLiesBelow) {
    // The button lies at order 1, below the layer at 90. It gets the tap before the show and after
    // hide, but not between, so a hidden layer must let touches through.
    auto button = engine::ui::Button::create();
    button->setContentSize({200, 100});
    button->setPosition({100, 700});
    int clicks = 0;
    button->addClickEventListener([&](core::Ref*) { ++clicks; });
    s.scene()->addChild(button, 1);
    s.tap(engine::Vec2{100, 700});
    EXPECT_EQ(clicks, 1);
    layer->startLottery(30000, kWeights);
    s.tap(engine::Vec2{100, 700});
    EXPECT_EQ(clicks, 1);
    layer->hide();
    s.tap(engine::Vec2{100, 700});
    EXPECT_EQ(clicks, 2);
}

TEST_F(GoldDragonTest, WeightsTheServerLeftOutCountNothing) {
    // The missing third weight counts as 0: the unit is 300 / (1+2+0) = 100, and the picks hold
    // 100, 200 and 0. The five other balls have no weight and show 0.
    layer->startLottery(300, {1, 2});
    s.advance(kBallsReady + Layer::kTotalTime + 1.1);
    std::vector<std::string> picks, others;
    for (int i = 1; i <= Layer::kBallCount; ++i)
        (layer->getBall(i)->isPicked() ? picks : others).push_back(shownAmount(layer->getBall(i)));
    // Which ball gets which pick weight depends on the clock's choice, so the texts are sorted
    // before they are compared.
    std::sort(picks.begin(), picks.end());
    EXPECT_EQ(picks, (std::vector<std::string>{"0", "100", "200"}));
    EXPECT_EQ(others, std::vector<std::string>(5, "0"));

    layer->hide();
    layer->startLottery(300, {0, 0, 0, 5, 5, 5, 5, 5});  // no award unit: every ball shows 0
    s.advance(kBallsReady + Layer::kTotalTime + 1.1);
    for (int i = 1; i <= Layer::kBallCount; ++i) EXPECT_EQ(shownAmount(layer->getBall(i)), "0");
}

}  // namespace
