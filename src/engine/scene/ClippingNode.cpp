/*
 * Holds a stencil node beside its children and passes scene events and cleanup on to it, since the
 * child walk does not reach it. On the way in this node goes first, on the way out the stencil
 * does.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>

namespace engine {

core::RefPtr<ClippingNode> ClippingNode::create() { return core::make<ClippingNode>(); }

core::RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    auto c = core::make<ClippingNode>();
    c->setStencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not send it out of the scene and back in.
    if (stencil == _stencil.get()) return;
    // The old stencil gets its exit calls before the assignment below, which may drop the last
    // reference to it.
    if (_stencil && isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    _stencil = stencil;
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::setAlphaThreshold(double threshold) { _alphaThreshold = std::clamp(threshold, 0.0, 1.0); }

bool ClippingNode::isPointShown(const Vec2& nodePoint) const {
    // Without a stencil no point is inside, so nothing shows, or everything when inverted.
    bool inside = _stencil && _stencil->getBoundingBox().containsPoint(nodePoint);
    return inside != _inverted;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::afterClone(const Node& from) {
    const auto& c = static_cast<const ClippingNode&>(from);
    _alphaThreshold = c._alphaThreshold;
    _inverted = c._inverted;
    // The clone gets its own copy of the stencil tree, so the two nodes do not share one.
    if (c._stencil) setStencil(c._stencil->cloneTree());
}

}  // namespace engine
