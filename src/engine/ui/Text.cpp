/*
 * Measures a text with its font and size, and measures again after a change to any of them so the
 * widget can follow. A fixed text area switches that following off, and clearing the area switches
 * it back on.
 */
#include "engine/ui/Text.h"

#include "engine/scene/TextMetrics.h"

namespace engine::ui {

core::RefPtr<Text> Text::create() { return core::make<Text>(); }

core::RefPtr<Text> Text::create(const std::string& text, const std::string& font, double fontSize) {
    auto t = core::make<Text>();
    // Font and size are set directly, before setString, so the measuring done there already uses
    // them.
    t->_fontName = font;
    t->_fontSize = fontSize;
    t->setString(text);
    return t;
}

Text::Text() {
    _ignoreSize = true;
    updateContentSizeFromRenderer();
}

void Text::setString(const std::string& text) {
    _text = text;
    updateContentSizeFromRenderer();
}

size_t Text::getStringLength() const { return TextMetrics::characterCount(_text); }

void Text::setFontSize(double size) {
    _fontSize = size;
    updateContentSizeFromRenderer();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    updateContentSizeFromRenderer();
}

void Text::setTextAreaSize(const Size& size) {
    _areaSize = size;
    // One positive side is enough to fix the size; only an area with neither returns the label to
    // its text's size.
    if (size.width > 0 || size.height > 0) {
        _ignoreSize = false;
        setContentSize(size);
    } else {
        ignoreContentAdaptWithSize(true);
    }
}

Size Text::getAutoRenderSize() const {
    // The area's width is passed on as the wrapping width, so this can differ from the widget's
    // own size.
    return TextMetrics::measure(_text, _fontName, _fontSize, _areaSize.width);
}

void Text::copySpecialProperties(const Widget& from) {
    const auto& t = static_cast<const Text&>(from);
    _text = t._text; _fontName = t._fontName; _fontSize = t._fontSize; _textColor = t._textColor;
    _areaSize = t._areaSize; _hAlign = t._hAlign; _vAlign = t._vAlign;
    _outline = t._outline; _outlineSize = t._outlineSize; _shadow = t._shadow;
}

}  // namespace engine::ui
