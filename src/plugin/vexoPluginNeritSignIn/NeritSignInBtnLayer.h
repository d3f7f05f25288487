#pragma once
// The Nerit sign-in button: a red dot until today is signed, and the 28-day
// sign-in dialog, opened by a tap and by itself when the button enters the
// scene on a day not yet signed.
#include "plugin/PluginButton.h"

namespace hall::nerit_signin {

class NeritSignInBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_tip_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginNeritSignIn/res/images/btnSignIn.png";

    static core::RefPtr<NeritSignInBtnLayer> create();
    void onBtnClick();
    void onEnter() override;
    void onExit() override;
    void onInfo(bool ok, const core::Value& reply);
};

}  // namespace hall::nerit_signin
