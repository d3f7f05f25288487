#pragma once
// A bitmap font (".fnt", the AngelCode text form): one picture of glyphs and,
// for each character, where its glyph lies, where it is drawn from the pen and
// how far the pen moves. Fonts are read once and kept; a file that is missing
// or malformed is logged once and answers nullptr, and its text falls back to
// the system font.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class BitmapFont {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // its rectangle in the picture
        int xOffset = 0, yOffset = 0;             // from the pen and the line's top
        int xAdvance = 0;
    };

    // The kept font of file, read on first use.
    static const BitmapFont* load(const std::string& file);
    // Reads the text of a .fnt file; page names are relative to folder. False
    // (and the font left empty) for anything malformed.
    bool parse(std::string_view text, const std::string& folder);

    const Glyph* glyph(char32_t c) const;
    int lineHeight() const { return _lineHeight; }
    const std::string& picture() const { return _picture; }
    // The glyphs of text (UTF-8) in order, each with the pen's place before
    // it; characters without a glyph are skipped.
    struct Placed {
        const Glyph* glyph;
        int pen;
    };
    std::vector<Placed> place(std::string_view text) const;
    // How far the pen moves over text, or over glyphs already placed.
    int advance(std::string_view text) const { return advance(place(text)); }
    static int advance(const std::vector<Placed>& placed);

private:
    int _lineHeight = 0;
    std::string _picture;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
