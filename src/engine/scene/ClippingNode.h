#pragma once
// Shows its children only where its stencil node is drawn: with an alpha
// threshold below 1 only where the stencil's pixels are at least that
// opaque (a round face mask at 0.5); inverted, only where it is not. The
// stencil is not a child: it is held here, placed in this node's space, and
// enters and leaves the scene with this node so its own actions run.
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static core::RefPtr<ClippingNode> create();
    static core::RefPtr<ClippingNode> create(Node* stencil);
    template <class T>
    static core::RefPtr<ClippingNode> create(const core::RefPtr<T>& stencil) { return create(static_cast<Node*>(stencil.get())); }
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    template <class T>
    void setStencil(const core::RefPtr<T>& stencil) { setStencil(static_cast<Node*>(stencil.get())); }
    Node* getStencil() const { return _stencil.get(); }
    // 1 (the default): the stencil's whole content rectangle clips.
    void setAlphaThreshold(double threshold);
    double getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    // Whether a point in this node's space shows the children, by the
    // stencil's bounding box (the pixel test is the renderer's).
    bool isPointShown(const Vec2& nodePoint) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ClippingNode>(); }
    void afterClone(const Node& from) override;

private:
    core::RefPtr<Node> _stencil;
    double _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace engine
