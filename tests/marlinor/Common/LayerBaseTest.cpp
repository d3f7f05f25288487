/*
 * Drives a pop-up layer through building, showing, hiding and leaving its scene, and checks what
 * is visible, heard and called at each point. A probe subclass writes the hooks it receives into a
 * list owned by the fixture, and the tests compare that list with what they expect. Time moves
 * only when a test advances the stage, so a layer has to be built, put into the scene and shown,
 * and the clock moved on, before its end hooks can be seen. Show and hide take 0.3 seconds, which
 * is why most steps advance by 0.35.
 */
#include "marlinor/Common/LayerBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerBase;
using marlinor::LayerClassFields;
using marlinor::test::FishStage;

namespace {

// The two parts are joined at compile time, so GC_SOURCE_ROOT has to be a string literal.
const std::string kFixtures = GC_SOURCE_ROOT "/tests/marlinor/Common/fixtures";

// Records the hooks in the order they run. The list is borrowed, not owned, so it must still exist
// whenever a hook that writes to it can run.
struct ProbeLayer : LayerBase {
    std::vector<std::string>* calls;
    ProbeLayer(std::vector<std::string>* c, LayerClassFields fields) : LayerBase(std::move(fields)), calls(c) {}
    // The root node is null until the layout is loaded, and the suffix records on which side of
    // that moment the hook ran. One test builds its layer with no arguments, so reading argument 0
    // must cope with an empty list.
    void initData(const core::Args& args) override {
        calls->push_back("initData " + core::arg(args, 0).toText() + (getRootNode() ? " with layout" : " before layout"));
    }
    void initUI(const core::Args&) override { calls->push_back(getRootNode() ? "initUI with layout" : "initUI"); }
    void registerEventListener(const core::Args&) override { calls->push_back("registerEventListener"); }
    void onShowEnd() override { calls->push_back("onShowEnd"); }
    void onHideEnd() override { calls->push_back("onHideEnd"); }
};

// The four zeros stand for no colour given, which still dims the screen when the layer shows. The
// last argument decides whether a touch outside the main panel hides it.
LayerClassFields panelLayer(bool touchToHide = true) { return {"test/panel_layer.csb", {0, 0, 0, 0}, touchToHide}; }

struct LayerBaseTest : ::testing::Test {
    FishStage s{kFixtures};
    std::vector<std::string> calls;

    // Clearing the list after the layer has entered the scene drops the build hooks, so a test
    // sees only what its own steps cause. The returned reference keeps the layer alive after it
    // has left its parent, so its state can still be read then.
    core::RefPtr<ProbeLayer> make(LayerClassFields fields = panelLayer()) {
        auto layer = LayerBase::create<ProbeLayer>({"page 2"}, &calls, std::move(fields));
        s.scene()->addChild(layer);
        calls.clear();
        return layer;
    }
    // Tells whether a hook ran, not when or how often. Tests that care about order compare the
    // whole list.
    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

}  // namespace

// Calls create() directly because make() would clear the very entries checked here. The layer is
// in no scene yet, so all three hooks must have run inside create().
TEST_F(LayerBaseTest, BuildsHiddenWithDataBeforeTheLayoutAndUiAfterIt) {
    auto layer = LayerBase::create<ProbeLayer>({"page 2"}, &calls, panelLayer());
    EXPECT_EQ(calls, (std::vector<std::string>{"initData page 2 before layout", "initUI with layout", "registerEventListener"}));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getRootNode()->getScale(), 0);
    // The root sits at the centre of a 1364 by 768 screen: 1364 / 2 = 682 and 768 / 2 = 384.
    EXPECT_EQ(layer->getRootNode()->getPosition(), engine::Vec2(682, 384));
    EXPECT_FALSE(layer->getTouchListener()->isEnabled());
    ASSERT_NE(layer->getPanelMain(), nullptr);
    EXPECT_EQ(layer->getScale(), 1);
}

// Show and hide, step by step: what the player sees and hears at each moment.
TEST_F(LayerBaseTest, ShowAndHideTimingsAndSounds) {
    auto layer = make();
    // The rows run in order on one layer and build on each other: hide starts from the fully shown
    // state that the third row leaves. Until the hide has ended the layer stays visible and goes
    // on listening.
    const struct {
        const char* step;
        double advance;     // seconds after the step's call (the call at 0)
        bool visible;
        bool listening;
        double rootScale;   // -1: in between (an ease is running)
        int opacity;        // -1: in between
        const char* callSeen;  // a hook that has run by now, or null
    } table[] = {
        {"show", 0, true, true, 0, 0, nullptr},
        {"show", 0.15, true, true, -1, -1, nullptr},
        {"show", 0.3, true, true, 1, 191, "onShowEnd"},
        {"hide", 0, true, true, 1, 191, nullptr},
        {"hide", 0.15, true, true, -1, -1, nullptr},
        {"hide", 0.3, false, false, 0, 0, "onHideEnd"},
    };
    std::string current;
    double elapsed = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.step) + " +" + std::to_string(row.advance));
        // A call is made only when the step name changes, so three rows share one show() and three
        // share one hide(). Clearing the hooks here keeps onShowEnd out of the hide rows.
        if (current != row.step) {
            current = row.step;
            elapsed = 0;
            calls.clear();
            s.clearSounds();
            if (current == "show")
                layer->show();
            else
                layer->hide();
            EXPECT_EQ(s.sounds(), std::vector<std::string>{current == "show" ? LayerBase::kOpenSound : LayerBase::kCloseSound});
        }
        // Advances by the difference from the row before. For the rows 0, 0.15 and 0.3 that is 0,
        // then 0.15, then 0.15 plus one frame of 1/60. The extra frame carries the clock past the
        // end of the ease, so the final values are reached exactly.
        s.advance(row.advance - elapsed + (row.advance > 0.29 ? 1.0 / 60 : 0));
        elapsed = row.advance + (row.advance > 0.29 ? 1.0 / 60 : 0);
        EXPECT_EQ(layer->isVisible(), row.visible);
        EXPECT_EQ(layer->getTouchListener()->isEnabled(), row.listening);
        // A negative number in the table asks only for a value strictly between the two ends, so
        // the test does not depend on the curve of the ease.
        if (row.rootScale >= 0)
            EXPECT_DOUBLE_EQ(layer->getRootNode()->getScale(), row.rootScale);
        else
            EXPECT_TRUE(layer->getRootNode()->getScale() != 0 && layer->getRootNode()->getScale() != 1);
        if (row.opacity >= 0)
            EXPECT_EQ(layer->getOpacity(), row.opacity);
        else
            EXPECT_TRUE(layer->getOpacity() > 0 && layer->getOpacity() < 191);
        if (row.callSeen)
            EXPECT_TRUE(has(row.callSeen));
        else
            EXPECT_TRUE(calls.empty());
    }
    calls.clear();
    layer->show();
    s.advance(0.35);
    EXPECT_TRUE(layer->isVisible()) << "a hidden layer can be shown again";
    EXPECT_TRUE(has("onShowEnd"));
}

// Only a touch that begins and ends outside the main panel hides, and only
// for a class that asks for it and a layout that has the panel.
TEST_F(LayerBaseTest, TouchOutsideRule) {
    const engine::Vec2 inside{682, 384}, outside{100, 100};
    const struct {
        const char* name;
        LayerClassFields fields;
        engine::Vec2 begin, end;
        bool hides;
    } cases[] = {
        {"outside to outside", panelLayer(), outside, {1200, 700}, true},
        {"inside to outside", panelLayer(), inside, outside, false},
        {"outside to inside", panelLayer(), outside, inside, false},
        {"inside to inside", panelLayer(), inside, inside, false},
        {"class without the rule", panelLayer(false), outside, outside, false},
        {"layout without panelMain", {"test/bare_layer.csb", {0, 0, 0, 0}, true}, outside, outside, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the layer and button of the case before, so that a single shown layer is
        // there to receive the touch.
        s.scene()->removeAllChildren();
        int tapsBelow = 0;
        // A button as large as the screen, added before the layer and so lying under it. It would
        // count a tap from any point the layer let through, also in the cases where the layer does
        // not hide.
        auto below = engine::ui::Button::create();
        below->setContentSize({1364, 768});
        below->setPosition(682, 384);
        below->addClickEventListener([&](core::Ref*) { ++tapsBelow; });
        s.scene()->addChild(below);
        auto layer = make(c.fields);
        layer->show();
        s.advance(0.35);
        // Begin and end are sent separately because they may lie at different points, which a
        // single tap cannot express.
        auto* d = engine::Director::getInstance()->getEventDispatcher();
        d->touchBegan(1, c.begin);
        d->touchEnded(1, c.end);
        s.advance(0.35);
        EXPECT_EQ(!layer->isVisible(), c.hides);
        EXPECT_EQ(tapsBelow, 0) << "a shown layer swallows every touch";
    }
}

// Beside the class fields' rule, a layer may close on a touch that ends
// outside a frame of its own, after a first step that may spend the touch.
TEST_F(LayerBaseTest, AFrameOfItsOwnClosesOnATouchOutsideAfterItsFirstStep) {
    const engine::Vec2 inside{682, 384}, outside{100, 100};
    // The last two fields are what is expected: the hooks in order, and whether the layer is gone.
    // The inside case returns true and still stays open, so the return value matters only for a
    // touch outside.
    const struct {
        const char* name;
        engine::Vec2 at;
        bool goOn;
        std::vector<std::string> calls;
        bool hides;
    } cases[] = {
        {"outside, passed on", outside, true, {"first outside", "onHideEnd"}, true},
        {"outside, spent", outside, false, {"first outside"}, false},
        {"inside", inside, true, {"first inside"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The class rule is switched off, so only the frame set below can close the layer.
        auto layer = make(panelLayer(false));
        // The first step learns whether the touch ended outside the frame. Returning true lets the
        // close follow; false spends the touch and leaves the layer open.
        layer->closeOnTouchOutside(layer->getPanelMain(), [this, goOn = c.goOn](engine::Touch*, bool out) {
            calls.push_back(out ? "first outside" : "first inside");
            return goOn;
        });
        layer->show();
        s.advance(0.35);
        // Drops the onShowEnd entry, which would otherwise stand first in the list compared below.
        calls.clear();
        s.tap(c.at);
        s.advance(0.35);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(!layer->isVisible(), c.hides) << "hide() is the close when none is given";
        layer->removeFromParent();
    }
}

// What a layer sends on its way out reaches the others, not the layer: the
// hub has dropped its handlers before onLeftScene runs.
TEST_F(LayerBaseTest, WhatItSendsOnItsWayOutReachesTheOthersNotItself) {
    constexpr int kNotice = 424242;
    // Listens for the same notice that it sends while leaving. If its handler were still
    // registered at that point, "heard" would stand in the list next to "left".
    struct Leaving : ProbeLayer {
        using ProbeLayer::ProbeLayer;
        void onEnter() override {
            ProbeLayer::onEnter();
            hall::theHallEventMgr->registerUiHandler(kNotice, this, [this](const core::Args&) { calls->push_back("heard"); });
        }
        void onLeftScene() override {
            calls->push_back("left");
            hall::theHallEventMgr->sendUiHandler(kNotice);
        }
    };
    // This second listener proves that the notice went out at all. Without it, silence from the
    // leaving layer could also mean that nothing was sent.
    int heardBelow = 0;
    auto below = engine::Node::create();
    s.scene()->addChild(below);
    hall::theHallEventMgr->registerUiHandler(kNotice, below.get(), [&](const core::Args&) { ++heardBelow; });
    auto layer = LayerBase::create<Leaving>({}, &calls, panelLayer());
    s.scene()->addChild(layer);
    calls.clear();
    layer->removeFromParent();
    EXPECT_EQ(calls, std::vector<std::string>{"left"});
    EXPECT_EQ(heardBelow, 1);
}

TEST_F(LayerBaseTest, CloseButtonHidesAndABareLayoutBuildsWithoutOne) {
    auto layer = make();
    layer->show();
    s.advance(0.35);
    EXPECT_TRUE(s.tap("btn_close"));
    s.advance(0.35);
    EXPECT_FALSE(layer->isVisible());

    // The bare layout has neither a close button nor a main panel, and building and showing must
    // cope with both missing.
    auto bare = make({"test/bare_layer.csb", {0, 0, 0, 0}, false});
    EXPECT_EQ(bare->getPanelMain(), nullptr);
    bare->show();
    s.advance(0.35);
    EXPECT_EQ(bare->getOpacity(), 191) << "no colour still dims to a 191 veil";
}

TEST_F(LayerBaseTest, ALayerMadeForOneShowingLeavesItsParentOnceHiddenAndAKeptOneStays) {
    for (bool removeOnHide : {false, true}) {
        SCOPED_TRACE(removeOnHide ? "removed on hide" : "kept");
        auto fields = panelLayer();
        fields.removeOnHide = removeOnHide;
        auto layer = make(fields);
        layer->show();
        s.advance(0.35);
        layer->hide();
        // 0.2 seconds lie inside the 0.3 second hide, so the parent must still be there. The next
        // 0.15 bring the total to 0.35, past its end.
        s.advance(0.2);
        EXPECT_NE(layer->getParent(), nullptr) << "not before the hide has ended";
        s.advance(0.15);
        EXPECT_EQ(has("onHideEnd"), true);
        EXPECT_EQ(layer->getParent() == nullptr, removeOnHide);
        if (!removeOnHide) layer->removeFromParent();
    }
}

// The marked layer is shown and hidden twice and still posts one notice, so the mark must be used
// up the first time. The unmarked layer sets the base line of none.
TEST_F(LayerBaseTest, AMarkedLayerPostsItsNoticeOnceAndAnUnmarkedOneNever) {
    int notices = 0;
    auto ear = engine::Node::create();
    s.scene()->addChild(ear);
    marlinor::GameEvents::addEvent("UpdatePopoutInfo", ear.get(), [&](engine::Node*, engine::EventCustom*) { ++notices; });
    auto plain = make();
    plain->show();
    plain->hide();
    s.advance(0.35);
    EXPECT_EQ(notices, 0);

    auto marked = make();
    marked->setPopoutLayer();
    marked->show();
    s.advance(0.35);
    marked->hide();
    s.advance(0.35);
    marked->show();
    marked->hide();
    s.advance(0.35);
    EXPECT_EQ(notices, 1);
}

TEST_F(LayerBaseTest, ALayerBuiltDuringTheBattleKeepsItsLargerScale) {
    // The running scene is "gameScene" only while the layer is built and is put back before it
    // shows. The larger scale must therefore be fixed at build time. Putting it back also matters
    // because this manager is shared with other tests.
    hall::theHallDataMgr->runningScene = "gameScene";
    auto layer = make();
    hall::theHallDataMgr->runningScene = "hallScene";
    layer->show();
    s.advance(0.35);
    EXPECT_DOUBLE_EQ(layer->getScale(), LayerBase::kBattleScale);
}
