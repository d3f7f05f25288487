/*
 * Puts a single reward card on the test stage and checks what it shows after a reset, an effect or
 * a flip. Parts are looked up by name below the card, so the checks follow the node names of its
 * layout. The flip test also advances the stage, because particles and back light start from
 * events inside the running animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/ScoreLottery/RewardCard.h"
#include "support/marlinor/FishStage.h"

using marlinor::LotteryEntry;
using marlinor::RewardCard;
using marlinor::Utility;
using Effect = RewardCard::Effect;

namespace {

struct RewardCardTest : ::testing::Test {
    marlinor::test::FishStage stage;
    core::RefPtr<RewardCard> card = RewardCard::create();
    RewardCardTest() {
        card->setPosition(682, 384);
        stage.scene()->addChild(card.get());
    }
    // image and text cast the node found here without a check, so the name must belong to a widget
    // of that kind.
    engine::Node* part(const char* name) { return Utility::seekChildByName(card.get(), name); }
    std::string image(const char* name) { return static_cast<engine::ui::ImageView*>(part(name))->getRenderFile(); }
    std::string text(const char* name) { return static_cast<engine::ui::Text*>(part(name))->getString(); }
};

// Fills the entry in field order: present, not a double card, no face picture, then item and
// amount.
LotteryEntry reward(int64_t item, int64_t num) { return LotteryEntry{true, false, "", item, num}; }

}  // namespace

TEST_F(RewardCardTest, ARewardShowsItsPictureNameAndAmountADoubleCardOnlyItsFace) {
    const std::string folder = "marlinor/game/images/score_lottery/lottery_layer/";
    const struct {
        int64_t item, num;
        const char* name;
        const char* amount;
    } rewards[] = {
        {41030, 30, "红包", "x30"}, {41000, 10000, "金蛋", "x10000"}, {41626, 15000, "开山斧", "x1.5万"},
        {41627, 1, "蚩尤锤", "x1"}, {41628, 2, "风暴锤", "x2"},       {41629, 3, "盘古斧", "x3"},
        {12345, 20000, "", "x2万"},
    };
    for (const auto& r : rewards) {
        SCOPED_TRACE(r.item);
        // The same card is reused for all rows, so each reset has to replace everything the
        // previous reward left. Item 12345 has no known name and shows an empty one, but its
        // picture path is still built from the number.
        card->reset(reward(r.item, r.num));
        EXPECT_EQ(image("front"), RewardCard::kCardBackground);
        EXPECT_TRUE(part("reward_panel")->isVisible());
        EXPECT_EQ(image("reward_pic"), folder + std::to_string(r.item) + ".png");
        EXPECT_EQ(text("reward_name"), r.name);
        EXPECT_EQ(text("reward_num"), r.amount);
    }
    card->reset(LotteryEntry{true, true, "double_win", 0, 0});
    // For a double card the face picture name takes the place of the background, and the reward
    // panel is hidden.
    EXPECT_EQ(image("front"), folder + "double_win.png");
    EXPECT_FALSE(part("reward_panel")->isVisible());
}

TEST_F(RewardCardTest, LightsShowByEffectAndHideOnResetAndOnEveryFlip) {
    card->playEffect(Effect::GoldenLight);
    EXPECT_TRUE(card->isEffectShown(Effect::GoldenLight));
    EXPECT_FALSE(card->isEffectShown(Effect::BlueLight));
    EXPECT_TRUE(Utility::seekAniByName(card.get(), "golden_light")->isPlaying());
    // This flip turns away from the front, yet the light must go out as well.
    card->playAni("front_to_back");
    EXPECT_FALSE(card->isEffectShown(Effect::GoldenLight));
    card->playEffect(Effect::BlueLight);
    card->reset(reward(41000, 5));
    EXPECT_FALSE(card->isEffectShown(Effect::BlueLight));
}

TEST_F(RewardCardTest, FlipsToTheFrontStartTheirParticlesAndTheBackLightByFrameEvents) {
    card->playAni("golden_to_front");
    // Long enough for the flip to reach the frames that carry its events.
    stage.advance(0.5);
    EXPECT_TRUE(part("golden_particle")->isVisible());
    EXPECT_TRUE(card->isEffectShown(Effect::BackGoldenLight));
    // The golden flip must start its own particles and leave the blue ones alone.
    EXPECT_FALSE(part("blue_particle")->isVisible());
    card->playAni("blue_to_front");
    stage.advance(0.5);
    EXPECT_TRUE(part("blue_particle")->isVisible());
}
