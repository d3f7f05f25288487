/*
 * Sizes a bitmap font text from its font file, or by estimate without one. Each setter that can
 * alter the size stores its value and then has the base widget measure again through
 * getVirtualRendererSize().
 */
#include "engine/ui/TextBMFont.h"

#include "engine/cache/BitmapFont.h"
#include "engine/scene/TextMetrics.h"

namespace engine::ui {

core::RefPtr<TextBMFont> TextBMFont::create() { return core::make<TextBMFont>(); }

core::RefPtr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile) {
    auto t = core::make<TextBMFont>();
    t->setFntFile(fntFile);
    t->setString(text);
    return t;
}

TextBMFont::TextBMFont() { _ignoreSize = true; }

void TextBMFont::setString(const std::string& text) {
    _text = text;
    updateContentSizeFromRenderer();
}

// Counts characters rather than bytes, which differ for multi-byte text.
size_t TextBMFont::getStringLength() const { return TextMetrics::characterCount(_text); }

void TextBMFont::setFontSize(double s) {
    _fontSize = s;
    updateContentSizeFromRenderer();
}

Size TextBMFont::getVirtualRendererSize() const {
    // The font's own advances and line height where its file is there.
    if (const BitmapFont* font = _fnt.empty() ? nullptr : BitmapFont::load(_fnt))
        return Size(font->advance(_text), font->lineHeight());
    return TextMetrics::estimate(_text, _fontSize, 0);
}

// Assigns the fields without measuring, because Widget::afterClone() sets the copied size right
// afterwards.
void TextBMFont::copySpecialProperties(const Widget& from) {
    const auto& t = static_cast<const TextBMFont&>(from);
    _fnt = t._fnt; _text = t._text; _fontSize = t._fontSize;
}

}  // namespace engine::ui
