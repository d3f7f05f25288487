/*
 * Builds the gauge from a layout in which placeholders are swapped for effect nodes, and drives it
 * through three pieces of shared state: the rage count, the wave's height and the enabled state of
 * the touch listener. addAnger raises the first two and, at the maximum, turns the listener on;
 * cleanAnger is the common way back to empty, used by the constructor, by a change of skin and by
 * the burn timeline's "burn_end" event. While the listener is on, touches are turned into a
 * direction and a reach and posted as game events.
 */
#include "marlinor/Game/views/field/LayerAnger.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::Vec2;

namespace {

// The layout's placeholder replaced by the node of an effect file, its
// timeline running on it.
core::RefPtr<engine::layout::ActionTimeline> placeEffect(engine::Node* root, const char* name, const char* file,
                                                         core::RefPtr<engine::Node>& out) {
    // The factory lambda fills this by reference, so one call yields both results: the timeline as
    // the return value and the node through out. The new node takes over the placeholder's name,
    // so a later lookup by that name finds the effect.
    core::RefPtr<engine::layout::ActionTimeline> timeline;
    out = Utility::replaceNodeByName(root, name, 0, [&] {
        auto [node, ani] = Utility::createNodeAndAni(file);
        timeline = ani;
        node->setName(name);
        return node;
    });
    return timeline;
}

}  // namespace

LayerAnger::PadReading LayerAnger::readPad(const Vec2& touch, const Vec2& centre, double width) {
    const Vec2 d = touch - centre;
    const double length = d.length();
    // At the very centre there is no direction: the marker stays centred.
    if (length <= 0 || width <= 0) return {{0, 0}, 0};
    // With a pad 200 wide, a touch 50 to the right of the centre reads as direction (1, 0) and
    // reach 0.5; at 150 to the right the direction is the same and the reach stops at 1.
    return {d * (1 / length), std::min(1.0, length / (width / 2))};
}

core::RefPtr<LayerAnger> LayerAnger::create() { return core::make<LayerAnger>(); }

void LayerAnger::registerWidgets() {
    GameSceneWidgets::factories().add("LayerAnger", [](int) -> core::RefPtr<engine::Node> { return create(); });
}

LayerAnger::LayerAnger() {
    setName("LayerAnger");
    const auto screen = engine::Director::getInstance()->getWinSize();
    setContentSize(screen);
    auto root = engine::layout::LayoutLoader::addLayout(this, kLayout, screen);

    _panelTough = engine::layout::seekWidget<engine::Node>(root.get(), "panelTough");
    // Kept in the space of the panel's parent; getToughRect converts it to world space on each
    // call.
    _rectTough = _panelTough->getBoundingBox();
    _addAngerAni = placeEffect(root.get(), "nodeAddAnger", kAddAnger, _nodeAddAnger);
    _fullAngerAni = placeEffect(root.get(), "nodeFullAnger", kFullAnger, _nodeFullAnger);
    _burnAni = placeEffect(root.get(), "nodeBurn", kAngerBurn, _nodeBurn);
    // The full effect loops from here on, even while hidden; filling and emptying the gauge only
    // switch its visibility.
    _fullAngerAni->play("ani", true);
    _nodeBurn->setVisible(false);
    // The burn is finished by its timeline: the rest of the reset and the return of the pad wait
    // for this frame event, and frames with another event name are ignored.
    _burnAni->setFrameEventCallFunc([this](engine::layout::EventFrame* frame) {
        if (!frame || frame->getEvent() != "burn_end") return;
        cleanAnger();
        _panelTough->setVisible(true);
    });

    auto* panelWave = engine::layout::seekWidget<engine::Node>(root.get(), "panelWave");
    auto stencil = engine::Sprite::create(kWaveClip);
    auto clip = engine::ClippingNode::create(stencil);
    clip->setContentSize(stencil->getContentSize());
    clip->setAlphaThreshold(kWaveClipThreshold);
    // Inverted, the clip lets the wave through where the stencil image is transparent, not where
    // it is opaque.
    clip->setInverted(true);
    clip->setPosition(kWaveX, kWaveY);
    panelWave->addChild(clip);
    auto [wave, waveAni] = Utility::createNodeAndAni(kAngerWave);
    _nodeWave = wave;
    _waveAni = waveAni;
    _nodeWave->setName("nodeAngerWave");
    clip->addChild(_nodeWave);
    _waveAni->play("ani", true);

    _listener = Utility::registerTouchEventListener(
        this, TouchHandlers{[this](engine::Touch* t, engine::Event*) { return onTouchBegan(t); },
                            [this](engine::Touch* t, engine::Event*) { onTouchMoved(t); },
                            [](engine::Touch*, engine::Event*) { GameEvents::triggerEventStartFinalSkill(); },
                            nullptr});
    // Must come last: it uses the full effect's node, the wave and the listener, which have to
    // exist by now.
    cleanAnger();
}

// Takes n rage points and starts the wave's rise; _canAdd stays false until the callback at the
// end of the sequence. From 0 of 85, a gain of 5 gives a fill of 5/85, so the wave moves from y
// -145 to about -136.5 in 0.25 s. A full gauge puts it at y 0.
void LayerAnger::addAnger(int n) {
    // One rise at a time: what comes during a rise is lost.
    if (!_canAdd || n <= 0) return;
    _canAdd = false;
    // The count is capped, but the rise time below still follows the whole n.
    _curAnger = std::min(_curAnger + n, _maxAnger);
    const double fill = _maxAnger > 0 ? _curAnger / _maxAnger : 1;
    _nodeWave->stopAllActions();
    _nodeWave->runAction(engine::Sequence::create(
        engine::MoveTo::create(kRiseSecondsPerGain * n, Vec2(0, kWaveEmptyY - kWaveEmptyY * fill)),
        engine::CallFunc::create([this] { _canAdd = true; })));
    if (!isFull()) {
        _addAngerAni->play("ani", false);
    } else {
        _nodeFullAnger->setVisible(true);
        _listener->setEnabled(true);
    }
}

// Zeroing the count makes isFull() false at once, while the full effect, the wave and the listener
// keep their state until "burn_end" calls cleanAnger.
void LayerAnger::playBurnAni() {
    _curAnger = 0;
    _nodeBurn->setVisible(true);
    _burnAni->play("ani", false);
    _panelTough->setVisible(false);
}

void LayerAnger::cleanAnger() {
    _curAnger = 0;
    _nodeFullAnger->setVisible(false);
    _listener->setEnabled(false);
    _nodeWave->setPosition(0, kWaveEmptyY);
}

void LayerAnger::resetWithSkinId(int64_t skinId) {
    // An unknown skin, or one without a positive maximum, leaves the previous maximum in force;
    // the gauge is emptied in either case.
    if (const auto* skin = CannonSkinConfig::getSkin(skinId); skin && skin->MaxAnger > 0)
        _maxAnger = static_cast<double>(skin->MaxAnger);
    else
        GC_WARN("LayerAnger: no rage maximum for skin {}", skinId);
    cleanAnger();
}

engine::Rect LayerAnger::getToughRect() const {
    engine::Node* parent = _panelTough->getParent();
    if (!parent) return _rectTough;
    const Vec2 a = parent->convertToWorldSpace(_rectTough.origin);
    const Vec2 b = parent->convertToWorldSpace(_rectTough.origin + Vec2(_rectTough.size.width, _rectTough.size.height));
    // A mirrored or half-turned parent swaps the corners, hence the minimum and the absolute
    // differences: corners (300, 200) and (100, 50) give origin (100, 50) and size 200 by 150.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

LayerAnger::PadReading LayerAnger::readTouch(const engine::Touch& touch) const {
    const engine::Rect pad = getToughRect();
    return readPad(touch.getLocation(), {pad.getMidX(), pad.getMidY()}, pad.size.width);
}

// A touch that starts outside the pad is refused and posts nothing. One that starts inside posts
// its first reading right away, before any move.
bool LayerAnger::onTouchBegan(engine::Touch* touch) {
    if (!getToughRect().containsPoint(touch->getLocation())) return false;
    const PadReading r = readTouch(*touch);
    GameEvents::triggerEventCheckFinalSkillRange(r.vec, r.per);
    return true;
}

// The pad's bounds are not checked here, so a drag may leave the pad and go on aiming, with the
// reach held at 1.
void LayerAnger::onTouchMoved(engine::Touch* touch) {
    const PadReading r = readTouch(*touch);
    GameEvents::triggerEventCheckFinalSkillRange(r.vec, r.per);
}

}  // namespace marlinor
