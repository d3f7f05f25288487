/*
 * Shows a full-screen waiting indicator with a spinner, optional text and an optional time-out,
 * and reports how it ended. show keeps at most one shared layer, tracked by a plain pointer.
 * Hiding, replacing, time-out and cancel all meet in finish, which settles the result once; onExit
 * covers a layer that leaves the tree without finish.
 */
#include "runtime/WaitingLayer.h"

#include <cmath>
#include <utility>

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "runtime/ModalInput.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace runtime {

namespace {

constexpr const char* kTimeoutKey = "WaitingLayer.timeout";

// The shared indicator. Not owning: its scene owns it; the layer clears this
// when it leaves the tree or is destroyed.
WaitingLayer* g_shared = nullptr;

}  // namespace

WaitingLayer::WaitingLayer() = default;

WaitingLayer::~WaitingLayer() {
    if (g_shared == this) g_shared = nullptr;
}

core::RefPtr<WaitingLayer> WaitingLayer::create() {
    auto layer = core::make<WaitingLayer>();
    layer->setUp(false, 0, {}, "");
    return layer;
}

WaitingLayer* WaitingLayer::shared() { return g_shared; }

void WaitingLayer::show(bool visible, bool cancelable, double timeoutSeconds, Handler handler,
                        const std::string& text) {
    if (!visible) {
        if (auto* layer = g_shared) layer->finish(WAITINGLAYER_RESULT_OK, true);
        return;
    }
    // The old indicator goes first, with its handler dropped, even when no scene is running and no
    // new one can follow.
    if (auto* old = g_shared) old->finish(WAITINGLAYER_RESULT_CLOSE, false);
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        GC_WARN("WaitingLayer: no running scene to show on");
        return;
    }
    auto layer = core::make<WaitingLayer>();
    layer->setUp(cancelable, timeoutSeconds, std::move(handler), text);
    layer->setName("WaitingLayer");
    scene->addChild(layer, kZOrder);
    g_shared = layer.get();
}

void WaitingLayer::setUp(bool cancelable, double timeoutSeconds, Handler handler, const std::string& text) {
    initWithColor({0, 0, 0, 0});
    _cancelable = cancelable;
    // Zero, negative and NaN values all end as 0, which arms no timer below.
    _timeout = timeoutSeconds > 0 ? timeoutSeconds : 0;
    _handler = std::move(handler);
    _text = text;
    auto size = engine::Director::getInstance()->getWinSize();
    // A turning wheel in the middle, so the player sees that something is under way.
    auto spinner = engine::ui::ImageView::create("images/waiting_spinner.png");
    spinner->setName("spinner");
    spinner->ignoreContentAdaptWithSize(false);
    spinner->setContentSize({64, 64});
    spinner->setPosition(size.width / 2, size.height / 2);
    addChild(spinner);
    // The update callback holds the wheel weakly, so it neither keeps the node alive nor touches
    // it once it is gone.
    core::WeakRef<engine::Node> wheel(spinner.get());
    scheduleUpdate(
        [wheel](double dt) {
            // One full turn per second, wrapped at 360: from 350 degrees a step of 0.05 s gives
            // 368, which becomes 8.
            if (auto node = wheel.lock()) node->setRotation(std::fmod(node->getRotation() + 360 * dt, 360));
        },
        0);
    if (!text.empty()) {
        auto label = engine::ui::Text::create(text, "", 24);
        label->setName("text");
        label->setPosition(size.width / 2, size.height / 2 - 60);
        addChild(label);
    }

    takeAllInput(this, [this] { cancel(); });

    if (_timeout > 0) scheduleOnce([this](double) { finish(WAITINGLAYER_RESULT_TIMEOUT, true); }, _timeout, kTimeoutKey);
}

void WaitingLayer::cancel() {
    if (_cancelable) finish(WAITINGLAYER_RESULT_CANCEL, true);
}

void WaitingLayer::finish(int result, bool callHandler) {
    // The first result wins, so a time-out after a cancel, or a handler that calls cancel again,
    // changes nothing.
    if (_result != WAITINGLAYER_RESULT_NONE) return;
    // Leaving the tree may drop the last reference; the handler still gets a live layer.
    core::RefPtr<WaitingLayer> keep(this);
    // Recorded before the layer leaves the tree: onExit treats NONE as an outside removal and
    // would otherwise set CLOSE and drop the handler.
    _result = result;
    // Cleared before the handler runs, so a handler may call show(true) and the new indicator is
    // not mistaken for this one.
    if (g_shared == this) g_shared = nullptr;
    unschedule(kTimeoutKey);
    removeFromParent();
    // Moved to a local so that whatever the handler captured is released when this call ends, even
    // if the layer lives on.
    auto handler = std::move(_handler);
    _handler = nullptr;
    if (callHandler && handler) handler(this);
}

void WaitingLayer::onExit() {
    // Still NONE means that finish did not start this exit, for instance because the scene went
    // away.
    if (_result == WAITINGLAYER_RESULT_NONE) {
        _result = WAITINGLAYER_RESULT_CLOSE;
        _handler = nullptr;
    }
    if (g_shared == this) g_shared = nullptr;
    engine::LayerColor::onExit();
}

}  // namespace runtime
