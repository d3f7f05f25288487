// The dialog base as a player meets it: the dimming, the touches it takes from
// the scene below, the back key that closes only the top dialog, the life-cycle
// calls a derived dialog gets, and the pop-in and pop-out of its content.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::DialogBase;
using hall::test::HallHarness;

// A derived dialog that records what the base calls, with an optional onClose.
struct Recording : DialogBase {
    std::vector<std::string> calls;
    // When true, onClose is noted but the removal is left out, so a test can see that a close was
    // asked for while the dialog stays in the scene.
    bool closes = false;

    void onCreate(const core::Args& args) override {
        std::string text = "create";
        for (const auto& a : args) text += " " + a.toText();
        calls.push_back(text);
    }
    void onEnter() override {
        // The base runs first on entering and last on leaving, so what it calls on the way out,
        // such as onLeftScene, is noted after "exit".
        DialogBase::onEnter();
        calls.push_back("enter");
    }
    void onExit() override {
        calls.push_back("exit");
        DialogBase::onExit();
    }
    void onEnterTransitionFinish() override { calls.push_back("transition finished"); }
    // Stands in for the base's handling; a touch the base uses up for a close does not get here.
    void onTouchEnded(engine::Touch*, engine::Event*) override { calls.push_back("touch ended"); }
    void onClose() override {
        calls.push_back("close");
        if (!closes) DialogBase::onClose();
    }
};

// A button of the scene below, 200 by 100 at the centre of the design space.
struct SceneBelow {
    core::RefPtr<engine::ui::Button> button = engine::ui::Button::create();
    int clicks = 0;
    int sceneBackKeys = 0;
    // Kept as a member, as the button is, so that a test can still reach it while the scene uses
    // it.
    core::RefPtr<engine::EventListenerKeyboard> sceneKeys = engine::EventListenerKeyboard::create();

    // The callbacks keep this, so the object must stay in place for as long as the scene can still
    // send it touches or keys.
    explicit SceneBelow(HallHarness& h) {
        button->setContentSize({200, 100});
        button->setAnchorPoint({0.5, 0.5});
        // With the anchor in the middle the button covers 582 to 782 by 334 to 434. A tap at 682,
        // 384 hits it and one at 5, 5 does not.
        button->setPosition(682, 384);
        button->addClickEventListener([this](core::Ref*) { ++clicks; });
        h.scene()->addChild(button);
        // The scene's own back-key handling, as the hall scenes have.
        sceneKeys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            if (code == engine::KeyCode::KEY_BACK) ++sceneBackKeys;
        };
        // Bound to the scene node, the listener ranks by drawing order: a dialog added above the
        // scene hears the key first and can stop it there.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(sceneKeys,
                                                                                                   h.scene());
    }
};

constexpr engine::Vec2 kOnTheButton{682, 384};

TEST(DialogBase, DimsByDefaultAndTakesEveryTouchEvenWhenClear) {
    struct Case {
        const char* name;
        std::optional<engine::Color4B> color;
        engine::Color4B shown;
    };
    // The second case shows that the colour has no part in taking touches: with alpha 0 nothing is
    // dimmed, and the button below is still out of reach.
    const Case cases[] = {
        {"no colour", std::nullopt, {0, 0, 0, 191}},
        {"fully transparent", engine::Color4B{0, 0, 0, 0}, {0, 0, 0, 0}},
        {"a colour of its own", engine::Color4B{20, 40, 60, 128}, {20, 40, 60, 128}},
    };
    for (const auto& c : cases) {
        HallHarness h;
        SceneBelow below(h);
        // A tap with no dialog first, so that the unchanged count later is due to the dialog and
        // not to a button that never worked.
        h.tap(kOnTheButton);
        ASSERT_EQ(below.clicks, 1) << "the button works with no dialog";
        auto dialog = h.show<Recording>(c.color);
        EXPECT_EQ(dialog->getColor4B(), c.shown) << c.name;
        // Recording sets no name, so it bears the base's.
        EXPECT_EQ(dialog->getName(), "DialogBase");
        h.tap(kOnTheButton);
        h.tap({5, 5});
        EXPECT_EQ(below.clicks, 1) << c.name << ": a tap below an open dialog does nothing";
        EXPECT_EQ(dialog->calls, (std::vector<std::string>{"create", "enter", "transition finished", "touch ended",
                                                           "touch ended"}))
            << c.name;
        // Disabled, the dialog lets touches through to the scene below.
        dialog->setTouchEnabled(false);
        h.tap(kOnTheButton);
        EXPECT_EQ(below.clicks, 2) << c.name;
    }
}

TEST(DialogBase, ATouchOutsideItsFrameClosesItAndOneInsideReachesTheDialog) {
    HallHarness h;
    auto dialog = h.show<Recording>();
    // Keeps the dialog in the scene after the outside touch, so that nothing but the close call
    // itself is noted.
    dialog->closes = true;
    auto frame = engine::Node::create();
    frame->setContentSize({400, 300});
    frame->setPosition(482, 234);  // 482..882 by 234..534, around the centre
    dialog->addChild(frame);
    dialog->closeOnTouchOutside(frame.get());
    // Drops the calls of the creation and the entering, to leave those of the two taps.
    dialog->calls.clear();
    h.tap(kOnTheButton);
    h.tap({5, 5});
    // Each tap has one outcome: 682, 384 lies in the frame and goes to onTouchEnded, while 5, 5
    // lies outside and goes to onClose without reaching onTouchEnded.
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"touch ended", "close"}));
}

// A first step sees every touch that ends, told whether it ended outside the
// frame; answering false spends the touch there and keeps the dialog open, and
// an outside touch it passes on runs the close the dialog gave.
TEST(DialogBase, AFirstStepSeesEveryTouchAndMayKeepTheDialogOpen) {
    const struct {
        const char* name;
        engine::Vec2 at;
        bool goOn;
        std::vector<std::string> calls;
    } cases[] = {
        {"outside, passed on", {5, 5}, true, {"first outside", "own close"}},
        {"outside, spent", {5, 5}, false, {"first outside"}},
        {"inside, passed on", kOnTheButton, true, {"first inside", "touch ended"}},
        {"inside, spent", kOnTheButton, false, {"first inside"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HallHarness h;
        auto dialog = h.show<Recording>();
        auto frame = engine::Node::create();
        frame->setContentSize({400, 300});
        frame->setPosition(482, 234);
        dialog->addChild(frame);
        // A plain pointer to the list and not the dialog's reference: the callbacks are handed to
        // the dialog, and one that held a reference back to it would keep it alive for good.
        auto* calls = &dialog->calls;
        dialog->closeOnTouchOutside(
            frame.get(),
            [calls, goOn = c.goOn](engine::Touch*, bool outside) {
                calls->push_back(outside ? "first outside" : "first inside");
                // True passes the touch on, to the close when outside or to onTouchEnded when
                // inside; false ends it here.
                return goOn;
            },
            [calls] { calls->push_back("own close"); });
        calls->clear();
        h.tap(c.at);
        EXPECT_EQ(*calls, c.calls);
        // Closes is false here, so a run of onClose would have removed the dialog and left it
        // without a parent. "own close" merely notes its call, so the parent must still be there.
        EXPECT_NE(dialog->getParent(), nullptr) << "onClose is not run beside the dialog's own close";
    }
}

// What a dialog sends on its way out (the next pop-up of a queue, a notice to
// the screen below) reaches the others and not the leaving dialog, which
// removed nothing itself: the hub has dropped its handlers before onLeftScene.
TEST(DialogBase, WhatItSendsOnItsWayOutReachesTheOthersNotItself) {
    constexpr int kNotice = 424242;
    struct Leaving : Recording {
        void onEnter() override {
            Recording::onEnter();
            // Registered on entering, so the leaving dialog has a live handler for the very notice
            // it will send; the missing "heard" below is then due to the handler having been
            // dropped.
            hall::theHallEventMgr->registerUiHandler(kNotice, this, [this](const core::Args&) { calls.push_back("heard"); });
        }
        void onLeftScene() override {
            calls.push_back("left");
            hall::theHallEventMgr->sendUiHandler(kNotice);
        }
    };
    HallHarness h;
    auto below = h.show<Recording>();
    hall::theHallEventMgr->registerUiHandler(kNotice, below.get(), [&below](const core::Args&) {
        below->calls.push_back("heard");
    });
    auto leaving = h.show<Leaving>();
    below->calls.clear();
    leaving->calls.clear();
    // The local reference keeps the dialog alive after the removal, so its calls can still be
    // read.
    leaving->removeFromParent();
    // "left" follows "exit" because the base's onExit is what leads to onLeftScene. By then the
    // handler is gone, so its own notice is not among the calls.
    EXPECT_EQ(leaving->calls, (std::vector<std::string>{"exit", "left"}));
    EXPECT_EQ(below->calls, std::vector<std::string>{"heard"});
    // A second exit while out of the scene does not leave twice.
    leaving->onExit();
    // The repeated exit is noted by the override, but the base does not call onLeftScene again, so
    // no second notice goes out.
    EXPECT_EQ(leaving->calls, (std::vector<std::string>{"exit", "left", "exit"}));
}

TEST(DialogBase, TheCreationArgumentsFollowTheColour) {
    HallHarness h;
    // The colour is a parameter of its own and is not part of what onCreate gets: the arguments
    // begin with "bank".
    auto dialog = DialogBase::create<Recording>(std::nullopt, {core::Value("bank"), core::Value(3)});
    EXPECT_EQ(dialog->calls, std::vector<std::string>{"create bank 3"}) << "created before it is shown";
    h.scene()->addChild(dialog);
    dialog->removeFromParent();
    EXPECT_EQ(dialog->calls, (std::vector<std::string>{"create bank 3", "enter", "transition finished", "exit"}));
}

TEST(DialogBase, TheBackKeyClosesOnlyTheTopDialog) {
    HallHarness h;
    SceneBelow below(h);
    auto lower = h.show<Recording>();
    auto upper = h.show<Recording>();
    h.pressBack();
    // Both dialogs listen for the key. The upper one hears it first and stops it, so one press
    // takes away one dialog.
    EXPECT_EQ(h.dialogs(), std::vector<DialogBase*>{lower.get()});
    EXPECT_EQ(upper->calls.back(), "exit");
    EXPECT_EQ(below.sceneBackKeys, 0) << "the dialog stops the key there";
    h.pressBack();
    EXPECT_TRUE(h.dialogs().empty());
    EXPECT_EQ(below.sceneBackKeys, 0);
    h.pressBack();
    EXPECT_EQ(below.sceneBackKeys, 1) << "with no dialog the scene hears the key";
}

TEST(DialogBase, AnOnCloseOfItsOwnReplacesTheRemoval) {
    HallHarness h;
    SceneBelow below(h);
    auto dialog = h.show<Recording>();
    dialog->closes = true;
    h.pressBack();
    EXPECT_EQ(h.dialogs(), std::vector<DialogBase*>{dialog.get()});
    EXPECT_EQ(dialog->calls.back(), "close");
    // The key is stopped even when the dialog chooses not to go, so the scene does not act on it
    // behind an open dialog.
    EXPECT_EQ(below.sceneBackKeys, 0);
}

TEST(DialogBase, OtherKeysAreLoggedAndIgnoredAndTheKeyboardCanBeOff) {
    HallHarness h;
    auto dialog = h.show<Recording>();
    std::vector<std::string> lines;
    // The former sink is kept so that it can be put back; this one writes to a local list and must
    // not outlive the test.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& l) { lines.push_back(l); });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(engine::KeyCode::KEY_MENU);
    dispatcher->keyReleased(engine::KeyCode::KEY_MENU);
    // Put back before the checks, so the list holds what the two key calls logged and nothing
    // later.
    core::setLogSink(previous);
    // One line for a press and a release together: the press logs nothing, and the release logs
    // this text for the menu key too.
    EXPECT_EQ(lines, std::vector<std::string>{"key back released"});
    EXPECT_EQ(h.dialogs().size(), 1u);

    dialog->setKeyboardEnabled(false);
    h.pressBack();
    EXPECT_EQ(h.dialogs().size(), 1u) << "the back key no longer closes it";
}

TEST(DialogBase, ThePopInEndsAtScaleOneAfterItsSteps) {
    HallHarness h;
    auto dialog = h.show<Recording>();
    auto panel = engine::Node::create();
    panel->setPosition(10, 10);
    dialog->addChild(panel);
    int called = 0;
    dialog->showEnterAnimation(panel.get(), [&] { ++called; });
    // The animation first puts the anchor in the middle and moves the panel from 10, 10 to the
    // centre, so the scaling grows from the middle of the screen.
    EXPECT_EQ(panel->getAnchorPoint(), (engine::Vec2{0.5, 0.5}));
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{682, 384}));

    struct Point {
        double at;  // seconds since the start
        double scale;
    };
    // 0 at once, 1.04 at 0.168 s, 0.98 at 0.216 s, 1 at 0.24 s, each step linear.
    const Point points[] = {{0.084, 0.52}, {0.168, 1.04}, {0.192, 1.01}, {0.216, 0.98}, {0.228, 0.99}};
    double now = 0;
    for (const auto& p : points) {
        // The clock takes steps and not times, so the difference is passed on: from 0.084 to 0.168
        // is a step of 0.084 s.
        h.advance(p.at - now);
        now = p.at;
        // The points between the ends follow from the straight steps: 0.084 is half of 0.168, so
        // half of 1.04 is 0.52. 0.192 lies midway between 0.168 and 0.216, giving 1.01, and 0.228
        // midway between 0.216 and 0.24, giving 0.99.
        EXPECT_NEAR(panel->getScale(), p.scale, 1e-6) << "at " << p.at << " s";
        EXPECT_EQ(called, 0);
    }
    h.advance(0.24 - now);
    // Compared without a tolerance: the last step must set its target itself, as a sum of small
    // steps could leave the panel a trace off full size.
    EXPECT_EQ(panel->getScale(), 1.0) << "exactly 1";
    EXPECT_EQ(called, 1);
    h.advance(0.5);
    EXPECT_EQ(called, 1);
}

TEST(DialogBase, ThePopOutRemovesTheWholeDialogAtItsEndThenCallsBack) {
    HallHarness h;
    auto dialog = h.show<Recording>();
    auto panel = engine::Node::create();
    dialog->addChild(panel);
    std::vector<bool> dialogShownAtCallback;
    // The callback notes whether the dialog still has a parent, which tells the order of the
    // removal and the call.
    dialog->runCloseAnimationAndRemove(panel.get(),
                                       [&] { dialogShownAtCallback.push_back(dialog->getParent() != nullptr); });
    // The pop-out is the pop-in run backwards: 0.98 after 0.024 s, 1.04 at 0.024 + 0.048 = 0.072
    // s, then down for the remaining 0.168 s to the end at 0.24 s.
    h.advance(0.024);
    EXPECT_NEAR(panel->getScale(), 0.98, 1e-6);
    h.advance(0.048);
    EXPECT_NEAR(panel->getScale(), 1.04, 1e-6);
    h.advance(0.16);
    EXPECT_EQ(h.dialogs().size(), 1u) << "still shown at 0.232 s";
    EXPECT_TRUE(dialogShownAtCallback.empty());
    h.advance(0.008);
    EXPECT_TRUE(h.dialogs().empty()) << "removed at 0.24 s";
    EXPECT_EQ(panel->getParent(), dialog.get()) << "the dialog goes, with its content";
    EXPECT_EQ(dialogShownAtCallback, std::vector<bool>{false}) << "called once, after the removal";
    EXPECT_EQ(dialog->calls.back(), "exit");
    h.advance(0.5);
    EXPECT_EQ(dialogShownAtCallback.size(), 1u);
}

TEST(DialogBase, ADialogOnlyItsParentHeldLivesUntilItsCallbackHasRun) {
    HallHarness h;
    // Watches the dialog without keeping it alive; the callback refers to this and not to the
    // dialog, so it can't be what holds it.
    core::WeakRef<Recording> weak;
    std::vector<bool> aliveAtCallback;
    {
        auto dialog = h.show<Recording>();
        weak = core::WeakRef<Recording>(dialog.get());
        auto panel = engine::Node::create();
        dialog->addChild(panel);
        // After this block the scene is the one outside holder, and the pop-out ends by taking the
        // dialog from it. The dialog must therefore be held by the running close until the
        // callback has returned.
        dialog->runCloseAnimationAndRemove(panel.get(), [&] { aliveAtCallback.push_back(weak.lock() != nullptr); });
    }
    h.advance(0.3);
    EXPECT_EQ(aliveAtCallback, std::vector<bool>{true});
    EXPECT_EQ(weak.lock(), nullptr) << "and goes after it";
}

TEST(DialogBase, APopOutWithoutACallbackStillRemovesAndAGoneDialogIsNotTouched) {
    HallHarness h;
    auto kept = h.show<Recording>();
    auto panel = engine::Node::create();
    kept->addChild(panel);
    kept->runCloseAnimationAndRemove(panel.get());
    h.advance(0.25);
    EXPECT_TRUE(h.dialogs().empty());

    // A dialog closed by other means while its pop-out runs: nothing runs later.
    int called = 0;
    {
        auto gone = h.show<Recording>();
        auto content = engine::Node::create();
        gone->addChild(content);
        gone->runCloseAnimationAndRemove(content.get(), [&] { ++called; });
        h.advance(0.1);
        // Taken away at 0.1 s, before the end at 0.24 s, and freed with the block. The wait below
        // goes on to 0.4 s, past the moment at which the callback would have been due.
        gone->removeFromParent();
    }
    h.advance(0.3);
    EXPECT_EQ(called, 0);
}

}  // namespace

namespace {

// The answer bound to its asker: heard while the asker stays in the scene,
// dropped (with what it captured) once it has left, even when it comes back.
TEST(AskerReply, ReachesTheAskerOnlyWhileItStaysInTheScene) {
    enum class Then { Stays, Leaves, LeavesAndReturns, IsFreed };
    struct Case {
        Then then;
        bool heard;
    } cases[] = {{Then::Stays, true}, {Then::Leaves, false}, {Then::LeavesAndReturns, false}, {Then::IsFreed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        HallHarness h;
        auto asker = core::make<engine::Node>();
        h.scene()->addChild(asker);
        // Shared so that its use count tells whether the reply still holds its copy of the call:
        // one holder is left once that copy has been let go.
        auto captured = std::make_shared<int>(0);
        int heard = 0;
        auto reply = hall::askerReply<int>(asker.get(), [&heard, captured](int v) { heard += v; });
        // The three other cases all begin by leaving the scene. A return adds the same node again,
        // and freeing drops the last reference after the removal.
        if (c.then != Then::Stays) asker->removeFromParent();
        if (c.then == Then::LeavesAndReturns) h.scene()->addChild(asker);
        if (c.then == Then::IsFreed) asker = nullptr;
        // Called after the asker's fate is settled, as a late answer would be. Even with the asker
        // freed the call has to be harmless.
        reply(1);
        EXPECT_EQ(heard == 1, c.heard);
        // Looked at for dropped answers alone; where the asker stayed, the reply may still hold
        // what it captured.
        if (!c.heard) {
            EXPECT_EQ(captured.use_count(), 1) << "what the call captured is let go";
        }
    }
}

}  // namespace
