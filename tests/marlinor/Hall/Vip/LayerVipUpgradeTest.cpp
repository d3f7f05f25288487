// The VIP level-up show: the gained levels one after another, the cards of
// each level in a centred row appearing one after another, a held card's
// details, and the size of the details pop-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "marlinor/Hall/Vip/NodeRewardItem.h"
#include "support/marlinor/FishStage.h"

namespace {

using marlinor::LayerVipUpgrade;
using marlinor::NodeRewardItem;
using marlinor::Utility;
using marlinor::test::FishStage;

const engine::Vec2 kAway{60, 700};  // far from any card

// Runs the show on a test stage and reads its cards directly, with touches sent either as whole
// taps or as a separate press and release.
struct Show : ::testing::Test {
    FishStage s;
    // This reference keeps the show alive after it leaves the scene, so `onScene()` can still ask
    // for its parent. Declared after the stage, it is released before the stage goes.
    core::RefPtr<LayerVipUpgrade> show;

    void open(int64_t first, int64_t last) {
        show = LayerVipUpgrade::create(first, last);
        s.scene()->addChild(show.get());
    }
    bool onScene() const { return show->getParent() != nullptr; }
    std::vector<double> cardXs() const {
        std::vector<double> xs;
        for (auto* card : show->getRewardItems()) xs.push_back(card->getPosition().x);
        return xs;
    }
    // The appearing animation scales the inner `nodeCard`; the card node's own scale would not
    // reveal it.
    static double cardScale(NodeRewardItem* card) { return Utility::seekChildByName(card, "nodeCard")->getScale(); }
    // Press and release are separate calls, so a test can look at the card while the finger is
    // still down. Both use touch id 1 and so belong to one touch.
    void touch(bool down, const engine::Vec2& at) {
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        if (down)
            dispatcher->touchBegan(1, at);
        else
            dispatcher->touchEnded(1, at);
    }
};

// Levels 1 and 2 bring two entries each, level 3 one (the shipped table).
TEST_F(Show, GainedLevelsShowInTurnAndATapAfterTheLastRemovesTheShow) {
    int pressedBelow = 0;
    // The button fills the area from 0 to 1364 by 0 to 768 and lies beneath the show, so a tap
    // that got through would raise the counter.
    auto below = engine::ui::Button::create();
    below->setContentSize({1364, 768});
    below->setPosition({682, 384});
    below->addClickEventListener([&](core::Ref*) { ++pressedBelow; });
    s.scene()->addChild(below.get());

    open(1, 3);
    EXPECT_EQ(show->getColor4B().a, 190);
    // Cards stand 260 apart around the centre 682: two cards at 682 - 130 = 552 and 682 + 130 =
    // 812, a single one at 682 itself.
    const struct {
        int64_t level;
        std::vector<double> xs;
    } steps[] = {{1, {552, 812}}, {2, {552, 812}}, {3, {682}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        EXPECT_EQ(show->getCurLevel(), step.level);
        EXPECT_EQ(s.stage().text("numVipLevel"), std::to_string(step.level));
        EXPECT_EQ(cardXs(), step.xs);
        for (auto* card : show->getRewardItems()) EXPECT_EQ(card->getPosition().y, 334);
        EXPECT_EQ(s.sounds().back(), "sound/rewards.mp3");
        // Emptied at each step, so the sound found at the next level must have been played by that
        // level.
        s.clearSounds();
        s.advance(0.5);
        s.tap(kAway);
    }
    EXPECT_FALSE(onScene());
    EXPECT_EQ(pressedBelow, 0) << "the show takes every touch";
}

TEST_F(Show, OneGainedLevelShowsOnlyThatLevel) {
    // First and last level are the same and both ends count, so there is one step and the first
    // tap ends the show.
    open(4, 4);
    EXPECT_EQ(s.stage().text("numVipLevel"), "4");
    s.tap(kAway);
    EXPECT_FALSE(onScene());
}

TEST_F(Show, LevelTenMovesTheLevelNumberLeftForTwoDigits) {
    open(9, 10);
    auto* number = s.stage().find("listviewVipLevel");
    // Read before the tap, because the same node stays in use for level 10 and is moved 15 to the
    // left.
    const double x9 = number->getPositionX();
    s.tap(kAway);
    EXPECT_EQ(show->getCurLevel(), 10);
    EXPECT_EQ(number->getPositionX(), x9 - 15);
}

TEST_F(Show, CardsAppearOneTenthOfASecondApartAndAHeldCardShowsItsDetailsWithoutAdvancing) {
    open(1, 2);
    auto cards = show->getRewardItems();
    ASSERT_EQ(cards.size(), 2u);
    // At 0.05 s only the first card has begun. The next advance brings the time to 0.15 s, past
    // the second card's wait of 0.1 s.
    s.advance(0.05);
    EXPECT_GT(cardScale(cards[0]), 0);
    EXPECT_EQ(cardScale(cards[1]), 0) << "the second card waits 0.1 s";
    s.advance(0.1);
    EXPECT_GT(cardScale(cards[1]), 0);
    s.advance(0.5);

    // A point off the card's centre, so the touch has to hit the card's area and not just its
    // position.
    const engine::Vec2 onCard = cards[1]->getPosition() + engine::Vec2(20, 30);
    touch(true, onCard);
    EXPECT_TRUE(cards[1]->getPanelItemInfo()->isVisible());
    EXPECT_FALSE(cards[0]->getPanelItemInfo()->isVisible());
    touch(false, onCard);
    EXPECT_FALSE(cards[1]->getPanelItemInfo()->isVisible());
    // A release over a card closes its details and keeps the level, whereas a tap away from the
    // cards moves on.
    EXPECT_EQ(show->getCurLevel(), 1);
}

// ---- the card ----

TEST(NodeRewardItem, DetailLinesTakeTwentyAStartedFortyFiveBytesAndThePopUpStopsAtThreeHundred) {
    FishStage s;
    struct Case {
        std::vector<std::string> details;
        std::vector<double> lineHeights;
        double bgHeight;
    };
    // A line is 20 high for every 45 bytes begun: 90 bytes give 40, 91 give 60. The background is
    // 50 plus each line's height and 20 more, so the second case gives 50 + (40 + 20) + (20 + 20)
    // = 150. Six lines of 60 would need 530 and stop at 300, while the lines keep their full
    // height.
    const Case cases[] = {
        {{}, {}, 50},
        {{std::string(90, 'a'), std::string(10, 'b')}, {40, 20}, 50 + 60 + 40},
        {{std::string(91, 'a')}, {60}, 50 + 80},
        {{"贵族专属限购礼包贵族专属限购礼包"}, {40}, 110},  // 16 characters, 48 bytes
        {std::vector<std::string>(6, std::string(135, 'x')), {60, 60, 60, 60, 60, 60}, 300},
    };
    for (const auto& c : cases) {
        auto card = NodeRewardItem::create(core::Json{{"image", "a.png"}, {"name", "n"}, {"details", c.details}});
        auto lines = card->getListviewItemInfo()->getItems();
        ASSERT_EQ(lines.size(), c.lineHeights.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]->getContentSize(), engine::Size(330, c.lineHeights[i]));
            // The label is the line's last child, so anything added after it would be measured in
            // its place.
            auto* text = lines[i]->getChildren().back().get();
            EXPECT_EQ(text->getContentSize(), engine::Size(330, c.lineHeights[i]));
            auto* label = dynamic_cast<engine::ui::Text*>(text);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.details[i]);
        }
        EXPECT_EQ(card->getImgBg()->getContentSize(), engine::Size(400, c.bgHeight));
    }
}

TEST(NodeRewardItem, APrivilegePictureHasNoBackgroundAndGrowsLargerAtTheEnd) {
    FishStage s;
    // The two rounds differ only in the image path, so the card must tell a privilege picture by
    // that path.
    for (bool privilege : {true, false}) {
        SCOPED_TRACE(privilege);
        const std::string image = privilege ? "marlinor/hall/images/vip/imgVipPrivilege_1.png" : "head/jinzha.png";
        auto card = NodeRewardItem::create(core::Json{{"image", image}, {"name", "金吒（7天）"}, {"details", {"x"}}});
        s.scene()->addChild(card.get());
        EXPECT_EQ(card->getImgItem()->getRenderFile(), image);
        EXPECT_EQ(Utility::seekChildByName(card.get(), "imgItemBg")->isVisible(), !privilege);
        EXPECT_FALSE(card->getPanelItemInfo()->isVisible());
        card->show();
        // The scale is read after the appearing and the growth behind it have both run; earlier it
        // could still be on its way to 1.2 or 1.0.
        s.advance(0.4 + 0.2);
        EXPECT_NEAR(card->getImgItem()->getScale(), privilege ? 1.2 : 1.0, 1e-9);
    }
}

}  // namespace
