/*
 * Checks the picture code: Image and its PNG coding, Base64 text, QR codes, sprites made from
 * Base64 pictures, and PngPixels, which reads PNG rows straight into a caller's buffer. Small
 * generated pictures serve as input, and Image::decodePNG is the yardstick that PngPixels must
 * agree with pixel by pixel. Bad input must come back as an empty result or a failed read, and
 * where LogLines is listening it must leave exactly one log line.
 */
#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "../platform/ScratchFolder.h"
#include "core/Log.h"
#include "support/core/LogLines.h"
#include "engine/image/Base64.h"
#include "engine/image/ImageSprite.h"
#include "engine/image/PngPixels.h"
#include "engine/image/QRCode.h"
#include "support/engine/PngFile.h"

using engine::Image;
using engine::PngPixels;
using engine::test::PngFile;

namespace {

using core::test::LogLines;

// Pixels with an odd x + y are opaque red and the others are blue with alpha 128, so (0, 0) is
// blue and (1, 0) is red. The half-transparent blue makes a lost or altered alpha channel show up
// in comparisons.
core::RefPtr<Image> checkerboard(int w, int h) {
    auto image = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, (x + y) % 2 ? Image::Pixel{255, 0, 0, 255} : Image::Pixel{0, 0, 255, 128});
    return image;
}

TEST(ImageTest, PngRoundTripKeepsSizeAndPixels) {
    // Unequal sides make a mix-up of width and height visible.
    auto image = checkerboard(7, 3);
    auto png = image->encodePNG();
    ASSERT_GT(png.size(), 8u);
    // The first byte of a PNG signature is not a letter, so the name sits in bytes 1 to 3. The
    // size check above keeps these iterators within the data.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto back = Image::decodePNG(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getWidth(), 7);
    EXPECT_EQ(back->getHeight(), 3);
    EXPECT_EQ(back->getData(), image->getData());
}

TEST(ImageTest, BadPictureDataGivesNothingAndOneLogLine) {
    auto png = checkerboard(16, 16)->encodePNG();
    struct Case { const char* what; std::vector<uint8_t> bytes; };
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}},
        {"header only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"cut in half", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
    };
    // A larger picture, so cuts land inside its pixel data at every tenth.
    auto big = checkerboard(256, 256)->encodePNG();
    // Multiplying before dividing puts the cuts at true tenths of the file. They stop at nine
    // tenths, since ten would be the whole, valid picture.
    for (int tenth = 1; tenth < 10; ++tenth)
        cases.push_back({"cut at a tenth", std::vector<uint8_t>(big.begin(), big.begin() + static_cast<long>(big.size() * tenth / 10))});
    for (const auto& c : cases) {
        // A new listener for each case makes the count belong to that case alone.
        LogLines log;
        EXPECT_FALSE(Image::decodePNG(c.bytes)) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

TEST(ImageTest, OversizedPicturesAreRefused) {
    EXPECT_FALSE(Image::create(0, 5));
    // One past the limit on a single side must be refused, even though the picture would be only
    // one pixel high.
    EXPECT_FALSE(Image::create(Image::kMaxSide + 1, 1));
    // A valid PNG header claiming 5000 x 1 pixels: refused before any pixel is made.
    auto png = Image::create(1, 1)->encodePNG();
    // The width starts at byte 16, after the 8-byte signature and the chunk's 4-byte length and
    // 4-byte type. 0x13 * 256 + 0x88 = 4864 + 136 = 5000.
    png[16] = 0, png[17] = 0, png[18] = 0x13, png[19] = 0x88;  // width, big-endian
    LogLines log;
    EXPECT_FALSE(Image::decodePNG(png));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ImageTest, SavedPictureLiesInTheWritableFolder) {
    enginetest::ScratchFolder dir;
    // The name is relative, and the picture is read back by its full path under dir.writable(), so
    // a save that lands elsewhere fails the test.
    ASSERT_TRUE(checkerboard(4, 4)->saveToFile("capture/shot.png"));
    auto back = Image::decodePNG(engine::theFileUtils().getDataFromFile(dir.writable() + "capture/shot.png"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getWidth(), 4);
}

TEST(Base64Test, DecodesWhatItEncodesAndRejectsWhatIsNotBase64) {
    // canonical: the text is exactly what encoding the bytes gives.
    struct Case { std::string text; std::optional<std::string> bytes; bool canonical; };
    const Case cases[] = {
        {"", std::string(), true},
        {"Zg==", std::string("f"), true},
        {"Zm8=", std::string("fo"), true},
        {"Zm9v", std::string("foo"), true},
        {"Zm9vYg", std::string("foob"), false},  // padding left out
        {"Zm9v\r\nYmFy", std::string("foobar"), false},
        {"Zm9v!", std::nullopt, false},
        {"Z", std::nullopt, false},
        {"Zg=x", std::nullopt, false},
        {"Zg===", std::nullopt, false},
        {"====", std::nullopt, false},
    };
    for (const auto& c : cases) {
        auto got = engine::base64Decode(c.text);
        // Stops the test on a mismatch, so that past the next line both got and c.bytes hold a
        // value and can be dereferenced.
        ASSERT_EQ(got.has_value(), c.bytes.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(std::string(got->begin(), got->end()), *c.bytes) << c.text;
        if (c.canonical) {
            EXPECT_EQ(engine::base64Encode(*got), c.text);
        }
    }
    // Every byte value goes through once. As 256 is 85 groups of three and one byte over, the
    // round trip also covers a padded ending.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(engine::base64Decode(engine::base64Encode(all)), all);
}

TEST(QRCodeTest, PictureShowsTheModulesAtTheScale) {
    auto qr = engine::QRCode::encode("https://pay.example.com/claim?id=1");
    ASSERT_TRUE(qr);
    // The smallest QR code is 21 modules a side.
    ASSERT_GE(qr->modules(), 21);
    // Every QR code opens with a dark finder corner.
    EXPECT_TRUE(qr->dark(0, 0));
    // Module (1, 1) lies in the light ring just inside the finder pattern's dark border, so this
    // corner has both colours within two modules.
    EXPECT_FALSE(qr->dark(1, 1));
    auto image = qr->toImage(10);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), qr->modules() * 10);
    // At scale 10, module (0, 0) covers pixels 0 to 9 and module (1, 1) starts at pixel 10, so
    // these two pixels sit on either side of the boundary. The width above leaves no room for a
    // margin round the code.
    EXPECT_EQ(image->pixelAt(9, 9), (Image::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image->pixelAt(10, 10), (Image::Pixel{255, 255, 255, 255}));
    EXPECT_FALSE(engine::QRCode::encode(""));
    // With at least 21 modules a side, this scale asks for at least 21 times the allowed side.
    EXPECT_FALSE(qr->toImage(Image::kMaxSide));  // too large a picture
}

}  // namespace

namespace {

TEST(ImageSpriteTest, Base64PictureGivesASpriteOfItsSize) {
    auto png = checkerboard(12, 5)->encodePNG();
    auto sprite = engine::ImageSprite::createWithBase64(engine::base64Encode(png));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 12);
    EXPECT_EQ(sprite->getContentSize().height, 5);
    EXPECT_EQ(sprite->getTextureRect().size.width, 12);
    EXPECT_EQ(sprite->getImage()->pixelAt(1, 0), (Image::Pixel{255, 0, 0, 255}));
    // The clone must still be an ImageSprite and not just a plain node. It shares the same Image
    // object with the original and makes no copy of the pixels.
    auto copy = core::dynamicRef<engine::ImageSprite>(sprite->cloneTree());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getImage(), sprite->getImage());
}

TEST(ImageSpriteTest, BadPictureTextGivesNothingAndOneLogLine) {
    auto png = checkerboard(12, 5)->encodePNG();
    // The texts fail at different stages: the second is not Base64, while the last two decode well
    // and then turn out to be half a PNG and the start of a GIF. Whichever stage fails, the
    // failure is logged once and not again by the stage above it.
    const std::string texts[] = {
        "",
        "not base64 at all!",
        engine::base64Encode(std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))),
        engine::base64Encode(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}),
    };
    for (const auto& text : texts) {
        LogLines log;
        EXPECT_FALSE(engine::ImageSprite::createWithBase64(text)) << text;
        EXPECT_EQ(log.lines.size(), 1u) << text;
    }
}

// ---- PngPixels, the reader that fills a texture straight from a PNG file ----

// Indices spread over a palette of n entries, no run like the next (so the
// file does not shrink to a few bytes of pixel data).
PngFile palettePicture(int w, int h, std::vector<std::array<uint8_t, 4>> palette, int bitDepth = 8) {
    PngFile f;
    f.width = w;
    f.height = h;
    f.bitDepth = bitDepth;
    // The count is taken before the palette is moved away. The palette must not be empty, because
    // the index below is a remainder by n.
    const uint32_t n = static_cast<uint32_t>(palette.size());
    f.palette = std::move(palette);
    // A fixed seed gives the same picture on every run. The index comes from the upper bits
    // because the low bits of such a generator repeat after a few steps.
    uint32_t state = 12345;
    for (int i = 0; i < w * h; ++i) {
        state = state * 1103515245u + 12345u;
        f.pixels.push_back(static_cast<uint8_t>((state >> 16) % n));
    }
    return f;
}

// The arithmetic wraps to a byte, which keeps the values varied for larger n. With transparent
// set, every third entry gets alpha i * 2, so entry 0 has alpha 0 and entry 3 has alpha 6, while
// the rest stay at 255.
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
    // The channels of a pixel lie 71 apart, so pixel 0 is 0, 71, 142, 213 and a swap of two
    // channels cannot go unnoticed.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) f.pixels.push_back(static_cast<uint8_t>(i * 13 + c * 71));
    return f;
}

// The pixel at (x, y) of rows pitch bytes apart.
uint32_t pixel(const std::vector<uint8_t>& rows, size_t pitch, int x, int y) {
    // Copying the bytes avoids reading a uint32_t through a byte pointer that may not be aligned
    // for it. The value is in the machine's byte order; on a little-endian one the first byte is
    // the lowest, which is why shifts of 0, 8, 16 and 24 mean RGBA in memory.
    uint32_t v;
    std::memcpy(&v, &rows[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4], 4);
    return v;
}

TEST(PngPixelsTest, ReadsThePixelsTheGeneralReaderGivesInTheCallersLayout) {
    struct Case {
        const char* what;
        PngFile file;
        // What opaque() must report before any row is read: true for the palettes whose entries
        // all have alpha 255.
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
    // A width of 37 makes the packed rows end inside a byte: at 4 bits a row takes 18.5 bytes, at
    // 2 bits 9.25 and at 1 bit 4.625. A reader that treats rows as whole bytes of pixels would go
    // wrong at the end of each.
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
            // The filler value marks bytes that the reader has not touched. Each row has 148 bytes
            // of pixels and 12 of filler, 160 in all.
            std::vector<uint8_t> rows(pitch * 9, 0xEE);
            ASSERT_TRUE(png->read(rows.data(), pitch, layout)) << c.what;
            for (int y = 0; y < 9; ++y) {
                for (int x = 0; x < 37; ++x) {
                    const Image::Pixel p = want->pixelAt(x, y);
                    // Builds the expected value from the general reader's pixel. With the second
                    // layout, red goes to bits 16 to 23 and a shift of -1 leaves alpha out, so the
                    // top byte must be 0.
                    uint32_t v = uint32_t(p.r) << layout.r | uint32_t(p.g) << layout.g | uint32_t(p.b) << layout.b;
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
    // The palette has entries 0 and 1 only, so index 2 is the first one past its end and 200 is
    // far past it. These two pixels fill bytes 8 to 15 of the row, which are checked on their own
    // below.
    f.pixels = {0, 1, 2, 200};
    const auto bytes = f.encode();
    auto want = Image::decodePNG(bytes);
    ASSERT_TRUE(want);
    auto png = PngPixels::open(bytes.data(), bytes.size());
    ASSERT_TRUE(png);
    std::vector<uint8_t> row(16);
    ASSERT_TRUE(png->read(row.data(), 16, {}));
    // The read was given a default layout, so this also fixes that default as the byte order Image
    // uses.
    EXPECT_EQ(row, want->getData());
    EXPECT_EQ(std::vector<uint8_t>(row.begin() + 8, row.end()), (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
}

// Each of these files is a valid PNG that PngPixels turns down when opening it and
// Image::decodePNG accepts, so a caller can fall back on the general reader.
TEST(PngPixelsTest, OtherKindsAreLeftToTheGeneralReader) {
    auto interlaced = palettePicture(16, 16, colours(10, false));
    interlaced.interlaced = true;
    auto gamma = palettePicture(16, 16, colours(10, false));
    gamma.gamma = true;
    PngFile rgb;
    rgb.kind = PngFile::Kind::Rgb;
    rgb.width = 2;
    // Six bytes are one row of two pixels with three channels each; the height is left at
    // PngFile's default.
    rgb.pixels = {1, 2, 3, 4, 5, 6};
    PngFile gray;
    gray.kind = PngFile::Kind::Gray;
    gray.width = 3;
    gray.pixels = {0, 128, 255};
    PngFile wide = rgbaPicture(2, 1);
    wide.bitDepth = 16;
    // At 16 bits, two pixels of four channels need 2 * 4 * 2 = 16 bytes, twice what the 8-bit
    // picture was filled with.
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
    // Twenty bytes hold the width but stop just before the height.
    EXPECT_FALSE(PngPixels::open(small.data(), 20));
    // Only the height is over the limit, by one, so the height has to be checked as well as the
    // width.
    PngFile huge = palettePicture(1, Image::kMaxSide + 1, colours(2, false));
    const auto hugeBytes = huge.encode();
    EXPECT_FALSE(PngPixels::open(hugeBytes.data(), hugeBytes.size()));
}

TEST(PngPixelsTest, PixelDataCutShortOrDamagedFailsTheReadWithOneLogLine) {
    auto bytes = palettePicture(256, 256, colours(200, true)).encode();
    // The indices hardly compress, so the middle of the file lies well inside the pixel data and
    // the header and palette before it stay whole.
    auto cut = std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    auto damaged = bytes;
    // XOR with a value other than zero changes every one of the 64 bytes, and the file keeps its
    // length, so this damage cannot be found by size alone.
    for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) damaged[i] ^= 0x5A;
    for (const auto* file : {&cut, &damaged}) {
        auto png = PngPixels::open(file->data(), file->size());
        ASSERT_TRUE(png) << "the header is whole";
        std::vector<uint8_t> rows(256 * 256 * 4);
        // The listener starts after the file is opened, so the single line it hears comes from the
        // failed read.
        LogLines log;
        EXPECT_FALSE(png->read(rows.data(), 256 * 4, {}));
        // Stops here on any other count, since the next check reads the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("damaged PNG picture"), std::string::npos) << log.lines[0];
    }
}

}  // namespace
