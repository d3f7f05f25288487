/*
 * Builds a pop-up layer, shows and hides it with paired animations, and decides which touches
 * close it. initLayer leaves the layout at scale 0, the layer invisible and its touch listener
 * off; show() reverses this, and hide() restores it as its animations end. The panel's scaling
 * runs on _rootNode and the dimming fade on the layer itself, side by side. A touch's end goes
 * first to the main-panel rule and then to _outside.
 */
#include "marlinor/Common/LayerBase.h"

#include <nlohmann/json.hpp>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

LayerBase::LayerBase(LayerClassFields fields) : _fields(std::move(fields)) {}

// Runs from create() after construction, because virtual hooks called in the base constructor
// would not reach the derived class. Base events come before registerEventListener, so a derived
// class finds _touchListener ready there.
void LayerBase::initLayer(const core::Args& args) {
    _isBeingTouchToHide = false;
    initData(args);
    initBaseUI();
    initUI(args);
    registerBaseEvents();
    registerEventListener(args);
}

core::RefPtr<Node> LayerBase::loadLayout(std::string_view path) {
    return layout::LayoutLoader::addLayout(this, path, Director::getInstance()->getWinSize());
}

void LayerBase::initBaseUI() {
    initWithColor(_fields.color);
    const Size screen = Director::getInstance()->getWinSize();
    setContentSize(screen);
    // Enlarges the whole layer to 1.03 in the battle; an unset scene name does not match.
    if (hall::theHallDataMgr->runningScene == std::optional<std::string>("gameScene"))
        setScale(kBattleScale);
    _rootNode = loadLayout(_fields.csbFile);
    _rootNode->setScale(0);
    _rootNode->setAnchorPoint({0.5, 0.5});
    _rootNode->setPosition(screen.width / 2, screen.height / 2);
    _btnClose = Utility::seekOptionalChildByName<ui::Widget>(_rootNode.get(), "btn_close");
    if (_btnClose) {
        _btnClose->addClickEventListener([this](core::Ref*) { onBtnClose(); });
    }
    _panelMain = Utility::seekOptionalChildByName(_rootNode.get(), "panelMain");
    setVisible(false);
}

void LayerBase::registerBaseEvents() {
    TouchHandlers handlers;
    handlers.onTouchBegin = [this](Touch* t, Event* e) { return onTouchBegin(t, e); };
    handlers.onTouchEnded = [this](Touch* t, Event* e) {
        // Closing may drop the parent's last reference.
        core::RefPtr<LayerBase> keep(this);
        onTouchEnded(t, e);
    };
    handlers.onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    _touchListener = Utility::registerTouchEventListener(this, std::move(handlers));
    _touchListener->setEnabled(false);
    _touchListener->setSwallowTouches(true);
}

void LayerBase::show() {
    _touchListener->setEnabled(true);
    _touchListener->setSwallowTouches(true);
    GameSoundMgr::playEffect(kOpenSound);
    _rootNode->runAction(EaseBackOut::create(ScaleTo::create(kAnimationTime, 1)));
    setVisible(true);
    // Fades the layer to 191 of 255, about three quarters opaque, and calls onShowEnd when done.
    runAction(Sequence::create(FadeTo::create(kAnimationTime, kShownOpacity), CallFunc::create([this] { onShowEnd(); })));
}

void LayerBase::hide() {
    GameSoundMgr::playEffect(kCloseSound);
    _rootNode->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kAnimationTime, 0)), CallFunc::create([this] {
        setVisible(false);
        _touchListener->setSwallowTouches(false);
        _touchListener->setEnabled(false);
    })));
    // The notice goes out before onHideEnd, and removal comes last, since it may drop the final
    // reference to the layer.
    runAction(Sequence::create(FadeTo::create(kAnimationTime, 0), CallFunc::create([this] {
        if (_isPopoutLayer) onShowPopout();
        onHideEnd();
        if (_fields.removeOnHide) removeFromParent();
    })));
}

void LayerBase::hideDroppingHandlers() {
    hall::theHallEventMgr->removeUiHandler(this);
    hide();
}

void LayerBase::onShowPopout() {
    // Cleared before the post, which runs its listeners at once: they see the mark gone, and a
    // later hide posts no second notice.
    _isPopoutLayer = false;
    GameEvents::postEvent(GameEvents::UpdatePopoutInfo.id, core::Value(std::make_shared<const core::Json>(core::Json::object())));
}

// The panel's box as its parent places it, compared with the touch's screen
// location as it is.
bool LayerBase::outsidePanel(const Touch* touch) const {
    return !_panelMain->getBoundingBox().containsPoint(touch->getLocation());
}

bool LayerBase::onTouchBegin(Touch* touch, Event*) {
    if (_panelMain && _fields.isTouchToHide) _isBeingTouchToHide = outsidePanel(touch);
    // Claims the touch wherever it lands, so that its end or cancel is reported to this layer too.
    return true;
}

void LayerBase::onTouchEnded(Touch* touch, Event*) {
    // Both ends of the touch must lie outside the panel: a press outside released inside, or the
    // reverse, does not hide the layer by this rule.
    if (_isBeingTouchToHide && _panelMain && outsidePanel(touch)) {
        _isBeingTouchToHide = false;
        hide();
    }
    _outside.touchEnded(touch);
}

void LayerBase::closeOnTouchOutside(Node* frame, hall::OutsideTouch::First first, std::function<void()> close) {
    if (!close) close = [this] { hide(); };
    _outside.set(frame, std::move(first), std::move(close));
}

void LayerBase::onExit() {
    // The hub drops the layer's handlers at the end of the node's exit.
    const bool left = isRunning();
    LayerColor::onExit();
    if (left) onLeftScene();
}

void LayerBase::onTouchCancelled() { _isBeingTouchToHide = false; }

}  // namespace marlinor
