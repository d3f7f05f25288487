/*
 * Sizes and places a node against its parent from stored margins, percentages and edge choices.
 * refreshLayout turns those settings into a size and position, and captureFromOwner goes the other
 * way, reading the margins and percentages off where the node stands now. Both need an owner that
 * has a parent and do nothing otherwise.
 */
#include "engine/ui/LayoutComponent.h"

#include "engine/scene/Node.h"

namespace engine::ui {

// Gives back the component the node already has, so repeated calls keep its settings. The returned
// pointer carries no ownership.
LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node) {
    if (!node) return nullptr;
    if (auto* c = dynamic_cast<LayoutComponent*>(node->getComponent(kName))) return c;
    auto c = core::make<LayoutComponent>();
    node->addComponent(c);
    return c.get();
}

// Copies the settings but not the owner.
core::RefPtr<Component> LayoutComponent::clone() const {
    auto c = core::make<LayoutComponent>();
    c->_hEdge = _hEdge; c->_vEdge = _vEdge;
    c->_left = _left; c->_right = _right; c->_top = _top; c->_bottom = _bottom;
    c->_percentX = _percentX; c->_percentY = _percentY;
    c->_usePercentX = _usePercentX; c->_usePercentY = _usePercentY;
    c->_percentW = _percentW; c->_percentH = _percentH;
    c->_usePercentW = _usePercentW; c->_usePercentH = _usePercentH;
    c->_stretchW = _stretchW; c->_stretchH = _stretchH;
    return c;
}

void LayoutComponent::refreshLayout() {
    Node* owner = getOwner();
    if (!owner || !owner->getParent()) return;
    const Size parent = owner->getParent()->getContentSize();
    // A parent with no size yet (a plain node holding a loaded layout) has
    // nothing to place against; the owner keeps where the layout put it.
    if (parent.width <= 0 && parent.height <= 0) return;
    // The size is settled before the position, as the edge formulas depend on it. Stretching is
    // applied after the percentage and wins when both are on: a parent 400 wide with margins 20
    // and 30 gives 350.
    Size size = owner->getContentSize();
    if (_usePercentW) size.width = parent.width * _percentW;
    if (_stretchW) size.width = parent.width - _left - _right;
    if (_usePercentH) size.height = parent.height * _percentH;
    if (_stretchH) size.height = parent.height - _top - _bottom;
    // Margins wider than the parent would give a negative size.
    if (size.width < 0) size.width = 0;
    if (size.height < 0) size.height = 0;
    // Skips the call when nothing changed, so an owner that lays out its children on resize is not
    // set off for nothing.
    if (!(size == owner->getContentSize())) owner->setContentSize(size);

    const Vec2 a = owner->getAnchorPoint();
    // Scaled nodes keep their margins to the drawn edge.
    const double w = size.width * owner->getScaleX(), h = size.height * owner->getScaleY();
    Vec2 p = owner->getPosition();
    switch (_hEdge) {
        // With no edge and no percentage the owner keeps its coordinate.
        case HorizontalEdge::None: if (_usePercentX) p.x = parent.width * _percentX; break;
        case HorizontalEdge::Left: p.x = _left + a.x * w; break;
        // Measures back from the far side to the anchor: parent 400, right margin 30, drawn width
        // 100 and a middle anchor give 400 - 30 - 50 = 320.
        case HorizontalEdge::Right: p.x = parent.width - _right - (1 - a.x) * w; break;
        case HorizontalEdge::Center: p.x = _usePercentX ? parent.width * _percentX : parent.width / 2; break;
    }
    switch (_vEdge) {
        case VerticalEdge::None: if (_usePercentY) p.y = parent.height * _percentY; break;
        case VerticalEdge::Bottom: p.y = _bottom + a.y * h; break;
        case VerticalEdge::Top: p.y = parent.height - _top - (1 - a.y) * h; break;
        case VerticalEdge::Center: p.y = _usePercentY ? parent.height * _percentY : parent.height / 2; break;
    }
    owner->setPosition(p);
}

// Leaves the edge choices and the percent and stretch switches alone, so it changes what they will
// use, not which of them apply.
void LayoutComponent::captureFromOwner() {
    Node* owner = getOwner();
    if (!owner || !owner->getParent()) return;
    const Size parent = owner->getParent()->getContentSize();
    const Size size = owner->getContentSize();
    const Vec2 a = owner->getAnchorPoint(), p = owner->getPosition();
    const double w = size.width * owner->getScaleX(), h = size.height * owner->getScaleY();
    // Margins run to the drawn edges, as in refreshLayout. At x = 320 in a parent 400 wide, an
    // owner drawn 100 wide with a middle anchor gets left 270 and right 30.
    _left = p.x - a.x * w;
    _right = parent.width - (p.x + (1 - a.x) * w);
    _bottom = p.y - a.y * h;
    _top = parent.height - (p.y + (1 - a.y) * h);
    // A parent without extent on an axis would mean dividing by zero, so the old percentages stay.
    // The size share uses the unscaled size, which is what refreshLayout sets.
    if (parent.width > 0) { _percentX = p.x / parent.width; _percentW = size.width / parent.width; }
    if (parent.height > 0) { _percentY = p.y / parent.height; _percentH = size.height / parent.height; }
}

}  // namespace engine::ui
