/*
 * Loads sprite atlases from a scratch folder and follows their frames through the caches that use
 * them. A JSON description gives named frames, a picture gives the texture they lie on, and
 * animations and sprites then find the frames by name. The caches are shared by the whole process,
 * so each test starts and ends with a purge. Asynchronous pictures are answered during a director
 * tick, which the tests run by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CacheFiles.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/render/GLProgramCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrames.h"

using namespace engine;
using enginetest::ScratchFolder;

namespace {

// The coin atlas of the battle: eleven coin frames, one of them turned and
// trimmed, and two bad entries.
const char* kCoinAtlas = R"({
  "frames": {
    "coin_01.png": {"rect": [0, 0, 32, 32]},
    "coin_02.png": {"rect": [32, 0, 30, 28], "rotated": true, "offset": [1, -2], "sourceSize": [32, 32]},
    "coin_03.png": {"rect": [64, 0, 32, 32]}, "coin_04.png": {"rect": [96, 0, 32, 32]},
    "coin_05.png": {"rect": [0, 32, 32, 32]}, "coin_06.png": {"rect": [32, 32, 32, 32]},
    "coin_07.png": {"rect": [64, 32, 32, 32]}, "coin_08.png": {"rect": [96, 32, 32, 32]},
    "coin_09.png": {"rect": [0, 64, 32, 32]}, "coin_10.png": {"rect": [32, 64, 32, 32]},
    "coin_11.png": {"rect": [64, 64, 32, 32]},
    "no_rect.png": {"rotated": false},
    "flat.png": {"rect": [0, 0, 0, 10]}
  }
})";

// Writes the same small set of atlases for each test: one that leaves its picture unnamed, one
// that names it, and one whose frames have the wrong form.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        purge();
        SpriteFrames::setLookup(nullptr);  // the process cache installs its own on first frames
        // The size just holds the atlas: its rects reach 96 + 32 = 128 across and 64 + 32 = 96
        // down.
        ScratchFolder::put(dir.res() + "game/coin.png", enginetest::pngBytes(128, 96));
        // The tests ask for "game/coin.plist" while the file on disk carries a further ".json", so
        // the cache has to make that step itself.
        ScratchFolder::put(dir.res() + "game/coin.plist.json", kCoinAtlas);
        ScratchFolder::put(dir.res() + "fish/marlinor.plist.json",
                           R"({"texture": "sheets/fish_sheet.png", "frames": {"fish_1.png": {"rect": [0, 0, 10, 10]}}})");
        ScratchFolder::put(dir.res() + "fish/sheets/fish_sheet.png", enginetest::pngBytes(16, 16));
        // The frames are an array here instead of an object keyed by name, so loading must fail
        // although the JSON is well formed.
        ScratchFolder::put(dir.res() + "broken.plist.json", "{\"frames\": [1, 2]}");
    }
    void TearDown() override {
        purge();
        Director::getInstance()->reset();
    }
    // Empties the caches shared between tests. Waiting image callbacks are dropped along with the
    // textures because they may capture a test's local variables by reference, and must not run
    // once that test has returned.
    static void purge() {
        AnimationCache::destroyInstance();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->unbindAllImageAsync();
        TextureCache::getInstance()->removeAllTextures();
        GLProgramCache::destroyInstance();
        PhysicsShapeCache::getInstance()->removeAllShapes();
    }
    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

    // Being a member, the folder exists before SetUp writes into it and outlasts the purge in
    // TearDown.
    ScratchFolder dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, AtlasFramesLieOnTheirTextureAndBadEntriesAreLeftOut) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/coin.plist"));
    // Thirteen entries are described and eleven kept: "no_rect.png" has no rect and "flat.png" has
    // a width of 0. One bad entry does not make the whole atlas fail.
    EXPECT_EQ(frames()->frameCount(), 11u);
    for (const char* bad : {"no_rect.png", "flat.png", "coin_12.png"}) EXPECT_EQ(frames()->getSpriteFrameByName(bad), nullptr) << bad;

    SpriteFrame* plain = frames()->getSpriteFrameByName("coin_01.png");
    SpriteFrame* turned = frames()->getSpriteFrameByName("coin_02.png");
    ASSERT_TRUE(plain && turned);
    ASSERT_TRUE(plain->getTexture());
    EXPECT_EQ(plain->getTexture(), TextureCache::getInstance()->getTextureForKey("game/coin.png"))
        << "the picture named by the atlas's own name";
    EXPECT_EQ(plain->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(plain->getOriginalSize(), Size(32, 32)) << "untrimmed: the rect's size";
    EXPECT_FALSE(plain->isRotated());
    // The rect of a turned frame is kept as written, 30 by 28, with the turn recorded beside it.
    // The sourceSize of 32 by 32 gives the size before trimming.
    EXPECT_EQ(turned->getRect(), Rect(32, 0, 30, 28));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), Vec2(1, -2));
    EXPECT_EQ(turned->getOriginalSize(), Size(32, 32));

    // A picture named in the description lies beside it.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("fish/marlinor.plist"));
    ASSERT_TRUE(frames()->getSpriteFrameByName("fish_1.png")->getTexture());
    // The width of 16 tells this picture from the 128 wide coin sheet, so the frame lies on
    // "fish/sheets/fish_sheet.png".
    EXPECT_EQ(frames()->getSpriteFrameByName("fish_1.png")->getTexture()->getPixelsWide(), 16);

    // An atlas whose picture is missing still names its frames and their sizes.
    ScratchFolder::put(dir.res() + "nopic.plist.json", R"({"frames": {"lonely.png": {"rect": [0, 0, 8, 6]}}})");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("nopic.plist"));
    SpriteFrame* lonely = frames()->getSpriteFrameByName("lonely.png");
    ASSERT_TRUE(lonely);
    EXPECT_EQ(lonely->getTexture(), nullptr);
    // The name is still worked out from the atlas's own, "nopic.plist" to "nopic.png", though no
    // texture could be made from it.
    EXPECT_EQ(lonely->getTextureFilename(), "nopic.png");
    EXPECT_EQ(lonely->getOriginalSize(), Size(8, 6));

    EXPECT_FALSE(frames()->addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("broken.plist"));
    // Removal takes the same name that was used for adding.
    frames()->removeSpriteFramesFromFile("game/coin.plist");
    EXPECT_EQ(frames()->getSpriteFrameByName("coin_01.png"), nullptr);
    EXPECT_NE(frames()->getSpriteFrameByName("fish_1.png"), nullptr) << "another atlas's frames stay";
}

TEST_F(SpriteFrameCacheTest, AtlasOnAnAsynchronousTextureThenAnAnimationByName) {
    // The battle's loading: the atlas picture comes in on a later frame, its
    // frames are added on it, then the frame animation is built by name with
    // one frame the atlases lack.
    Texture2D* loaded = nullptr;
    // Nothing is answered inside this call. The callback runs in the tick below, while the
    // captured local is still alive, and passes its texture on so that the frames lie on that very
    // object.
    TextureCache::getInstance()->addImageAsync("game/coin.png", [&](Texture2D* t) {
        loaded = t;
        t->setAntiAliasTexParameters();
        frames()->addSpriteFramesWithFile("game/coin.plist", t);
    });
    EXPECT_EQ(frames()->getSpriteFrameByName("coin_01.png"), nullptr);
    Director::getInstance()->tick(1.0 / 60);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(frames()->getSpriteFrameByName("coin_05.png")->getTexture(), loaded);

    // Unknown names give null and are skipped, so four names leave three frames in their order,
    // with "coin_02.png" second.
    Animation::Frames found;
    for (const char* name : {"coin_01.png", "coin_02.png", "coin_99.png", "coin_03.png"})
        if (SpriteFrame* f = frames()->getSpriteFrameByName(name)) found.emplace_back(f);
    auto anim = Animation::createWithSpriteFrames(found, 0.05, 5);
    AnimationCache::getInstance()->addAnimation(anim, "coin_roll");

    Animation* roll = AnimationCache::getInstance()->getAnimation("coin_roll");
    ASSERT_EQ(roll, anim.get());
    EXPECT_EQ(roll->getFrames().size(), 3u);
    EXPECT_EQ(roll->getFrames()[1].get(), frames()->getSpriteFrameByName("coin_02.png"));
    EXPECT_EQ(roll->getLoops(), 5u);
    EXPECT_DOUBLE_EQ(roll->getDelayPerUnit(), 0.05);
    // The duration covers one pass, 3 frames of 0.05 each; the 5 loops are not multiplied in.
    EXPECT_DOUBLE_EQ(roll->getDuration(), 0.15);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("btn_effect"), nullptr);
    AnimationCache::getInstance()->addAnimation(Animation::create(), "coin_roll");
    // The local pointer still holds the first animation, so its address cannot be reused and the
    // comparison is sound.
    EXPECT_NE(AnimationCache::getInstance()->getAnimation("coin_roll"), anim.get()) << "a later one replaces";
}

// Sprites reach the frame cache by name alone, without being handed the cache or a texture.
TEST_F(SpriteFrameCacheTest, SpritesMadeByFrameNameFindTheirFramesHere) {
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("game/coin.plist"));
    auto coin = Sprite::createWithSpriteFrameName("coin_02.png");
    EXPECT_EQ(coin->getContentSize(), Size(32, 32)) << "a trimmed frame keeps its untrimmed size";
    EXPECT_EQ(coin->getTextureRect(), Rect(32, 0, 30, 28));
    EXPECT_TRUE(coin->isTextureRectRotated());
    EXPECT_EQ(coin->getTextureFile(), TextureCache::getInstance()->getTextureForKey("game/coin.png")->getPath());
    // The sprite outlives the purge, and asking it for a removed name must clear its size instead
    // of keeping that of the old frame.
    frames()->removeSpriteFrames();
    coin->setSpriteFrame("coin_01.png");
    EXPECT_EQ(coin->getContentSize(), Size(0, 0)) << "a purged frame is unknown";
}

// Fills each cache first, so that the empty results after the clean-up mean something.
TEST_F(SpriteFrameCacheTest, TheResourceCleanUpEmptiesEveryCacheItCalls) {
    ScratchFolder::put(dir.res() + "shadow.vsh", "void main() {}");
    ScratchFolder::put(dir.res() + "shadow.fsh", "void main() {}");
    frames()->addSpriteFramesWithFile("game/coin.plist");
    AnimationCache::getInstance()->addAnimation(Animation::create(), "coin_roll");
    GLProgramCache::getInstance()->addGLProgram(GLProgram::createWithFilenames("shadow.vsh", "shadow.fsh"), "shadow");
    PhysicsShapeCache::getInstance()->addShapesWithData(R"({"bodies": {"jiaoyao": {"circles": [{"center": [0, 0], "radius": 5}]}}})",
                                                        "test");
    // The picture is already cached through the atlas, yet the answer still waits for a tick. This
    // leaves a callback pending for the clean-up to drop, and the count below stays at one
    // texture.
    TextureCache::getInstance()->addImageAsync("game/coin.png", [](Texture2D*) { ADD_FAILURE() << "answered after the clean-up"; });
    ASSERT_EQ(TextureCache::getInstance()->textureCount(), 1u);

    // The clean-up's order: animations, sprite frames, textures, shaders, physics shapes.
    AnimationCache::destroyInstance();
    frames()->removeSpriteFrames();
    TextureCache::getInstance()->unbindAllImageAsync();
    TextureCache::getInstance()->removeAllTextures();
    GLProgramCache::destroyInstance();
    PhysicsShapeCache::getInstance()->removeAllShapes();
    // Gives a callback that survived the clean-up its chance to run and fail the test.
    Director::getInstance()->tick(1.0 / 60);

    // Asking for the instance after destroyInstance must give a usable, empty cache.
    EXPECT_EQ(AnimationCache::getInstance()->animationCount(), 0u);
    EXPECT_EQ(frames()->frameCount(), 0u);
    // The mark that the atlas was loaded has to go with its frames; if it stayed, a later load
    // could be taken as already done and leave the frames missing.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("game/coin.plist"));
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("shadow"), nullptr);
    EXPECT_FALSE(PhysicsShapeCache::getInstance()->hasShapes("jiaoyao"));
    // The next battle loads them all anew.
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("game/coin.plist"));
    EXPECT_EQ(frames()->frameCount(), 11u);
}
