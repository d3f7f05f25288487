/*
 * Builds text fields and copies their state for clone(); nothing here measures or draws text.
 */
#include "engine/ui/TextField.h"

namespace engine::ui {

core::RefPtr<TextField> TextField::create() { return core::make<TextField>(); }

core::RefPtr<TextField> TextField::create(const std::string& placeholder, const std::string& font, double fontSize) {
    auto t = core::make<TextField>();
    t->_placeholder = placeholder;
    t->_fontName = font;
    t->_fontSize = fontSize;
    return t;
}

TextField::TextField() = default;

// The cast relies on clone() pairing a field with a copy made by createCloneInstance(). A new
// field must be added here, or clones silently keep its default.
void TextField::copySpecialProperties(const Widget& from) {
    const auto& t = static_cast<const TextField&>(from);
    _placeholder = t._placeholder; _text = t._text; _fontName = t._fontName;
    _placeholderColor = t._placeholderColor; _textColor = t._textColor; _fontSize = t._fontSize;
    _maxLengthEnabled = t._maxLengthEnabled; _maxLength = t._maxLength; _password = t._password;
}

}  // namespace engine::ui
