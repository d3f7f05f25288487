#include <nlohmann/json.hpp>

#include "hall/uibehave_3/ui/plugin/PluginMoreLayer.h"

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomMoreLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
constexpr const char* kTimerKey = "more_close_timer";
// The more button whose close timer is pending. The timer runs on that
// button's scheduler, so it ends with the button; a button that is gone
// leaves no timer pending.
core::WeakRef<PluginMoreLayer>& timerOwner() {
    static core::WeakRef<PluginMoreLayer> owner;
    return owner;
}
}  // namespace

core::RefPtr<PluginMoreLayer> PluginMoreLayer::create(std::vector<core::Json> entries, int sceneNumber) {
    auto layer = core::make<PluginMoreLayer>();
    // Named by its class like the buttons, so an input script or a test finds it.
    layer->setName("PluginMoreLayer");
    layer->_entries = std::move(entries);
    layer->_sceneNumber = sceneNumber;
    layer->build();
    return layer;
}

void PluginMoreLayer::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root);
    auto* btn = seekWidget<engine::ui::Button>(root.get(), "btn");
    btn->loadTextures(kImage, kImage);
    btn->addClickEventListener([this](core::Ref*) { onMoreBtnClick(); });
}

bool PluginMoreLayer::isCloseTimerPending() {
    auto owner = timerOwner().lock();
    return owner && owner->isScheduled(kTimerKey);
}

void PluginMoreLayer::onEnter() {
    PluginBtnLayer::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, this,
                                       [this](const core::Args&) { onClose(); });
}

void PluginMoreLayer::onMoreBtnClick() {
    theAudioMgr->playClick();
    if (_popUp) {
        _popUp->onClose();
        _popUp = nullptr;
        if (auto owner = timerOwner().lock()) owner->unschedule(kTimerKey);
        timerOwner() = {};
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    _popUp = PluginBottomMoreLayer::create(_entries, _sceneNumber);
    scene->addChild(_popUp);
    if (!isCloseTimerPending()) startCloseTimer();
    // Placed beside the bar: left of and above the more button, in the space
    // of the button's parent's parent.
    engine::Vec2 point = getPosition();
    engine::Node* space = getParent() ? getParent()->getParent() : nullptr;
    engine::Vec2 world;
    if (space) {
        point = space->convertToNodeSpace(getParent()->convertToWorldSpace(point));
        world = space->convertToWorldSpace(engine::Vec2{point.x - 460, point.y + 45});
    } else {
        world = engine::Vec2{point.x - 460, point.y + 45};
    }
    _popUp->setPosition(scene->convertToNodeSpace(world));
    // A long row would run past the screen's edge there.
    const engine::Vec2 origin = scene->convertToNodeSpace(director->getVisibleOrigin());
    _popUp->keepWithin(origin.x, origin.x + director->getVisibleSize().width);
}

void PluginMoreLayer::startCloseTimer() {
    timerOwner() = core::WeakRef<PluginMoreLayer>(this);
    scheduleOnce([this](double) { onCloseTimer(); }, kCloseSeconds, kTimerKey);
}

void PluginMoreLayer::onCloseTimer() {
    timerOwner() = {};
    if (_popUp) {
        _popUp->onClose();
        _popUp = nullptr;
    }
}

void PluginMoreLayer::onClose() { _popUp = nullptr; }

}  // namespace hall
