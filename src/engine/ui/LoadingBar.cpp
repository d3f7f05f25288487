/*
 * Creates bars and copies their state; the setter keeps the percent in range.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

core::RefPtr<LoadingBar> LoadingBar::create() { return core::make<LoadingBar>(); }

core::RefPtr<LoadingBar> LoadingBar::create(const std::string& texture, double percent) {
    auto b = core::make<LoadingBar>();
    b->loadTexture(texture);
    b->setPercent(percent);
    return b;
}

// Values outside the range are pulled to its ends: 130 becomes 100 and -5 becomes 0.
void LoadingBar::setPercent(double percent) { _percent = std::clamp(percent, 0.0, 100.0); }

// Expects another LoadingBar as source.
void LoadingBar::copySpecialProperties(const Widget& from) {
    const auto& b = static_cast<const LoadingBar&>(from);
    _percent = b._percent; _direction = b._direction; _texture = b._texture; _scale9 = b._scale9;
}

}  // namespace engine::ui
