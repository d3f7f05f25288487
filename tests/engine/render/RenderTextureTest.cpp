#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../platform/ScratchFolder.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/LayerColor.h"

using namespace engine;
using enginetest::ScratchFolder;

namespace {

core::RefPtr<Image> readBack(const std::string& path) {
    return Image::decodePNG(theFileUtils().getDataFromFile(path));
}

}  // namespace

TEST(RenderTexture, DrawsAPanelAndSavesItAsAPNGWithAlpha) {
    ScratchFolder dir;
    // A 20 by 10 panel at the origin: a red layer, a half-transparent blue
    // one turned a quarter about its centre, and a hidden green one.
    auto panel = Node::create();
    panel->setContentSize({20, 10});
    auto red = LayerColor::create({255, 0, 0, 255}, 6, 4);
    red->setPosition(2, 2);
    panel->addChild(red);
    auto blue = LayerColor::create({0, 0, 255, 128}, 4, 2);
    blue->setPosition(14, 4);
    blue->setRotation(90);  // 4 by 2 at x 14..18, y 4..6 turns to x 15..17, y 3..7
    panel->addChild(blue, 1);
    auto hidden = LayerColor::create({0, 255, 0, 255}, 20, 10);
    hidden->setVisible(false);
    panel->addChild(hidden, 2);
    // Layers far off the picture, or placed at no number at all, draw nothing.
    auto far = LayerColor::create({0, 255, 0, 255}, 5, 5);
    far->setPosition(1e300, -1e300);
    panel->addChild(far, 3);
    auto nowhere = LayerColor::create({0, 255, 0, 255}, 5, 5);
    nowhere->setPosition(std::nan(""), 0);
    panel->addChild(nowhere, 3);

    auto rt = RenderTexture::create(20, 10, PixelFormat::RGBA8888, DepthStencilFormat::Depth24Stencil8);
    ASSERT_TRUE(rt);
    rt->beginWithClear(0, 0, 0, 0);
    rt->draw(panel.get());
    rt->end();
    ASSERT_TRUE(rt->saveToFile("capture/panel.png"));

    auto png = readBack(dir.writable() + "capture/panel.png");
    ASSERT_TRUE(png);
    ASSERT_EQ(png->getWidth(), 20);
    ASSERT_EQ(png->getHeight(), 10);
    // Rows of the file run top down; world y runs up.
    auto at = [&](int x, int worldY) { return png->pixelAt(x, 9 - worldY); };
    EXPECT_EQ(at(0, 0), (Image::Pixel{0, 0, 0, 0})) << "cleared to transparent";
    EXPECT_EQ(at(2, 2), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(7, 5), (Image::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(at(8, 2), (Image::Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(15, 6), (Image::Pixel{0, 0, 255, 128})) << "drawn where the turned layer lies";
    EXPECT_EQ(at(16, 3), (Image::Pixel{0, 0, 255, 128}));
    EXPECT_EQ(at(14, 5).a, 0) << "not where it lay before turning";

    // Without alpha the picture is saved opaque.
    ASSERT_TRUE(rt->saveToFile("opaque.png", ImageFormat::PNG, false));
    EXPECT_EQ(readBack(dir.writable() + "opaque.png")->pixelAt(0, 0).a, 255);
}

TEST(RenderTexture, RefusesFilesOutsideTheWritableFolder) {
    ScratchFolder dir;
    auto rt = RenderTexture::create(4, 4);
    ASSERT_TRUE(rt);
    for (const std::string& name : {std::string("../outside.png"), dir.root() + "outside.png", std::string("a/../../x.png")})
        EXPECT_FALSE(rt->saveToFile(name)) << name;
    EXPECT_FALSE(rt->saveToFile("shot.jpg", ImageFormat::JPEG));
    EXPECT_FALSE(std::filesystem::exists(dir.root() + "outside.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.root() + "x.png"));
    EXPECT_FALSE(RenderTexture::create(0, 10));
}
