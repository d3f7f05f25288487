/*
 * Follows the reward pop-up from its call to its removal. showRewards() puts a layer into the
 * running scene, shows it at once without an ease and starts a three second timer, after which the
 * layer hides in 0.3 seconds and removes itself. The tests hold raw pointers only while the layer
 * is sure to exist and watch its end through weak references. A touch outside ends it early.
 */
#include "marlinor/Common/LayerShowReward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerShowReward;
using marlinor::NodeReward;
using marlinor::RewardEntry;
using marlinor::test::FishStage;

namespace {

// For n = 3 the amounts are 1000, 2000 and 3000, and the pictures end in 41000, 41001 and 41002.
// The digit is simply appended, so from the eleventh entry the number would grow longer.
std::vector<RewardEntry> rewards(int n) {
    std::vector<RewardEntry> list;
    for (int i = 0; i < n; ++i)
        list.push_back({"marlinor/hall/images/items/4100" + std::to_string(i) + ".png", "金蛋", core::Value(1000 * (i + 1))});
    return list;
}

// The cast picks the reward items out of the root's other children. The pointers are not owned and
// hold only as long as the layer lives.
std::vector<NodeReward*> items(LayerShowReward* layer) {
    std::vector<NodeReward*> out;
    for (const auto& c : layer->getRootNode()->getChildren())
        if (auto* item = dynamic_cast<NodeReward*>(c.get())) out.push_back(item);
    return out;
}

struct LayerShowRewardTest : ::testing::Test {
    FishStage s;
    // showRewards() is given no scene, so one has to be running before the first call.
    void SetUp() override { s.scene(); }
};

}  // namespace

TEST_F(LayerShowRewardTest, NoListShowsNothingAndAnEmptyListStillGoesAfterThreeSeconds) {
    // No list and an empty list are different inputs: the first makes no layer and no sound, the
    // second a full pop-up without items.
    EXPECT_EQ(LayerShowReward::showRewards(std::nullopt), nullptr);
    EXPECT_TRUE(s.sounds().empty());

    auto* layer = LayerShowReward::showRewards(std::vector<RewardEntry>{});
    ASSERT_NE(layer, nullptr);
    core::WeakRef<LayerShowReward> weak(layer);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->getOpacity(), LayerShowReward::kVeil);
    EXPECT_EQ(layer->getRootNode()->getScale(), 1);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sound/rewards.mp3"}) << "no open sound, the reward sound";
    ASSERT_NE(layer->getTitle(), nullptr);
    EXPECT_EQ(layer->getTitle()->getPosition(), engine::Vec2(682, 390));
    // 2.95 seconds is just before the timer and 3.05 just after it, when the close sound plays. At
    // 3.40 the hide that began at 3.0 is over and the layer is gone.
    s.advance(2.95);
    EXPECT_TRUE(weak.lock());
    s.advance(0.1);
    EXPECT_EQ(s.sounds().back(), "sunvaleSound/close.mp3");
    s.advance(0.35);
    EXPECT_FALSE(weak.lock()) << "removed 3.3 s after its start";
}

TEST_F(LayerShowRewardTest, RowIsCentredAndItemsComeInATenthApart) {
    const struct {
        int n;
        // Items stand 260 apart around x = 682. Two of them lie 130 to each side, at 552 and 812;
        // with three the outer ones lie a full 260 away, at 422 and 942.
        std::vector<double> xs;
    } cases[] = {{1, {682}}, {2, {552, 812}}, {3, {422, 682, 942}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        auto* layer = LayerShowReward::showRewards(rewards(c.n));
        auto row = items(layer);
        ASSERT_EQ(row.size(), static_cast<size_t>(c.n));
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(row[static_cast<size_t>(i)]->getPosition(), engine::Vec2(c.xs[static_cast<size_t>(i)], 384));
        layer->removeFromParent();
    }

    auto* layer = LayerShowReward::showRewards(rewards(5));
    auto row = items(layer);
    EXPECT_EQ(row[0]->_textName->getString(), "金蛋");
    // An animation counts as started if it is playing or has left frame 0, so one that has already
    // finished still counts.
    auto started = [&] {
        std::vector<bool> out;
        for (auto* item : row) out.push_back(item->_rootAni->isPlaying() || item->_rootAni->getCurrentFrame() > 0);
        return out;
    };
    EXPECT_EQ(started(), (std::vector<bool>{false, false, false, false, false}));
    // Even the first item waits for a tick. Item i follows i tenths of a second later, so the
    // fifth starts after 0.4 seconds.
    s.tick();
    EXPECT_EQ(started(), (std::vector<bool>{true, false, false, false, false}));
    s.advance(0.1);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, false, false, false}));
    s.advance(0.3);
    EXPECT_EQ(started(), (std::vector<bool>{true, true, true, true, true}));
    ASSERT_NE(row[4]->_aniLight, nullptr);
    EXPECT_TRUE(row[4]->_aniLight->isPlaying());
    EXPECT_TRUE(row[4]->_aniLight->isLoop());
}

TEST_F(LayerShowRewardTest, ATouchOutsideAtOneSecondEndsItAndTheTimerWithIt) {
    auto* first = LayerShowReward::showRewards(rewards(1));
    auto* second = LayerShowReward::showRewards(rewards(1));
    core::WeakRef<LayerShowReward> a(first), b(second);
    EXPECT_GT(second->getOrderOfArrival(), first->getOrderOfArrival()) << "the second lies above the first";
    s.advance(1.0);
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->touchBegan(1, {20, 20});
    d->touchEnded(1, {20, 20});
    // The second pop-up's close sound came with the touch and is dropped here. The one close sound
    // expected at the end is the first's, from its own timer; a timer left over from the second
    // would add another.
    s.clearSounds();
    s.advance(0.35);
    EXPECT_FALSE(b.lock()) << "the top pop-up took the touch and went at 1.3 s";
    EXPECT_TRUE(a.lock());
    s.advance(2.0);
    EXPECT_FALSE(a.lock());
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"sunvaleSound/close.mp3"}) << "the removed one never hides again";
}

TEST(NodeReward, AmountsAreShownAsGiven) {
    // A whole number prints without decimals even when it is held as a double, and a text passes
    // through unchanged.
    EXPECT_EQ(NodeReward::amountText(core::Value(5000)), "5000");
    EXPECT_EQ(NodeReward::amountText(core::Value(5000.0)), "5000");
    EXPECT_EQ(NodeReward::amountText(core::Value("/1.5")), "/1.5");
}
