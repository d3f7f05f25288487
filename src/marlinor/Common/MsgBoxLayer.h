#pragma once
// The fishing app's themed message box: one box at a time, in one of three
// layouts ("marlinor/game/ui/layer/msg_box_layer_<type>.csb"), each with the
// text "text_msg" and the button "btn_yes", some with "btn_no" and the base's
// "btn_close". A call while a box is open is dropped, not queued. A box
// counts as open from its show until it leaves the scene, so a box whose
// scene is replaced mid-hide does not block every later box.
#include <functional>
#include <string>

#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class MsgBoxLayer : public LayerBase {
public:
    enum Type { TYPE_YES_ONLY = 1, TYPE_YES_AND_NO = 2, TYPE_YES = 3 };
    using Callback = std::function<void()>;

    static std::string layoutFor(int type);

    // The box shown, or null when one is already open.
    static MsgBoxLayer* showMsgBox(int type, const std::string& text, Callback onYes = {}, Callback onNo = {});
    // Yes opens the shop on page 1.
    static void showVipFrozenTip();
    // Yes opens the VIP dialog.
    static void showVipThawTip();
    // Yes ends the app.
    static void showCloseGameTip();

    static int openCount();

    explicit MsgBoxLayer(int type);
    ~MsgBoxLayer() override;
    void onExit() override;

protected:
    void onHideEnd() override;

private:
    void releaseOpenCount();
    bool _counted = false;
};

}  // namespace marlinor
