/*
 * Holds the state of a widget that shows a string as equal glyph cells: the text, the map file,
 * the cell size and the first character of the map. The protected overrides plug it into the base
 * widget's cloning and content sizing.
 */
#pragma once
// Digits drawn from a character map: equal glyph cells starting at one
// character. Its width is the glyph width times the character count.
#include "engine/ui/Widget.h"

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static core::RefPtr<TextAtlas> create();
    static core::RefPtr<TextAtlas> create(const std::string& text, const std::string& charMapFile, double itemWidth,
                                          double itemHeight, const std::string& startCharMap);
    TextAtlas();
    std::string getDescription() const override { return "TextAtlas"; }

    void setProperty(const std::string& text, const std::string& charMapFile, double itemWidth, double itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Counts bytes, so it equals the number of glyphs as long as the text is made of single-byte
    // characters.
    size_t getStringLength() const { return _text.size(); }
    const std::string& getCharMapFile() const { return _charMap; }
    double getItemWidth() const { return _itemWidth; }
    double getItemHeight() const { return _itemHeight; }
    char getStartChar() const { return _startChar; }

protected:
    // Gives an empty atlas; copySpecialProperties() fills it once the base class has copied the
    // shared widget state.
    core::RefPtr<Node> createCloneInstance() const override { return core::make<TextAtlas>(); }
    void copySpecialProperties(const Widget& from) override;
    Size getVirtualRendererSize() const override;

    std::string _text, _charMap;
    double _itemWidth = 0, _itemHeight = 0;
    char _startChar = '0';
};

}  // namespace engine::ui
