/*
 * Drives actions on nodes of a live scene by ticking the director with chosen frame times, then
 * compares node properties with values worked out by hand. The first half covers single actions,
 * compositions, eases and speeds. The middle changes the action lists while a step is running:
 * stopping, replacing, restarting and freeing nodes. The last part compares actions stepped by the
 * manager with the same actions stepped through their own objects, and checks what the objects
 * answer in mid-run. Order matters throughout: actions run in the order they were added, and one
 * started during a step waits for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionProgress.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Speed.h"
#include "engine/cache/Animation.h"
#include "engine/director/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/engine/SceneFixture.h"

using namespace engine;

namespace {

struct Actions : test::SceneFixture {
    // Puts the node into the scene at once, because actions of a node outside the scene do not
    // advance. The returned handle is a second owner beside the tree, which matters to tests that
    // want the node freed.
    core::RefPtr<Node> node() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// The pop-in of every dialog: from nothing, past full size and back.
core::RefPtr<Sequence> popIn() {
    // The parts last 0.168, 0.048 and 0.024 seconds, 0.24 in all, the total on which the frame
    // counts in the first test are built.
    return Sequence::create(ScaleTo::create(0.168, 1.04), ScaleTo::create(0.048, 0.98), ScaleTo::create(0.024, 1));
}

}  // namespace

TEST_F(Actions, ScaleSequenceEndsOnItsExactValueAtTheSummedDuration) {
    // Each step boundary lands exactly on its value when frames hit it.
    auto n = node();
    n->setScale(0);
    n->runAction(popIn());
    // The frame ends exactly on the part's boundary, so the comparison is exact and not
    // approximate: the last update of a part must write its target itself, not a sum that comes
    // close to it.
    d->tick(0.168);
    EXPECT_EQ(n->getScale(), 1.04);
    d->tick(0.048);
    EXPECT_EQ(n->getScale(), 0.98);
    d->tick(0.024);
    EXPECT_EQ(n->getScaleX(), 1.0);
    EXPECT_EQ(n->getScaleY(), 1.0);
    // A finished action leaves the node in the same tick that reaches its end.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // Frame times that sum to the duration only up to rounding still finish
    // on the frame that reaches it, not one frame late, and not early.
    struct Case { double frame; int frames; };
    // Each case covers 0.24 seconds, for example 24 frames of 0.01, but the added doubles may fall
    // a hair short of the total. Without some tolerance the action would need a 25th frame; with
    // too much it would already be over after the 23rd.
    for (Case c : {Case{0.24 / 7, 7}, Case{0.01, 24}, Case{0.24 / 13, 13}}) {
        auto m = node();
        m->setScale(0);
        m->runAction(popIn());
        for (int i = 0; i < c.frames - 1; ++i) d->tick(c.frame);
        EXPECT_EQ(m->getNumberOfRunningActions(), 1u) << c.frames;
        EXPECT_NE(m->getScale(), 1.0);
        d->tick(c.frame);
        EXPECT_EQ(m->getNumberOfRunningActions(), 0u) << c.frames;
        EXPECT_EQ(m->getScale(), 1.0) << c.frames;
    }

    // At 60 frames a second the 15th frame covers 0.24 s.
    auto r = node();
    r->setScale(0);
    r->runAction(Sequence::create(ScaleTo::create(0.168, 1.3), ScaleTo::create(0.084, 0.9), ScaleTo::create(0.062, 1.04),
                                  ScaleTo::create(0.048, 0.98), ScaleTo::create(0.024, 1)));
    int frames = 0;
    // These five parts add up to 0.386 seconds. 23 frames cover about 0.383 and 24 cover 0.4, so
    // the action ends on the 24th. The limit of 100 keeps an action that does not finish from
    // hanging the test.
    while (r->getNumberOfRunningActions() && frames < 100) { d->tick(1.0 / 60); ++frames; }
    EXPECT_EQ(frames, 24);  // 0.386 s
    EXPECT_EQ(r->getScale(), 1.0);
}

TEST_F(Actions, EachActionMovesItsPropertyAndEndsOnItsTarget) {
    // One row per action, each lasting two seconds: set the node up, make the action, check it
    // after one second and again after two. The action is made by a function so that each row gets
    // a fresh one when it is run.
    struct Case {
        const char* name;
        std::function<void(Node&)> prepare;
        std::function<core::RefPtr<Action>()> make;
        std::function<void(Node&)> atHalf;
        std::function<void(Node&)> atEnd;
    };
    // The expected halves follow from the start values. MoveTo goes from (10, 10) to (110, -90)
    // and is at (60, -40) midway. BezierTo takes the end point first and then the two control
    // points: at one half, y is 3/8 of 100 plus 3/8 of 200, which is 112.5. RotateTo turns from
    // 350 to 10 by going up 20 degrees, so it passes 360 and ends at 370, which is why the end is
    // compared modulo 360.
    const Case cases[] = {
        {"MoveTo", [](Node& n) { n.setPosition(10, 10); }, [] { return core::RefPtr<Action>(MoveTo::create(2, {110, -90})); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(60, -40)); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(110, -90)); }},
        {"MoveBy", [](Node& n) { n.setPosition(10, 10); }, [] { return core::RefPtr<Action>(MoveBy::create(2, {0, -150})); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, -65)); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(10, -140)); }},
        {"JumpBy", [](Node&) {}, [] { return core::RefPtr<Action>(JumpBy::create(2, {0, -40}, 40, 2)); },
         [](Node& n) { EXPECT_NEAR(n.getPositionY(), -20, 1e-9); },  // between two hops: on the line
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0, -40)); }},
        {"BezierTo", [](Node&) {},
         [] { return core::RefPtr<Action>(BezierTo::create(2, {{100, 0}, {50, 100}, {50, 200}})); },
         [](Node& n) { EXPECT_TRUE(n.getPosition().fuzzyEquals({50, 112.5})); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100, 0)); }},
        {"ScaleBy", [](Node& n) { n.setScale(-2, 2); }, [] { return core::RefPtr<Action>(ScaleBy::create(2, 0.5)); },
         [](Node& n) { EXPECT_DOUBLE_EQ(n.getScaleX(), -1.5); },
         [](Node& n) { EXPECT_EQ(n.getScaleX(), -1.0); EXPECT_EQ(n.getScaleY(), 1.0); }},
        {"RotateTo the short way", [](Node& n) { n.setRotation(350); },
         [] { return core::RefPtr<Action>(RotateTo::create(2, 10)); },
         [](Node& n) { EXPECT_DOUBLE_EQ(n.getRotation(), 360); },
         [](Node& n) { EXPECT_DOUBLE_EQ(std::fmod(n.getRotation(), 360), 10); }},
        {"RotateBy", [](Node& n) { n.setRotation(20); }, [] { return core::RefPtr<Action>(RotateBy::create(2, 360)); },
         [](Node& n) { EXPECT_DOUBLE_EQ(n.getRotation(), 200); },
         [](Node& n) { EXPECT_EQ(n.getRotation(), 380); }},
        {"FadeTo", [](Node& n) { n.setOpacity(255); }, [] { return core::RefPtr<Action>(FadeTo::create(2, 191)); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 223); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 191); }},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return core::RefPtr<Action>(FadeIn::create(2)); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 128); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeOut", [](Node& n) { n.setOpacity(100); }, [] { return core::RefPtr<Action>(FadeOut::create(2)); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 50); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"TintTo", [](Node&) {}, [] { return core::RefPtr<Action>(TintTo::create(2, 255, 50, 50)); },
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(255, 153, 153)); },
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(255, 50, 50)); }},
        {"TintBy clamps", [](Node& n) { n.setColor({200, 100, 0}); }, [] { return core::RefPtr<Action>(TintBy::create(2, 100, -50, -10)); },
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(228, 75, 0)); },
         [](Node& n) { EXPECT_EQ(n.getColor(), Color3B(255, 50, 0)); }},
        {"DelayTime then Place", [](Node&) {},
         [] { return core::RefPtr<Action>(Sequence::create(DelayTime::create(2), Place::create({7, 8}))); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0, 0)); },
         [](Node& n) { EXPECT_EQ(n.getPosition(), Vec2(7, 8)); }},
        {"Hide then Show", [](Node&) {},
         [] { return core::RefPtr<Action>(Sequence::create(Hide::create(), DelayTime::create(2), Show::create())); },
         [](Node& n) { EXPECT_FALSE(n.isVisible()); },
         [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"Spawn lasts as long as its longest part",
         [](Node&) {},
         [] { return core::RefPtr<Action>(Spawn::create(MoveBy::create(1, {10, 0}), FadeOut::create(2))); },
         [](Node& n) { EXPECT_EQ(n.getPositionX(), 10); EXPECT_EQ(n.getOpacity(), 128); },
         [](Node& n) { EXPECT_EQ(n.getPositionX(), 10); EXPECT_EQ(n.getOpacity(), 0); }},
        {"Repeat", [](Node&) {}, [] { return core::RefPtr<Action>(Repeat::create(RotateBy::create(0.5, 10), 4)); },
         [](Node& n) { EXPECT_DOUBLE_EQ(n.getRotation(), 20); },
         [](Node& n) { EXPECT_DOUBLE_EQ(n.getRotation(), 40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        c.prepare(*n);
        n->runAction(c.make());
        d->tick(1);
        // Colour and opacity are rounded to whole numbers: FadeIn stands at 127.5 and shows 128.
        // TintBy limits its target before it blends: red 200 plus 100 is cut to 255, so the half
        // is 227.5, shown as 228, and not 250.
        c.atHalf(*n);
        d->tick(1);
        // Place and Show take no time and run in the same tick that ends the delay before them, so
        // nothing is left running after two seconds.
        c.atEnd(*n);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// A move must add its own share to wherever the node is now. If each wrote its start plus its
// progress, the second would wipe out the first and the node would end at (0, 50).
TEST_F(Actions, MovesRunningTogetherOnOneNodeAddUp) {
    auto n = node();
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveBy::create(1, {0, 50}));
    d->tick(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(50, 25));
    d->tick(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(100, 50));
}

TEST_F(Actions, ProgressActionsSweepAProgressTimer) {
    auto timer = ProgressTimer::create(Sprite::create("shadow.png"));
    scene->addChild(timer);
    timer->setReverseDirection(true);
    timer->runAction(ProgressFromTo::create(4, 75, 0));
    d->tick(1);
    // One of four seconds takes a quarter off 75, which leaves 56.25.
    EXPECT_DOUBLE_EQ(timer->getPercentage(), 56.25);
    d->tick(3);
    EXPECT_EQ(timer->getPercentage(), 0);
    // This action has no start value of its own and begins at the timer's current percentage, here
    // 0, so half of the two seconds gives 50.
    timer->runAction(ProgressTo::create(2, 100));
    d->tick(1);
    EXPECT_DOUBLE_EQ(timer->getPercentage(), 50);
    // On a plain node they do nothing (and do not fail).
    node()->runAction(ProgressTo::create(1, 100));
    d->tick(1);
}

TEST_F(Actions, EasesBendTheTimeButKeepTheEnds) {
    // The overshoots flag says whether the scale may rise above 1 on its way. Of these curves only
    // BackOut does so.
    struct Case { const char* name; std::function<core::RefPtr<Action>(core::RefPtr<FiniteTimeAction>)> wrap; bool overshoots; };
    const Case cases[] = {
        {"BackOut", [](auto a) { return core::RefPtr<Action>(EaseBackOut::create(a)); }, true},
        {"BackIn", [](auto a) { return core::RefPtr<Action>(EaseBackIn::create(a)); }, false},
        {"SineIn", [](auto a) { return core::RefPtr<Action>(EaseSineIn::create(a)); }, false},
        {"SineInOut", [](auto a) { return core::RefPtr<Action>(EaseSineInOut::create(a)); }, false},
        {"ExponentialIn", [](auto a) { return core::RefPtr<Action>(EaseExponentialIn::create(a)); }, false},
        {"ExponentialOut", [](auto a) { return core::RefPtr<Action>(EaseExponentialOut::create(a)); }, false},
        {"EaseIn 2", [](auto a) { return core::RefPtr<Action>(EaseIn::create(a, 2)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        n->setScale(0);
        n->runAction(c.wrap(ScaleTo::create(0.3, 1)));
        double highest = 0;
        // 29 frames of 0.01 stop one short of the 0.3 seconds, so the highest value is taken while
        // the ease is still running. The 30th frame must then land on exactly 1, whatever the
        // curve did before.
        for (int i = 0; i < 29; ++i) {
            d->tick(0.01);
            highest = std::max(highest, n->getScale());
        }
        EXPECT_EQ(highest > 1, c.overshoots);
        d->tick(0.01);
        EXPECT_EQ(n->getScale(), 1.0);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(Actions, AnEaseOverASequenceRunsEveryPartOnce) {
    // A slowing spin made of several turns under one ease.
    auto n = node();
    int calls = 0;
    // The inner sequence lasts three times 0.7 plus 1.4, 3.5 seconds in all. The ease runs fast at
    // the start, so a single frame can cross a good part of the sequence; the call between the
    // turns must still run exactly once.
    n->runAction(EaseExponentialOut::create(Sequence::create(Repeat::create(RotateBy::create(0.7, 360), 3),
                                                             CallFunc::create([&] { ++calls; }),
                                                             RotateBy::create(1.4, 30))));
    // 3.5 seconds are about 210 frames at this rate; the limit of 300 only guards against an
    // action that does not end.
    for (int i = 0; i < 300 && n->getNumberOfRunningActions(); ++i) d->tick(1.0 / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(n->getRotation(), 3 * 360 + 30);
}

// The speed scales each step as it comes, and the progress already made is kept. After 2 seconds x
// is 20, the frozen 5 seconds add nothing, and half a second at factor 10 adds 5 inner seconds,
// which gives 70. Multiplying the whole elapsed time by the new factor would make the node jump.
TEST_F(Actions, SpeedFactorChangesMidActionWithoutAJump) {
    auto n = node();
    auto speed = Speed::create(MoveBy::create(10, {100, 0}), 1);
    n->runAction(speed);
    d->tick(2);
    EXPECT_DOUBLE_EQ(n->getPositionX(), 20);
    speed->setSpeed(0);  // frozen
    d->tick(5);
    EXPECT_DOUBLE_EQ(n->getPositionX(), 20);
    speed->setSpeed(10);  // races off
    d->tick(0.5);
    EXPECT_DOUBLE_EQ(n->getPositionX(), 70);
    d->tick(1);
    EXPECT_EQ(n->getPositionX(), 100);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, OneLongStepAdvancesEveryRunningActionAsFarAsItCovers) {
    // Back from the background: every action moves on by the time away.
    auto ticker = node();
    int ticks = 0;
    ticker->runAction(RepeatForever::create(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++ticks; }))));
    auto spinner = node();
    spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    auto swimmer = node();
    swimmer->runAction(Speed::create(Sequence::create(MoveBy::create(10, {100, 0}), MoveBy::create(10, {0, 100})), 2));
    // Calls the manager directly with one step of 29 seconds. The ticker has to run 29 rounds
    // within it, carrying the rest of each round into the next. The spinner makes 14.5 turns and
    // so stands at 180 degrees. The swimmer gets 58 inner seconds for a path of 20, so it finishes
    // both legs.
    d->getActionManager()->update(29);
    EXPECT_EQ(ticks, 29);
    EXPECT_NEAR(std::fmod(spinner->getRotation(), 360), 180, 1e-6);
    EXPECT_EQ(swimmer->getPosition(), Vec2(100, 100));
    EXPECT_EQ(swimmer->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, TaggedDeferredCallRunsAtTheNextActionStep) {
    auto field = node();
    std::vector<std::string> log;
    // A contact in the physics step defers its work to the next action step.
    d->setPhysicsStep([&](double) {
        // The tag serves as a mark that a call is already waiting, so further contacts do not
        // queue another.
        if (field->getActionByTag(1000)) return;
        auto call = CallFunc::create([&] { log.push_back("deferred"); });
        call->setTag(1000);
        field->runAction(call);
        log.push_back("physics");
    });
    // Physics runs after the action step of a tick. The call it adds is therefore too late for
    // this tick and is still found by its tag afterwards.
    d->tick(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"physics"}));
    ASSERT_NE(field->getActionByTag(1000), nullptr);
    // With the physics step removed the next tick adds no new call, so the log and the missing tag
    // show the deferred one alone.
    d->setPhysicsStep(nullptr);
    d->tick(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"physics", "deferred"}));
    EXPECT_EQ(field->getActionByTag(1000), nullptr);
}

TEST_F(Actions, StopByTagStopsOnlyThatAction) {
    auto n = node();
    auto a = MoveBy::create(1, {100, 0});
    a->setTag(1);
    auto b = RotateBy::create(1, 90);
    b->setTag(2);
    n->runAction(a);
    n->runAction(b);
    d->tick(0.5);
    // The move stops halfway and the node stays at 50, neither put back nor taken on to the
    // target, while the rotation goes on to its full 90 degrees.
    n->stopActionByTag(1);
    EXPECT_EQ(n->getActionByTag(1), nullptr);
    EXPECT_EQ(n->getActionByTag(2), b.get());
    d->tick(0.5);
    EXPECT_EQ(n->getPositionX(), 50);
    EXPECT_EQ(n->getRotation(), 90);
}

// The middle part of the sequence takes away the node or its actions while that same sequence is
// being stepped. Whatever the step still touches after the middle part must therefore be kept
// alive until the step is over.
TEST_F(Actions, ActionsThatEndTheirNodeMidSequenceAreSafe) {
    struct Case { const char* name; std::function<core::RefPtr<FiniteTimeAction>(Node*)> middle; };
    const Case cases[] = {
        {"RemoveSelf", [](Node*) { return core::RefPtr<FiniteTimeAction>(RemoveSelf::create()); }},
        {"a call that stops all actions", [](Node* n) { return core::RefPtr<FiniteTimeAction>(CallFunc::create([n] { n->stopAllActions(); })); }},
        {"a call that removes the node", [](Node* n) { return core::RefPtr<FiniteTimeAction>(CallFunc::create([n] { n->removeFromParent(); })); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        Node* raw = n.get();
        int after = 0;
        n->runAction(Sequence::create(MoveBy::create(0.1, {1, 0}), c.middle(raw), CallFunc::create([&] { ++after; })));
        n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.05), CallFunc::create([&] { ++after; }))));
        n.reset();  // only the tree (if anything) holds it now
        // At 0.06 seconds the repeating call has run once, at 0.05, and the sequence is still in
        // its move of 0.1 seconds.
        d->tick(0.06);
        EXPECT_EQ(after, 1);
        d->tick(0.1);  // the sequence reaches its middle part here
        d->tick(1);
        // The bound leaves room for one more call, such as the one closing the sequence. A
        // repeating action that had survived would add about twenty in the last second and break
        // it.
        EXPECT_LE(after, 2);
    }
}

// An earlier action of a node stops a later one in the same step; the later
// one (held by nothing else, so it is gone) never runs, and one started in its
// place waits for the next step.
TEST_F(Actions, AnActionStoppedByAnEarlierOneOfTheStepDoesNotRun) {
    struct Case { const char* name; std::function<void(Node*)> stop; };
    const Case cases[] = {
        {"by its tag", [](Node* n) { n->stopActionByTag(7); }},
        {"with all of the node's", [](Node* n) { n->stopAllActions(); }},
        {"and replaced", [](Node* n) { n->stopActionByTag(7); n->runAction(MoveBy::create(1, {60, 0})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        Node* raw = n.get();
        // Added first, so it runs first in the step, while the tagged move behind it has not had
        // its turn.
        n->runAction(CallFunc::create([&c, raw] { c.stop(raw); }));
        auto later = MoveBy::create(1, {100, 0});
        later->setTag(7);
        n->runAction(later);
        // Drops the test's own handle, so that stopping the move also destroys it. A manager still
        // holding a plain pointer to it would then step a dead object.
        later.reset();
        d->tick(0.5);
        // The old move would have brought x to 50 and its replacement, had it run in the same
        // step, to 30.
        EXPECT_EQ(n->getPositionX(), 0);
    }
}

// An action may be given to a node before the node is in the scene; it is kept but its time stands
// still. The first half second is therefore lost on it, the second brings x to 50, and pausing the
// node holds it there.
TEST_F(Actions, ActionsWaitWhileTheirNodeIsOutOfTheScene) {
    auto n = Node::create();
    n->runAction(MoveBy::create(1, {100, 0}));
    d->tick(0.5);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    d->tick(0.5);
    EXPECT_EQ(n->getPositionX(), 50);
    n->pause();
    d->tick(0.5);
    EXPECT_EQ(n->getPositionX(), 50);
}

TEST_F(Actions, AnimateShowsEachFrameInTurnAndCanRestoreTheFirstPicture) {
    auto coin = Sprite::create("coin_still.png", {0, 0, 10, 10});
    scene->addChild(coin);
    Animation::Frames frames;
    // The four frames differ in the x of their picture area, 0, 20, 40 and 60, which is how the
    // test tells them apart.
    for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create("coin_roll.png", {i * 20.0, 0, 20, 24}));
    auto roll = Animation::createWithSpriteFrames(frames, 0.1, 2);
    std::vector<double> shown;
    coin->runAction(Animate::create(roll));
    // The first frame is on show from the start, so the tick at 0.1 already shows the second one,
    // at x 20. The tick at 0.4 begins the second round at 0. At 0.8 the action is over and must
    // stay on 60 instead of wrapping to 0.
    for (int i = 0; i < 8; ++i) {
        d->tick(0.1);
        shown.push_back(coin->getTextureRect().origin.x);
    }
    // Each tick of one delay moves one frame on; two rounds end on the last frame.
    EXPECT_EQ(shown, (std::vector<double>{20, 40, 60, 0, 20, 40, 60, 60}));
    EXPECT_EQ(coin->getTextureFile(), "coin_roll.png");
    EXPECT_EQ(coin->getContentSize(), Size(20, 24));

    // The option belongs to the animation, so a new Animate made from the same one picks it up.
    // What comes back at the end is the picture the sprite showed when the action started,
    // together with its size.
    roll->setRestoreOriginalFrame(true);
    coin->setTexture("coin_still.png", {0, 0, 10, 10});
    coin->runAction(Animate::create(roll));
    d->tick(0.35);
    EXPECT_EQ(coin->getTextureFile(), "coin_roll.png");
    d->tick(1);
    EXPECT_EQ(coin->getTextureFile(), "coin_still.png");
    EXPECT_EQ(coin->getContentSize(), Size(10, 10));
}

TEST_F(Actions, AnActionRunDuringTheActionStepWaitsForTheNextStep) {
    auto first = node();
    auto second = node();
    // Gives the second node a place among the stepped targets whose turn is still to come when the
    // first node's call runs. A move added to it there could easily be stepped at once, which must
    // not happen.
    second->runAction(RepeatForever::create(DelayTime::create(1)));  // already stepped each frame
    first->runAction(CallFunc::create([&] {
        second->runAction(MoveBy::create(1, {60, 0}));
        first->runAction(MoveBy::create(1, {60, 0}));
    }));
    d->tick(0.5);
    EXPECT_EQ(first->getPositionX(), 0);
    EXPECT_EQ(second->getPositionX(), 0);
    d->tick(0.5);
    // Half a second of a one-second move by 60 gives 30; a move that had also run in the earlier
    // step would already stand at 60.
    EXPECT_EQ(first->getPositionX(), 30);
    EXPECT_EQ(second->getPositionX(), 30);
}

// A call in the middle of a node's actions changes that node's list during
// the step; every other action still runs exactly once in it (none twice,
// none skipped but the ones taken out), and what it starts waits.
TEST_F(Actions, AChangeToTheListDuringTheStepStepsEveryOtherActionOnce) {
    // x and turn are what the move of 100 and the rotation of 90 have reached after half their
    // time, 50 and 45, unless the change took one out before its turn.
    struct Case { const char* name; std::function<void(Node*, Action* self)> change; double x, turn; };
    const Case cases[] = {
        {"stops itself", [](Node* n, Action* self) { n->stopAction(self); }, 50, 45},
        {"stops the one before it", [](Node* n, Action*) { n->stopActionByTag(1); }, 50, 45},
        {"stops the one after it", [](Node* n, Action*) { n->stopActionByTag(2); }, 50, 0},
        {"starts another", [](Node* n, Action*) { n->runAction(MoveBy::create(1, {0, 80})); }, 50, 45},
        {"stops the one before it and starts it again", [](Node* n, Action*) {
             // The handle keeps the action alive between stopping and starting it, because the
             // node's list may have been its last owner. It has had its turn in this step already,
             // so x must stay at 50; a second turn would show as 100.
             Action* first = n->getActionByTag(1);
             core::RefPtr<Action> keep(first);
             n->stopAction(first);
             n->runAction(keep.get());
         }, 50, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = node();
        Node* raw = n.get();
        auto move = n->runAction(MoveBy::create(1, {100, 0}));
        move->setTag(1);
        core::RefPtr<CallFunc> call;
        // The call has to hand its own action to the change, but that action does not exist until
        // create returns. The variable is therefore captured by reference and read when the call
        // runs.
        call = CallFunc::create([&c, raw, &call] { c.change(raw, call.get()); });
        n->runAction(call);
        n->runAction(RotateBy::create(1, 90))->setTag(2);
        d->tick(0.5);
        EXPECT_EQ(n->getPositionX(), c.x);
        // The move by 80 upwards started in one of the cases waits for the next step, so y is
        // still 0.
        EXPECT_EQ(n->getPositionY(), 0);
        EXPECT_EQ(n->getRotation(), c.turn);
        call.reset();
    }
}

TEST_F(Actions, ANodeFreedByAnotherNodesActionNeverStepsAgain) {
    auto first = node();
    auto second = node();
    int secondSteps = 0;
    Node* raw = second.get();
    // The first node's actions step first: its call frees the second before its turn.
    first->runAction(CallFunc::create([raw] { raw->removeFromParent(); }));
    second->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), CallFunc::create([&] { ++secondSteps; }))));
    second.reset();  // only the tree holds it
    // Each of these ticks would be long enough for several of the second node's calls, so a count
    // of 0 means it was not stepped even once.
    d->tick(0.5);
    d->tick(0.5);
    EXPECT_EQ(secondSteps, 0);
    // The first node's call has ended and the second node is gone, so the manager must hold no
    // entry for either.
    EXPECT_EQ(d->getActionManager()->targetCount(), 0u);
}

namespace {

// Steps an action through its own objects every frame, whatever it is made
// of: the manager cannot step it from a compact record, so it shows what the
// action objects alone do.
class ThroughObjects : public Action {
public:
    explicit ThroughObjects(core::RefPtr<Action> inner) : _inner(std::move(inner)) {}
    // The manager knows the wrapper alone, so starting, stopping, stepping and the question
    // whether it is done are all passed on to the inner action from here.
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        _inner->startWithTarget(target);
    }
    // Undoes the start in reverse order: the inner action stops first, while the wrapper still has
    // its target.
    void stop() override {
        _inner->stop();
        Action::stop();
    }
    bool isDone() const override { return _inner->isDone(); }
    double step(double dt) override { return _inner->step(dt); }

private:
    core::RefPtr<Action> _inner;
};

// What is compared after each frame. The generated comparison has no tolerance, so a difference in
// the last digit of a double already fails. The number of running actions catches one that ends a
// frame too early or too late, and the calls catch one that is skipped or doubled.
struct Seen {
    Vec2 position;
    double rotation, scaleX, scaleY;
    int opacity;
    size_t running;
    int calls;
    bool operator==(const Seen&) const = default;
};

}  // namespace

// Every composition, stepped by the manager, gives its node the same bits
// frame by frame as the same composition stepped through its objects: frames
// of uneven length, some landing on part boundaries, one long catch-up step.
TEST_F(Actions, ActionsSteppedByTheManagerMatchTheirObjectsFrameByFrame) {
    using Make = std::function<core::RefPtr<Action>(int& calls)>;
    // A shorthand for the table below; its parameter d is the duration and hides the fixture's
    // director inside this lambda.
    auto move = [](double d, double x, double y) { return MoveBy::create(d, {x, y}); };
    struct Case { const char* name; Make make; };
    const Case cases[] = {
        {"a swim to and fro under a speed",
         [&](int&) { return core::RefPtr<Action>(Speed::create(RepeatForever::create(Sequence::create(move(1, 40, 10), move(1, -40, -10))), 1.25)); }},
        {"a turn forever", [](int&) { return core::RefPtr<Action>(RepeatForever::create(RotateBy::create(0.7, 360))); }},
        {"a pulse and a hop forever",
         [&](int&) {
             return core::RefPtr<Action>(
                 RepeatForever::create(Sequence::create(FadeTo::create(0.5, 128), FadeIn::create(0.25), move(0.2, 7, 3), FadeOut::create(0.3))));
         }},
        {"a call every 0.4 s",
         [](int& calls) { return core::RefPtr<Action>(RepeatForever::create(Sequence::create(DelayTime::create(0.4), CallFunc::create([&calls] { ++calls; })))); }},
        {"a path leg and its call under a speed",
         [&](int& calls) { return core::RefPtr<Action>(Speed::create(Sequence::create(move(1.3, 300, -20), CallFunc::create([&calls] { ++calls; })), 0.8)); }},
        {"sequences in a sequence",
         [](int&) {
             return core::RefPtr<Action>(Sequence::create(Sequence::create(MoveTo::create(0.6, {50, 60}), ScaleTo::create(0.5, 2, 0.5)),
                                                          ScaleBy::create(0.4, 1.5), DelayTime::create(0.2)));
         }},
        {"speeds in a speed", [](int&) { return core::RefPtr<Action>(Speed::create(Speed::create(RepeatForever::create(FadeTo::create(0.3, 0)), 3), 0.5)); }},
        {"an eased part between plain ones",
         [&](int&) { return core::RefPtr<Action>(RepeatForever::create(Sequence::create(move(0.3, 10, 0), EaseSineIn::create(move(0.3, 0, 10)), move(0.3, -10, -10)))); }},
        {"a single move", [&](int&) { return core::RefPtr<Action>(move(2.5, -100, 70)); }},
    };
    // The frame of 0 must change nothing on either side. The 2.75 seconds span several rounds of
    // the short repeating actions and also the end of the single move, which lasts 2.5 and has
    // used about 1 second by then.
    const double frames[] = {1.0 / 60, 1.0 / 60, 0.05, 0, 1.0 / 30, 0.25, 0.001, 1.0 / 60, 0.5, 0.0999, 1.0 / 60, 2.75, 1.0 / 60, 0.3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int callsHere = 0, callsThere = 0;
        auto here = node(), there = node();
        // Both nodes begin alike, away from the default values, so an action that wrongly starts
        // from 0 or from full opacity would show.
        for (Node* n : {here.get(), there.get()}) {
            n->setPosition(100, 200);
            n->setRotation(30);
            n->setOpacity(200);
        }
        // The composition is made twice because an action keeps its target and its progress in
        // itself, so the two nodes cannot share one.
        here->runAction(c.make(callsHere));
        there->runAction(core::make<ThroughObjects>(c.make(callsThere)));
        // A second move on each node stacks on top of the first; its rounds
        // end in frames in which the first action's parts go on.
        here->runAction(RepeatForever::create(move(0.37, 5, 5)));
        there->runAction(core::make<ThroughObjects>(RepeatForever::create(move(0.37, 5, 5))));
        auto seen = [](Node& n, int calls) {
            return Seen{n.getPosition(), n.getRotation(), n.getScaleX(), n.getScaleY(), n.getOpacity(), n.getNumberOfRunningActions(), calls};
        };
        // The rounds repeat the list of frame times without restarting the actions, so the same
        // frames meet the compositions at other points of their course.
        for (int round = 0; round < 3; ++round)
            for (size_t f = 0; f < std::size(frames); ++f) {
                d->tick(frames[f]);
                // Stops at the first difference, since the frames after it would most likely
                // differ too and bury the place where it began.
                ASSERT_EQ(seen(*here, callsHere), seen(*there, callsThere)) << "round " << round << " frame " << f;
            }
    }
}

// While the manager steps an action from its record, whatever is asked of
// the action objects answers as if they had stepped themselves.
TEST_F(Actions, WhatAnActionIsAskedMidRunIsWhatItsObjectsWouldSay) {
    auto n = node();
    auto leg = MoveBy::create(2, {100, 0});
    auto seq = Sequence::create(leg, DelayTime::create(1));
    auto speed = Speed::create(seq, 2);
    n->runAction(speed);
    // Ten frames of 0.025 make a quarter of a second, doubled by the speed to 0.5 inner seconds.
    // The sequence lasts 3, so it is not done.
    for (int i = 0; i < 10; ++i) d->tick(0.025);
    EXPECT_DOUBLE_EQ(seq->getElapsed(), 0.5);
    EXPECT_FALSE(seq->isDone());
    EXPECT_EQ(leg->getTarget(), n.get());
    // A drag between frames moves the start of the relative move with it.
    n->setPosition(n->getPosition() + Vec2{0, 30});
    // Asking the objects and changing the speed in mid-run must not lose any progress: half a
    // second at factor 1 takes the inner time from 0.5 to 1, so x is 50 of 100. y keeps the 30 it
    // was dragged by, as the move adds nothing to it.
    speed->setSpeed(1);
    d->tick(0.5);
    EXPECT_DOUBLE_EQ(n->getPositionX(), 50);
    EXPECT_EQ(n->getPositionY(), 30);
    EXPECT_DOUBLE_EQ(seq->getElapsed(), 1);

    // Stopped and run again on another node, it starts over there.
    n->stopAction(speed.get());
    auto other = node();
    other->runAction(speed);
    d->tick(0.5);
    d->tick(0.5);
    EXPECT_DOUBLE_EQ(other->getPositionX(), 50);
    EXPECT_DOUBLE_EQ(n->getPositionX(), 50);
}

namespace {
// A node that ends its own actions from a setter, in the middle of their step.
class Fence : public Node {
public:
    // The move calls this setter from inside its own step, so the action being stepped is stopped,
    // and may lose its last owner, before that step has returned.
    void setPosition(const Vec2& p) override {
        Node::setPosition(p);
        if (p.x > 30) stopAllActions();
    }
};
}  // namespace

TEST_F(Actions, ActionsOutliveTheirNodeOrEndInsideTheirOwnStepSafely) {
    // Held elsewhere, an action whose node is freed mid-run (taken out of
    // the tree without its cleanup) still tells how far it got.
    auto held = MoveBy::create(2, {100, 0});
    {
        auto n = node();
        n->runAction(RepeatForever::create(held));
        // Four frames of 0.25 bring the held move to one of its two seconds. The node's last
        // handle goes at the end of the block.
        for (int i = 0; i < 4; ++i) d->tick(0.25);
        n->removeFromParentAndCleanup(false);
    }
    d->tick(0.25);
    // The tick after the node's end must not move the action on, so it still says 1 and not 1.25.
    EXPECT_DOUBLE_EQ(held->getElapsed(), 1);
    auto again = node();
    again->runAction(held);
    d->tick(0.5);
    d->tick(0.5);
    EXPECT_DOUBLE_EQ(again->getPositionX(), 50);
    // Started again on a live node it counts from zero, so after one more second it says 1 again
    // and not 2.
    EXPECT_DOUBLE_EQ(held->getElapsed(), 1);

    auto fence = core::make<Fence>();
    scene->addChild(fence);
    fence->runAction(RepeatForever::create(MoveBy::create(1, {100, 0})));
    fence->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    d->tick(0.1);
    d->tick(0.1);
    // The first two ticks bring x to 20 and the turn to 18. In this one the move goes first and
    // reaches 40, which is past 30, so the rotation is stopped before its turn and stays at 18
    // instead of reaching 36.
    d->tick(0.2);  // the move passes 30 and stops both
    EXPECT_EQ(fence->getNumberOfRunningActions(), 0u);
    EXPECT_DOUBLE_EQ(fence->getPositionX(), 40);
    EXPECT_DOUBLE_EQ(fence->getRotation(), 18);
    // A further tick shows that nothing is left in the manager that would still move the node.
    d->tick(0.2);
    EXPECT_DOUBLE_EQ(fence->getPositionX(), 40);
}
