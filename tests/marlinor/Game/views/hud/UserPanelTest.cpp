/*
 * Tests a player's panel in the battle: the shortened wealth, the floating difference, the name
 * and the head frame. The shortening is checked alone as a static function first, then through
 * setWealth, which also raises the relief event. The fixture listens for that event on the scene
 * and records each one as "show" or "hide", so the tests can check both which events came and in
 * what order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameShare.h"
#include "marlinor/Game/views/hud/UserPanel.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

TEST(UserPanel, ShortWealth) {
    struct Case {
        int64_t amount;
        const char* text;
        bool wan;
    };
    // Amounts below 1000000 are written in full. From there they are divided by 10000 and cut, not
    // rounded, to four digits: 1234567 is 123.4567 and gives 123.4, and 12345678 gives 1234. Whole
    // digits are not dropped, so 123456789 gives 12345. A zero after the point goes too: 1000500
    // is 100.05 and gives 100.
    for (const Case c : {Case{0, "0", false}, Case{999999, "999999", false}, Case{1000000, "100", true},
                         Case{1234567, "123.4", true}, Case{12345678, "1234", true}, Case{123456789, "12345", true},
                         Case{1000500, "100", true}, Case{1050000, "105", true}}) {
        SCOPED_TRACE(c.amount);
        const auto shown = UserPanel::getShortWealth(c.amount);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.wanShown, c.wan);
    }
}

struct UserPanelTest : ::testing::Test {
    UserPanelTest() {
        panel = UserPanel::create(2);
        stage.scene()->addChild(panel);
        GameEvents::addEvent(GameEvents::ReliefShow.id, stage.scene(), [this](engine::Node*, engine::EventCustom* e) {
            // A missing "show" counts as false and is recorded as "hide".
            const core::Json& d = e->getUserData().json();
            relief.push_back(d.value("show", false) ? "show" : "hide");
        });
    }
    FishStage stage;
    core::RefPtr<UserPanel> panel;
    std::vector<std::string> relief;
};

TEST_F(UserPanelTest, WealthShowsShortAndRaisesTheReliefEventOnlyFromZeroUp) {
    panel->setWealth(1234567);
    EXPECT_EQ(stage.stage().text("wealth"), "123.4");
    EXPECT_TRUE(stage.stage().isShown("flagWan"));
    panel->setWealth(0);
    panel->setWealth(-5);
    // 1234567 raises "hide" and 0 raises "show". The -5 raises nothing, yet it is stored and
    // displayed without the flag.
    EXPECT_EQ(relief, (std::vector<std::string>{"hide", "show"}));
    EXPECT_EQ(panel->getWealth(), -5);
    EXPECT_FALSE(stage.stage().isShown("flagWan"));
}

TEST_F(UserPanelTest, AFloatingDifferenceRisesFadesAndAddsToTheWealth) {
    panel->setWealth(100);
    panel->updateWealthDiffWithFlowNum(0);
    // A difference of zero creates no label, so nothing floats up when the wealth has not changed.
    EXPECT_EQ(panel->getChildByName("flowNum"), nullptr);
    panel->updateWealthDiffWithFlowNum(50);
    // The sum is updated at once, not when the label has finished its flight.
    EXPECT_EQ(panel->getWealth(), 150);
    auto* label = panel->getChildByName<engine::ui::TextAtlas>("flowNum");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), ":50");
    // The label's offset takes its sign from viewDir at index 2, the same seat number that the
    // panel was created with.
    EXPECT_EQ(label->getPositionY(), 30 * GameShare::viewDir[2]);
    stage.advance(0.5);
    EXPECT_LT(label->getOpacity(), 255);
    // 1.1 s in all: the faded label must have removed itself from the panel, not merely turned
    // transparent.
    stage.advance(0.6);
    EXPECT_EQ(panel->getChildByName("flowNum"), nullptr);
}

TEST_F(UserPanelTest, NamesAreShortenedAndTheHeadFrameFollowsTheSlot) {
    // The limit lies between 11 and 12 letters: twelve are kept and get the dots added, eleven
    // stay as they are.
    panel->setName("abcdefghijkl");
    EXPECT_EQ(stage.stage().text("name"), "abcdefghijkl...");
    panel->setName("abcdefghijk");
    EXPECT_EQ(stage.stage().text("name"), "abcdefghijk");
    auto* frame = stage.stage().find<engine::ui::ImageView>("imgHeadFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRenderFile(), "marlinor/hall/images/head/default.png");
    GameEvents::triggerEventSlotEquipmentChange(UserPanel::kFrameSlot, 41603);
    EXPECT_EQ(frame->getRenderFile(), "marlinor/hall/images/head/41603.png");
    // A change in another slot must leave the frame alone; only kFrameSlot picks the picture,
    // named after the item's id.
    GameEvents::triggerEventSlotEquipmentChange(41601, 41605);
    EXPECT_EQ(frame->getRenderFile(), "marlinor/hall/images/head/41603.png");
}

}  // namespace
}  // namespace marlinor::test
