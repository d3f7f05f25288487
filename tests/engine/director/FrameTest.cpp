/*
 * Checks what one Director tick does: the order of its stages, how scheduled callbacks are
 * ordered, timed, paused and dropped, how scenes are swapped, and how frame coordinates map to the
 * visible area. Tests put a scene in place with run(), hang callbacks on nodes, and then call tick
 * with a chosen number of seconds, so time moves only as the test says. The director and the frame
 * inbox are shared by the whole process, and the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct Frame : ::testing::Test {
    Director* d = Director::getInstance();
    void SetUp() override { d->reset(); core::theFrameInbox().clear(); }
    void TearDown() override { d->reset(); core::theFrameInbox().clear(); }
    // The returned reference is a second owner beside the director, so a test can keep using the
    // old scene after it has been replaced, or let go of it to leave the director as the owner.
    core::RefPtr<Scene> run() {
        auto s = Scene::create();
        d->replaceScene(s);
        return s;
    }
};

// An action that records the frame step it ran in.
class Probe : public FiniteTimeAction {
public:
    // Keeps a reference to the caller's log, so the log must outlive the action. As isDone stays
    // false, the action goes on stepping until its node or the director drops it.
    explicit Probe(std::vector<std::string>& log) : _log(log) {}
    bool isDone() const override { return false; }
    double step(double) override { _log.push_back("action"); return 0; }

private:
    std::vector<std::string>& _log;
};

}  // namespace

// The callbacks are registered in a different order (action, update, physics, draw, inbox, input)
// from the one expected, so the result cannot come from registration order.
TEST_F(Frame, FrameRunsInboxInputUpdatesActionsPhysicsDrawInOrder) {
    auto scene = run();
    std::vector<std::string> log;
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(core::make<Probe>(log));
    node->scheduleUpdate([&](double) { log.push_back("update"); }, 0);
    d->setPhysicsStep([&](double) { log.push_back("physics"); });
    d->setDrawHook([&](Scene*) { log.push_back("draw"); });
    core::theFrameInbox().post([&] { log.push_back("inbox"); });
    d->queueInput([&] { log.push_back("input"); });
    double before = core::theClock().now();
    d->tick(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"inbox", "input", "update", "action", "physics", "draw"}));
    // One tick moves the shared clock by exactly the step it was given.
    EXPECT_DOUBLE_EQ(core::theClock().now() - before, 0.25);
}

TEST_F(Frame, UpdatesRunByPriorityThenInScheduleOrder) {
    auto scene = run();
    std::vector<int> order;
    struct Case { int priority; int label; };
    // Lower numbers run first and equal ones keep their schedule order: -5 gives labels 2 and 5, 0
    // gives 1 and 4, and 10 gives 3. Each callback copies its case, because the loop variable is
    // gone by the time of the tick.
    for (Case c : {Case{0, 1}, Case{-5, 2}, Case{10, 3}, Case{0, 4}, Case{-5, 5}}) {
        auto n = Node::create();
        scene->addChild(n);
        n->scheduleUpdate([&order, c](double) { order.push_back(c.label); }, c.priority);
    }
    d->tick(1.0 / 60);
    EXPECT_EQ(order, (std::vector<int>{2, 5, 1, 4, 3}));
}

TEST_F(Frame, CallbacksOfARemovedNodeNeverRun) {
    auto scene = run();
    int calls = 0;
    auto node = Node::create();
    scene->addChild(node);
    node->scheduleUpdate([&](double) { ++calls; }, 0);
    node->schedule([&](double) { ++calls; }, 0.5, "timer");
    node->scheduleOnce([&](double) { ++calls; }, 1, "once");
    // Kept alive elsewhere but removed: cleanup ends its entries.
    core::RefPtr<Node> held = node;
    node->removeFromParent();
    // Two seconds is enough for the 0.5 s timer and the 1 s one-shot to have come due, so a count
    // of 0 proves they were dropped and not just early.
    d->tick(2);
    EXPECT_EQ(calls, 0);
    // Destroyed outright while still scheduled: the entries are skipped, not called.
    auto other = Node::create();
    scene->addChild(other);
    other->scheduleUpdate([&](double) { ++calls; }, 0);
    // Without cleanup the update entry stays in the scheduler, and the reset below then gives up
    // the test's own reference to the node.
    other->removeFromParentAndCleanup(false);
    other.reset();
    d->tick(1);
    EXPECT_EQ(calls, 0);
    // Skipping a dead node's entry is not enough; the tick must also take it out of the scheduler.
    EXPECT_EQ(d->getScheduler()->entryCount(), 0u);
}

TEST_F(Frame, NodeTimersPauseOutsideTheSceneAndResumeInIt) {
    auto scene = run();
    int calls = 0;
    auto node = Node::create();
    node->schedule([&](double) { ++calls; }, 1, "t");
    d->tick(1);
    EXPECT_EQ(calls, 0);  // not in the running scene yet
    scene->addChild(node);
    // Time spent outside the scene is not saved up: two seconds have passed since scheduling, but
    // only the one inside the scene counts, so there is one call and not two. The pause below
    // works the same way.
    d->tick(1);
    EXPECT_EQ(calls, 1);
    node->pause();
    d->tick(1);
    EXPECT_EQ(calls, 1);
    node->resume();
    d->tick(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Frame, TimersFireOncePerIntervalCoveredAndHonourRepeatAndDelay) {
    // The ticks are the frame steps to play, and expected is the total of calls after all of them.
    // With a delay of 0.3 and steps of 0.2, time reaches 0.2, 0.4 and 0.6: the one-shot fires at
    // 0.4, and the repeating timer at 0.4 and 0.6. Sixty steps of 1/60 need not add up to exactly
    // 1.0 in floating point, yet the call must come.
    struct Case { double interval; unsigned repeat; double delay; std::vector<double> ticks; int expected; };
    const Case cases[] = {
        {1.0, Scheduler::REPEAT_FOREVER, 0, std::vector<double>(60, 1.0 / 60), 1},  // sixty frames make a second
        {1.0, Scheduler::REPEAT_FOREVER, 0, {5.0}, 5},                              // a long frame catches up
        {1.0, 2, 0, {10.0}, 3},                                                     // first call plus two repeats
        {0.0, 0, 0.3, {0.2, 0.2, 0.2}, 1},                                          // one-shot after its delay
        {0.0, Scheduler::REPEAT_FOREVER, 0, {0.1, 0.1, 0.1}, 3},                    // every frame
        {0.0, Scheduler::REPEAT_FOREVER, 0.3, {0.2, 0.2, 0.2}, 2},                  // every frame after a delay: once a frame
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so each case clears the last one's scene and timers
        // itself.
        d->reset();
        auto scene = run();
        int calls = 0;
        scene->schedule([&](double) { ++calls; }, c.interval, c.repeat, c.delay, "t");
        for (double t : c.ticks) d->tick(t);
        EXPECT_EQ(calls, c.expected) << "interval " << c.interval << " repeat " << c.repeat;
    }
}

TEST_F(Frame, GlobalTimerByIdAndSelfUnscheduling) {
    int calls = 0;
    Scheduler* s = d->getScheduler();
    // The id is declared before the callback that captures it by reference. It gets its value when
    // schedule returns, which is before the first tick can run the callback.
    int id = 0;
    id = s->schedule([&](double) {
        if (++calls == 2) s->unschedule(id);
    }, 1.0);
    for (int i = 0; i < 5; ++i) d->tick(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(Frame, ReplacingTheSceneSendsExitToTheOldTree) {
    std::vector<std::string> events;
    auto first = run();
    auto child = Node::create();
    child->setNodeEventHandler([&](const std::string& e) { events.push_back("child:" + e); });
    first->addChild(child);
    first->setNodeEventHandler([&](const std::string& e) { events.push_back("scene:" + e); });
    auto second = Scene::create();
    second->setNodeEventHandler([&](const std::string& e) { events.push_back("next:" + e); });
    // Drops what the child reported on being added to a running scene, leaving only the events of
    // the swap.
    events.clear();
    d->replaceScene(second);
    EXPECT_EQ(d->getRunningScene(), second.get());
    EXPECT_FALSE(child->isRunning());
    // Each exit phase goes through the whole old tree, parent before child, before the next phase
    // starts, and the new scene enters only after the old tree's cleanup.
    EXPECT_EQ(events, (std::vector<std::string>{"scene:exitTransitionStart", "child:exitTransitionStart", "scene:exit",
                                                "child:exit", "scene:cleanup", "child:cleanup", "next:enter",
                                                "next:enterTransitionFinish"}));
    // The handlers write to the local events list, which is gone when TearDown resets the
    // director, so they are taken off while it still exists.
    first->setNodeEventHandler(nullptr);
    child->setNodeEventHandler(nullptr);
    second->setNodeEventHandler(nullptr);
}

TEST_F(Frame, AReplaceFromInsideAnOldSceneCallbackIsSafe) {
    auto first = run();
    bool replaced = false;
    first->scheduleOnce([&](double) {
        d->replaceScene(Scene::create());
        // This write goes through the callback's captures after the swap has released the scene
        // that scheduled it, so the callback itself must stay alive until it returns.
        replaced = true;
    }, 0, "swap");
    first.reset();  // only the director holds it now
    d->tick(0.1);
    EXPECT_TRUE(replaced);
}

TEST_F(Frame, FixedHeightFitsAnyFrameShape) {
    struct Case { double fw, fh, visibleW; };
    // The visible height stays 768 and the width follows the frame's shape: 1920 x 1080 gives 1920
    // * 768 / 1080 = 1365.33.
    for (Case c : {Case{1364, 768, 1364}, Case{1920, 1080, 1365.333333}, Case{1024, 768, 1024}, Case{2436, 1125, 1662.976}}) {
        d->setFrameSize(c.fw, c.fh);
        EXPECT_NEAR(d->getVisibleSize().width, c.visibleW, 1e-3);
        EXPECT_DOUBLE_EQ(d->getVisibleSize().height, 768);
        EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
        // Frame coordinates grow downwards from the top left and GL ones upwards from the bottom
        // left, so the frame's far corner maps to y = 0.
        Vec2 bottomRight = d->convertToGL({c.fw, c.fh});
        EXPECT_NEAR(bottomRight.x, c.visibleW, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-9);
    }
}
