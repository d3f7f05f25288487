#pragma once
// The runtime's message box: a modal layer over the running scene with a text
// and one button ("btn_ok") or two ("btn_ok", "btn_cancel"). A button closes
// the box, then the handler gets the box, whose getResult() tells which one.
// The back key closes it as a cancel (a dismissal is never taken for consent).
// Each show makes its own box; boxes shown together stack, the last on top.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/scene/LayerColor.h"

namespace runtime {

enum MessageBoxFlags : int {
    MSGBOX_TYPE_OK = 1,
    MSGBOX_TYPE_OK_CANCEL = 2,
    MSGBOX_TYPE_MASK = 15,
    MSGBOX_DEFBUTTON1 = 256,
    MSGBOX_DEFBUTTON2 = 512,
    MSGBOX_DEF_MASK = 3840,
    // No dimming colour behind the box.
    MSGBOX_NO_LAYER_COLOR = 65536,
};

enum MessageBoxResult : int {
    MSGBOX_RESULT_NONE = 0,
    MSGBOX_RESULT_OK = 1,
    MSGBOX_RESULT_CANCEL = 2,
};

class MessageBoxLayer : public engine::LayerColor {
public:
    using Handler = std::function<void(MessageBoxLayer* box)>;

    // Just below the waiting indicator.
    static constexpr int kZOrder = 99000;

    // The box on top of the running scene, or nothing (logged) when no scene runs.
    // A type that is neither OK nor OK_CANCEL shows one button.
    static core::RefPtr<MessageBoxLayer> show(const std::string& text, int type = MSGBOX_TYPE_OK,
                                              Handler handler = {});

    MessageBoxLayer() = default;

    int getResult() const { return _result; }
    const std::string& getText() const { return _text; }
    // MSGBOX_TYPE_OK or MSGBOX_TYPE_OK_CANCEL.
    int getType() const { return _type; }

    // What the buttons and the back key do.
    void onOk() { close(MSGBOX_RESULT_OK); }
    void onCancel() { close(MSGBOX_RESULT_CANCEL); }

private:
    void setUp(const std::string& text, int flags, Handler handler);
    void close(int result);

    Handler _handler;
    std::string _text;
    int _type = MSGBOX_TYPE_OK;
    int _result = MSGBOX_RESULT_NONE;
};

}  // namespace runtime
