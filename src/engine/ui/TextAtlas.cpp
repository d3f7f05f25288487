/*
 * Sizes a label whose characters each fill one cell of equal size. Text, cell size and first
 * character are stored, and each new text updates the widget's size from them.
 */
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

core::RefPtr<TextAtlas> TextAtlas::create() { return core::make<TextAtlas>(); }

core::RefPtr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                          double itemHeight, const std::string& startCharMap) {
    auto t = core::make<TextAtlas>();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

TextAtlas::TextAtlas() { _ignoreSize = true; }

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, double itemWidth,
                            double itemHeight, const std::string& startCharMap) {
    _charMap = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    // Without a start character the map is taken to begin at '0'. The cell size must be stored
    // before setString below, which measures with it.
    _startChar = startCharMap.empty() ? '0' : startCharMap[0];
    setString(text);
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    updateContentSizeFromRenderer();
}

Size TextAtlas::getVirtualRendererSize() const {
    // Counts bytes, one cell each: "1250" with cells 16 wide is 64 wide. An empty text has no
    // height either.
    return {_itemWidth * static_cast<double>(_text.size()), _text.empty() ? 0 : _itemHeight};
}

void TextAtlas::copySpecialProperties(const Widget& from) {
    const auto& t = static_cast<const TextAtlas&>(from);
    _text = t._text; _charMap = t._charMap; _itemWidth = t._itemWidth; _itemHeight = t._itemHeight;
    _startChar = t._startChar;
}

}  // namespace engine::ui
