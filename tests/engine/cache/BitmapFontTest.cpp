/*
 * Parses small text font descriptions and checks the layout computed from them. Glyphs are placed
 * by a pen that moves on by each glyph's advance, and a description with any tested fault must
 * leave the font empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/cache/BitmapFont.h"

using engine::BitmapFont;

namespace {

// The count-down font: digits, and "/" whose glyph pictures a colon.
const char* kCountDown =
    "info face=\"fontCountDown.fnt\" size=24\r\n"
    "common lineHeight=32 base=24 scaleW=191 scaleH=32 pages=1\r\n"
    "page id=0 file=\"fontCountDown.png\"\r\n"
    "chars count=3\r\n"
    "char id=48 x=0 y=0 width=17 height=32 xoffset=0 yoffset=0 xadvance=16 page=0\r\n"
    "char id=52 x=18 y=0 width=17 height=32 xoffset=1 yoffset=2 xadvance=16 page=0\r\n"
    "char id=47 x=36 y=0 width=9 height=32 xoffset=0 yoffset=0 xadvance=8 page=0\r\n";

// For "04/00" the advances are 16, 16, 8, 16 and 16, so the pens stand at 0, 16, 32, 40 and 56 and
// the whole text is 72 wide. The glyph's own offset stays apart from the pen.
TEST(BitmapFont, PlacesEachGlyphAtThePenAndSkipsCharactersItLacks) {
    BitmapFont font;
    ASSERT_TRUE(font.parse(kCountDown, "images/onlineGift/"));
    EXPECT_EQ(font.lineHeight(), 32);
    EXPECT_EQ(font.picture(), "images/onlineGift/fontCountDown.png");
    const auto placed = font.place("04/00");
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[1].glyph->xOffset, 1);
    EXPECT_EQ(placed[2].glyph->x, 36);
    EXPECT_EQ(placed[2].pen, 32);
    EXPECT_EQ(placed[4].pen, 56);
    EXPECT_EQ(font.advance("04/00"), 72);
    // A character the font has no glyph for takes no room; neither does 分.
    EXPECT_EQ(font.advance("0分9"), 16);
    EXPECT_EQ(font.advance(""), 0);
}

// Each case spoils one thing in an otherwise good description.
TEST(BitmapFont, RefusesAMalformedFileWhole) {
    const std::string head = "common lineHeight=32\npage id=0 file=\"f.png\"\n";
    const std::string good = "char id=48 x=0 y=0 width=17 height=32 xoffset=0 yoffset=0 xadvance=16\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no line height", "page id=0 file=\"f.png\"\n" + good},
        {"no page", "common lineHeight=32\n" + good},
        {"no glyphs", head},
        {"a page out of its folder", "common lineHeight=32\npage id=0 file=\"../x.png\"\n" + good},
        {"a glyph without its advance", head + "char id=48 x=0 y=0 width=17 height=32 xoffset=0 yoffset=0\n"},
        {"a negative width", head + "char id=48 x=0 y=0 width=-1 height=32 xoffset=0 yoffset=0 xadvance=16\n"},
        {"a number with junk", head + "char id=48 x=0q y=0 width=17 height=32 xoffset=0 yoffset=0 xadvance=16\n"},
        {"a huge coordinate", head + "char id=48 x=99999999 y=0 width=17 height=32 xoffset=0 yoffset=0 xadvance=16\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapFont font;
        EXPECT_FALSE(font.parse(c.text, ""));
        // Most cases contain a glyph line for '0', some of it valid, so a null glyph shows that
        // nothing read before or after the fault was kept.
        EXPECT_EQ(font.glyph('0'), nullptr);
        EXPECT_EQ(font.advance("00"), 0);
    }
    // The unspoiled text must parse, or the refusals above could come from the shared lines
    // instead of the fault under test.
    BitmapFont font;
    EXPECT_TRUE(font.parse(head + good, ""));
}

}  // namespace
