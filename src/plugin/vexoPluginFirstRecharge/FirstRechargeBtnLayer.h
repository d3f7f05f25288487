#pragma once
// The first-purchase button: the first-purchase pack while it is on offer.
#include "plugin/PluginButton.h"

namespace hall {

class FirstRechargeBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_big_ui";
    static constexpr const char* kPicture = "plugin/vexoPluginFirstRecharge/res/first_recharge_btn.png";

    static core::RefPtr<FirstRechargeBtnLayer> create();
    void onFirstRechargeBtnClick();
    // Follows the purchase-count check and the first-purchase dialog's refresh.
    void onEnter() override;

protected:
    bool showNow() override;
};

// Whether the user logged in now has bought the first-purchase pack
// ("First_Recharge_Used." and the user id in the key-value storage).
bool firstRechargeUsed();

}  // namespace hall
