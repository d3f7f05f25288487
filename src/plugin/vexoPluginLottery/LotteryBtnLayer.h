#pragma once
// The lottery button: the lucky-bag prize wheel, shown while the setting
// allows it, with the number of free draws left.
#include "plugin/PluginButton.h"

namespace hall {

class LotteryBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/top_ani_ui";

    static core::RefPtr<LotteryBtnLayer> create();
    void onLotteryBtnClick();
    // The free draws come with the user's login information; the wheel
    // announces what a draw left.
    void onEnter() override;
    // The tip shows the stored count while it is above 0.
    void refresh();
};

}  // namespace hall
