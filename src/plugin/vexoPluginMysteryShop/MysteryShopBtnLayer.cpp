#include "plugin/vexoPluginMysteryShop/MysteryShopBtnLayer.h"

#include "plugin/vexoPluginActivity/ActivityBtnLayer.h"

namespace hall {

core::RefPtr<MysteryShopBtnLayer> MysteryShopBtnLayer::create() {
    auto button = core::make<MysteryShopBtnLayer>();
    // The layout's own look, with the count-down `numTime`.
    button->build("MysteryShopBtnLayer", kLayout, nullptr, [raw = button.get()] { raw->onMysteryShopBtnClick(); });
    return button;
}

// No click sound and no event.
void MysteryShopBtnLayer::onMysteryShopBtnClick() { ActivityBtnLayer::openActivityLayer(kMysteryShopActivityId); }

}  // namespace hall
