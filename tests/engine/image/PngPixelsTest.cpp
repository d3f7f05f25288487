/*
 * Compares a reader that writes PNG pixels straight into the caller's rows with the general
 * decoder, Image::decodePNG. The helpers build a PngFile in memory, encode() turns it into bytes,
 * and both readers get those same bytes. The tests follow the two stages of the reader: open turns
 * away kinds it does not take, while read fills the rows and is where damaged pixel data shows.
 */
#include "engine/image/PngPixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/image/Image.h"
#include "support/engine/PngFile.h"

using engine::Image;
using engine::PngPixels;
using engine::test::PngFile;

namespace {

// Indices spread over a palette of n entries, no run like the next (so the
// file does not shrink to a few bytes of pixel data).
PngFile palettePicture(int w, int h, std::vector<std::array<uint8_t, 4>> palette, int bitDepth = 8) {
    PngFile f;
    f.width = w;
    f.height = h;
    f.bitDepth = bitDepth;
    // Counted before the palette is moved out, since the loop divides by it; an empty palette
    // would mean a division by zero.
    const uint32_t n = static_cast<uint32_t>(palette.size());
    f.palette = std::move(palette);
    uint32_t state = 12345;
    for (int i = 0; i < w * h; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so every run gives the same picture. With 200
        // entries the first state has 54236 in its upper half, which gives index 36.
        state = state * 1103515245u + 12345u;
        f.pixels.push_back(static_cast<uint8_t>((state >> 16) % n));
    }
    return f;
}

// The casts keep the low byte: entry 7 has red 259 - 256 = 3. With transparent set, entries 0, 3,
// 6 and so on get alpha i * 2, which stays an even number after wrapping and so can never come out
// as 255.
std::vector<std::array<uint8_t, 4>> colours(int n, bool transparent) {
    std::vector<std::array<uint8_t, 4>> out;
    for (int i = 0; i < n; ++i)
        out.push_back({uint8_t(i * 37), uint8_t(255 - i * 11), uint8_t(i * 5 + 3),
                       uint8_t(transparent && i % 3 == 0 ? i * 2 : 255)});
    return out;
}

PngFile rgbaPicture(int w, int h) {
    PngFile f;
    f.kind = PngFile::Kind::Rgba;
    f.width = w;
    f.height = h;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) f.pixels.push_back(static_cast<uint8_t>(i * 13 + c * 71));
    return f;
}

// The pixel at (x, y) of rows pitch bytes apart.
uint32_t pixel(const std::vector<uint8_t>& rows, size_t pitch, int x, int y) {
    uint32_t v;
    // memcpy needs no alignment of the row buffer and yields the machine's own byte order, which
    // the shifts of a Layout are checked against.
    std::memcpy(&v, &rows[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4], 4);
    return v;
}

// The sink captures this, so the object must stay where it is while installed. lines is declared
// before previous because members are built in that order, and the list has to exist once the sink
// can be called.
struct LogLines {
    std::vector<std::string> lines;
    core::LogSink previous;
    LogLines() : previous(core::setLogSink([this](core::LogLevel, const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { core::setLogSink(previous); }
};

TEST(PngPixelsTest, ReadsThePixelsTheGeneralReaderGivesInTheCallersLayout) {
    struct Case {
        const char* what;
        PngFile file;
        bool opaque;
    };
    const Case cases[] = {
        {"8-bit palette with transparent entries", palettePicture(37, 9, colours(200, true)), false},
        {"8-bit palette, all opaque", palettePicture(37, 9, colours(200, false)), true},
        {"4-bit palette", palettePicture(37, 9, colours(16, true), 4), false},
        {"2-bit palette", palettePicture(37, 9, colours(4, false), 2), true},
        {"1-bit palette", palettePicture(37, 9, colours(2, true), 1), false},
        {"RGBA", rgbaPicture(37, 9), false},
    };
    // Where the channels go: RGBA in memory order, then a frame's XRGB with no alpha.
    const PngPixels::Layout layouts[] = {{0, 8, 16, 24}, {16, 8, 0, -1}};
    for (const auto& c : cases) {
        const auto bytes = c.file.encode();
        auto want = Image::decodePNG(bytes);
        ASSERT_TRUE(want) << c.what;
        for (const auto& layout : layouts) {
            auto png = PngPixels::open(bytes.data(), bytes.size());
            ASSERT_TRUE(png) << c.what;
            EXPECT_EQ(png->width(), 37) << c.what;
            EXPECT_EQ(png->height(), 9) << c.what;
            EXPECT_EQ(png->opaque(), c.opaque) << c.what;
            // Rows longer than the picture, as a texture's may be: the rest is left alone.
            const size_t pitch = 37 * 4 + 12;
            // Each row is 148 bytes of pixels and 12 of padding; the 0xEE fill makes a write into
            // the padding visible.
            std::vector<uint8_t> rows(pitch * 9, 0xEE);
            ASSERT_TRUE(png->read(rows.data(), pitch, layout)) << c.what;
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const Image::Pixel p = want->pixelAt(x, y);
                    uint32_t v = uint32_t(p.r) << layout.r | uint32_t(p.g) << layout.g | uint32_t(p.b) << layout.b;
                    // With a = -1 no alpha is added, so the top byte must be 0: red 10, green 20,
                    // blue 30 gives 0x000A141E in the second layout.
                    if (layout.a >= 0) v |= uint32_t(p.a) << layout.a;
                    ASSERT_EQ(pixel(rows, pitch, x, y), v) << c.what << " at " << x << "," << y << " red at " << layout.r;
                }
                EXPECT_EQ(rows[static_cast<size_t>(y) * pitch + 37 * 4], 0xEE) << c.what << ": past the row";
            }
        }
    }
}

TEST(PngPixelsTest, AnIndexPastThePaletteIsOpaqueBlackAsLibpngExpandsIt) {
    PngFile f = palettePicture(4, 1, {{10, 20, 30, 40}, {50, 60, 70, 255}});
    // Only indices 0 and 1 have palette entries; 2 and 200 fill bytes 8 to 15 of the row.
    f.pixels = {0, 1, 2, 200};
    const auto bytes = f.encode();
    auto want = Image::decodePNG(bytes);
    ASSERT_TRUE(want);
    auto png = PngPixels::open(bytes.data(), bytes.size());
    ASSERT_TRUE(png);
    std::vector<uint8_t> row(16);
    ASSERT_TRUE(png->read(row.data(), 16, {}));
    EXPECT_EQ(row, want->getData());
    EXPECT_EQ(std::vector<uint8_t>(row.begin() + 8, row.end()), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(PngPixelsTest, OtherKindsAreLeftToTheGeneralReader) {
    auto interlaced = palettePicture(16, 16, colours(10, false));
    interlaced.interlaced = true;
    auto gamma = palettePicture(16, 16, colours(10, false));
    gamma.gamma = true;
    PngFile rgb;
    rgb.kind = PngFile::Kind::Rgb;
    rgb.width = 2;
    rgb.pixels = {1, 2, 3, 4, 5, 6};
    PngFile gray;
    gray.kind = PngFile::Kind::Gray;
    gray.width = 3;
    gray.pixels = {0, 128, 255};
    PngFile wide = rgbaPicture(2, 1);
    wide.bitDepth = 16;
    // Two pixels of four channels at two bytes each need 16 bytes; rgbaPicture made 8.
    wide.pixels.resize(16, 7);
    struct Case {
        const char* what;
        PngFile file;
    };
    for (const auto& c : {Case{"interlaced", interlaced}, Case{"with a gamma", gamma}, Case{"RGB", rgb},
                          Case{"gray", gray}, Case{"16-bit RGBA", wide}}) {
        const auto bytes = c.file.encode();
        EXPECT_FALSE(PngPixels::open(bytes.data(), bytes.size())) << c.what;
        EXPECT_TRUE(Image::decodePNG(bytes)) << c.what << ": the general reader reads it";
    }
    // Not a PNG, a header cut short, a picture too large.
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_FALSE(PngPixels::open(text.data(), text.size()));
    const auto small = palettePicture(4, 4, colours(3, false)).encode();
    // Twenty bytes hold the signature, the first chunk's length and type, and the width, but not
    // the height.
    EXPECT_FALSE(PngPixels::open(small.data(), 20));
    PngFile huge = palettePicture(1, Image::kMaxSide + 1, colours(2, false));
    const auto hugeBytes = huge.encode();
    EXPECT_FALSE(PngPixels::open(hugeBytes.data(), hugeBytes.size()));
}

TEST(PngPixelsTest, PixelDataCutShortOrDamagedFailsTheReadWithOneLogLine) {
    auto bytes = palettePicture(256, 256, colours(200, true)).encode();
    auto cut = std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    auto damaged = bytes;
    // XOR with a nonzero value changes each of the 64 bytes for certain, and the middle of this
    // file lies in its pixel data.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) damaged[i] ^= 0x5A;
    for (const auto* file : {&cut, &damaged}) {
        auto png = PngPixels::open(file->data(), file->size());
        ASSERT_TRUE(png) << "the header is whole";
        std::vector<uint8_t> rows(256 * 256 * 4);
        // Installed after open, so the single line counted below comes from read.
        LogLines log;
        EXPECT_FALSE(png->read(rows.data(), 256 * 4, {}));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged PNG picture"), std::string::npos) << log.lines[0];
    }
}

}  // namespace
