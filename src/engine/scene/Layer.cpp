/*
 * Makes a node as large as the window at construction, placed by its bottom-left corner but turned
 * and scaled about its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

core::RefPtr<Layer> Layer::create() { return core::make<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5, 0.5});
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
