/*
 * Takes the director's window size once, at construction; the centre anchor does not shift its
 * placement.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

core::RefPtr<Scene> Scene::create() { return core::make<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5, 0.5});
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
