#pragma once
// A test on a fresh director running an empty scene of its own; the director
// is reset again at the end, so nothing of the test outlives it.
#include <gtest/gtest.h>

#include "core/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine::test {

struct SceneFixture : ::testing::Test {
    Director* d = Director::getInstance();
    EventDispatcher* ed = d->getEventDispatcher();
    core::RefPtr<Scene> scene;
    void SetUp() override {
        d->reset();
        scene = Scene::create();
        d->replaceScene(scene);
    }
    void TearDown() override { d->reset(); }
};

}  // namespace engine::test
