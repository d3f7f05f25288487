/*
 * Turns each change of a label's text, font or box into a new content size. The factories fill in
 * kind, font and box and then set the text; the setters store their values and call relayout,
 * which multiplies glyph cells for a character map and asks TextMetrics for the size of the other
 * kinds. One font field serves every kind, so switching kind replaces the earlier font name or
 * file. Alignment does not enter the measurement.
 */
#include "engine/scene/Label.h"

#include "engine/scene/TextMetrics.h"

namespace engine {

namespace {
// A bitmap font has no size of its own until the desktop reads its file;
// headless its glyphs are taken this high.
constexpr double kDefaultBMFontSize = 24;
}  // namespace

core::RefPtr<Label> Label::create() { return core::make<Label>(); }

core::RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, double fontSize,
                                                const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto l = core::make<Label>();
    l->_type = LabelType::STRING_TEXTURE;
    l->_font = font;
    l->_fontSize = fontSize;
    l->_width = dimensions.width;
    l->_height = dimensions.height;
    l->_hAlign = hAlign;
    l->_vAlign = vAlign;
    // Set last, because setString runs relayout, which reads the font, size and box stored above.
    l->setString(text);
    return l;
}

core::RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, double fontSize,
                                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto l = createWithSystemFont(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    l->_type = LabelType::TTF;
    l->relayout();
    return l;
}

core::RefPtr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                                            double maxLineWidth) {
    auto l = core::make<Label>();
    l->_type = LabelType::BMFONT;
    l->_font = fntFile;
    l->_fontSize = kDefaultBMFontSize;
    l->_hAlign = hAlign;
    l->_maxLineWidth = maxLineWidth;
    l->setString(text);
    return l;
}

core::RefPtr<Label> Label::createWithCharMap(const std::string& charMapFile, double itemWidth, double itemHeight,
                                             int startCharMap) {
    auto l = core::make<Label>();
    l->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    return l;
}

Label::Label() { setAnchorPoint({0.5, 0.5}); }

void Label::setString(const std::string& text) {
    _text = text;
    relayout();
}

size_t Label::getStringLength() const { return TextMetrics::characterCount(_text); }

void Label::setSystemFontName(const std::string& font) {
    _type = LabelType::STRING_TEXTURE;
    _font = font;
    relayout();
}

void Label::setSystemFontSize(double size) {
    _fontSize = size;
    relayout();
}

void Label::setTTFFontFile(const std::string& file, double size) {
    _type = LabelType::TTF;
    _font = file;
    _fontSize = size;
    relayout();
}

void Label::setBMFontFilePath(const std::string& fntFile) {
    // The default height is taken only on a switch from another kind. A label that is already a
    // bitmap-font one keeps the height given to setBMFontSize when its file changes.
    if (_type != LabelType::BMFONT) _fontSize = kDefaultBMFontSize;
    _type = LabelType::BMFONT;
    _font = fntFile;
    relayout();
}

void Label::setBMFontSize(double size) {
    _fontSize = size;
    relayout();
}

void Label::setCharMap(const std::string& charMapFile, double itemWidth, double itemHeight, int startCharMap) {
    _type = LabelType::CHARMAP;
    _font = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startCharMap;
    relayout();
}

void Label::setMaxLineWidth(double width) {
    // Negative widths become 0, which relayout takes as no maximum.
    _maxLineWidth = width < 0 ? 0 : width;
    relayout();
}

void Label::setDimensions(double width, double height) {
    _width = width < 0 ? 0 : width;
    _height = height < 0 ? 0 : height;
    relayout();
}

void Label::enableWrap(bool wrap) {
    _wrap = wrap;
    relayout();
}

void Label::relayout() {
    // Wrapping and fixed dimensions have no effect on this kind: a text of 3 bytes in cells of 16
    // x 24 gives 48 x 24, whatever the box is.
    if (_type == LabelType::CHARMAP) {
        // One cell per byte: character maps hold ASCII glyphs only.
        setContentSize({_itemWidth * static_cast<double>(_text.size()), _itemHeight});
        return;
    }
    // A fixed width wins over the maximum line width, and 0 turns wrapping off. With a width of
    // 200 and a maximum of 150 the text wraps at 200; with a width of 0 it wraps at 150.
    const double wrapAt = _wrap ? (_width > 0 ? _width : _maxLineWidth) : 0;
    Size s = TextMetrics::measure(_text, _font, _fontSize, wrapAt);
    // Each fixed side replaces the measured one by itself: a box of 200 x 0 around text measured
    // at 180 x 48 gives 200 x 48.
    if (_width > 0) s.width = _width;
    if (_height > 0) s.height = _height;
    setContentSize(s);
}

// Runs after copyNodeProperties has copied the content size, so no relayout is needed here. A
// field added to Label must be added to this list too, or clones fall back to its default.
void Label::afterClone(const Node& from) {
    const auto& l = static_cast<const Label&>(from);
    _type = l._type;
    _text = l._text;
    _font = l._font;
    _fontSize = l._fontSize;
    _textColor = l._textColor;
    _outlineColor = l._outlineColor;
    _outlineSize = l._outlineSize;
    _shadowColor = l._shadowColor;
    _shadowOffset = l._shadowOffset;
    _itemWidth = l._itemWidth;
    _itemHeight = l._itemHeight;
    _startChar = l._startChar;
    _maxLineWidth = l._maxLineWidth;
    _width = l._width;
    _height = l._height;
    _wrap = l._wrap;
    _hAlign = l._hAlign;
    _vAlign = l._vAlign;
}

core::RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                            double itemHeight, int startCharMap) {
    auto l = core::make<LabelAtlas>();
    l->setAnchorPoint({0, 0});  // placed by its corner, like the number labels it draws
    l->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap);
    l->setString(text);
    return l;
}

}  // namespace engine
