/*
 * Splits a four-channel colour into the node's own colour and opacity, so changing either one
 * changes the fill. The factory with a size builds a window-sized layer first and then resizes it.
 */
#include "engine/scene/LayerColor.h"

namespace engine {

core::RefPtr<LayerColor> LayerColor::create() { return core::make<LayerColor>(); }

core::RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    auto l = core::make<LayerColor>();
    l->initWithColor(color);
    return l;
}

core::RefPtr<LayerColor> LayerColor::create(const Color4B& color, double width, double height) {
    auto l = create(color);
    l->setContentSize({width, height});
    return l;
}

LayerColor::LayerColor() { initWithColor({0, 0, 0, 0}); }

void LayerColor::initWithColor(const Color4B& color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

}  // namespace engine
