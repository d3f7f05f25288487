#pragma once
// The mystery-shop button: the count-down to the next offers, and the activity
// centre on the mystery shop.
#include <cstdint>

#include "plugin/PluginButton.h"

namespace engine::ui {
class Text;
}

namespace hall {

class MysteryShopBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_time_ui";
    static constexpr int64_t kMysteryShopActivityId = 8;
    static constexpr int64_t kMysteryShopListKind = 14;

    static core::RefPtr<MysteryShopBtnLayer> create();
    void onMysteryShopBtnClick();

    // Asks for the offers; their answer starts the one-second count-down,
    // which asks again once the offers expire. Both end on leaving the scene.
    void onEnter() override;
    void onExit() override;
    // One tick of the count-down.
    void onTick();

private:
    engine::ui::Text* _numTime = nullptr;
};

}  // namespace hall
