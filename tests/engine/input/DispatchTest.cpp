/*
 * Checks who hears an event and in what order when listeners are bound to nodes of a scene. Each
 * test builds layers at chosen z values, sends touches, keys or custom events, and compares the
 * names the listeners logged with an exact list. The lists cover both order and silence: a
 * listener that should not hear shows up as an extra entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/engine/SceneFixture.h"

using namespace engine;

namespace {

// The callbacks made by touchLayer capture this and append to the one log, so its order is the
// order of delivery across all layers.
struct Dispatch : test::SceneFixture {
    std::vector<std::string> log;

    // A layer at z with a touch listener that logs under its name.
    core::RefPtr<Layer> touchLayer(const std::string& name, int z, bool claim, bool swallow, Node* parent = nullptr) {
        auto layer = Layer::create();
        (parent ? parent : scene.get())->addChild(layer, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name is captured by value because the callback outlives this call. The entry is logged
        // before the claim is returned, so a listener that declines still shows that it was asked.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) { log.push_back(name + ":began"); return claim; };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        ed->addEventListenerWithSceneGraphPriority(l, layer.get());
        return layer;
    }
    // Both phases use touch id 1, which ties the end to the listeners that claimed the beginning.
    void tap() {
        ed->touchBegan(1, {10, 10});
        ed->touchEnded(1, {10, 10});
    }
};

}  // namespace

TEST_F(Dispatch, TopMostNodeHearsFirstAndSwallowingStopsTheRest) {
    struct Case { bool claim; bool swallow; std::vector<std::string> expected; };
    // The claim decides whether a listener gets the end of the touch, and swallowing counts only
    // together with a claim. In the last case top declines, so below is asked too and top gets no
    // end.
    const Case cases[] = {
        {true, true, {"top:began", "top:ended"}},                                          // modal dialog
        {true, false, {"top:began", "below:began", "top:ended", "below:ended"}},           // claim, let through
        {false, true, {"top:began", "below:began", "below:ended"}},                        // not claimed: not swallowed
    };
    for (const auto& c : cases) {
        // Run again for each case: the expected lists name only this case's two layers, so no
        // earlier layer may still be listening.
        SetUp();
        log.clear();
        touchLayer("below", 0, true, true);
        touchLayer("top", 10, c.claim, c.swallow);
        tap();
        EXPECT_EQ(log, c.expected) << "claim " << c.claim << " swallow " << c.swallow;
    }
}

TEST_F(Dispatch, DrawingOrderNotAddingOrderDecides) {
    // Nobody claims here, so the touch passes through all four. A child with negative z is drawn
    // before its parent and therefore hears after it, while childAbove is drawn later and hears
    // earlier.
    auto parent = touchLayer("parent", 0, false, false);
    touchLayer("childBelow", -1, false, false, parent.get());
    touchLayer("childAbove", 1, false, false, parent.get());
    touchLayer("sibling", 5, false, false);
    ed->touchBegan(1, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"sibling:began", "childAbove:began", "parent:began", "childBelow:began"}));
}

TEST_F(Dispatch, StopPropagationWithoutClaimingHidesTheTouchFromBelow) {
    touchLayer("below", 0, true, true);
    auto guide = Layer::create();
    scene->addChild(guide, 10);
    auto l = EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed, so only stopPropagation can keep below, which
    // would claim it, from hearing.
    l->onTouchBegan = [](Touch*, Event* e) { e->stopPropagation(); return false; };
    ed->addEventListenerWithSceneGraphPriority(l, guide.get());
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, DisabledPausedAndDetachedListenersAreNotHeard) {
    auto top = touchLayer("top", 10, true, true);
    touchLayer("below", 0, true, true);
    // top would swallow the touch if it heard it, so below:began in the log also proves that top
    // was passed over.
    ed->pauseEventListenersForTarget(top.get());
    tap();
    ed->resumeEventListenersForTarget(top.get());
    top->removeFromParentAndCleanup(false);  // out of the scene: silent even with its listener
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended", "below:began", "below:ended"}));
}

TEST_F(Dispatch, BackKeyReachesOnlyTheTopMostListenerThatStopsIt) {
    std::vector<std::string> heard;
    auto keyLayer = [&](const std::string& name, int z, bool stops) {
        auto layer = Layer::create();
        scene->addChild(layer, z);
        auto l = EventListenerKeyboard::create();
        // The callback accepts only KEY_BACK, yet the first key sent below is KEY_ESCAPE: it must
        // arrive here as the back key.
        l->onKeyReleased = [&heard, name, stops](KeyCode code, Event* e) {
            if (code != KeyCode::KEY_BACK) return;
            heard.push_back(name);
            if (stops) e->stopPropagation();
        };
        ed->addEventListenerWithSceneGraphPriority(l, layer.get());
        return layer;
    };
    keyLayer("scene", 0, true);
    auto dialog = keyLayer("dialog", 100, true);
    auto toast = keyLayer("toast", 1000, false);  // hears and lets it pass
    ed->keyReleased(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(heard, (std::vector<std::string>{"toast", "dialog"}));
    dialog->removeFromParent();
    heard.clear();
    ed->keyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(heard, (std::vector<std::string>{"toast", "scene"}));
}

TEST_F(Dispatch, CustomEventsAreSynchronousReentrantAndEndWithTheirNode) {
    std::vector<std::string> heard;
    auto node = Node::create();
    scene->addChild(node);
    auto l = EventListenerCustom::create("GetSignInAward", [&](EventCustom* e) {
        heard.push_back(e->getUserData().toText());
        // The check for "first" ends the recursion. The inner dispatch runs to its end before the
        // outer one returns, so both texts are logged by the next check.
        if (e->getUserData().toText() == "first") ed->dispatchCustomEvent("GetSignInAward", "second");
    });
    ed->addEventListenerWithSceneGraphPriority(l, node.get());
    ed->addCustomEventListener("other", [&](EventCustom*) { heard.push_back("other"); });
    ed->dispatchCustomEvent("GetSignInAward", "first");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    node->removeFromParent();
    // l still holds the listener here, so the silence below comes from its node's removal and not
    // from the listener being destroyed.
    node.reset();
    heard.clear();
    ed->dispatchCustomEvent("GetSignInAward", "late");
    EXPECT_TRUE(heard.empty());
}

TEST_F(Dispatch, AListenerThatRemovesItsNodeMidTouchIsSafe) {
    auto layer = Layer::create();
    scene->addChild(layer);
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // layer is captured by reference, so reset() drops the test's own hold on the node while its
    // callback is still running.
    l->onTouchEnded = [&](Touch*, Event*) { layer->removeFromParent(); layer.reset(); };
    ed->addEventListenerWithSceneGraphPriority(l, layer.get());
    // Without this the test's reference would keep the listener alive through the tap and hide a
    // lifetime error.
    l.reset();
    tap();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(ed->listenerCount(), 0u);
}
