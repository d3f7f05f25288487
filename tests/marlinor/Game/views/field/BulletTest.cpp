/*
 * Follows a bullet from the shot to the catch message: its start, speed and steering, the limits
 * on its number and distance, and the net it turns into when it ends. A bullet is made by the
 * field from a cannon's position, aim and skin, moves with each frame, and opens a net on a hit,
 * at its distance limit or off the screen. An own net then reports the fish it met in one message
 * to the server, while another seat's net is only shown. Frames last 1/60 s, so an ordinary bullet
 * flies 15 points in each.
 */
#include "marlinor/Game/views/field/Bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "../BattleField.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/field/Fishnet.h"

using engine::Vec2;
using marlinor::BattleAngle::direction;
using marlinor::Bullet;
using marlinor::ContactMaskConfig;
using marlinor::Fishnet;
using marlinor::GameOpcode;
using marlinor::NodeMonster;
using marlinor::test::u16At;
using marlinor::test::u32At;

namespace {

struct BulletTest : marlinor::test::BattleField {
    std::vector<Fishnet*> nets() const {
        std::vector<Fishnet*> found;
        for (const auto& child : field->getChildren())
            if (auto* n = dynamic_cast<Fishnet*>(child.get())) found.push_back(n);
        return found;
    }
    // Turns the seat's gun toward a screen angle (clockwise from straight up).
    void aim(int view, double degrees) {
        // The cannon aims at a point rather than by angle, so a point 100 away in the wanted
        // direction is given.
        cannon(view).setTowardsPos(cannon(view).getPosition() + direction(degrees) * 100);
    }
    // A bullet of the seat flying along the angle from a point, as the field makes it.
    Bullet* flying(int view, double degrees, Vec2 from, std::optional<double> maxDistance = 2000, int64_t skin = 0) {
        cannon(view).setSkinId(skin);
        // The cannon is moved before it is aimed, because aim() reckons from its present position.
        // Its skin, place and aim stay changed for the rest of the test.
        cannon(view).setPosition(from);
        aim(view, degrees);
        const size_t before = bullets().size();
        const uint32_t index = next++;
        field->addBullet({index}, view, &cannon(view), maxDistance, -1, {});
        EXPECT_EQ(bullets().size(), before + 1);
        // Found by its index, which `next` keeps from repeating among the bullets made here. Null
        // is returned if the field made no such bullet.
        for (Bullet* b : bullets())
            if (b->getIndex() == index) return b;
        return nullptr;
    }
    uint32_t next = 1;
};

void expectDirection(const Vec2& v, double degrees, const char* what) {
    const Vec2 want = direction(degrees);
    // Only the direction is compared, whatever the speed, so v must not be zero.
    const double length = std::hypot(v.x, v.y);
    EXPECT_NEAR(v.x / length, want.x, 1e-6) << what;
    EXPECT_NEAR(v.y / length, want.y, 1e-6) << what;
}

}  // namespace

TEST_F(BulletTest, ShotAnglesAndSpeedsByKind) {
    const struct {
        const char* kind;
        int view;
        std::vector<uint32_t> indexes;
        bool locked;
        std::vector<double> angles;
        double speed;
        int z;
    } cases[] = {
        {"one own bullet", 0, {1}, false, {60}, 900, 100},
        {"multi-shot: -30 and +30 beside it, half as fast again", 0, {2, 3, 4}, false, {60, 30, 90}, 1350, 100},
        {"another seat's bullet lies below the own", 1, {5}, false, {60}, 900, 0},
        {"a locked cannon's bullet homes at 1300 from its first frame", 0, {6}, true, {60}, 1300, 100},
    };
    for (const auto& c : cases) {
        // Every case gets a new field, so the bullets found later are those of this case alone.
        stage.scene()->removeChild(field.get());
        field = marlinor::FishLayer::create({}, cannons);
        field->setViewId(0);
        stage.scene()->addChild(field);
        aim(c.view, 60);
        // The fish lies on the line of aim, so homing toward it leaves the expected angle at 60.
        // It is locked before the shot, since the bullet takes its lock when it is made.
        NodeMonster* fish = c.locked ? fishAt(9, cannon(c.view).getFirePos() + direction(60) * 600) : nullptr;
        if (fish) lockLayer()->setLockFish(c.view, fish);

        field->addBullet(c.indexes, c.view, &cannon(c.view), 1000, -1, {});
        auto shot = bullets();
        ASSERT_EQ(shot.size(), c.indexes.size()) << c.kind;
        for (size_t i = 0; i < shot.size(); ++i) {
            Bullet* b = shot[i];
            EXPECT_EQ(b->getIndex(), c.indexes[i]) << c.kind;
            EXPECT_NEAR(b->getRotation(), c.angles[i], 1e-6) << c.kind;
            // Each bullet starts 100 beyond the muzzle along its own angle, so the side bullets of
            // a multi-shot do not start where the middle one does.
            const Vec2 start = cannon(c.view).getFirePos() + direction(c.angles[i]) * 100;
            EXPECT_NEAR(b->getPositionX(), start.x, 1e-6) << c.kind;
            EXPECT_NEAR(b->getPositionY(), start.y, 1e-6) << c.kind;
            EXPECT_EQ(b->getLocalZOrder(), c.z) << c.kind;
            EXPECT_EQ(b->isMyBullet(), c.view == 0) << c.kind;
            EXPECT_EQ(b->isLockingFish(), c.locked) << c.kind;
        }
        if (c.locked) {
            // A step of zero time sets the contact mask without moving the bullet off the start
            // just checked.
            shot[0]->update(0);
            EXPECT_EQ(shot[0]->getPhysicsBody()->getContactTestBitmask(), ContactMaskConfig::lockBit(0)) << c.kind;
        }
        const Vec2 v = shot[0]->getSpeed();
        EXPECT_NEAR(std::hypot(v.x, v.y), c.speed, 1e-6) << c.kind;
        if (fish) lockLayer()->setLockFish(c.view, nullptr);
    }
}

TEST_F(BulletTest, MaxDistanceTable) {
    const struct {
        std::optional<double> given;
        // A missing or zero distance becomes 300, anything above 2200 is cut to 2200, and a
        // negative one becomes 1.
        double kept;
    } cases[] = {{std::nullopt, 300}, {0, 300}, {150, 150}, {2199, 2199}, {2200, 2200}, {5000, 2200}, {-4, 1}};
    for (const auto& c : cases) {
        auto b = Bullet::create(1, 0, 0, 1, c.given, {});
        EXPECT_EQ(b->getMaxDistance(), c.kept) << (c.given ? *c.given : -999);
    }
    // The aimed bullets open their net 100 short of the aim, and touch no fish.
    auto aimed = Bullet::create(1, 0, 41053, 1, 450, {});
    EXPECT_EQ(aimed->getMaxDistance(), 350);
    EXPECT_EQ(aimed->getPhysicsBody()->getCategoryBitmask(), 0u);
    // 60 less the 100 held back would be -40, so the lower limit of 1 applies.
    EXPECT_EQ(Bullet::create(1, 0, 41058, 1, 60, {})->getMaxDistance(), 1);
}

TEST_F(BulletTest, ABulletAimedWithinAHundredEndsAfterItsFirstFrame) {
    // 60 - 100 is raised to 1, and the first frame's 15 points already exceed that.
    Bullet* b = flying(0, 90, {300, 300}, 60, 41053);
    EXPECT_EQ(Bullet::getBulletCount(0), 1);
    stage.tick();
    EXPECT_TRUE(bullets().empty());
    EXPECT_EQ(Bullet::getBulletCount(0), 0);
    ASSERT_EQ(nets().size(), 1u);
    (void)b;
}

TEST_F(BulletTest, LeavingTheScreenOpensTheNetJustBeyondTheEdge) {
    Bullet* b = flying(1, 90, {1144, 400});
    const double x = b->getPositionX();
    // The bullet has to start within 15 points of the edge at 1364 for the single tick below to
    // carry it over.
    ASSERT_LT(x, 1364);
    stage.tick();  // 15 points: past the edge
    ASSERT_TRUE(bullets().empty());
    ASSERT_EQ(nets().size(), 1u);
    EXPECT_NEAR(nets()[0]->getPositionX(), x + 15, 1e-6) << "it moved on past the edge, no bounce";
    EXPECT_GT(nets()[0]->getPositionX(), 1364);
    EXPECT_EQ(nets()[0]->getPhysicsBody(), nullptr) << "another seat's net is a picture only";
    stage.advance(1);
    EXPECT_TRUE(sent(GameOpcode::SUB_C_CATCH_FISH).empty());
    EXPECT_TRUE(nets().empty());
}

// With c the bullet's angle and t the fish's: at most 10 degrees a frame, the short way round.
TEST_F(BulletTest, SteeringStepTheShortWayRound) {
    const struct {
        double c, t;
        int64_t skin;
        double after;
    } cases[] = {
        {0, 90, 41051, 10},      {0, -90, 41051, -10},     {0, 6, 41051, 6},        {0, -10, 41051, -10},
        {0, 175, 41056, 10},     {0, -175, 41056, -10},    {90, -100, 41051, 100},  {170, -170, 41051, 180},
        {-170, 170, 41051, -180}, {-120, 100, 41051, -130}, {0, 135, 0, 135},
    };
    const Vec2 from{682, 384};
    for (const auto& c : cases) {
        Bullet* b = flying(0, 90, from, 2000, c.skin);
        b->setPosition(from);
        b->setSpeed(direction(c.c) * 900);
        // The 0.15 s are flown before the fish exists, so the bullet keeps its set direction and
        // passes the 100 points after which it may turn.
        b->update(0.15);  // 135 points flown: homing may start
        // Placed from the bullet's new position, so that the angle to the fish is exactly t.
        NodeMonster* fish = fishAt(50, b->getPosition() + direction(c.t) * 250);
        fish->registerObserver(b);
        // One steering step with practically no movement, so the fish's angle does not shift while
        // it is measured.
        b->update(1e-9);
        // From 90 to -100 is 190 degrees one way and 170 the other, so the bullet turns up to 100.
        // From 170 to -170 it crosses 180 instead of going back through 0. Skin 0 has no turn
        // limit and takes the whole 135 at once.
        expectDirection(b->getSpeed(), c.after, "steered");
        EXPECT_NEAR(std::hypot(b->getSpeed().x, b->getSpeed().y), 1300, 1e-6);
        // The fish and the bullet both go before the next case, which uses fish index 50 again.
        fish->captured();
        b->removeFromParent();
    }
    // A turn-limited bullet flies straight for its first 100 points.
    Bullet* young = flying(0, 0, from, 2000, 41051);
    fishAt(51, young->getPosition() + direction(90) * 250)->registerObserver(young);
    // One frame is 15 points, so the fish at 90 degrees must not bend its course yet.
    young->update(1.0 / 60);
    expectDirection(young->getSpeed(), 0, "not yet homing");
}

TEST_F(BulletTest, AtMostSixtyOwnBulletsInFlight) {
    EXPECT_TRUE(field->updateCheckMyBullet());
    // 59 in flight leave room for one more; the 60th closes the gate.
    for (uint32_t i = 1; i <= 59; ++i) field->addBullet({i}, 0, &cannon(0), 2000, -1, {});
    EXPECT_TRUE(field->canAddBullet());
    field->addBullet({60}, 0, &cannon(0), 2000, -1, {});
    EXPECT_FALSE(field->canAddBullet());
    EXPECT_FALSE(field->updateCheckMyBullet());
    EXPECT_TRUE(Bullet::canAddBullet(1)) << "each seat has its own limit";
    // View 4 is refused although it has no bullet in flight.
    EXPECT_FALSE(Bullet::canAddBullet(4));

    // Two contacts may reach a bullet before it is gone. Counting both would leave 58 instead of
    // 59 and let the seat exceed its limit.
    bullets().front()->onContactBegin(nullptr);
    bullets().front()->onContactBegin(nullptr);
    stage.tick();
    EXPECT_EQ(Bullet::getBulletCount(0), 59) << "ended once however often it was told";
    EXPECT_TRUE(field->canAddBullet());

    stage.scene()->removeChild(field.get());
    // With the scene's reference and this one both dropped, the field is destroyed along with its
    // bullets. The count is kept by the Bullet class, so one not taken back would weigh on later
    // fields.
    field = nullptr;
    EXPECT_EQ(Bullet::getBulletCount(0), 0) << "bullets gone with their field leave no count";
}

TEST_F(BulletTest, ALockedBulletPassesThroughEveryFishButItsTarget) {
    aim(0, 0);
    // The point where the bullet appears, 100 above the muzzle, so the fish distances below are
    // measured from the bullet itself.
    const Vec2 start = cannon(0).getFirePos() + Vec2{0, 100};
    fishAt(1, start + Vec2{0, 200});
    NodeMonster* target = fishAt(2, start + Vec2{0, 450});
    lockLayer()->setLockFish(0, target);
    field->addBullet({7}, 0, &cannon(0), 2000, -1, {});
    stage.advance(0.2);  // about 250 points: through fish 1
    ASSERT_EQ(bullets().size(), 1u);
    // By now 0.5 s at 1300 would cover 650 points, enough to reach the target at 450.
    stage.advance(0.3);
    EXPECT_TRUE(bullets().empty());
    stage.advance(0.1);
    const auto catches = sent(GameOpcode::SUB_C_CATCH_FISH);
    ASSERT_EQ(catches.size(), 1u);
    EXPECT_EQ(u32At(catches[0], 0), 7u);
    ASSERT_EQ(u16At(catches[0], 4), 1) << "the net of a locked bullet meets only the locked fish";
    EXPECT_EQ(u32At(catches[0], 6), 2u);
}

// Fish met in one physics step all go into the one message.
TEST_F(BulletTest, ExactlyOneCatchMessagePerOwnNet) {
    aim(0, 0);
    const Vec2 start = cannon(0).getFirePos() + Vec2{0, 100};
    fishAt(3, start + Vec2{0, 200});
    fishAt(4, start + Vec2{15, 225}, 151);  // the bomb monster takes every fish within 300
    fishAt(5, {900, 300});                  // out of the net's reach
    field->addBullet({8}, 0, &cannon(0), 2000, -1, {});
    stage.advance(0.3);
    EXPECT_TRUE(bullets().empty());
    ASSERT_EQ(nets().size(), 1u);
    stage.advance(1);
    const auto catches = sent(GameOpcode::SUB_C_CATCH_FISH);
    ASSERT_EQ(catches.size(), 1u);
    const auto& m = catches[0];
    EXPECT_EQ(u32At(m, 0), 8u);
    ASSERT_EQ(u16At(m, 4), 2);
    std::map<uint32_t, std::vector<uint32_t>> caught;
    // The message opens with the bullet's index in 4 bytes and the number of fish in 2. Each fish
    // follows with its index, a 16-bit count and that many related indexes.
    size_t at = 6;
    for (int fish = 0; fish < 2; ++fish) {
        const uint32_t index = u32At(m, at);
        const uint16_t related = u16At(m, at + 4);
        at += 6;
        for (uint16_t r = 0; r < related; ++r, at += 4) caught[index].push_back(u32At(m, at));
        // Gives a fish without related ones an empty entry, so that it is not missing from the
        // comparison.
        caught.try_emplace(index);
    }
    // Nothing may follow the last fish: 6 + 6 + 14 = 26 bytes here.
    EXPECT_EQ(at, m.size());
    // Fish 4 lists itself among the fish it takes; fish 5 appears nowhere.
    EXPECT_EQ(caught, (std::map<uint32_t, std::vector<uint32_t>>{{3, {}}, {4, {3, 4}}}));
    EXPECT_TRUE(nets().empty());
}

TEST_F(BulletTest, ANetThatTouchesNothingStillSendsAfterHalfASecond) {
    flying(0, 90, {300, 600}, 30);
    for (int frame = 0; frame < 3; ++frame) stage.tick();  // 45 points flown
    ASSERT_TRUE(bullets().empty());
    ASSERT_EQ(nets().size(), 1u);
    ASSERT_NE(nets()[0]->getPhysicsBody(), nullptr);
    // The net is still waiting at 0.45 s and has reported by 0.55 s. The message goes out with a
    // fish count of 0, so an own bullet that missed is reported as well.
    stage.advance(0.45);
    EXPECT_TRUE(sent(GameOpcode::SUB_C_CATCH_FISH).empty());
    stage.advance(0.1);
    const auto catches = sent(GameOpcode::SUB_C_CATCH_FISH);
    ASSERT_EQ(catches.size(), 1u);
    EXPECT_EQ(u16At(catches[0], 4), 0);
    EXPECT_TRUE(nets().empty());
}

TEST_F(BulletTest, BackFromTheBackgroundEveryBulletMovesOn) {
    Bullet* own = flying(0, 90, {300, 300});
    Bullet* other = flying(1, 0, {900, 100});
    const Vec2 ownFrom = own->getPosition();
    const Vec2 otherFrom = other->getPosition();
    // The missed time is made up in one step: 0.1 s at 900 points a second is 90.
    field->alignBullet(0.1);
    EXPECT_NEAR(own->getPositionX() - ownFrom.x, 90, 1e-6);
    EXPECT_NEAR(other->getPositionY() - otherFrom.y, 90, 1e-6);
    // 29 s would be 26100 points, far beyond any edge. The tick after it is what lets the bullets
    // end and open their nets.
    field->alignBullet(29);
    stage.tick();
    EXPECT_TRUE(bullets().empty()) << "both flew off the screen";
    EXPECT_EQ(nets().size(), 2u);
    EXPECT_TRUE(field->updateCheckMyBullet());
}
