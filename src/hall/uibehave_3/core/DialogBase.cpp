#include "hall/uibehave_3/core/DialogBase.h"

#include <utility>

#include "core/Log.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace hall {

core::RefPtr<engine::Node> DialogBase::loadLayout(std::string_view path) {
    return engine::layout::LayoutLoader::addLayout(this, path, engine::Director::getInstance()->getVisibleSize());
}

void DialogBase::initDialog(std::optional<engine::Color4B> color, const core::Args& args) {
    initWithColor(color.value_or(kDefaultColor));
    setName("DialogBase");

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    // Every touch anywhere is claimed and swallowed, so nodes below never see one.
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        // Closing may drop the parent's last reference.
        core::RefPtr<DialogBase> keep(this);
        if (_outside.touchEnded(touch)) return;
        onTouchEnded(touch, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);

    _keyboardListener = engine::EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        GC_LOG("key back released");
        if (code == engine::KeyCode::KEY_BACK) onKeyBack(event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);

    onCreate(args);
}

void DialogBase::setTouchEnabled(bool on) {
    if (_touchListener) _touchListener->setEnabled(on);
}

bool DialogBase::isTouchEnabled() const { return _touchListener && _touchListener->isEnabled(); }

void DialogBase::setKeyboardEnabled(bool on) {
    if (_keyboardListener) _keyboardListener->setEnabled(on);
}

bool DialogBase::isKeyboardEnabled() const { return _keyboardListener && _keyboardListener->isEnabled(); }

void DialogBase::onKeyBack(engine::Event* event) {
    if (event) event->stopPropagation();
    // Closing may drop the parent's last reference; the dialog stays alive
    // until its own handling has returned.
    core::RefPtr<DialogBase> keep(this);
    onClose();
}

void DialogBase::onClose() { removeFromParent(); }

void DialogBase::closeOnTouchOutside(engine::Node* frame, OutsideTouch::First first, std::function<void()> close) {
    if (!close) close = [this] { onClose(); };
    _outside.set(frame, std::move(first), std::move(close));
}

void DialogBase::onExit() {
    // The hub drops the dialog's handlers at the end of the node's exit.
    const bool left = isRunning();
    engine::LayerColor::onExit();
    if (left) onLeftScene();
}

void DialogBase::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void DialogBase::showEnterAnimation(engine::Node* node, std::function<void()> callback) {
    if (!node) return;
    node->setAnchorPoint({0.5, 0.5});
    auto size = engine::Director::getInstance()->getWinSize();
    node->setPosition(size.width / 2, size.height / 2);
    // Each step is linear from the scale the node has when the step begins;
    // the call runs in the frame in which the last step ends.
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0, 0), engine::ScaleTo::create(0.168, 1.04),
                                             engine::ScaleTo::create(0.048, 0.98), engine::ScaleTo::create(0.024, 1),
                                             engine::CallFunc::create(std::move(callback))));
}

bool DialogBase::beginClose(bool click) {
    if (_closingOnce) return false;
    _closingOnce = true;
    if (click) theAudioMgr->playClick();
    return true;
}

void DialogBase::closeOnce(engine::Node* node, bool click, std::function<void()> after) {
    if (!beginClose(click)) return;
    theHallEventMgr->removeUiHandler(this);
    runCloseAnimationAndRemove(node, std::move(after));
}

void DialogBase::runCloseAnimationAndRemove(engine::Node* node, std::function<void()> callback) {
    if (!node) return;
    core::WeakRef<DialogBase> self(this);
    auto finish = [self, callback = std::move(callback)] {
        // The dialog, not only the animated node, leaves its parent; it stays
        // alive until the callback has run.
        auto dialog = self.lock();
        if (!dialog) return;
        dialog->removeFromParent();
        if (callback) callback();
    };
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.024, 0.98), engine::ScaleTo::create(0.048, 1.04),
                                             engine::ScaleTo::create(0.168, 0),
                                             engine::CallFunc::create(std::function<void()>(std::move(finish)))));
}

}  // namespace hall
