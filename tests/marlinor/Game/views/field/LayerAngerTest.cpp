/*
 * Checks the rage gauge: gains raise a counter and a wave, a full gauge turns the pad on, dragging
 * on the pad posts aim events, letting go posts the start, and a burn or a new skin empties it.
 * Tests move time with stage.advance, because a gain that comes while the wave is still rising is
 * dropped. A second node listens for the two events and writes each as a line of text into posts,
 * so their order and values are compared in one step.
 */
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/views/field/LayerAnger.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "marlinor/Common/GameEvents.h"
#include "support/marlinor/FishStage.h"

using engine::Vec2;
using marlinor::GameEvents;
using marlinor::LayerAnger;

namespace {

struct LayerAngerTest : ::testing::Test {
    LayerAngerTest() {
        marlinor::CannonSkinConfig::reload();
        gauge = LayerAnger::create();
        stage.scene()->addChild(gauge);
        // What the battle scene hears from the pad.
        listener = engine::Node::create();
        stage.scene()->addChild(listener);
        GameEvents::addEvent(GameEvents::CheckFinalSkillRange.id, listener.get(), [this](engine::Node*, engine::EventCustom* e) {
            const core::Json& d = e->getUserData().json();
            // std::to_string writes six decimals, so a reach of one half reads 0.500000 in the
            // expected lines.
            posts.push_back("range " + std::to_string(core::jsonReal(d["vec"]["x"])) + " " +
                            std::to_string(core::jsonReal(d["vec"]["y"])) + " " + std::to_string(core::jsonReal(d["per"])));
        });
        GameEvents::addEvent(GameEvents::StartFinalSkill.id, listener.get(),
                             [this](engine::Node*, engine::EventCustom*) { posts.push_back("start"); });
    }
    // Waits 0.2 s after each gain of 3, longer than its 0.15 s rise, so none is lost. A maximum of
    // 85 takes 29 rounds: 28 give 84 and the last is cut to 85.
    void fill() {
        while (!gauge->isFull()) {
            gauge->addAnger(3);
            stage.advance(0.2);
        }
    }
    double waveY() const { return gauge->getWave()->getPositionY(); }
    Vec2 padCentre() const {
        const auto r = gauge->getToughRect();
        return {r.getMidX(), r.getMidY()};
    }

    // Declared before the references below, so on destruction they let go of their nodes before
    // the stage is torn down.
    marlinor::test::FishStage stage;
    core::RefPtr<LayerAnger> gauge;
    core::RefPtr<engine::Node> listener;
    std::vector<std::string> posts;
};

TEST_F(LayerAngerTest, StartsEmptyWithThePadOff) {
    EXPECT_EQ(gauge->getMaxAnger(), 85);
    EXPECT_EQ(gauge->getCurAnger(), 0);
    EXPECT_FALSE(gauge->isFull());
    EXPECT_FALSE(gauge->isPadActive());
    EXPECT_FALSE(gauge->getNodeFullAnger()->isVisible());
    EXPECT_EQ(waveY(), -145);
    EXPECT_GT(gauge->getToughRect().size.width, 0);
}

TEST_F(LayerAngerTest, EightyFiveSpacedGainsFillTheGauge) {
    for (int i = 0; i < 84; ++i) {
        gauge->addAnger(1);
        // The rise of a single gain is over within 0.06 s; a wait shorter than the rise would lose
        // the next gain.
        stage.advance(0.06);
    }
    EXPECT_EQ(gauge->getCurAnger(), 84);
    EXPECT_FALSE(gauge->isPadActive());
    // The wave stands at -145 when empty and at 0 when full; 84 of 85 leaves it about 1.7 below
    // the top.
    EXPECT_NEAR(waveY(), -145 + 84.0 / 85 * 145, 1e-9);
    // Either sign will do, as the effect may have finished by now and rest on a later frame.
    EXPECT_TRUE(gauge->getAddAngerAni()->isPlaying() || gauge->getAddAngerAni()->getCurrentFrame() > 0)
        << "the add effect played below the maximum";

    gauge->addAnger(1);
    stage.advance(0.06);
    EXPECT_TRUE(gauge->isFull());
    EXPECT_TRUE(gauge->isPadActive());
    EXPECT_TRUE(gauge->getNodeFullAnger()->isVisible());
    EXPECT_NEAR(waveY(), 0, 1e-9);
}

// The second gain comes 0.02 s into the first rise and is dropped. The last 3 comes 0.1 s into a
// 0.15 s rise and is dropped too, so the sum is 1 + 3 = 4 and not 8.
TEST_F(LayerAngerTest, AGainDuringARiseIsLost) {
    gauge->addAnger(1);
    stage.advance(0.02);
    gauge->addAnger(1);
    EXPECT_EQ(gauge->getCurAnger(), 1);
    stage.advance(0.04);
    EXPECT_TRUE(gauge->canAdd());
    // A multi-shot rise lasts 0.15 s.
    gauge->addAnger(3);
    stage.advance(0.1);
    gauge->addAnger(3);
    stage.advance(0.1);
    EXPECT_EQ(gauge->getCurAnger(), 4);
}

// 80 + 30 would be 110. The long waits let each rise end, so the second gain is accepted and then
// cut.
TEST_F(LayerAngerTest, AGainLargerThanWhatIsMissingStopsAtTheMaximum) {
    gauge->addAnger(80);
    stage.advance(5);
    gauge->addAnger(30);
    stage.advance(2);
    EXPECT_EQ(gauge->getCurAnger(), 85);
    EXPECT_TRUE(gauge->isPadActive());
    EXPECT_NEAR(waveY(), 0, 1e-9);
}

// The radius is half the given width, here 100. Touch (130, 140) is (30, 40) from the centre, a
// length of 50: direction (0.6, 0.8), reach 50 / 100. At the centre the length is zero and gives
// no direction to scale.
TEST_F(LayerAngerTest, PadReadingGivesADirectionAndAReachOfAtMostOne) {
    const struct {
        Vec2 touch;
        Vec2 vec;
        double per;
    } cases[] = {
        {{150, 100}, {1, 0}, 0.5},     // half way to the edge
        {{100, 160}, {0, 1}, 0.6},
        {{100, 40}, {0, -1}, 0.6},
        {{130, 140}, {0.6, 0.8}, 0.5},
        {{500, 100}, {1, 0}, 1},       // beyond the pad's radius
        {{100, 100}, {0, 0}, 0},       // at the centre: no direction, the marker stays centred
    };
    for (const auto& c : cases) {
        const auto r = LayerAnger::readPad(c.touch, {100, 100}, 200);
        EXPECT_NEAR(r.vec.x, c.vec.x, 1e-9) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(r.vec.y, c.vec.y, 1e-9) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(r.per, c.per, 1e-9) << c.touch.x << "," << c.touch.y;
    }
}

TEST_F(LayerAngerTest, TheFullPadAimsAndReleasingStartsTheSkill) {
    const Vec2 c = padCentre();
    const double halfWidth = gauge->getToughRect().size.width / 2;
    // Empty, the pad hears nothing.
    stage.stage().drag(c, c + Vec2(halfWidth / 2, 0), 1);
    EXPECT_TRUE(posts.empty());

    fill();
    // The touch lands half a radius above the centre, moves to three radii right of it and lifts:
    // one aim for each point, the second capped at 1, then the start.
    stage.stage().drag(c + Vec2(0, halfWidth / 2), c + Vec2(halfWidth * 3, 0), 1);
    EXPECT_EQ(posts, (std::vector<std::string>{"range 0.000000 1.000000 0.500000", "range 1.000000 0.000000 1.000000",
                                               "start"}));
    // A touch off the pad is not claimed: no aim, no start.
    posts.clear();
    // This drag ends on the pad, so it shows that the place where a touch begins decides.
    stage.stage().drag({20, 20}, c, 1);
    EXPECT_TRUE(posts.empty());
}

TEST_F(LayerAngerTest, BurnEmptiesAndThePadComesBackAtItsEnd) {
    fill();
    gauge->playBurnAni();
    // The counter drops at once, while the pad panel stays hidden until the burn animation has
    // run.
    EXPECT_EQ(gauge->getCurAnger(), 0);
    EXPECT_FALSE(gauge->getPanelTough()->isVisible());
    EXPECT_TRUE(gauge->getNodeBurn()->isVisible());
    EXPECT_FALSE(gauge->isFull()) << "one start request per full gauge";

    stage.advance(gauge->getBurnAni()->getDurationInSeconds() + 0.05);
    EXPECT_TRUE(gauge->getPanelTough()->isVisible());
    EXPECT_FALSE(gauge->getNodeFullAnger()->isVisible());
    EXPECT_FALSE(gauge->isPadActive());
    EXPECT_EQ(waveY(), -145);
}

TEST_F(LayerAngerTest, ANewSkinSetsItsMaximumAndEmpties) {
    fill();
    // This skin's maximum of 65 is below the 85 already collected; the count starts over instead
    // of being cut to 65.
    gauge->resetWithSkinId(41651);
    EXPECT_EQ(gauge->getMaxAnger(), 65);
    EXPECT_EQ(gauge->getCurAnger(), 0);
    EXPECT_FALSE(gauge->isPadActive());
    EXPECT_EQ(waveY(), -145);
}

}  // namespace
