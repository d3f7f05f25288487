#pragma once
// A layer filled with one colour; its opacity is the colour's alpha and can be
// animated like any node's.
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Screen-sized unless a size is given.
    static core::RefPtr<LayerColor> create();
    static core::RefPtr<LayerColor> create(const Color4B& color);
    static core::RefPtr<LayerColor> create(const Color4B& color, double width, double height);
    LayerColor();

    void initWithColor(const Color4B& color);
    Color4B getColor4B() const { return {getColor(), getOpacity()}; }
    void changeWidth(double w) { setContentSize({w, getContentSize().height}); }
    void changeHeight(double h) { setContentSize({getContentSize().width, h}); }
    void changeWidthAndHeight(double w, double h) { setContentSize({w, h}); }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<LayerColor>(); }
};

}  // namespace engine
