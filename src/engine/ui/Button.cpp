/*
 * Stores a button's pictures and title and picks the picture that fits its state. Only the normal
 * picture determines the content size, so loading it triggers a new measurement while the other
 * two are merely recorded.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Helper.h"

namespace engine::ui {

core::RefPtr<Button> Button::create() { return core::make<Button>(); }

core::RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                    TextureResType type) {
    auto b = core::make<Button>();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button() {
    _ignoreSize = true;
    setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    // An empty name means no change: it keeps the earlier picture rather than removing it.
    if (file.empty()) return;
    _normal = file;
    _normalType = type;
    // Comes after both assignments, because the measurement reads the name and the type.
    updateContentSizeFromRenderer();
}

void Button::loadTexturePressed(const std::string& file, TextureResType) {
    if (!file.empty()) _pressed = file;
}

void Button::loadTextureDisabled(const std::string& file, TextureResType) {
    if (!file.empty()) _disabled = file;
}

const std::string& Button::getCurrentImage() const {
    // Disabled wins over pressed, and a state without its own picture falls through to the normal
    // one.
    if ((!_enabled || !_bright) && !_disabled.empty()) return _disabled;
    if (_highlighted && !_pressed.empty()) return _pressed;
    return _normal;
}

Size Button::getVirtualRendererSize() const {
    // A picture of unknown size measures as zero by zero.
    if (auto s = Helper::pictureSize(_normal, _normalType)) return *s;
    return {};
}

void Button::copySpecialProperties(const Widget& from) {
    // The cast is unchecked, so from must really be a Button.
    const auto& b = static_cast<const Button&>(from);
    _normal = b._normal; _pressed = b._pressed; _disabled = b._disabled;
    _title = b._title; _titleColor = b._titleColor; _titleFontSize = b._titleFontSize; _titleFont = b._titleFont;
    _scale9 = b._scale9; _capInsets = b._capInsets; _normalType = b._normalType;
    _pressedAction = b._pressedAction; _zoomScale = b._zoomScale;
}

}  // namespace engine::ui
