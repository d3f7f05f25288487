#include "engine/image/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/ScratchFolder.h"
#include "core/Log.h"
#include "engine/image/Base64.h"
#include "engine/image/ImageSprite.h"
#include "engine/image/QRCode.h"

using engine::Image;

namespace {

struct LogLines {
    std::vector<std::string> lines;
    core::LogSink previous;
    LogLines() : previous(core::setLogSink([this](core::LogLevel, const std::string& l) { lines.push_back(l); })) {}
    ~LogLines() { core::setLogSink(previous); }
};

core::RefPtr<Image> checkerboard(int w, int h) {
    auto image = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, (x + y) % 2 ? Image::Pixel{255, 0, 0, 255} : Image::Pixel{0, 0, 255, 128});
    return image;
}

TEST(ImageTest, PngRoundTripKeepsSizeAndPixels) {
    auto image = checkerboard(7, 3);
    auto png = image->encodePNG();
    ASSERT_GT(png.size(), 8u);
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
    for (int tenth = 1; tenth < 10; ++tenth)
        cases.push_back({"cut at a tenth", std::vector<uint8_t>(big.begin(), big.begin() + static_cast<long>(big.size() * tenth / 10))});
    for (const auto& c : cases) {
        LogLines log;
        EXPECT_FALSE(Image::decodePNG(c.bytes)) << c.what;
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
    }
}

TEST(ImageTest, OversizedPicturesAreRefused) {
    EXPECT_FALSE(Image::create(0, 5));
    EXPECT_FALSE(Image::create(Image::kMaxSide + 1, 1));
    // A valid PNG header claiming 5000 x 1 pixels: refused before any pixel is made.
    auto png = Image::create(1, 1)->encodePNG();
    png[16] = 0, png[17] = 0, png[18] = 0x13, png[19] = 0x88;  // width, big-endian
    LogLines log;
    EXPECT_FALSE(Image::decodePNG(png));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ImageTest, SavedPictureLiesInTheWritableFolder) {
    enginetest::ScratchFolder dir;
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
        ASSERT_EQ(got.has_value(), c.bytes.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(std::string(got->begin(), got->end()), *c.bytes) << c.text;
        if (c.canonical) {
            EXPECT_EQ(engine::base64Encode(*got), c.text);
        }
    }
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(engine::base64Decode(engine::base64Encode(all)), all);
}

TEST(QRCodeTest, PictureShowsTheModulesAtTheScale) {
    auto qr = engine::QRCode::encode("https://pay.example.com/claim?id=1");
    ASSERT_TRUE(qr);
    ASSERT_GE(qr->modules(), 21);
    // Every QR code opens with a dark finder corner.
    EXPECT_TRUE(qr->dark(0, 0));
    EXPECT_FALSE(qr->dark(1, 1));
    auto image = qr->toImage(10);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), qr->modules() * 10);
    EXPECT_EQ(image->pixelAt(9, 9), (Image::Pixel{0, 0, 0, 255}));
    EXPECT_EQ(image->pixelAt(10, 10), (Image::Pixel{255, 255, 255, 255}));
    EXPECT_FALSE(engine::QRCode::encode(""));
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
    auto copy = core::dynamicRef<engine::ImageSprite>(sprite->cloneTree());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getImage(), sprite->getImage());
}

TEST(ImageSpriteTest, BadPictureTextGivesNothingAndOneLogLine) {
    auto png = checkerboard(12, 5)->encodePNG();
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

}  // namespace
