#pragma once
// The base of the fishing app's pop-up layers: a full-screen colour layer
// that dims what lies below, the class's layout loaded and centred, a close
// button, every touch swallowed while shown, an animated show and hide with
// the open and close sounds, an optional rule that a touch outside the main
// panel hides the layer, and a notice ("UpdatePopoutInfo") when a layer the
// lobby's pop-up queue opened has gone.
//
// A concrete class gives its class fields to the base's constructor and
// fills the hooks; create<T>(args) builds it in the base's order:
//   initData(args); colour, layout, "btn_close", "panelMain", hidden;
//   initUI(args); touch listener (disabled, swallowing); registerEventListener(args).
// Enter and exit reach the node's own onEnter/onExit overrides.
//
// Widgets are looked up with Utility::seekChildByName (strict: the layout
// must have the widget) or Utility::seekOptionalChildByName where the code
// copes with its absence.
//
// Lifetimes: a handler on one of the layer's own children (a button's tap, a
// listener or an action on this node or below) captures [this]: the node's
// cleanup() ends its children's listeners, actions and timers with it. A
// registration on something that outlives the layer (the hub, the game
// client, a runtime source, a plug-in callback) takes core::WeakRef and locks
// it before use, and is removed on exit where the source allows it. The hub
// drops a layer's handlers when the layer leaves the scene; what a layer sends
// or opens on its way out goes in onLeftScene, so it does not hear it itself.
#include <functional>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Color.h"
#include "engine/scene/LayerColor.h"
#include "hall/uibehave_3/core/OutsideTouch.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

// Declared by each concrete class; never taken from an intermediate class.
struct LayerClassFields {
    std::string csbFile;
    engine::Color4B color{0, 0, 0, 0};
    bool isTouchToHide = false;
    // The layer leaves its parent once its hide has ended: a dialog made for
    // one showing, not kept to be shown again.
    bool removeOnHide = false;
};

class LayerBase : public engine::LayerColor {
public:
    static constexpr double kAnimationTime = 0.3;
    static constexpr uint8_t kShownOpacity = 191;
    static constexpr double kBattleScale = 1.03;
    static constexpr const char* kOpenSound = "sunvaleSound/open.mp3";
    static constexpr const char* kCloseSound = "sunvaleSound/close.mp3";

    template <class T, class... A>
    static core::RefPtr<T> create(const core::Args& args = {}, A&&... ctorArgs) {
        auto layer = core::make<T>(std::forward<A>(ctorArgs)...);
        static_cast<LayerBase*>(layer.get())->initLayer(args);
        return layer;
    }

    explicit LayerBase(LayerClassFields fields);

    virtual void show();
    // Shown by an opener that names the layer (lobby buttons, the pop-up
    // queue) with its show values, such as a page; plain show() unless the
    // layer takes values.
    virtual void showWith(const core::Args& args) {
        (void)args;
        show();
    }
    virtual void hide();
    // hide() for good: the layer's hub handlers dropped first, so no late
    // answer reaches it while it hides.
    void hideDroppingHandlers();
    virtual void onBtnClose() { hide(); }
    void setPopoutLayer() { _isPopoutLayer = true; }
    bool isPopoutLayer() const { return _isPopoutLayer; }
    // The end of a marked layer's hide: the mark is cleared and "UpdatePopoutInfo" posted.
    void onShowPopout();

    virtual bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled();
    // A touch that ends outside frame closes the layer through close (hide()
    // when none is given); the first step, when given, sees every touch that
    // ends first and may spend it (false) on what it closes (OutsideTouch).
    // Besides the class fields' isTouchToHide, which goes by the main panel.
    void closeOnTouchOutside(engine::Node* frame, hall::OutsideTouch::First first = {}, std::function<void()> close = {});

    // The node's exit, then onLeftScene.
    void onExit() override;

    const LayerClassFields& classFields() const { return _fields; }
    engine::Node* getRootNode() const { return _rootNode.get(); }
    engine::Node* getPanelMain() const { return _panelMain; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener.get(); }

protected:
    virtual void initData(const core::Args& args) { (void)args; }
    virtual void initUI(const core::Args& args) { (void)args; }
    virtual void registerEventListener(const core::Args& args) { (void)args; }
    virtual void onShowEnd() {}
    virtual void onHideEnd() {}
    // The layer has left the scene and the hub has dropped its handlers: what
    // it sends or opens on its way out reaches the others, not the leaving layer.
    virtual void onLeftScene() {}
    // The layout sized to the window, laid out for it and added to the layer; its root.
    core::RefPtr<engine::Node> loadLayout(std::string_view path);

    core::RefPtr<engine::Node> _rootNode;
    engine::ui::Widget* _btnClose = nullptr;
    engine::Node* _panelMain = nullptr;  // derived classes may point it elsewhere in initUI
    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    bool _isBeingTouchToHide = false;
    bool _isPopoutLayer = false;

private:
    void initLayer(const core::Args& args);
    void initBaseUI();
    void registerBaseEvents();
    bool outsidePanel(const engine::Touch* touch) const;

    LayerClassFields _fields;
    hall::OutsideTouch _outside;
};

}  // namespace marlinor
