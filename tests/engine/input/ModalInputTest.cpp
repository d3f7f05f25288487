/*
 * Plays through input around modal dialogs: buttons under and on a swallowing layer, every phase
 * of a claimed touch, and custom events for nodes that leave and re-enter the scene. Counters and
 * logs live in each test and are captured by reference, so they show exactly which callbacks ran.
 * Dialogs and pages are removed in mid-test to check that input returns to what lies below, or
 * stops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/engine/SceneFixture.h"

using namespace engine;

namespace {

struct ModalInput : test::SceneFixture {

    // clicks is captured by reference and must outlive the button. The button gets no picture, so
    // its size is the fixed 100 by 50 given here.
    core::RefPtr<ui::Button> button(Node* parent, const Vec2& at, int& clicks) {
        auto b = ui::Button::create();
        b->setContentSize({100, 50});
        b->ignoreContentAdaptWithSize(false);
        b->setPosition(at);
        b->addClickEventListener([&clicks](core::Ref*) { ++clicks; });
        parent->addChild(b);
        return b;
    }
    // What a modal dialog does: a full-screen layer that claims and swallows every touch.
    core::RefPtr<LayerColor> modalLayer(int z, int& touchesSeen) {
        auto layer = LayerColor::create({0, 0, 0, 191});
        scene->addChild(layer, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [&touchesSeen](Touch*, Event*) { ++touchesSeen; return true; };
        ed->addEventListenerWithSceneGraphPriority(l, layer.get());
        return layer;
    }
    void tap(const Vec2& p) {
        ed->touchBegan(1, p);
        ed->touchEnded(1, p);
    }
};

}  // namespace

TEST_F(ModalInput, ATapOnAButtonBelowASwallowingLayerDoesNothing) {
    int below = 0, onDialog = 0, layerTouches = 0;
    button(scene.get(), {300, 300}, below);
    auto dialog = modalLayer(10, layerTouches);
    // Added as a child of the dialog, so it is drawn over the layer and is asked before the layer
    // can swallow the touch.
    button(dialog.get(), {800, 300}, onDialog);

    tap({300, 300});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(layerTouches, 1);
    // The dialog's own button sits above its layer: it takes the tap.
    tap({800, 300});
    EXPECT_EQ(onDialog, 1);
    EXPECT_EQ(layerTouches, 1);

    // The same point is tapped again: with the layer gone, the button that stayed at 0 clicks now
    // gets its first.
    dialog->removeFromParent();
    tap({300, 300});
    EXPECT_EQ(below, 1);
}

TEST_F(ModalInput, ClaimedTouchesGetEveryPhaseAndDisabledListenersNone) {
    std::vector<std::string> log;
    // Returns the listener rather than the layer, so that the test can switch it off and on; the
    // scene keeps the layer.
    auto listen = [&](const std::string& name, int z, bool swallow) {
        auto layer = Layer::create();
        scene->addChild(layer, z);
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [&log, name](Touch*, Event*) { log.push_back(name + ":began"); return true; };
        // The delta is measured from the touch's previous place, so a move from 0 to 12 logs
        // "moved 12".
        l->onTouchMoved = [&log, name](Touch* t, Event*) { log.push_back(name + ":moved " + std::to_string(int(t->getDelta().x))); };
        l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [&log, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        ed->addEventListenerWithSceneGraphPriority(l, layer.get());
        return l;
    };
    // The field in lock mode claims without swallowing, so the scene still hears.
    auto field = listen("field", 10, false);
    listen("scene", 0, true);
    ed->touchBegan(1, {0, 0});
    ed->touchMoved(1, {12, 0});
    ed->touchCancelled(1, {12, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"field:began", "scene:began", "field:moved 12", "scene:moved 12",
                                             "field:cancelled", "scene:cancelled"}));
    log.clear();
    field->setEnabled(false);
    ed->touchBegan(2, {0, 0});
    ed->touchEnded(2, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"scene:began", "scene:ended"}));
    log.clear();
    // Enabled again before the move, so that the silence can only come from touch 2 having ended.
    field->setEnabled(true);
    ed->touchMoved(2, {5, 0});  // a touch that already ended reaches nobody
    EXPECT_TRUE(log.empty());
}

TEST_F(ModalInput, NodeBoundCustomListenersHearOnlyWhileTheirNodeIsInTheScene) {
    int heard = 0;
    auto page = Node::create();
    scene->addChild(page);
    auto l = EventListenerCustom::create("GetSignInAward", [&](EventCustom*) { ++heard; });
    ed->addEventListenerWithSceneGraphPriority(l, page.get());
    ed->dispatchCustomEvent("GetSignInAward");
    EXPECT_EQ(heard, 1);
    // page still holds the node, and without cleanup its listener stays bound: the count rests at
    // 1 while the node is out.
    page->removeFromParentAndCleanup(false);  // kept as a template, out of the scene
    ed->dispatchCustomEvent("GetSignInAward");
    EXPECT_EQ(heard, 1);
    // Adding the node back is enough for it to hear again; the listener is not registered a second
    // time.
    scene->addChild(page);
    ed->dispatchCustomEvent("GetSignInAward");
    EXPECT_EQ(heard, 2);
    page->removeFromParent();  // with cleanup: the listener is gone for good
    scene->addChild(page);
    ed->dispatchCustomEvent("GetSignInAward");
    EXPECT_EQ(heard, 2);
}
