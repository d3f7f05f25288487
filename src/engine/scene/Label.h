#pragma once
// A text node in one of four kinds: a system font or a TrueType font file
// (laid out by TextMetrics, wrapped at a maximum line width or inside fixed
// dimensions), a bitmap font (".fnt"), or a character map: equal glyph cells
// cut from one picture, starting at one character (digit textures). Its
// content size follows the laid-out text unless dimensions are fixed.
#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"

namespace engine {

class Label : public Node {
public:
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    static core::RefPtr<Label> create();
    // dimensions 0x0: as large as the text.
    static core::RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, double fontSize,
                                                    const Size& dimensions = {},
                                                    TextHAlignment hAlign = TextHAlignment::LEFT,
                                                    TextVAlignment vAlign = TextVAlignment::TOP);
    static core::RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, double fontSize,
                                             const Size& dimensions = {},
                                             TextHAlignment hAlign = TextHAlignment::LEFT,
                                             TextVAlignment vAlign = TextVAlignment::TOP);
    static core::RefPtr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                                TextHAlignment hAlign = TextHAlignment::LEFT, double maxLineWidth = 0);
    static core::RefPtr<Label> createWithCharMap(const std::string& charMapFile, double itemWidth, double itemHeight,
                                                 int startCharMap);
    Label();

    LabelType getLabelType() const { return _type; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters, not bytes.
    size_t getStringLength() const;

    // System-font and TrueType kinds.
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _font; }
    void setSystemFontSize(double size);
    double getSystemFontSize() const { return _fontSize; }
    void setTTFFontFile(const std::string& file, double size);
    const std::string& getTTFFontFile() const { return _type == LabelType::TTF ? _font : _empty; }
    double getTTFFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int size = 1) { _outlineColor = color; _outlineSize = size; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = {2, -2}) { _shadowColor = color; _shadowOffset = offset; }
    void disableEffects() { _outlineSize = 0; _shadowColor = {0, 0, 0, 0}; }

    // Bitmap-font kind. The glyph height the headless estimate uses.
    void setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return _type == LabelType::BMFONT ? _font : _empty; }
    void setBMFontSize(double size);
    double getBMFontSize() const { return _fontSize; }

    // Character-map kind.
    void setCharMap(const std::string& charMapFile, double itemWidth, double itemHeight, int startCharMap);
    const std::string& getCharMapFile() const { return _type == LabelType::CHARMAP ? _font : _empty; }
    double getItemWidth() const { return _itemWidth; }
    double getItemHeight() const { return _itemHeight; }
    int getStartCharMap() const { return _startChar; }

    // Wrapping and the text box.
    void setMaxLineWidth(double width);
    double getMaxLineWidth() const { return _maxLineWidth; }
    void setDimensions(double width, double height);
    Size getDimensions() const { return {_width, _height}; }
    void setWidth(double width) { setDimensions(width, _height); }
    void setHeight(double height) { setDimensions(_width, height); }
    void enableWrap(bool wrap);
    bool isWrapEnabled() const { return _wrap; }
    void setAlignment(TextHAlignment h) { _hAlign = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { _hAlign = h; _vAlign = v; }
    void setHorizontalAlignment(TextHAlignment h) { _hAlign = h; }
    void setVerticalAlignment(TextVAlignment v) { _vAlign = v; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Label>(); }
    void afterClone(const Node& from) override;
    void relayout();

    LabelType _type = LabelType::STRING_TEXTURE;
    std::string _text;
    std::string _font;  // system font name, TTF file, .fnt file or char-map picture by kind
    double _fontSize = 12;
    Color4B _textColor{255, 255, 255, 255};
    Color4B _outlineColor{0, 0, 0, 0};
    int _outlineSize = 0;
    Color4B _shadowColor{0, 0, 0, 0};
    Size _shadowOffset;
    double _itemWidth = 0, _itemHeight = 0;
    int _startChar = '0';
    double _maxLineWidth = 0;
    double _width = 0, _height = 0;
    bool _wrap = true;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    static inline const std::string _empty;
};

// The character-map label under its own name: text drawn from a picture of
// equal glyph cells, the first cell being startCharMap.
class LabelAtlas : public Label {
public:
    static core::RefPtr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                           double itemHeight, int startCharMap);

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<LabelAtlas>(); }
};

}  // namespace engine
