/*
 * Checks the coins and items thrown from a caught fish, and the badge that shows a dropped item.
 * Both throwers follow one course: set the end position and _funcMoveEnd, start the throw, let the
 * stage run, and expect the callback exactly once when the last piece has arrived. The positions
 * of the pieces are read from the children by name while they are in the air. The tests depend on
 * fixed delays and speeds, so a change of timing in the effects has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/cache/SpriteFrame.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/effects/Drop.h"
#include "marlinor/Game/views/effects/DropItems.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

// Direct children only, sorted by x so that the order in which they were added does not matter.
std::vector<double> childXs(engine::Node* parent, const std::string& name) {
    std::vector<double> xs;
    for (const auto& c : parent->getChildren())
        if (c->getName() == name) xs.push_back(c->getPositionX());
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST(Drop, ThrowsOneCoinMoreThanItsAmountAndEndsWhenTheLastLands) {
    struct Case {
        int64_t amount;
        std::vector<double> xs;
    };
    // The coins stand 100 apart, centred on 0. An amount of 3 gives four coins, from -150 to 150;
    // an amount of 0 still gives one.
    for (const Case& c : {Case{0, {0}}, Case{1, {-50, 50}}, Case{3, {-150, -50, 50, 150}}}) {
        SCOPED_TRACE(c.amount);
        FishStage stage;
        auto drop = Drop::create(c.amount);
        stage.scene()->addChild(drop);
        drop->setEndPos({0, -520});
        int ends = 0;
        drop->_funcMoveEnd = [&] { ++ends; };
        drop->dropCoins();
        stage.advance(0.1);
        EXPECT_EQ(childXs(drop.get(), "coin"), c.xs);
        // 0.7 s of jump and wait, then 520 at 2600 a second: 0.9 s for the first coin.
        stage.advance(0.75);
        EXPECT_EQ(ends, 0);
        // Each further coin starts 0.02 s after the one before, so an amount of 3 ends 0.06 s
        // later than a single coin.
        stage.advance(0.2 + 0.02 * static_cast<double>(c.amount));
        EXPECT_EQ(ends, 1);
        // The effect has left the scene by itself; the test's own reference keeps it alive for
        // this check.
        EXPECT_EQ(drop->getParent(), nullptr);
    }
}

// Without the coin atlas a coin is the plain coin picture, not a warning and
// an empty frame each; with it, the atlas's first frame.
TEST(Drop, ACoinIsTheAtlasFrameOrThePlainPictureWithoutTheAtlas) {
    FishStage stage;
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The frame cache is shared by the whole process. It is emptied here so that the atlas is
    // surely missing, and again at the end so that the added frame does not reach other tests.
    frames->removeSpriteFrames();
    auto plain = Drop::coinSprite();
    EXPECT_EQ(plain->getSpriteFrameName(), "");
    EXPECT_EQ(plain->getTextureFile(), Drop::kCoinPicture);
    frames->addSpriteFrame(engine::SpriteFrame::create("marlinor/game/images/game/coin.png", {0, 0, 40, 40}), Drop::kCoinFrame);
    EXPECT_EQ(Drop::coinSprite()->getSpriteFrameName(), Drop::kCoinFrame);
    frames->removeSpriteFrames();
}

TEST(DropItems, AtMostTenOfEachByIdSpreadAboutTheFish) {
    FishStage stage;
    auto group = DropItems::create();
    stage.scene()->addChild(group);
    group->setEndPos({0, -400});
    int ends = 0;
    group->_funcMoveEnd = [&] { ++ends; };
    group->dropItems({{41627, 12}, {41626, 1}});
    // The 12 are cut to 10, and the single 41626 makes 11.
    EXPECT_EQ(group->getGoalAmount(), 11);
    stage.advance(0.15);
    ASSERT_EQ(group->getChildrenCount(), 1u);
    auto* first = dynamic_cast<engine::Sprite*>(Utility::seekChildByName(group->getChildAt(0), "item"));
    ASSERT_NE(first, nullptr);
    // Throwing goes by ascending id, so 41626 comes first although it was passed second.
    EXPECT_EQ(first->getSpriteFrameName(), "41626.png");
    // Eleven items 100 apart and centred on 0 run from -500 to 500; the last one is checked below,
    // once all are out.
    EXPECT_DOUBLE_EQ(group->getChildAt(0)->getPositionX(), -500);
    stage.advance(1.0);
    EXPECT_EQ(childXs(group.get(), "dropItem").back(), 500);
    stage.advance(3);
    EXPECT_EQ(ends, 1);
}

TEST(DropItems, NothingToThrowStillEnds) {
    FishStage stage;
    auto group = DropItems::create();
    stage.scene()->addChild(group);
    int ends = 0;
    group->_funcMoveEnd = [&] { ++ends; };
    // A count of zero leaves no item whose landing could report the end, yet whoever waits for the
    // callback must still get it.
    group->dropItems({{41626, 0}});
    stage.tick();
    EXPECT_EQ(ends, 1);
}

TEST(NodeDropItem, ASecondItemWithinThreeSecondsShowsForAFullThree) {
    FishStage stage;
    auto display = NodeDropItem::create(0);
    stage.scene()->addChild(display);
    display->showDropItem(2, 41626);
    EXPECT_EQ(stage.stage().text("numWealth"), ".2");
    stage.advance(2);
    display->showDropItem(1, 41627);
    // The second item came at 2 s, so the badge is still up at 4.9 s, well past the first one's
    // end at 3 s, and gone at 5.1 s.
    stage.advance(2.9);
    EXPECT_TRUE(display->isVisible());
    stage.advance(0.2);
    EXPECT_FALSE(display->isVisible());
    const auto sounds = stage.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), NodeDropItem::kSound), 2);
}

}  // namespace
}  // namespace marlinor::test
