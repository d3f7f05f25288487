/*
 * Dims the screen with a veil drawn around one lit rectangle and places an animated tip at that
 * rectangle's top edge. A game event carries the rectangle and the text as JSON into show(), which
 * stores the rectangle, redraws the veil and then sets the tip; the next touch ends in hide().
 * Visibility and the touch listener are switched together, so a hidden guide takes no touches.
 */
#include "marlinor/Game/views/hud/GuideLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

namespace {

const engine::Color4F kVeilColor{0, 0, 0, 0.5};
const engine::Color4F kOutlineColor{0, 0, 0, 0};

}  // namespace

core::RefPtr<GuideLayer> GuideLayer::create() { return core::make<GuideLayer>(); }

void GuideLayer::registerWidgets() {
    GameSceneWidgets::factories().add("GuideLayer", [](int) -> core::RefPtr<engine::Node> { return create(); });
}

GuideLayer::GuideLayer() {
    setName("GuideLayer");
    _drawNode = engine::DrawNode::create();
    _drawNode->setPosition(0, 0);
    addChild(_drawNode);
    auto [tip, ani] = Utility::createNodeAndAni(kTipLayout);
    _tipNode = tip;
    _tipAni = ani;
    addChild(_tipNode);
    // Both the bubble and its text are looked up once here, so a layout that
    // lacks one is reported at construction.
    engine::layout::seekWidget<engine::Node>(_tipNode.get(), "bg");
    engine::layout::seekWidget<engine::Node>(_tipNode.get(), "tip");

    // Only the touch-began handler is given. The listener has to exist before the hide() that ends
    // this constructor, because hide() dereferences it.
    _listener = Utility::registerTouchEventListener(
        this, TouchHandlers{[this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); }, nullptr,
                            nullptr, nullptr});
    GameEvents::addEvent(GameEvents::ShowGuideLayer.id, this, [](engine::Node* target, engine::EventCustom* e) {
        auto* guide = static_cast<GuideLayer*>(target);
        const core::Json& data = e->getUserData().json();
        // Event data that is not an object is dropped, and the guide stays as it was.
        if (!data.is_object()) return;
        const core::Json& r = core::member(data, "rect");
        guide->show({core::jsonReal(core::member(r, "x")), core::jsonReal(core::member(r, "y")),
                     core::jsonReal(core::member(r, "width")), core::jsonReal(core::member(r, "height"))},
                    core::jsonText(core::member(data, "tip")));
    });
    hide();
}

void GuideLayer::show(const engine::Rect& rect, const std::string& tip) {
    setVisible(true);
    // The rectangle goes first: showGuideTip() places the tip by the stored _guideRect and would
    // otherwise use the previous one.
    setGuideRect(rect);
    showGuideTip(tip);
    _listener->setEnabled(true);
}

void GuideLayer::hide() {
    _listener->setEnabled(false);
    setVisible(false);
}

// Builds the veil from four strips that meet without overlapping, so the half-transparent black is
// not doubled anywhere. On a 1000 x 600 screen with a rectangle from (100, 200) to (300, 400) they
// are x 0-100 and x 300-1000 at full height, and between them y 0-200 and y 400-600.
void GuideLayer::setGuideRect(const engine::Rect& r) {
    _guideRect = r;
    const auto screen = engine::Director::getInstance()->getWinSize();
    const double left = r.getMinX(), right = r.getMaxX(), bottom = r.getMinY(), top = r.getMaxY();
    // Without this the strips of the previous rectangle would stay and darken the new opening.
    _drawNode->clear();
    _drawNode->drawSolidRect({0, 0}, {left, screen.height}, kVeilColor);
    _drawNode->drawSolidRect({left, 0}, {right, bottom}, kVeilColor);
    _drawNode->drawSolidRect({left, screen.height}, {right, top}, kVeilColor);
    _drawNode->drawSolidRect({right, 0}, {screen.width, screen.height}, kVeilColor);
    _drawNode->drawRect({left, bottom}, {right, top}, kOutlineColor);
}

void GuideLayer::showGuideTip(const std::string& text) {
    auto* label = engine::layout::seekWidget<engine::Node>(_tipNode.get(), "tip");
    Utility::setLabelText(label, text);
    Utility::adpatParentSize(label, kTipPadding, kTipPadding);
    // The tip sits at the middle of the top edge: for a rectangle from (100, 200) to (300, 400)
    // that is (200, 400).
    _tipNode->setPosition(_guideRect.getMidX(), _guideRect.getMaxY());
    _tipAni->gotoFrameAndPlay(0, true);
}

bool GuideLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Only the lit rectangle lets the touch through; the guide goes either way
    // and never claims the touch.
    if (!_guideRect.containsPoint(touch->getLocation())) event->stopPropagation();
    hide();
    return false;
}

}  // namespace marlinor
