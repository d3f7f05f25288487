/*
 * Steps timelines and effect sequences in 1/60 s frames and compares the events fired, the current
 * frame and the animated values with those worked out by hand. The fixture attaches one timeline
 * to one node and records event names in the order they fire; tests choose how playback starts,
 * advance the stage, then read the record. Later tests load timelines and effects from files and
 * check that copies are independent and that a sequence can be rerun.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "support/engine/Stage.h"

using namespace engine;
using namespace engine::layout;

namespace {

const std::string kFixtures = GC_SOURCE_ROOT "/tests/engine/layout/fixtures";

// A node running a 60-frame timeline with events at 0, 30 and 60 ("aniEnd")
// and a position track from x 0 to x 120.
struct TimelineTest : ::testing::Test {
    // Declared first, so it is built before the node and timeline and destroyed after them.
    test::Stage stage;
    core::RefPtr<Node> node = Node::create();
    core::RefPtr<ActionTimeline> timeline = ActionTimeline::create();
    std::vector<std::string> events;
    void SetUp() override {
        stage.useResources(kFixtures);
        timeline->setDuration(60);
        timeline->addAnimationInfo({"ani", 0, 60});
        timeline->addAnimationInfo({"second_half", 30, 60});
        timeline->addEventFrame(0, "start");
        timeline->addEventFrame(30, "middle");
        timeline->addEventFrame(60, "aniEnd");
        // Two keyframes give x = 2 * frame between them: frame 30 puts the node at 60, frame 45 at
        // 90 and frame 60 at 120.
        timeline->addTrack("", ActionTimeline::Property::Position, {{0, {0, 0, 0}}, {60, {120, 0, 0}}});
        timeline->setFrameEventCallFunc([this](EventFrame* f) { events.push_back(f->getEvent()); });
        stage.scene()->addChild(node);
        node->runAction(timeline);
    }
    // Ticks frame by frame, so a test can stop one frame short of an event and look.
    void frames(int n) { for (int i = 0; i < n; ++i) stage.tick(1.0 / 60); }
};

}  // namespace

TEST_F(TimelineTest, PlayedOnceItFiresEachEventAtItsFrameAndRestsOnTheLastFrame) {
    int lastFrame = 0;
    timeline->setLastFrameCallFunc([&] { ++lastFrame; });
    // The event at frame 0 is part of the playback: it has fired once the first tick is over.
    // Ticks 30 and 60 then bring "middle" and "aniEnd".
    timeline->gotoFrameAndPlay(0, false);
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    frames(29);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle"}));
    EXPECT_NEAR(node->getPositionX(), 60, 1e-9);
    frames(29);
    EXPECT_EQ(events.size(), 2u);  // one frame short of the end
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "aniEnd"}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 120);
    // A further second of ticks shows that a finished timeline repeats neither its events nor the
    // last-frame callback.
    frames(60);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(lastFrame, 1);
    EXPECT_EQ(node->getActionByTag(timeline->getTag()), timeline.get());  // still on its node
}

TEST_F(TimelineTest, LoopsFromFramesNamedAnimationsAndTimeSpeed) {
    struct Case {
        const char* what;
        std::function<void(ActionTimeline&)> start;
        double seconds;
        std::vector<std::string> expected;
    };
    // Two seconds of looping are 120 frames, two full rounds. The second wrap falls on the last
    // tick, which fires "aniEnd" and then the "start" of a third round, hence seven events. At
    // half speed one second covers 30 frames and just reaches "middle". A named range includes its
    // first frame, so "second_half" fires "middle" too.
    const Case cases[] = {
        {"loop twice round", [](ActionTimeline& t) { t.gotoFrameAndPlay(0, true); }, 2.0,
         {"start", "middle", "aniEnd", "start", "middle", "aniEnd", "start"}},
        {"from frame 31 skips what lies before", [](ActionTimeline& t) { t.gotoFrameAndPlay(31, false); }, 1.0, {"aniEnd"}},
        {"named range", [](ActionTimeline& t) { t.play("second_half", false); }, 1.0, {"middle", "aniEnd"}},
        {"half speed takes twice as long", [](ActionTimeline& t) { t.setTimeSpeed(0.5); t.gotoFrameAndPlay(0, false); }, 1.0,
         {"start", "middle"}},
        {"unknown name plays nothing", [](ActionTimeline& t) { t.play("nope", true); }, 1.0, {}},
        {"go to a frame and pause", [](ActionTimeline& t) { t.gotoFrameAndPause(45); }, 1.0, {}},
    };
    for (const auto& c : cases) {
        events.clear();
        // The cases share one timeline. The half-speed case leaves 0.5 behind, which would slow
        // the cases after it.
        timeline->setTimeSpeed(1);
        // Parks the timeline so that a case that starts nothing, like the unknown name, doesn't
        // inherit playback from the one before. Pausing on frame 0 fires no "start".
        timeline->gotoFrameAndPause(0);
        c.start(*timeline);
        stage.advance(c.seconds);
        EXPECT_EQ(events, c.expected) << c.what;
    }
    // Reads what the last case left behind, so "go to a frame and pause" has to stay last in the
    // table.
    EXPECT_EQ(timeline->getCurrentFrame(), 45);
    EXPECT_DOUBLE_EQ(node->getPositionX(), 90);  // the paused frame's keyframe value
}

TEST_F(TimelineTest, AnEventHandlerMayPlayAgainOrRemoveTheNode) {
    // Restarting at every "aniEnd", as a back light that loops by hand does.
    timeline->setFrameEventCallFunc([this](EventFrame* f) {
        events.push_back(f->getEvent());
        if (f->getEvent() == "aniEnd") timeline->play("second_half", false);
    });
    // The first pass takes 60 frames and each replay of the second half 30, so two seconds hold
    // one pass and two replays. The replay begun by the last "aniEnd" has not yet fired its
    // "middle".
    timeline->gotoFrameAndPlay(0, false);
    stage.advance(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle", "aniEnd", "middle", "aniEnd", "middle", "aniEnd"}));

    // Removing the node from inside its own event ends everything bound to it;
    // the scene held the last reference, so node and timeline are gone mid-step.
    Node* n = node.get();
    timeline->setFrameEventCallFunc([this, n](EventFrame* f) {
        events.push_back(f->getEvent());
        if (f->getEvent() == "middle") n->removeFromParent();
    });
    events.clear();
    // Looping, so that only the removal can explain why no "aniEnd" follows.
    timeline->gotoFrameAndPlay(0, true);
    // Drops the fixture's references to the timeline and the node. From here the scene owns the
    // node, and the node's running action owns the timeline.
    timeline.reset();
    node.reset();
    stage.advance(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "middle"}));
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, EachTimelineFromAFileIsItsOwnCopy) {
    auto a = LayoutLoader::createTimeline("ui/item/glow.csb");
    auto b = LayoutLoader::createTimeline("ui/item/glow.csb");
    ASSERT_NE(a.get(), b.get());
    EXPECT_EQ(a->getDuration(), 20);
    EXPECT_DOUBLE_EQ(a->getDurationInSeconds(), 20.0 / 60);
    auto birdA = LayoutLoader::createNode("ui/item/glow.csb");
    auto birdB = LayoutLoader::createNode("ui/item/glow.csb");
    stage.scene()->addChild(birdA);
    stage.scene()->addChild(birdB);
    birdA->runAction(a);
    birdB->runAction(b);
    a->gotoFrameAndPlay(0, true);
    b->gotoFrameAndPlay(10, true);  // the second bird starts later in the loop
    // Both move on five frames from their own starting points, 0 to 5 and 10 to 15. A shared
    // playback position would make the two equal.
    stage.advance(5.0 / 60);
    EXPECT_EQ(a->getCurrentFrame(), 5);
    EXPECT_EQ(b->getCurrentFrame(), 15);
}

TEST_F(TimelineTest, EffectFilesRunAndRerunTheirFirstSequence) {
    auto effect = LayoutLoader::createEffect("effects/summon.ccbi");
    ASSERT_TRUE(effect.node && effect.animationManager);
    EXPECT_EQ(AnimationManager::of(effect.node.get()), effect.animationManager.get());
    ASSERT_EQ(effect.animationManager->getSequences().size(), 2u);
    stage.scene()->addChild(effect.node);
    // Children by position, as per-skill adjustments hide them.
    ASSERT_EQ(effect.node->getChildrenCount(), 3u);
    // Hides the child by index and confirms by name that it was "flash", which pins the child
    // order that index-based code relies on.
    effect.node->getChildAt(1)->setVisible(false);
    EXPECT_FALSE(effect.node->getChildByName("flash")->isVisible());

    int completed = 0;
    effect.animationManager->setAnimationCompletedCallback([&] { ++completed; });
    Node* ring = effect.node->getChildByName("ring");
    effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
    EXPECT_EQ(effect.animationManager->getRunningSequenceName(), "Default Timeline");
    stage.advance(15.0 / 60);
    EXPECT_NEAR(ring->getRotation(), 45, 1e-9);
    // Interrupts the run at frame 15. The ring returns to its start at once, without waiting for a
    // tick, and the interrupted run does not count as completed: the total is 1 after the rerun
    // ends.
    effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);  // rerun: from its start
    EXPECT_NEAR(ring->getRotation(), 0, 1e-9);
    stage.advance(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(effect.animationManager->isRunning());
    effect.animationManager->runAnimationsForSequenceIdTweenDuration(1, 0);  // the looping one never completes
    stage.advance(1.0);
    EXPECT_TRUE(effect.animationManager->isRunning());
    EXPECT_EQ(completed, 1);
}
