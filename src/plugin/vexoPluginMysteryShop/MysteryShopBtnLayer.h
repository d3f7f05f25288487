#pragma once
// The mystery-shop button: the count-down to the next offers, and the activity
// centre on the mystery shop.
#include "plugin/PluginButton.h"

namespace hall {

class MysteryShopBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_time_ui";
    static constexpr int64_t kMysteryShopActivityId = 8;

    static core::RefPtr<MysteryShopBtnLayer> create();
    void onMysteryShopBtnClick();
};

}  // namespace hall
