/*
 * Drives single fish through their life on the field: walking a route, being slowed or frozen,
 * flashing under a net, being locked by seats, and dying. The fixture puts each fish into the
 * scene of a stage whose clock moves only when a test calls advance, so positions follow from
 * speed times seconds. Every fish reports its index to the shared list of removed fish, while the
 * test keeps its own reference and can still read a fish that has left the scene. Slows, speeds
 * and body bits are read straight from the fish after each step.
 */
#include "marlinor/Game/views/field/NodeMonster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../PathFileBytes.h"
#include "core/Log.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "support/marlinor/FishStage.h"

using marlinor::FishPath;
using marlinor::NodeMonster;
using marlinor::test::makePath;

namespace {

// The path is taken by value, so the change lands on the copy that is returned, and a path fresh
// from makePath can be wrapped in place.
FishPath withBase(FishPath p, engine::Vec2 base) {
    p._basePos = base;
    return p;
}

// Records what the fish tells it: the last fish handed over, which may be null, and the number of
// releases. A release only counts and leaves the stored fish as it was. Several observers may
// report the same view, as a cannon and its bullet do.
struct Observer : engine::Node, marlinor::LockObserver {
    explicit Observer(int view) : view(view) {}
    void setLockFish(NodeMonster* fish) override { locked = fish; }
    void unLock() override { ++unlocks; }
    int getViewId() const override { return view; }
    int view;
    NodeMonster* locked = nullptr;
    int unlocks = 0;
};

// Adds nothing but the MonsterHitter base. That base is what tells it from the plain node in the
// flash test.
struct Net : engine::Node, marlinor::MonsterHitter {};

struct NodeMonsterTest : ::testing::Test {
    // The tables are read again before any fish exists, so each test starts from fresh rows. The
    // log sink is swapped for one that drops its messages, and the old one is kept for the
    // destructor to put back.
    NodeMonsterTest() {
        marlinor::MonsterConfig::reload();
        marlinor::FinalSkillConfig::reload();
        previous = core::setLogSink([](core::LogLevel, const std::string&) {});
    }
    ~NodeMonsterTest() override { core::setLogSink(previous); }

    // The remove callback is set before the fish is returned, because a route without a usable
    // path removes the fish inside startMove. The returned reference keeps the node alive after it
    // loses its parent.
    core::RefPtr<NodeMonster> fish(int type, uint32_t index = 7) {
        auto f = NodeMonster::create(index, type, -1, 1);
        f->setFuncRemove([this](uint32_t i) { removed.push_back(i); });
        stage.scene()->addChild(f);
        return f;
    }

    marlinor::test::FishStage stage;
    std::vector<uint32_t> removed;
    core::LogSink previous;
};

// Type 1 swims at the mean of its node speeds plus 50 points a second.
TEST_F(NodeMonsterTest, SegmentsWithNoLengthOrNoSpeedAreSkippedInTheSameStep) {
    auto f = fish(1);
    f->startMove({makePath(1, {{0, 0, 10}, {0, 0, 10}, {50, 0, -110}, {150, 0, 30}})});
    // (0,0)->(0,0) has no length and (0,0)->(50,0) a speed of 0: the fish
    // stands on the third node at once and swims the last segment at 10 points a second.
    EXPECT_EQ(f->getPosition(), engine::Vec2(50, 0));
    ASSERT_NE(f->getSwimAction(), nullptr);
    // The last segment's speed is (-110 + 30) / 2 + 50 = 10, so 5 s cover 50 of its 100 points and
    // x goes from 50 to 100.
    stage.advance(5);
    EXPECT_NEAR(f->getPositionX(), 100, 1);
    EXPECT_EQ(f->getScaleX(), 1) << "swimming right";
}

TEST_F(NodeMonsterTest, BetweenPathsTheFishJumpsToTheNextPathPlusItsOffsetThenLeaves) {
    auto f = fish(1);
    f->startMove({withBase(makePath(1, {{100, 0, 50}, {0, 0, 50}}), {10, 20}),  // left at 100 points a second
                  withBase(makePath(2, {{500, 500, 50}}), {0, 0}),               // one node: nothing to walk
                  withBase(makePath(3, {{500, 500, 50}, {500, 700, 50}}), {-5, -5})});
    EXPECT_EQ(f->getPosition(), engine::Vec2(110, 20));
    EXPECT_EQ(f->getScaleX(), -1) << "swimming left";
    stage.advance(0.5);
    EXPECT_NEAR(f->getPositionX(), 60, 2);
    // The first path is 100 points long and ends after 1 s. At 1.05 s the one-node path has been
    // passed over and the fish is 0.05 s into the third.
    stage.advance(0.55);
    EXPECT_NEAR(f->getPositionX(), 495, 1e-9);
    EXPECT_NEAR(f->getPositionY(), 495 + 5, 2) << "its offset, then 0.05 s at 100 points a second";
    // The third path runs straight up, with no change in x, and the fish drops the mirroring it
    // had while swimming left.
    EXPECT_EQ(f->getScaleX(), 1);
    EXPECT_TRUE(removed.empty());
    // The 200 points of the last path take 2 s, of which 1.95 s are left here.
    stage.advance(2.1);
    EXPECT_EQ(f->getParent(), nullptr) << "the end of the route destroys the fish";
    EXPECT_FALSE(removed.empty());
    EXPECT_EQ(removed.front(), 7u);
}

TEST_F(NodeMonsterTest, ARouteWithNoUsablePathDestroysTheFishAtOnce) {
    auto f = fish(1);
    // One node gives no segment, so the fish is gone when startMove returns, without any time
    // passing.
    f->startMove({makePath(1, {{0, 0, 50}})});
    EXPECT_EQ(f->getParent(), nullptr);
    EXPECT_EQ(removed, (std::vector<uint32_t>{7}));
}

// The frozen effect holds the fish at factor 0 for 10 s; it then swims on
// from where it stopped.
TEST_F(NodeMonsterTest, AFishFrozenByFactorZeroResumesWhereItStopped) {
    auto f = fish(1);
    f->startMove({makePath(1, {{0, 0, 50}, {1000, 0, 50}})});  // 100 points a second
    stage.advance(2);
    const double stopped = f->getPositionX();
    EXPECT_NEAR(stopped, 200, 2);
    f->addSlowEffect(0, 41610);
    EXPECT_EQ(f->getActionSpeed(), 0);
    EXPECT_EQ(f->getSkeleton()->getTimeScale(), 0);
    stage.advance(9.9);
    // Factor 0 means no movement at all, so the position is compared exactly and not within a
    // tolerance.
    EXPECT_EQ(f->getPositionX(), stopped);
    // The freeze ends 0.1 s into this step. The remaining 1 s at 100 points a second gives the 100
    // points expected below.
    stage.advance(1.1);
    EXPECT_EQ(f->getActionSpeed(), 1);
    EXPECT_NEAR(f->getPositionX(), stopped + 100, 2);

    f->setSpeed(0);
    stage.advance(1);
    const double again = f->getPositionX();
    // Factor 2 doubles the 100 points a second, so half a second covers 100 points.
    f->setSpeed(2);
    stage.advance(0.5);
    EXPECT_NEAR(f->getPositionX(), again + 100, 2) << "a faster factor stretches the rest of the segment";
    EXPECT_EQ(f->getSkeleton()->getTimeScale(), 1) << "animations never run faster than normal";
}

TEST_F(NodeMonsterTest, SlowsPerSourceCombineAsTheLeastFactorAndExpire) {
    auto f = fish(1);
    f->setSpeed(0.5);
    EXPECT_EQ(f->getActionSpeed(), 1) << "ignored before the walk starts";
    f->startMove({makePath(1, {{0, 0, 50}, {5000, 0, 50}})});
    f->addSlowEffect(1, 154);    // 0.8 for 3 s
    f->addSlowEffect(1, 41610);  // same source: ignored
    EXPECT_EQ(f->getActionSpeed(), 0.8);
    f->addSlowEffect(2, 41610);  // 0 for 10 s
    f->addSlowEffect(3, 99999);  // no row
    EXPECT_EQ(f->getActionSpeed(), 0);
    // Sources 1 and 2 hold one effect each. The repeat from source 1 and the id without a row
    // added none.
    EXPECT_EQ(f->getSlowEffects().size(), 2u);
    // This passes the 3 s of source 1, while source 2 still has almost 7 s to run and keeps the
    // factor at 0.
    stage.advance(3.1);
    EXPECT_EQ(f->getSlowEffects().size(), 1u);
    EXPECT_EQ(f->getActionSpeed(), 0);
    // 10.1 s in all is past the second effect too. The factor returns to 1, so the 0.5 given
    // before the walk was not kept for later.
    stage.advance(7);
    EXPECT_TRUE(f->getSlowEffects().empty());
    EXPECT_EQ(f->getActionSpeed(), 1);

    auto boss = fish(201, 8);
    boss->addSlowEffect(1, 41610);
    EXPECT_TRUE(boss->getSlowEffects().empty()) << "types above 200 are never slowed";
}

TEST_F(NodeMonsterTest, LooksByType) {
    const struct {
        int type;
        bool effectSkeleton;
        double scaleX, scaleY;  // sign of the skeleton's scales
    } cases[] = {{1, false, 1, 1}, {151, true, 1, 1}, {154, true, 1, -1}, {201, false, -1, 1}, {202, false, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto f = fish(c.type);
        EXPECT_EQ(f->getSkeletonEffect() != nullptr, c.effectSkeleton);
        // The product is above 0 only when both signs agree and neither scale is 0, which leaves
        // the size of the scale free to differ by type.
        EXPECT_GT(f->getSkeleton()->getScaleX() * c.scaleX, 0);
        EXPECT_GT(f->getSkeleton()->getScaleY() * c.scaleY, 0);
        if (c.type == 154) {
            EXPECT_GT(f->getSkeleton()->getPositionY(), 0) << "raised by a third of its height";
        }
        EXPECT_EQ(f->getTag(), marlinor::ContactMaskConfig::FISH_TAG);
        ASSERT_NE(f->getPhysicsBody(), nullptr);
        EXPECT_EQ(f->getPhysicsBody()->getNode(), f.get()) << "contacts reach the fish node";
        EXPECT_EQ(f->getPhysicsBody()->getContactTestBitmask(), 6u);
        EXPECT_EQ(f->getPhysicsBody()->getGroup(), -1);
        EXPECT_EQ(f->getLocalZOrder(), 0);
    }
    EXPECT_NE(fish(9)->getNodeCloud(), nullptr);
    EXPECT_EQ(fish(6)->getNodeCloud(), nullptr);
}

TEST_F(NodeMonsterTest, CaptureRemovesTheBodyAndDeathFadesByKind) {
    auto ordinary = fish(1, 1);
    auto special = fish(151, 2);
    auto observer = core::make<Observer>(0);
    ordinary->registerObserver(observer.get());
    ordinary->startMove({makePath(1, {{0, 0, 50}, {5000, 0, 50}})});
    ordinary->captured();
    special->captured();
    EXPECT_TRUE(ordinary->isDead());
    EXPECT_EQ(ordinary->getPhysicsBody(), nullptr);
    EXPECT_EQ(ordinary->getSwimAction(), nullptr);
    EXPECT_EQ(observer->unlocks, 1);
    // The index is reported at the moment of capture, while the node is still in the scene to play
    // its death.
    EXPECT_EQ(removed, (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(ordinary->getSkeleton()->getCurrent(0)->animation, "death");
    const double x = ordinary->getPositionX();

    // "death" plays its data's length; a special monster then fades over 0.4 s, others wait 0.6 s first.
    const double death = ordinary->getSkeleton()->data().durationOf("death").value_or(1);
    // At 0.5 s after the death animation the special fish has finished its 0.4 s fade, while the
    // ordinary one is still in its 0.6 s wait and fully opaque.
    stage.advance(death + 0.5);
    EXPECT_EQ(special->getParent(), nullptr);
    ASSERT_NE(ordinary->getParent(), nullptr);
    EXPECT_EQ(ordinary->getPositionX(), x) << "a dead fish swims no more";
    EXPECT_EQ(ordinary->getOpacity(), 255);
    // Now 1.1 s after the animation, past the wait and the fade, 0.6 + 0.4 = 1 s.
    stage.advance(0.6);
    EXPECT_EQ(ordinary->getParent(), nullptr);

    auto pot = fish(153, 3);
    pot->captured();
    EXPECT_FALSE(pot->isDead()) << "type 153 never dies by capture";
    EXPECT_TRUE(pot->isRed());
    EXPECT_NE(pot->getPhysicsBody(), nullptr);
}

TEST_F(NodeMonsterTest, ANetFlashesTheFishAtMostOncePerFlash) {
    auto f = fish(1);
    auto net = core::make<Net>();
    auto plain = engine::Node::create();
    f->onContactBegin(plain.get());
    EXPECT_FALSE(f->isRed()) << "a bullet's contact does nothing to the fish";
    f->onContactBegin(net.get());
    EXPECT_TRUE(f->isRed());
    EXPECT_EQ(f->getSkeleton()->getNumberOfRunningActions(), 1u);
    stage.advance(0.3);
    f->onContactBegin(net.get());
    EXPECT_EQ(f->getSkeleton()->getNumberOfRunningActions(), 1u) << "a flash never restarts while one runs";
    // 0.65 s after the first contact the flash is over, counted from that contact and not from the
    // second at 0.3 s.
    stage.advance(0.35);
    EXPECT_FALSE(f->isRed());
    // Both net contacts sound, also the one that started no flash. The plain node added no sound.
    EXPECT_EQ(stage.sounds(), (std::vector<std::string>{NodeMonster::kHitSound, NodeMonster::kHitSound}));
}

TEST_F(NodeMonsterTest, LockBitsFollowTheSeatsAndReleaseTheirObservers) {
    auto f = fish(1);
    auto cannon0 = core::make<Observer>(0);
    auto bullet0 = core::make<Observer>(0);
    auto cannon2 = core::make<Observer>(2);
    f->registerObserver(cannon0.get());
    f->registerObserver(bullet0.get());
    f->registerObserver(cannon2.get());
    EXPECT_EQ(cannon0->locked, f.get());
    f->setBeLocked(0, true);
    f->setBeLocked(2, true);
    // 41 is 32 + 8 + 1. Releasing seat 0 below takes off the 8 and leaves 33, so the lock of seat
    // 2 is untouched.
    EXPECT_EQ(f->getPhysicsBody()->getCategoryBitmask(), 41u);
    f->setBeLocked(0, false);
    EXPECT_EQ(f->getPhysicsBody()->getCategoryBitmask(), 33u);
    EXPECT_EQ(cannon0->unlocks, 1);
    EXPECT_EQ(bullet0->unlocks, 1);
    EXPECT_EQ(cannon2->unlocks, 0);
    // Releasing seat 0 also dropped both of its observers from the fish, so just the one of seat 2
    // remains.
    EXPECT_EQ(f->observerCount(), 1u);
    // Taking an observer off by hand gives it a null fish through setLockFish.
    f->removeObserver(cannon2.get());
    EXPECT_EQ(cannon2->locked, nullptr);
    EXPECT_EQ(f->observerCount(), 0u);
}

}  // namespace
