#pragma once
// The lottery button: the lucky-bag prize wheel, shown while the setting allows it.
#include "plugin/PluginButton.h"

namespace hall {

class LotteryBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_ani_ui";

    static core::RefPtr<LotteryBtnLayer> create();
    bool isShowBtn() override;
    void onLotteryBtnClick();
    // The draws left that the wheel spends come with the user's login information.
    void onEnter() override;
    void onExit() override;
};

}  // namespace hall
