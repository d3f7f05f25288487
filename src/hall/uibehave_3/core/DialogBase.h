#pragma once
// The base of the hall's modal dialogs: a full-screen colour layer that dims
// what lies below, takes every touch so that nothing below reacts, turns the
// back key into a request to close, hands the creation arguments to the
// derived class and offers the pop-in and pop-out animations of the content.
//
// A derived class overrides what it needs: onCreate, onTouchEnded, onClose,
// onEnterTransitionFinish, onLeftScene, and the node's own onEnter/onExit
// (calling DialogBase's first on enter and last on exit, as every node does).
//
// A screen starts with its layout and its widgets:
//   auto root = loadLayout(kLayout);                     // sized to the screen, laid out, added
//   auto* ok = engine::layout::seekWidget<engine::ui::Button>(root.get(), "btn_ok");
//   auto* vip = engine::layout::seekOptionalWidget<engine::Node>(root.get(), "vip_tag");  // may be absent
//
// Lifetimes: a handler on one of the dialog's own children (a button's tap, a
// listener or an action on this node or below) captures [this]: the node's
// cleanup() ends its children's listeners, actions and timers with it. A
// registration on something that outlives the dialog (the game client, a
// runtime source, a plug-in callback) takes core::WeakRef and locks it before
// use, and is removed on exit where the source allows it. The hub is the
// exception: it holds its owners weakly, keeps them alive during a send and
// drops a dialog's handlers when the dialog leaves the scene, so a hub
// handler captures [this] and the dialog removes nothing on exit. What a
// dialog sends or opens on its way out goes in onLeftScene, which runs once
// its handlers are gone, so the dialog does not hear it itself.
#include <functional>
#include <optional>
#include <string_view>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Color.h"
#include "engine/scene/LayerColor.h"
#include "hall/uibehave_3/core/OutsideTouch.h"

namespace hall {

class DialogBase : public engine::LayerColor {
public:
    // Black at alpha 191 unless a colour is given.
    static constexpr engine::Color4B kDefaultColor{0, 0, 0, 191};

    // new(color, ...): the dialog of class T, filled, named, listening, and
    // created (onCreate with args) before it is returned.
    template <class T = DialogBase>
    static core::RefPtr<T> create(std::optional<engine::Color4B> color = std::nullopt, const core::Args& args = {}) {
        auto dialog = core::make<T>();
        static_cast<DialogBase*>(dialog.get())->initDialog(color, args);
        return dialog;
    }

    DialogBase() = default;

    // When disabled, touches pass to what lies below.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const;
    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const;

    // The pop-in of node (normally the content panel): centred on the screen,
    // scale 0 -> 1.04 -> 0.98 -> 1 in 0.24 s, then the callback.
    void showEnterAnimation(engine::Node* node, std::function<void()> callback = {});
    // The pop-out of node: 0.98 -> 1.04 -> 0 in 0.24 s, then the whole dialog
    // is removed from its parent, then the callback.
    void runCloseAnimationAndRemove(engine::Node* node, std::function<void()> callback = {});
    // The start of closing, once: false when the dialog is already closing;
    // otherwise the click sound (when asked), and true. A dialog whose close
    // does more than closeOnce starts with it: `if (!beginClose()) return;`.
    // Its hub handlers stay until it leaves the scene.
    bool beginClose(bool click = true);
    // Closing once: beginClose, the dialog's hub handlers removed, then the
    // pop-out of node (and after, once the dialog is removed). Later calls
    // while it runs do nothing.
    void closeOnce(engine::Node* node, bool click = true, std::function<void()> after = {});
    // A touch that ends outside frame (normally the content panel) closes the
    // dialog through close (onClose when none is given), as a tap beside a
    // panel does; onTouchEnded hears only the touches that end inside it. The
    // first step, when given, sees every touch first and may spend it (false)
    // on what it closes, such as an open edit box or list (OutsideTouch).
    void closeOnTouchOutside(engine::Node* frame, OutsideTouch::First first = {}, std::function<void()> close = {});
    // Whether the dialog has begun to close: a closing dialog ignores late answers.
    bool isClosing() const { return _closingOnce; }

    // The back key: stops the event there (so no listener below, such as the
    // scene's own, sees it), then onClose.
    virtual void onKeyBack(engine::Event* event);

    void onEnterTransitionDidFinish() override;
    // The node's exit, then onLeftScene.
    void onExit() override;

protected:
    // Once, at the end of construction, with the creation arguments after the colour.
    virtual void onCreate(const core::Args& args) { (void)args; }
    // A touch that the dialog took has ended.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) { (void)touch; (void)event; }
    // The back key's request to close. Without an override the dialog removes itself.
    virtual void onClose();
    // The scene transition into the dialog has finished.
    virtual void onEnterTransitionFinish() {}
    // The dialog has left the scene and the hub has dropped its handlers: what
    // it sends or opens on its way out (the next pop-up of a queue, a notice to
    // the screen below) reaches the others, not the leaving dialog.
    virtual void onLeftScene() {}
    // The layout sized to the visible screen, laid out for it and added to the dialog; its root.
    core::RefPtr<engine::Node> loadLayout(std::string_view path);

private:
    void initDialog(std::optional<engine::Color4B> color, const core::Args& args);

    core::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
    core::RefPtr<engine::EventListenerKeyboard> _keyboardListener;
    bool _closingOnce = false;
    OutsideTouch _outside;
};

}  // namespace hall
