/*
 * Exercises the texture cache through the shared TextureCache and Director instances, with real
 * picture files written to a scratch folder. Synchronous loads answer at once, while asynchronous
 * ones answer through callbacks that run as the director ticks, so the tests drive them frame by
 * frame. The cache, the waiting loads, the default pixel format and the director outlive a single
 * test, which is why the fixture puts them back both before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CacheFiles.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"

using namespace engine;
using enginetest::ScratchFolder;

namespace {

// A scratch resource folder with pictures, and a texture cache and
// director that start and end empty.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        cache()->unbindAllImageAsync();
        cache()->removeAllTextures();
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
        ScratchFolder::put(dir.res() + "bg/sceneback0.png", enginetest::pngBytes(40, 20));
        ScratchFolder::put(dir.res() + "shader/normal.jpg", enginetest::jpegBytes(64, 32));
        ScratchFolder::put(dir.res() + "bad/words.png", "not a picture at all, only words");
        // The first 20 bytes of a PNG end right after the width field: 8 of signature, 8 of chunk
        // length and type, 4 of width. The file therefore looks like a PNG but cannot give a
        // picture.
        ScratchFolder::put(dir.res() + "bad/cut.png", enginetest::pngBytes(4, 4).substr(0, 20));
    }
    void TearDown() override {
        cache()->unbindAllImageAsync();
        cache()->removeAllTextures();
        // The default format is static state, so the RGB565 set by one test would otherwise reach
        // textures made in the next.
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
        Director::getInstance()->reset();
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }
    static void frame() { Director::getInstance()->tick(1.0 / 60); }

    ScratchFolder dir;
};

}  // namespace

TEST_F(TextureCacheTest, SyncLoadGivesOneSharedTexturePerPictureFile) {
    struct Case {
        const char* path;
        int width, height;  // 0: no texture
    };
    const std::vector<Case> cases = {
        {"bg/sceneback0.png", 40, 20}, {"shader/normal.jpg", 64, 32}, {"bad/words.png", 0, 0},
        {"bad/cut.png", 0, 0},         {"missing.png", 0, 0},         {"", 0, 0},
    };
    // For a good file the second load must return the same pointer and the lookup by key must find
    // it. A width of 0 turns the first check round: null is then the expected answer and the rest
    // is skipped.
    for (const Case& c : cases) {
        auto t = cache()->addImage(c.path);
        ASSERT_EQ(t != nullptr, c.width > 0) << c.path;
        if (!t) continue;
        EXPECT_EQ(t->getPixelsWide(), c.width) << c.path;
        EXPECT_EQ(t->getPixelsHigh(), c.height) << c.path;
        EXPECT_EQ(cache()->addImage(c.path), t) << "a second load shares the texture: " << c.path;
        EXPECT_EQ(cache()->getTextureForKey(c.path), t.get()) << c.path;
    }
    // Six paths were tried but only two gave a texture, so a failed load must leave no entry
    // behind.
    EXPECT_EQ(cache()->textureCount(), 2u);
    // The same file by its full name is the same texture.
    EXPECT_EQ(cache()->addImage(dir.res() + "bg/sceneback0.png"), cache()->addImage("bg/sceneback0.png"));
    auto held = cache()->addImage("bg/sceneback0.png");
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureForKey("bg/sceneback0.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 40) << "a holder keeps its texture after the purge";
    // The comparison of pointers means something only because held still owns the old texture, so
    // a new one cannot land at the same address.
    EXPECT_NE(cache()->addImage("bg/sceneback0.png"), held) << "a purged file is loaded anew";
}

TEST_F(TextureCacheTest, TexturesTakeTheDefaultFormatOfTheirMakingAndKeepTheirFilter) {
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGB565);
    auto background = cache()->addImage("bg/sceneback0.png");
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    auto normal = cache()->addImage("shader/normal.jpg");
    EXPECT_EQ(background->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(normal->getPixelFormat(), PixelFormat::RGBA8888);
    // The default is RGBA8888 again by now, so RGB565 can only come from the texture made earlier.
    EXPECT_EQ(cache()->addImage("bg/sceneback0.png")->getPixelFormat(), PixelFormat::RGB565)
        << "a cached texture keeps the format it was made in";

    // Repeat is set on purpose before the filter changes, so that a filter call which also reset
    // the wrap modes would show.
    normal->setTexParameters({TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat, TextureWrap::Repeat});
    normal->setAliasTexParameters();
    EXPECT_FALSE(normal->isAntiAlias());
    EXPECT_EQ(normal->getTexParameters().wrapS, TextureWrap::Repeat) << "filtering leaves the wrap modes";
    normal->setAntiAliasTexParameters();
    EXPECT_TRUE(normal->isAntiAlias());
}

TEST_F(TextureCacheTest, AsyncLoadsAnswerOnLaterFramesOneAtATimeInOrder) {
    std::vector<std::string> heard;
    // Makes a callback that notes its name and the picture width, as in "cached:40", or
    // "missing:none" for a null texture. The name is copied into the callback because it runs
    // frames after this call has returned.
    auto listen = [&](std::string name) {
        return [&heard, name](Texture2D* t) {
            heard.push_back(name + (t ? ":" + std::to_string(t->getPixelsWide()) : ":none"));
        };
    };
    cache()->addImage("bg/sceneback0.png");  // already cached: still answered later
    cache()->addImageAsync("bg/sceneback0.png", listen("cached"));
    cache()->addImageAsync("missing.png", listen("missing"));
    cache()->addImageAsync("shader/normal.jpg", [&](Texture2D* t) {
        heard.push_back("jpg:" + std::to_string(t->getPixelsWide()));
        EXPECT_EQ(cache()->getTextureForKey("shader/normal.jpg"), t) << "cached before the answer";
        // A load asked for from an answer waits for its own later frame.
        cache()->addImageAsync("bad/words.png", listen("asked from an answer"));
    });
    EXPECT_TRUE(heard.empty()) << "never answered inside the call";
    // Row i is the whole list heard after frame i + 1, so both a late answer and an extra one
    // fail. The load asked for during frame 3 is answered in frame 4, and frame 5 adds nothing.
    const std::vector<std::vector<std::string>> afterFrame = {
        {"cached:40"},
        {"cached:40", "missing:none"},
        {"cached:40", "missing:none", "jpg:64"},
        {"cached:40", "missing:none", "jpg:64", "asked from an answer:none"},
        {"cached:40", "missing:none", "jpg:64", "asked from an answer:none"},
    };
    for (size_t i = 0; i < afterFrame.size(); ++i) {
        frame();
        EXPECT_EQ(heard, afterFrame[i]) << "after frame " << i + 1;
    }
    EXPECT_EQ(cache()->pendingAsyncCount(), 0u);
}

// None of the four files exists, yet each load would still be answered with null, so a silent
// callback shows a cancel and not a failed load. Frame 1 answers a, then c is cancelled, frame 2
// answers b, and the cancel of everything drops d.
TEST_F(TextureCacheTest, CancelledLoadsAreNeverAnswered) {
    std::vector<std::string> heard;
    for (const char* p : {"a.png", "b.png", "c.png", "d.png"})
        cache()->addImageAsync(p, [&heard, p](Texture2D*) { heard.push_back(p); });
    frame();
    cache()->unbindImageAsync("c.png");
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.png", "b.png"}));
    cache()->unbindAllImageAsync();  // the loading screen left
    cache()->addImageAsync("bg/sceneback0.png", [&](Texture2D*) { heard.push_back("next screen"); });
    // Two frames are run because a delivery already posted for a cancelled load may use up the
    // first one.
    frame();
    frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"a.png", "b.png", "next screen"}))
        << "a delivery posted before the cancel answers nothing, and loads after it still come";
}
