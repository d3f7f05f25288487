/*
 * Gives the plug-in's pop-ups, sounds, custom events and web requests their behaviour on top of
 * the engine. A request goes out through send(), and its answer comes back through deliver(),
 * which looks up the handler only when the answer arrives. A pop-up is built once by initLayer(),
 * hidden and deaf to touch; show() and hide() then run one animation on the root node and one on
 * the layer itself. The effect volume and the list of handlers are each one copy for the whole
 * process.
 */
#include "plugin/vexoPluginNeritSignIn/NeritFramework.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "runtime/Myself.h"

namespace hall::nerit_signin {

using namespace engine;

// ---- GameSoundMgr ----

namespace {
float& effectVolume() {
    static float volume = 1;
    return volume;
}
}  // namespace

// A volume of 0 or less counts as off, as does the hall's switch; either way the caller gets the
// invalid id instead of a sound.
int GameSoundMgr::playEffect(const std::string& path, bool loop) {
    if (effectVolume() <= 0 || !theAudioMgr->getEffectSwitch()) return AudioEngine::INVALID_AUDIO_ID;
    return AudioEngine::getInstance()->play2d(path, loop, effectVolume());
}

void GameSoundMgr::stopEffect(int id) {
    if (effectVolume() <= 0) return;
    AudioEngine::getInstance()->stop(id);
}

void GameSoundMgr::setEffectVolume(float volume) { effectVolume() = volume; }
float GameSoundMgr::getEffectVolume() { return effectVolume(); }

// ---- GameEvents ----

void GameEvents::addEvent(const std::string& name, Node* target, std::function<void()> fn) {
    auto listener = EventListenerCustom::create(name, [fn = std::move(fn)](EventCustom*) { fn(); });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
}

void GameEvents::postEvent(const std::string& name) { Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); }

// ---- Utility ----

Node* Utility::seekChildByName(Node* root, const std::string& name) {
    return layout::seekOptionalWidget<Node>(root, name);
}

Node* Utility::addClickEventForChild(Node* root, const std::string& name, std::function<void()> fn) {
    auto* widget = layout::seekWidget<ui::Widget>(root, name);
    widget->addClickEventListener([fn = std::move(fn)](core::Ref*) {
        GameSoundMgr::playEffect(kClickSound);
        // An empty fn is allowed: the tap then only plays the click.
        if (fn) fn();
    });
    return widget;
}

// ---- ApiEventMgr ----

ApiEventMgr& ApiEventMgr::getInstance() {
    static ApiEventMgr instance;
    return instance;
}

void ApiEventMgr::registEventHandler(int id, core::Ref* owner, Handler handler) {
    // Registering again replaces the owner's entry and puts it at the back, which makes it the
    // newest for that id.
    removeEventHandler(id, owner);
    _entries.push_back({id, core::WeakRef<core::Ref>(owner), owner, std::move(handler)});
}

void ApiEventMgr::removeEventHandler(int id, const core::Ref* owner) {
    // The raw address is only compared, never followed. Entries of this id whose owner has died
    // are swept out in the same pass.
    std::erase_if(_entries, [&](const Entry& e) { return e.id == id && (e.address == owner || e.owner.expired()); });
}

void ApiEventMgr::deliver(int id, bool ok, const core::Value& reply) {
    // Walks from newest to oldest, and one answer reaches one handler. If A and then B register
    // for id 1, B gets the answer; once B has removed itself, A gets the next one.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->id != id) continue;
        // The strong reference keeps the owner alive until its handler has returned.
        auto owner = it->owner.lock();
        if (!owner) continue;
        Handler handler = it->handler;  // the handler may remove itself
        handler(ok, reply);
        // The walk must end here: the handler may have changed _entries, and the iterator may no
        // longer be valid.
        return;
    }
    GC_LOGD("nerit sign-in: answer {} dropped, no handler", id);
}

void ApiEventMgr::send(const char* method, int id) {
    VexoApiRequest& api = *theVexoApiRequest;
    const std::string path =
        "/v2/SignIn/ClassId/" + std::to_string(kSignInClassId) + "/UserId/" + std::to_string(runtime::theMyself->GetId());
    // The callback carries the id alone, so whoever asked may be gone by the time of the answer.
    // With two requests of one id under way, both answers go to the handler that is newest when
    // they arrive.
    api.requestPluginApi(method, path, {{"SessionKey", api.key()}, {"AppId", std::to_string(kAppId)}},
                         [id](bool ok, const core::Value& data) { getInstance().deliver(id, ok, data); });
}

void ApiEventMgr::requstSignInInfo() { send("GET", EVENT_REQUEST_SIGN_IN_INFO); }
void ApiEventMgr::requstGetSignInReward() { send("POST", EVENT_GET_SIGN_IN_REWARD); }

// ---- BaseLayer ----

void BaseLayer::initLayer(const ClassFields& fields) {
    // The order matters to the hooks: initData() runs with the fields set but no nodes yet,
    // initUI() with the root, close button and panel looked up, and registerEventListener() last,
    // when the touch listener exists.
    _fields = fields;
    _isBeingTouchToHide = false;
    initData();
    initWithColor(_fields.color.value_or(Color4B{0, 0, 0, 0}));
    const Size screen = Director::getInstance()->getWinSize();
    setContentSize(screen);
    auto root = layout::LayoutLoader::addLayout(this, _fields.csbFile, screen);
    _rootNode = root.get();
    // Scale 0 is where the pop-in of show() starts; the middle anchor and position make it grow
    // from the centre of the screen.
    _rootNode->setScale(0);
    _rootNode->setAnchorPoint({0.5, 0.5});
    _rootNode->setPosition(screen.width / 2, screen.height / 2);
    _btnClose = Utility::seekChildByName(_rootNode, "btn_close");
    if (auto* close = dynamic_cast<ui::Widget*>(_btnClose))
        close->addClickEventListener([this](core::Ref*) { onBtnClose(); });
    _panelMain = Utility::seekChildByName(_rootNode, "panelMain");
    setVisible(false);
    initUI();
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegin(t); };
    _touchListener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    _touchListener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    _touchListener->setEnabled(false);
    registerEventListener();
}

void BaseLayer::show() {
    _shown = true;
    _touchListener->setEnabled(true);
    _touchListener->setSwallowTouches(true);
    GameSoundMgr::playEffect(kOpenSound);
    // Stopping the actions here and on the layer below also cancels a hide() still running, so its
    // callbacks cannot make the reopened pop-up invisible or call onHideEnd().
    _rootNode->stopAllActions();
    _rootNode->runAction(EaseBackOut::create(ScaleTo::create(kAnimationTime, 1)));
    setVisible(true);
    stopAllActions();
    runAction(Sequence::create(FadeTo::create(kAnimationTime, kShownOpacity), CallFunc::create([this] { onShowEnd(); })));
}

// isShown() turns false at once, but the pop-up stays visible and keeps swallowing touches until
// the shrink ends, so a tap during the animation does not fall through to what lies beneath.
void BaseLayer::hide() {
    _shown = false;
    GameSoundMgr::playEffect(kCloseSound);
    _rootNode->stopAllActions();
    _rootNode->runAction(Sequence::create(EaseBackIn::create(ScaleTo::create(kAnimationTime, 0)), CallFunc::create([this] {
        setVisible(false);
        _touchListener->setSwallowTouches(false);
        _touchListener->setEnabled(false);
    })));
    stopAllActions();
    runAction(Sequence::create(FadeTo::create(kAnimationTime, 0), CallFunc::create([this] { onHideEnd(); })));
}

void BaseLayer::onBtnClose() {
    GameSoundMgr::playEffect(kClickSound);
    hide();
}

bool BaseLayer::outsidePanel(const Touch* touch) const {
    // The bounding box is in the coordinates of the panel's parent, so the touch is converted to
    // that space first. Callers must have checked that _panelMain is not null.
    return !_panelMain->getBoundingBox().containsPoint(_panelMain->getParent()->convertToNodeSpace(touch->getLocation()));
}

bool BaseLayer::onTouchBegin(Touch* touch) {
    if (_panelMain && _fields.isTouchToHide) _isBeingTouchToHide = outsidePanel(touch);
    // Claiming each touch, inside the panel or out, is what makes the pop-up modal and brings the
    // end of the touch back here.
    return true;
}

void BaseLayer::onTouchEnded(Touch* touch) {
    // Both ends of the touch must lie outside: a drag from the panel to the outside, or the other
    // way, closes nothing.
    if (_isBeingTouchToHide && _panelMain && outsidePanel(touch)) {
        _isBeingTouchToHide = false;
        hide();
    }
}

}  // namespace hall::nerit_signin
