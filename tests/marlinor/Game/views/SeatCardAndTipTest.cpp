/*
 * Shows a player's info card and the tip bar on a simulated stage, moves time by hand and reads
 * the widgets back by name. The card is filled while shut, opened by a call and shut by a tap on
 * its panel. The tip bar gets one text through the global tip event and one by a direct call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/views/Config/CannonSkinConfig.h"
#include "marlinor/Game/views/PanelUserInfo.h"
#include "marlinor/Game/views/TipPanel.h"
#include "runtime/game/GameUser.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

TEST(PanelUserInfo, StartsShutOpensAndATapShutsIt) {
    FishStage stage;
    auto card = PanelUserInfo::create(1);
    stage.scene()->addChild(card);
    EXPECT_FALSE(card->isVisible());
    auto user = core::make<runtime::GameUser>();
    user->nickName = "a very long nickname";
    user->wealth = 123456789;
    card->resetWithUser(user.get());
    EXPECT_EQ(stage.stage().text("textName"), "a very long nickname");
    EXPECT_EQ(stage.stage().text("numWealth"), "123456789");
    const int64_t skin = CannonSkinConfig::getSkinIds().front();
    card->setSkinId(skin);
    EXPECT_EQ(stage.stage().text("textHero"), CannonSkinConfig::getSkinText(skin)->SkinName);

    // Opening and shutting both take time, so the opacity and the visibility are read only after
    // 0.35 s.
    card->show();
    stage.advance(0.35);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getOpacity(), PanelUserInfo::kShownOpacity);
    ASSERT_TRUE(stage.tap("panel"));
    stage.advance(0.35);
    EXPECT_FALSE(card->isVisible());
    // Comparing the whole list means one opening and one closing sound, in that order, and no
    // extra click from the tap.
    EXPECT_EQ(stage.sounds(), (std::vector<std::string>{PanelUserInfo::kOpenSound, PanelUserInfo::kCloseSound}));
}

TEST(TipPanel, ALongTipWidensTheBarAndAShortOneKeepsTheWidth) {
    FishStage stage;
    auto tip = TipPanel::create();
    stage.scene()->addChild(tip);
    auto* bg = stage.stage().find("bg");
    ASSERT_NE(bg, nullptr);
    const double start = bg->getContentSize().width;
    // The panel is not named here: it must have subscribed to the event by itself.
    GameEvents::triggerEventShowTipEvent(std::string(60, 'x'));
    EXPECT_EQ(stage.stage().text("tex_tip"), std::string(60, 'x'));
    const double wide = bg->getContentSize().width;
    EXPECT_GT(wide, start);
    tip->showTip("ok");
    EXPECT_DOUBLE_EQ(bg->getContentSize().width, wide);
    stage.advance(0.25);
    EXPECT_EQ(bg->getOpacity(), 255);
    // The second tip is opaque at 0.25 s and has faded out by 1.55 s.
    stage.advance(1.3);
    EXPECT_EQ(bg->getOpacity(), 0);
}

}  // namespace
}  // namespace marlinor::test
