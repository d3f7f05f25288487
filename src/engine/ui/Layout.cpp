/*
 * Arranges a panel's children, first through their layout components and then, for the two
 * stacking types, in a line in child order. A change of type or size runs the whole pass, while
 * adding a child runs the stacking alone.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Helper.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

core::RefPtr<Layout> Layout::create() { return core::make<Layout>(); }

Layout::Layout() { setAnchorPoint({0, 0}); }

void Layout::setLayoutType(Type t) {
    _type = t;
    doLayout();
}

void Layout::copySpecialProperties(const Widget& from) {
    const auto& l = static_cast<const Layout&>(from);
    // Sets the field directly, not through setLayoutType, so copying starts no layout pass.
    _type = l._type;
    _clipping = l._clipping;
    _bgType = l._bgType;
    _bgColor = l._bgColor;
    _bgOpacity = l._bgOpacity;
    _bgImage = l._bgImage;
}

void Layout::onSizeChanged() { doLayout(); }

void Layout::addChildNode(Node* child, int localZOrder, int tag, const std::string* name) {
    Widget::addChildNode(child, localZOrder, tag, name);
    if (_type == Type::VERTICAL || _type == Type::HORIZONTAL) stackChildren();
}

void Layout::doLayout() {
    // Stops a pass from starting inside itself if placing a child leads back to this panel.
    if (_inLayout) return;
    _inLayout = true;
    for (const auto& c : Node::getChildren())
        if (auto* lc = dynamic_cast<LayoutComponent*>(c->getComponent(LayoutComponent::kName))) lc->refreshLayout();
    // Stacking comes second because it reads the sizes the components may have changed, and its
    // positions replace theirs.
    if (_type == Type::VERTICAL || _type == Type::HORIZONTAL) stackChildren();
    _inLayout = false;
}

// Moves a cursor down from the top or right from the left edge, by each visible child's scaled
// size and margins. In a panel 200 high, a child 50 high with a middle anchor, top margin 10 and
// bottom margin 5 gets y = 190 - 25 = 165, and the cursor moves on to 135.
void Layout::stackChildren() {
    const Size size = getContentSize();
    double cursor = _type == Type::VERTICAL ? size.height : 0;
    for (const auto& c : Node::getChildren()) {
        // Hidden children take up no room, so the later ones close the gap.
        if (!c->isVisible()) continue;
        auto* w = dynamic_cast<Widget*>(c.get());
        Margin m = w ? w->getLayoutMargin() : Margin{};
        const Size cs = c->getContentSize();
        const Vec2 a = c->getAnchorPoint();
        const double cw = cs.width * c->getScaleX(), ch = cs.height * c->getScaleY();
        if (_type == Type::VERTICAL) {
            cursor -= m.top;
            c->setPosition({m.left + a.x * cw, cursor - (1 - a.y) * ch});
            cursor -= ch + m.bottom;
        } else {
            cursor += m.left;
            c->setPosition({cursor + a.x * cw, size.height - m.top - (1 - a.y) * ch});
            cursor += cw + m.right;
        }
    }
}

}  // namespace engine::ui
