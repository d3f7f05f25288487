/*
 * Checks the sizes and behaviour of the concrete node kinds: sprites, nine-slice sprites, labels,
 * clipping nodes, draw nodes and progress timers. No picture is loaded: the fixture installs
 * lookup functions that answer for picture sizes and for one atlas frame, and the nodes take their
 * content size from those answers. The lookups and the director are shared by the whole process,
 * so they are set before each test and cleared after it. Only the clipping test needs a running
 * scene and clock ticks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ImageSizes.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrames.h"

using namespace engine;

namespace {

// Picture sizes and one atlas, as the texture side would answer them.
struct NodeKinds : ::testing::Test {
    Director* d = Director::getInstance();
    void SetUp() override {
        d->reset();
        // A path outside this table gives no size, which is how the tests get sprites with a
        // missing picture.
        ImageSizes::setLookup([](const std::string& path) -> std::optional<Size> {
            static const std::map<std::string, Size> sizes = {
                {"images/Face/mask.png", {89, 89}}, {"num_flow.png", {240, 30}}, {"bg.png", {40, 30}}};
            auto it = sizes.find(path);
            return it == sizes.end() ? std::nullopt : std::optional<Size>(it->second);
        });
        // The frame is trimmed: its rectangle in the atlas is 30 by 32 while the untrimmed picture
        // is 32 by 32, so a test can tell which of the two a sprite uses.
        SpriteFrames::setLookup([](const std::string& name) -> std::optional<SpriteFrameInfo> {
            if (name != "coin_01.png") return std::nullopt;
            return SpriteFrameInfo{"coins.png", {64, 0, 30, 32}, false, {}, {32, 32}};
        });
    }
    void TearDown() override {
        // The installed lookups would otherwise stay in force for whatever test runs next in this
        // process.
        ImageSizes::setLookup(nullptr);
        SpriteFrames::setLookup(nullptr);
        d->reset();
    }
};

}  // namespace

TEST_F(NodeKinds, SpritesTakeTheirPicturesSizeFromFileOrFrame) {
    auto face = Sprite::create("images/Face/mask.png");
    EXPECT_EQ(face->getContentSize(), Size(89, 89));
    EXPECT_EQ(face->getAnchorPoint(), Vec2(0.5, 0.5));
    auto coin = Sprite::createWithSpriteFrameName("coin_01.png");
    EXPECT_EQ(coin->getTextureFile(), "coins.png");
    EXPECT_EQ(coin->getTextureRect(), Rect(64, 0, 30, 32));
    EXPECT_EQ(coin->getContentSize(), Size(32, 32));  // the untrimmed size
    // An unknown frame or file is not an error for the player: a named, empty sprite.
    auto missing = Sprite::createWithSpriteFrameName("bullet_9.png");
    EXPECT_EQ(missing->getSpriteFrameName(), "bullet_9.png");
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    // Switching to a plain file must drop the frame name as well as the size; a leftover name
    // would still tie the sprite to the atlas.
    coin->setTexture("bg.png");
    EXPECT_EQ(coin->getSpriteFrameName(), "");
    EXPECT_EQ(coin->getContentSize(), Size(40, 30));
    auto holder = Sprite::create();
    EXPECT_EQ(holder->getContentSize(), Size(0, 0));
    auto copy = core::dynamicRef<Sprite>(face->cloneTree());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getTextureFile(), "images/Face/mask.png");
}

TEST_F(NodeKinds, NineSliceKeepsTheSizeItIsGiven) {
    auto toastBg = Scale9Sprite::create("bg.png");
    EXPECT_EQ(toastBg->getContentSize(), Size(40, 30));
    // Until this call the size follows the picture. Afterwards a new texture changes only the
    // original size, here from 40 by 30 to 89 by 89, and the copy has to carry both sizes.
    toastBg->setContentSize({600, 90});
    toastBg->setTexture("images/Face/mask.png");
    EXPECT_EQ(toastBg->getContentSize(), Size(600, 90));
    EXPECT_EQ(toastBg->getOriginalSize(), Size(89, 89));
    auto copy = core::dynamicRef<Scale9Sprite>(toastBg->cloneTree());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getContentSize(), Size(600, 90));
    EXPECT_EQ(copy->getOriginalSize(), Size(89, 89));
}

TEST_F(NodeKinds, LabelSizesFollowTheirKind) {
    // Digit texture of 12 glyphs from '0': each a twelfth of its width.
    auto flow = Label::createWithCharMap("num_flow.png", 240.0 / 12, 30, '0');
    // Five glyphs of 20 give a width of 100. The colon comes right after '9' in ASCII, so it is
    // glyph 10 counted from '0' and still falls within the twelve.
    flow->setString(":1250");
    EXPECT_EQ(flow->getContentSize(), Size(100, 30));
    auto atlas = LabelAtlas::create("77", "num_flow.png", 20, 30, '0');
    EXPECT_EQ(atlas->getContentSize(), Size(40, 30));
    EXPECT_EQ(atlas->getAnchorPoint(), Vec2(0, 0));

    // The default estimate: ASCII half a font size wide, CJK a whole one.
    auto toast = Label::createWithSystemFont("ab金蛋", "", 28);
    // The two ASCII letters take 14 each and the two CJK characters 28 each, 84 in all. That is
    // over the limit of 60 set next, so the text has to wrap.
    EXPECT_DOUBLE_EQ(toast->getContentSize().width, 28 + 56);
    toast->setMaxLineWidth(60);
    EXPECT_LE(toast->getContentSize().width, 60);
    EXPECT_GT(toast->getContentSize().height, 28 * 1.2);  // wrapped to two lines
    // Explicit dimensions win over the measured text: a single letter still reports the full 200
    // by 50 box.
    auto boxed = Label::createWithTTF("x", "fonts/a.ttf", 20, {200, 50}, TextHAlignment::CENTER);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
    EXPECT_EQ(boxed->getTTFFontFile(), "fonts/a.ttf");

    auto vip = Label::createWithBMFont("fontNormal.fnt", "12");
    vip->setBMFontFilePath("onlineGift/fontGray.fnt");  // greyed while frozen
    EXPECT_EQ(vip->getBMFontFilePath(), "onlineGift/fontGray.fnt");
    EXPECT_EQ(vip->getString(), "12");
    // Length counts characters, not bytes; each of these two takes three bytes in UTF-8.
    EXPECT_EQ(Label::createWithSystemFont("金蛋", "", 20)->getStringLength(), 2u);
}

TEST_F(NodeKinds, ClippingStencilLivesWithItsNode) {
    auto scene = Scene::create();
    d->replaceScene(scene);
    auto stencil = Sprite::create("images/Face/mask.png");
    stencil->setPosition(50, 50);
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5);
    EXPECT_EQ(clip->getAlphaThreshold(), 0.5);
    // The 89 by 89 mask is centred on (50, 50), so it covers 5.5 to 94.5 on both axes. The first
    // point lies inside and x = 200 outside; inverting swaps both answers.
    EXPECT_TRUE(clip->isPointShown({50, 50}));
    EXPECT_FALSE(clip->isPointShown({200, 50}));
    clip->setInverted(true);
    EXPECT_FALSE(clip->isPointShown({50, 50}));
    EXPECT_TRUE(clip->isPointShown({200, 50}));

    // The stencil's own actions run while the clipping node is in the scene.
    stencil->runAction(MoveBy::create(1, {10, 0}));
    // The clipping node is not in the scene yet, so this second must not advance the stencil's
    // action. The full move of 10 is then still left for the tick after it is added.
    d->tick(1);
    EXPECT_EQ(stencil->getPositionX(), 50);
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    d->tick(1);
    EXPECT_EQ(stencil->getPositionX(), 60);
    clip->removeFromParent();
    // Taking the node out both stops the stencil and drops its actions, although the stencil is
    // not one of the scene's own children.
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeKinds, DrawNodeKeepsItsShapesUntilCleared) {
    auto veil = DrawNode::create();
    veil->drawSolidRect({0, 0}, {1364, 768}, Color4F(0, 0, 0, 0.6f));
    veil->drawRect({100, 100}, {300, 200}, Color4F(1, 1, 1, 1));
    veil->drawLine({0, 0}, {10, 10}, Color4F(1, 0, 0, 1), 1);
    veil->drawPolygon({{0, 0}, {1, 0}}, Color4F(1, 1, 1, 1), 1, Color4F(1, 1, 1, 1));  // too few corners: ignored
    ASSERT_EQ(veil->getShapes().size(), 3u);
    // Point 2 is the corner opposite the start, so the corners are stored going round the
    // rectangle.
    EXPECT_EQ(veil->getShapes()[0].points[2], Vec2(1364, 768));
    EXPECT_EQ(veil->getShapes()[0].fill.a, 0.6f);
    // A rectangle drawn as an outline is told from a solid one by a fill with zero alpha.
    EXPECT_EQ(veil->getShapes()[1].fill.a, 0.f);
    veil->clear();
    EXPECT_TRUE(veil->getShapes().empty());
}

TEST_F(NodeKinds, ProgressTimerTakesItsSpritesPlaceAndClampsThePercentage) {
    auto shadow = Sprite::create("images/Face/mask.png");
    auto sweep = ProgressTimer::create(shadow);
    EXPECT_EQ(sweep->getContentSize(), Size(89, 89));
    EXPECT_EQ(sweep->getSprite(), shadow.get());
    sweep->setType(ProgressTimer::Type::RADIAL);
    sweep->setReverseDirection(true);
    // Values are held to 0..100: 130 reads back as 100, and -5 below as 0.
    sweep->setPercentage(130);
    EXPECT_EQ(sweep->getPercentage(), 100);
    sweep->setPercentage(-5);
    EXPECT_EQ(sweep->getPercentage(), 0);
}
