#pragma once
// The relief button: the relief dialog.
#include "plugin/PluginButton.h"

namespace hall {

class ReliefBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_ani2_ui";

    static core::RefPtr<ReliefBtnLayer> create();
    void onReliefBtnClick();
    // The relief record the dialog reads is asked for when the button is shown.
    void onEnter() override;
};

}  // namespace hall
