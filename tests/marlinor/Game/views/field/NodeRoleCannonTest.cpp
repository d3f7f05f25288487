/*
 * Checks the cannon of a seat and the level chooser beside it: aiming, shooting, level advice,
 * firing pace, skins, state effects and creation by name. Seats 0 and 1 sit at the bottom and keep
 * gun rotations from 0 to 180, while seats 2 and 3 sit at the top, are drawn mirrored and keep
 * -180 to 0. An aim is followed from the touch to the rotation, from there to the drawn barrel,
 * and on to the bullet made from that rotation. Level requests are read from what the server was
 * sent, and the chooser's shown level stays put until setLevel is called. Effects that take time
 * are reached by advancing the stage.
 */
#include "marlinor/Game/views/field/NodeRoleCannon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../BattleField.h"
#include "engine/ui/TextAtlas.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/field/Bullet.h"
#include "marlinor/Game/views/field/NodeRoleCannonLevel.h"

using engine::Vec2;
using marlinor::GameOpcode;
using marlinor::NodeRoleCannon;
using marlinor::NodeRoleCannonLevel;
using marlinor::test::u16At;

namespace {

struct NodeRoleCannonTest : marlinor::test::BattleField {
    // A missing label, or a node of that name of another type, gives "none", so the comparison
    // fails with a readable value and no null is followed.
    std::string times(engine::Node* root) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(marlinor::Utility::seekChildByName(root, "cannon_times_text_altas"));
        return label ? label->getString() : "none";
    }
    std::vector<int> levelRequests() const {
        std::vector<int> levels;
        // The level travels as 16 bits. The cast brings back its sign, so -1 would read as -1 and
        // not as 65535.
        for (const auto& body : sent(GameOpcode::SUB_C_CHANGE_CANNON)) levels.push_back(static_cast<int16_t>(u16At(body, 0)));
        return levels;
    }
};

}  // namespace

TEST_F(NodeRoleCannonTest, GunRotationPerSeat) {
    // The starting rotation is the middle of the seat's range, straight into the field.
    EXPECT_EQ(cannon(0).getGunRotation(), 90);
    EXPECT_EQ(cannon(2).getGunRotation(), -90);
    // An angle outside the range goes to one of its two ends. For a bottom seat the switch lies at
    // -90, directly behind the gun: -90 still gives 0, and -90.5 gives 180. For a top seat it lies
    // at 90: 89.9 gives 0, and 90 gives -180. Angles are taken as given, without removing whole
    // turns, so 200 on seat 2 becomes 0 and not -160.
    const struct {
        int view;
        double given, kept;
    } cases[] = {
        {0, -90, 0}, {0, -90.5, 180}, {0, 200, 180}, {0, -10, 0}, {0, 45, 45}, {1, -120, 180}, {1, 180, 180},
        {2, 89.9, 0}, {2, 90, -180}, {2, 180, -180}, {2, 200, 0}, {2, -200, -180}, {3, -45, -45}, {3, 0, 0},
    };
    for (const auto& c : cases) {
        cannon(c.view).setGunRotation(c.given);
        EXPECT_EQ(cannon(c.view).getGunRotation(), c.kept) << "seat " << c.view << " given " << c.given;
        EXPECT_EQ(cannon(c.view).getGunPanel()->getRotation(), c.kept);
    }
    EXPECT_EQ(cannon(2).getScaleX(), -1) << "top seats are drawn mirrored";
}

// A touch turns the gun toward it over the seat's whole half of the field
// (bottom seats the upper half, top seats the lower); behind the seat the gun
// stops at the nearer end. The gun rotation goes to the server, which echoes
// it to every client; the bullet made from the echo flies where the drawn
// barrel (its pivot to its muzzle) points, on mirrored seats too.
TEST_F(NodeRoleCannonTest, EverySeatAimsOverItsHalfAndShootsWhereTheGunPoints) {
    // On bottom seats the flight angle is the gun rotation minus 90, so 45 flies at -45. On
    // mirrored top seats it is 90 minus the rotation: -45 flies at 135, and -135 gives 225, which
    // is the same as -135. The touch at (-300, 5) lies atan(5 / 300) = 0.955 degrees above the
    // horizontal, which shows that the gun reaches almost to the end of its range before the clamp
    // matters.
    const struct {
        int view;
        Vec2 touch;  // from the cannon
        double gun;  // the rotation sent and echoed
        double flies;  // clockwise from straight up
    } cases[] = {
        {0, {0, 300}, 90, 0},          {0, {-300, 300}, 45, -45},  {0, {300, 300}, 135, 45},
        {0, {-300, 5}, 0.955, -89.045}, {0, {-300, 0}, 0, -90},     {0, {300, 0}, 180, 90},
        {0, {-40, -40}, 0, -90},       {0, {40, -40}, 180, 90},
        {1, {-300, 300}, 45, -45},     {1, {300, 0}, 180, 90},
        {2, {0, -300}, -90, 180},      {2, {300, -300}, -45, 135}, {2, {-300, -300}, -135, -135},
        {2, {300, 0}, 0, 90},          {2, {-300, 0}, -180, -90},  {2, {40, 40}, 0, 90},
        {2, {-40, 40}, -180, -90},     {3, {300, -300}, -45, 135},  {3, {-300, 0}, -180, -90},
    };
    uint32_t bullet = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seat " << c.view << " touch " << c.touch.x << "," << c.touch.y);
        NodeRoleCannon& gun = cannon(c.view);
        gun.setTowardsPos(gun.getPosition() + c.touch);
        EXPECT_NEAR(gun.getGunRotation(), c.gun, 1e-3);
        const Vec2 want = marlinor::BattleAngle::direction(c.flies);
        engine::Node* panel = gun.getGunPanel();
        // The pivot is converted to world space through its parent, so that the mirroring of top
        // seats is part of the measured direction, as it is on screen.
        const Vec2 barrel = gun.getFirePos() - panel->getParent()->convertToWorldSpace(panel->getPosition());
        EXPECT_NEAR(barrel.x / std::hypot(barrel.x, barrel.y), want.x, 1e-4) << "the drawn gun";
        EXPECT_NEAR(barrel.y / std::hypot(barrel.x, barrel.y), want.y, 1e-4) << "the drawn gun";

        const double sent = gun.getGunRotation();
        // The gun is first turned to the middle of its range, so the aim has to come back from the
        // echoed number alone and not from what setTowardsPos left behind.
        gun.setGunRotation(c.view >= 2 ? -90 : 90);
        gun.setGunRotation(sent);  // the echo, as every client turns that seat's gun
        field->addBullet({bullet}, c.view, &gun, 2000, -1, {});
        // Held, so that a bullet which left the field (a wrong aim) still reads.
        core::RefPtr<marlinor::Bullet> b(dynamic_cast<marlinor::Bullet*>(field->getBullets()->getChildren().back().get()));
        ASSERT_TRUE(b);
        ASSERT_EQ(b->getIndex(), bullet++);
        const Vec2 from = b->getPosition();
        // A bullet starts 100 points beyond the fire position, measured along its flight, so a
        // wrong direction already shows in its start.
        EXPECT_NEAR(from.x, gun.getFirePos().x + want.x * 100, 1e-3);
        EXPECT_NEAR(from.y, gun.getFirePos().y + want.y * 100, 1e-3);
        // One tick is a sixtieth of a second, and 900 / 60 = 15 points.
        stage.tick();
        const Vec2 moved = b->getPosition() - from;
        EXPECT_NEAR(moved.x, want.x * 15, 1e-3) << "900 points a second for one frame";
        EXPECT_NEAR(moved.y, want.y * 15, 1e-3);
        b->removeFromParent();
    }
}

// Level 1 (multiple 10): K = 2 when double x 3 when multi-shot, cost = 10 x K x factor.
TEST_F(NodeRoleCannonTest, LevelAdviceTable) {
    // There are two reasons for advice. A cost below the room's minimum returns that minimum: 10 x
    // 0.9 = 9 is below 10, so 10 comes back. A cost above the wealth returns wealth / K: with
    // double on, 20 is more than 15, so 15 / 2 = 7.5. If the wealth is below K, as 2 is below 3,
    // there is no value, and none is needed when the cost fits both limits.
    const struct {
        bool isDouble, multi;
        double wealth, minTimes, factor;
        std::optional<double> advice;
    } cases[] = {
        {false, false, 1000, 20, 1, 20},          // the room asks for more than the cannon costs
        {false, false, 5, 1, 1, 5},               // the wealth no longer pays a shot
        {false, false, 0, 1, 1, std::nullopt},
        {true, true, 30, 1, 1, 5},                // 30 / 2 / 3
        {true, false, 15, 1, 1, 7.5},             // a fraction is possible
        {false, false, 1000, 10, 1, std::nullopt},  // cost 10 is not below the minimum 10
        {false, false, 1000, 10, 0.9, 10},
        {false, false, 11, 1, 1.2, 11},           // cost 12 with the hit-rate factor
        {false, true, 2, 1, 1, std::nullopt},     // less than K
    };
    // Set once for the whole table: asking for advice does not change the level, as the unchanged
    // multiple in the getNeedBullet check shows.
    cannon(0).setLevel(1);
    for (const auto& c : cases) {
        cannon(0).setDouble(c.isDouble);
        cannon(0).setMultiShots(c.multi);
        EXPECT_EQ(cannon(0).autoResetLevel(c.wealth, c.minTimes, c.factor), c.advice)
            << c.wealth << " " << c.minTimes << " " << c.factor << " double " << c.isDouble << " multi " << c.multi;
        // The price of a shot is the multiple times K. The hit-rate factor enters the advice and
        // not this price.
        EXPECT_EQ(cannon(0).getNeedBullet(), 10 * (c.isDouble ? 2 : 1) * (c.multi ? 3 : 1));
    }
}

TEST_F(NodeRoleCannonTest, TheChooserClampsAndSendsOnlyAChange) {
    auto chooser = NodeRoleCannonLevel::create();
    chooser->setPosition(682, 200);
    stage.scene()->addChild(chooser, 2);
    // Levels run from 0 to 22. A tap that would pass either end sends nothing at all, not a repeat
    // of the current level.
    const struct {
        int shown;
        const char* button;
        std::vector<int> sent;
    } cases[] = {
        {0, "btn_dec", {}}, {0, "btn_inc", {1}}, {22, "btn_inc", {}}, {22, "btn_dec", {21}}, {5, "btn_inc", {6}},
    };
    for (const auto& c : cases) {
        // The requests are gathered from everything sent since the last clear, so each case has to
        // start from an empty record.
        server->clearSent();
        chooser->setLevel(c.shown);
        ASSERT_TRUE(stage.tap(c.button));
        EXPECT_EQ(levelRequests(), c.sent) << c.shown << " " << c.button;
        EXPECT_EQ(chooser->getLevel(), c.shown) << "the label waits for the server";
    }
    // The loop's last case showed level 5, and its tap asked for 6. The label still reads 50, the
    // multiple of level 5.
    EXPECT_EQ(times(chooser.get()), "50");
    chooser->setLevel(23);
    EXPECT_EQ(chooser->getLevel(), 5) << "a level without a row is ignored";
    server->clearSent();
    // 40 reaches beyond the last level, so the request is cut to 22. It is still sent, because 22
    // differs from the shown 5.
    chooser->onBtnChangeLevel(40);
    EXPECT_EQ(levelRequests(), std::vector<int>{22});
}

TEST_F(NodeRoleCannonTest, FireWaitsItsIntervalAndSoundsOnTheOwnSeatOnly) {
    cannon(0).setSkinId(41051);  // interval 0.6 s
    cannon(1).setSkinId(41051);
    stage.clearSounds();
    cannon(0).fire();
    // Seat 1 fires as well and gets its own interval, but the single sound below comes from seat
    // 0, the own seat.
    cannon(1).fire();
    EXPECT_TRUE(cannon(0).isFiring());
    EXPECT_EQ(stage.sounds(), std::vector<std::string>{"sunvaleSound/fire_41051.mp3"});
    EXPECT_EQ(cannon(0).getFigure()->getCurrent(0)->animation, "attack");
    stage.advance(0.5);
    cannon(0).fire();
    EXPECT_EQ(stage.sounds().size(), 1u) << "a shot during the interval changes nothing";
    // 0.62 s after the first shot the interval of 0.6 s is over. Had the refused shot at 0.5 s
    // started it anew, the cannon would still be firing here.
    stage.advance(0.12);
    EXPECT_FALSE(cannon(0).isFiring());
    EXPECT_FALSE(cannon(1).isFiring());
    cannon(0).fire();
    EXPECT_EQ(stage.sounds().size(), 2u);
}

TEST_F(NodeRoleCannonTest, SkinsAndTheFinalSkillAnimation) {
    EXPECT_EQ(cannon(0).getFigure(), nullptr) << "no figure before the first skin";
    cannon(0).setSkinId(41056);
    engine::SkeletonNode* figure = cannon(0).getFigure();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getScale(), 0.6);
    cannon(0).setSkinId(99999);
    EXPECT_EQ(cannon(0).getSkinId(), 41056) << "a skin without a row is ignored";
    // The same node is still in place, so a refused skin does not rebuild the figure either.
    EXPECT_EQ(cannon(0).getFigure(), figure);

    // Each time is a lower bound: the animation must still hold the seat then and must have ended
    // 2.5 s later. For skin 0 that means an end between 0.9 and 3.4 s.
    const struct {
        int64_t skin;
        double playing;      // the animation still holds the seat this long
        const char* during;
    } cases[] = {{0, 0.9, "skill"}, {41051, 3.9, "celebrate"}, {41053, 2.4, "combskill"}};
    // The cases share one cannon, so each must end in "stand" with the flag cleared before the
    // next skin is put on.
    for (const auto& c : cases) {
        cannon(0).setSkinId(c.skin);
        cannon(0).playFinalSkillAni();
        EXPECT_TRUE(cannon(0).getIsPlayAni()) << c.during;
        EXPECT_EQ(cannon(0).getFigure()->getCurrent(0)->animation, c.during);
        stage.advance(c.playing);
        EXPECT_TRUE(cannon(0).getIsPlayAni()) << c.during;
        stage.advance(2.5);
        EXPECT_FALSE(cannon(0).getIsPlayAni()) << c.during;
        EXPECT_EQ(cannon(0).getFigure()->getCurrent(0)->animation, "stand") << c.during;
    }
}

TEST_F(NodeRoleCannonTest, StateEffectsAndReset) {
    // Switching off an effect that was never on makes no node for it.
    cannon(1).setBombLock(false);
    EXPECT_EQ(cannon(1).getStateEffect(NodeRoleCannon::kBombLock), nullptr) << "made on first use only";
    cannon(1).setBombLock(true);
    ASSERT_NE(cannon(1).getStateEffect(NodeRoleCannon::kBombLock), nullptr);
    EXPECT_TRUE(cannon(1).getStateEffect(NodeRoleCannon::kBombLock)->isVisible());

    stage.clearSounds();
    cannon(1).setMultiShots(true);
    engine::Node* multi = cannon(1).getStateEffect(NodeRoleCannon::kMultiShots);
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(multi->isVisible());
    // The multi-shot sound is delayed: nothing is heard up to 2 s, and it has played by 2.05 s.
    stage.advance(2);
    EXPECT_TRUE(stage.sounds().empty());
    stage.advance(0.05);
    EXPECT_EQ(stage.sounds(), std::vector<std::string>{"sunvaleSound/Skill41025.mp3"}) << "heard on every seat";

    int taps = 0;
    // The callback counts in a local variable, so a tap that still reached it after the reset
    // would show in the count.
    cannon(1).setPanelRoleEvent([&] { ++taps; });
    cannon(1).setLevel(5);
    cannon(1).setDouble(true);
    // Reset hides the multi-shot node but does not take it away, which is why the pointer fetched
    // earlier is read again below.
    cannon(1).reset();
    EXPECT_FALSE(multi->isVisible()) << "a reset cannon shows no multi-shot";
    EXPECT_FALSE(cannon(1).isMultiShots());
    EXPECT_FALSE(cannon(1).isDouble());
    EXPECT_EQ(cannon(1).getLevel(), 1);
    EXPECT_EQ(times(&cannon(1)), "10");
    EXPECT_EQ(cannon(1).getSkinId(), 0);
    // The panel itself still takes the tap after the reset, so a count of 0 means that the
    // callback is gone and not that the tap missed.
    ASSERT_TRUE(stage.tap("panelRole"));
    EXPECT_EQ(taps, 0) << "the tap callback went with the seat";
}

TEST_F(NodeRoleCannonTest, TheBattleSceneMakesTheRealCannonAndChooserByName) {
    using W = marlinor::GameSceneWidgets;
    NodeRoleCannon::registerWidgets();
    auto made = W::make<W::Cannon, W::StandInCannon>("NodeRoleCannon", 2);
    auto* real = dynamic_cast<NodeRoleCannon*>(made.get());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->getViewId(), 2);
    EXPECT_NE(dynamic_cast<NodeRoleCannonLevel*>(W::makePlain("NodeRoleCannonLevel", 0).get()), nullptr);

    // The scene's fire loop asks in whole multiples: 15 with double at level 1 gives 7 (7.5 on the cannon).
    W::Cannon& asScene = *real;
    real->setLevel(1);
    real->setDouble(true);
    // Level 1 with double costs 20, more than the wealth of 15. The advice of 15 / 2 = 7.5 loses
    // its fraction on the way to the scene.
    EXPECT_EQ(asScene.autoResetLevel(int64_t{15}, int64_t{1}, 1.0), std::optional<int64_t>{7});
    EXPECT_EQ(asScene.autoResetLevel(int64_t{0}, int64_t{1}, 1.0), std::nullopt);
    EXPECT_EQ(asScene.getFirePosition(), real->getFirePos());
    // The factories are reached through a static call and outlive this test, so both names are
    // taken out again to keep later tests from finding them.
    W::factories().remove("NodeRoleCannon");
    W::factories().remove("NodeRoleCannonLevel");
}
