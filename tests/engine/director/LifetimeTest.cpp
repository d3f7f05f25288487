/*
 * Checks that nothing bound to a node is called once that node has been removed or destroyed.
 * busyLayer() ties updates, timers, an action and input listeners to one layer, a test then ends
 * that layer in some way, and everything() sets off each of those sources. Whatever still runs
 * leaves a name in calls, so an empty list is the passing result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/engine/SceneFixture.h"

using namespace engine;

namespace {

struct Lifetime : test::SceneFixture {
    std::vector<std::string> calls;

    // A layer with one of everything the frame can call back.
    core::RefPtr<Layer> busyLayer() {
        auto layer = Layer::create();
        scene->addChild(layer);
        // The update callback captures a plain pointer. A counted reference held by the layer's
        // own callback could keep the layer alive, and the cases that destroy it would then
        // destroy nothing.
        Layer* raw = layer.get();
        layer->scheduleUpdate([this, raw](double) { calls.push_back("update " + raw->getName()); }, 0);
        layer->schedule([this](double) { calls.push_back("timer"); }, 0.1, "t");
        layer->scheduleOnce([this](double) { calls.push_back("once"); }, 0.5, "o");
        layer->runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create([this] { calls.push_back("action"); })));
        auto touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](Touch*, Event*) { calls.push_back("touch"); return true; };
        ed->addEventListenerWithSceneGraphPriority(touch, raw);
        auto key = EventListenerKeyboard::create();
        key->onKeyReleased = [this](KeyCode, Event*) { calls.push_back("key"); };
        ed->addEventListenerWithSceneGraphPriority(key, raw);
        auto custom = EventListenerCustom::create("evt", [this](EventCustom*) { calls.push_back("custom"); });
        ed->addEventListenerWithSceneGraphPriority(custom, raw);
        return layer;
    }
    void everything() {
        // One second covers the 0.1 s timer, the 0.5 s one-shot and the 0.5 s delay before the
        // action, so all of them would be due in this single tick.
        d->tick(1);
        ed->touchBegan(1, {1, 1});
        ed->touchEnded(1, {1, 1});
        ed->keyReleased(KeyCode::KEY_BACK);
        ed->dispatchCustomEvent("evt");
    }
};

}  // namespace

TEST_F(Lifetime, NothingBoundToARemovedNodeEverRuns) {
    // Each ending takes the layer by reference so that it can also drop the test's own handle. The
    // first and last leave that handle in place, so there the layer outlives its removal.
    const std::vector<std::function<void(core::RefPtr<Layer>&)>> endings = {
        [](core::RefPtr<Layer>& l) { l->removeFromParent(); },                                     // kept by a holder
        [](core::RefPtr<Layer>& l) { l->removeFromParent(); l.reset(); },                          // destroyed
        [](core::RefPtr<Layer>& l) { l->removeFromParentAndCleanup(false); l.reset(); },           // destroyed uncleaned
        [this](core::RefPtr<Layer>&) { d->replaceScene(Scene::create()); },                        // its scene replaced
    };
    for (size_t i = 0; i < endings.size(); ++i) {
        SCOPED_TRACE(i);
        // Builds a new scene for each ending, since the last one replaces the scene and would
        // leave nothing running for a later case.
        SetUp();
        calls.clear();
        auto layer = busyLayer();
        endings[i](layer);
        everything();
        EXPECT_EQ(calls, std::vector<std::string>{});
        // Silence alone could hide entries that are kept but skipped, so the scheduler and the
        // dispatcher must both end up empty.
        EXPECT_EQ(d->getScheduler()->entryCount(), 0u);
        EXPECT_EQ(ed->listenerCount(), 0u);
    }
}

TEST_F(Lifetime, AnEntryThatRemovesItsNodeEndsItsSiblingsInTheSameFrame) {
    auto victim = busyLayer();
    victim->setName("victim");
    // The killer's priority of -1 puts it ahead of the victim's update at 0, even though the
    // victim's entries were made earlier.
    auto killer = Layer::create();
    scene->addChild(killer);
    // Scheduled first, so it runs before the victim's entries in the frame.
    d->getScheduler()->scheduleUpdate(killer.get(), -1, [&](double) {
        // Removal takes away the scene's reference and the reset takes away the test's, both in
        // the middle of a tick in which the victim's entries are due. The null check keeps a
        // further tick from removing it twice.
        if (victim) victim->removeFromParent();
        victim.reset();
    });
    everything();
    EXPECT_TRUE(calls.empty());
}
