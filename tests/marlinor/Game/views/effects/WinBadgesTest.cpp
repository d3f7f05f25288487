/*
 * Checks how long each short-lived badge and notice stays on screen and how it leaves: by hiding,
 * by shrinking to nothing or by removing itself from the scene. Each test shows an effect on a
 * fresh stage, looks shortly before its end and again shortly after, so the margins are as much a
 * part of the test as the times.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ImageView.h"
#include "marlinor/Game/views/effects/NodeBossSwitchEffect.h"
#include "marlinor/Game/views/effects/NodeEffectAnger.h"
#include "marlinor/Game/views/effects/NodeEffectMedium.h"
#include "marlinor/Game/views/effects/NodeSpecialComing.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::test {
namespace {

TEST(NodeEffectMedium, ASecondWinRestartsTheThreeSeconds) {
    FishStage stage;
    auto badge = NodeEffectMedium::create(1);
    stage.scene()->addChild(badge);
    badge->showWithType(500, std::string("sheyao"));
    stage.advance(1);
    // The second win comes at 1 s, so the badge must last until 4 s: it is still visible at 3.9
    // and hidden at 4.1. Without a restart it would be gone at 3.
    badge->showWithType(700);
    EXPECT_EQ(stage.stage().text("numWealth"), "700");
    stage.advance(2.9);
    EXPECT_TRUE(badge->isVisible());
    stage.advance(0.2);
    EXPECT_FALSE(badge->isVisible());
}

TEST(NodeSpecialComing, ShowsTheFishesPicturesUntilItsAnimationEnds) {
    FishStage stage;
    auto notice = NodeSpecialComing::create();
    stage.scene()->addChild(notice);
    notice->showWithType(151);
    EXPECT_TRUE(notice->isVisible());
    auto* title = stage.stage().find<engine::ui::ImageView>("textMonster_2");
    ASSERT_NE(title, nullptr);
    // The picture's name is chosen by the fish type passed in, here 151.
    EXPECT_EQ(title->getRenderFile(), "marlinor/game/images/sunvale/effect/special/huoyaoyao_2.png");
    stage.advance(2.1);
    EXPECT_FALSE(notice->isVisible());
}

TEST(NodeEffectAnger, ShrinksAwayAtItsAnimationsEnd) {
    FishStage stage;
    auto badge = NodeEffectAnger::create();
    stage.scene()->addChild(badge);
    badge->show(4200);
    EXPECT_EQ(stage.stage().text("numWealth"), "4200");
    // At 1.4 s the badge still has its full size; by 1.9 s it has shrunk to nothing.
    stage.advance(1.4);
    EXPECT_DOUBLE_EQ(badge->getScale(), 1);
    stage.advance(0.5);
    EXPECT_NEAR(badge->getScale(), 0, 1e-9);
}

TEST(NodeBossSwitchEffect, RemovesItselfSevenSecondsAfterPlaying) {
    // Each session gets its own stage, so an effect that failed to leave could not disturb the
    // next.
    for (int session : {1, 2, 3}) {
        SCOPED_TRACE(session);
        FishStage stage;
        auto effect = NodeBossSwitchEffect::create(session);
        stage.scene()->addChild(effect);
        effect->playSwitchEffect();
        stage.advance(6.9);
        EXPECT_NE(effect->getParent(), nullptr);
        // From 6.9 to 7.1 s, across the moment of removal. The test's reference keeps the effect
        // valid after it has left its parent.
        stage.advance(0.2);
        EXPECT_EQ(effect->getParent(), nullptr);
    }
}

}  // namespace
}  // namespace marlinor::test
