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
    bool isShowBtn() override;
};

// Whether the first-purchase pack has been bought by the account logged in now.
bool firstRechargeUsed();

}  // namespace hall
