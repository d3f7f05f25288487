#include "marlinor/Common/LayerBase.h"

#include <nlohmann/json.hpp>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

LayerBase::LayerBase(LayerClassFields fields) : _fields(std::move(fields)) {}

void LayerBase::initLayer(const core::Args& args) {
    _isBeingTouchToHide = false;
    initData(args);
    initBaseUI();
    initUI(args);
    registerBaseEvents();
    registerEventListener(args);
}

void LayerBase::initBaseUI() {
    initWithColor(_fields.color);
    const Size screen = Director::getInstance()->getWinSize();
    setContentSize(screen);
    if (hall::theHallDataMgr->runningScene == std::optional<std::string>("gameScene"))
        setScale(kBattleScale);
    _rootNode = layout::LayoutLoader::createNode(_fields.csbFile);
    _rootNode->setContentSize(screen);
    _rootNode->setScale(0);
    ui::Helper::doLayout(_rootNode.get());
    addChild(_rootNode.get());
    _rootNode->setAnchorPoint({0.5, 0.5});
    _rootNode->setPosition(screen.width / 2, screen.height / 2);
    _btnClose = Utility::seekChildByName<ui::Widget>(_rootNode.get(), "btn_close");
    if (_btnClose) {
        core::WeakRef<LayerBase> self(this);
        _btnClose->addClickEventListener([self](core::Ref*) {
            if (auto layer = self.lock()) layer->onBtnClose();
        });
    }
    _panelMain = Utility::seekChildByName(_rootNode.get(), "panelMain");
    setVisible(false);
}

void LayerBase::registerBaseEvents() {
    core::WeakRef<LayerBase> self(this);
    TouchHandlers handlers;
    handlers.onTouchBegin = [self](Touch* t, Event* e) {
        auto layer = self.lock();
        return layer && layer->onTouchBegin(t, e);
    };
    handlers.onTouchEnded = [self](Touch* t, Event* e) {
        if (auto layer = self.lock()) layer->onTouchEnded(t, e);
    };
    handlers.onTouchCancelled = [self](Touch*, Event*) {
        if (auto layer = self.lock()) layer->onTouchCancelled();
    };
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
    core::WeakRef<LayerBase> self(this);
    runAction(Sequence::create(FadeTo::create(kAnimationTime, kShownOpacity), CallFunc::create([self] {
        if (auto layer = self.lock()) layer->onShowEnd();
    })));
}

void LayerBase::hide() {
    GameSoundMgr::playEffect(kCloseSound);
    core::WeakRef<LayerBase> self(this);
    _rootNode->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kAnimationTime, 0)), CallFunc::create([self] {
        auto layer = self.lock();
        if (!layer) return;
        layer->setVisible(false);
        layer->_touchListener->setSwallowTouches(false);
        layer->_touchListener->setEnabled(false);
    })));
    runAction(Sequence::create(FadeTo::create(kAnimationTime, 0), CallFunc::create([self] {
        auto layer = self.lock();
        if (!layer) return;
        if (layer->_isPopoutLayer) layer->onShowPopout();
        layer->onHideEnd();
    })));
}

void LayerBase::onShowPopout() {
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
    return true;
}

void LayerBase::onTouchEnded(Touch* touch, Event*) {
    if (_isBeingTouchToHide && _panelMain && outsidePanel(touch)) {
        _isBeingTouchToHide = false;
        hide();
    }
}

void LayerBase::onTouchCancelled() { _isBeingTouchToHide = false; }

}  // namespace marlinor
