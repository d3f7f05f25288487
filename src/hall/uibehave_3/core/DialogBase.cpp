#include "hall/uibehave_3/core/DialogBase.h"

#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace hall {

void DialogBase::initDialog(std::optional<engine::Color4B> color, const core::Args& args) {
    initWithColor(color.value_or(kDefaultColor));
    setName("DialogBase");

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    // Every touch anywhere is claimed and swallowed, so nodes below never see one.
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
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

void DialogBase::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    onEnterTransitionFinish();
}

void DialogBase::showEnterAnimation(engine::Node* node, std::function<void()> callback) {
    (void)node;
    (void)callback;
}

void DialogBase::runCloseAnimationAndRemove(engine::Node* node, std::function<void()> callback) {
    (void)node;
    (void)callback;
}

}  // namespace hall
