/*
 * Checks what a seat's lock on a fish shows and changes: the bubble trail and flag, the cannon's
 * target, the fish's category bits, homing bullets and the message to the server. Tests set a lock
 * on the lock layer with a fish pointer, or through the field with a fish index, where 0 means
 * none. The trail is checked after a stage tick. The own seat is view 0; its lock draws a trail
 * and is reported, unlike the lock of seat 2.
 */
#include "marlinor/Game/views/field/LockFishLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../BattleField.h"
#include "marlinor/Game/views/field/BattleAngle.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"

using engine::Vec2;
using marlinor::BattleAngle::direction;
using marlinor::ContactMaskConfig;
using marlinor::GameOpcode;
using marlinor::NodeMonster;
using marlinor::test::u32At;

namespace {

struct LockFishLayerTest : marlinor::test::BattleField {
    Vec2 gunPanel(int view) {
        // The panel's position is relative to its parent, so the parent has to convert it.
        engine::Node* panel = cannon(view).getGunPanel();
        return panel->getParent()->convertToWorldSpace(panel->getPosition());
    }
    std::vector<Vec2> shownBubbles(int view) const {
        // The pool also keeps hidden bubbles that belong to no current trail; only the visible
        // ones count.
        std::vector<Vec2> shown;
        for (const auto& b : lockLayer()->getBubbles(view))
            if (b->isVisible()) shown.push_back(b->getPosition());
        return shown;
    }
    std::vector<uint32_t> lockMessages() const {
        std::vector<uint32_t> indexes;
        // The body starts with the fish index as a UInt32; 0 reports an unlock.
        for (const auto& body : sent(GameOpcode::SUB_C_LOCK_FISH)) indexes.push_back(u32At(body, 0));
        return indexes;
    }
};

}  // namespace

// Bubbles every 100 points from 200 on, while their x lies strictly between
// the cannon's and the fish's; the flag on the fish.
TEST_F(LockFishLayerTest, TheTrailFromTheOwnCannonToTheFish) {
    const struct {
        const char* what;
        // Angle 0 points straight up and a negative angle to the left; the distance is measured
        // from the gun panel.
        double angle, distance;
        size_t bubbles;
    } cases[] = {
        {"straight above: the flag but no bubbles", 0, 500, 0},
        {"closer than 200: no bubbles", 45, 150, 0},
        {"450 away: at 200, 300 and 400", 45, 450, 3},
        {"to the left", -60, 420, 3},
        {"fewer again", 60, 250, 1},
    };
    for (const auto& c : cases) {
        const Vec2 start = gunPanel(0);
        // Index 1 serves every case, since the fish of the case before was captured at the end of
        // the loop.
        NodeMonster* fish = fishAt(1, start + direction(c.angle) * c.distance);
        lockLayer()->setLockFish(0, fish);
        stage.tick();
        const auto bubbles = shownBubbles(0);
        ASSERT_EQ(bubbles.size(), c.bubbles) << c.what;
        for (size_t i = 0; i < bubbles.size(); ++i) {
            // Bubble i stands (i + 2) * 100 from the cannon. A fish at 450 leaves room for 200,
            // 300 and 400; one at 250 for 200 only.
            const Vec2 want = start + direction(c.angle) * (100.0 * static_cast<double>(i + 2));
            EXPECT_NEAR(bubbles[i].x, want.x, 1e-6) << c.what;
            EXPECT_NEAR(bubbles[i].y, want.y, 1e-6) << c.what;
        }
        ASSERT_NE(lockLayer()->getLockFlag(0), nullptr) << c.what;
        EXPECT_TRUE(lockLayer()->getLockFlag(0)->isVisible()) << c.what;
        EXPECT_EQ(lockLayer()->getLockFlag(0)->getPosition(), fish->getPosition()) << c.what;
        fish->captured();
        // There is no tick in between: the capture itself ends the lock and hides the trail.
        EXPECT_TRUE(shownBubbles(0).empty()) << c.what << ": a dead fish's lock ends";
        EXPECT_FALSE(lockLayer()->getLockFlag(0)->isVisible()) << c.what;
    }
    // The cases show 3 + 3 + 1 = 7 bubbles in all but at most 3 at a time, so reuse keeps the pool
    // at three.
    EXPECT_LE(lockLayer()->getBubbles(0).size(), 3u) << "bubbles are pooled";
}

TEST_F(LockFishLayerTest, AnotherSeatsLockTurnsItsCannonButDrawsNoTrail) {
    NodeMonster* fish = fishAt(1, {700, 300});
    field->setLockFish(2, 1);
    EXPECT_EQ(cannon(2).getLockFish(), fish);
    // The bit belongs to the seat: lockBit(2) marks the fish as the target of seat 2, and
    // unlocking clears it again.
    EXPECT_TRUE(fish->getPhysicsBody()->getCategoryBitmask() & ContactMaskConfig::lockBit(2));
    stage.tick();
    EXPECT_TRUE(lockLayer()->getBubbles(2).empty());
    EXPECT_EQ(lockLayer()->getLockFlag(2), nullptr);
    EXPECT_TRUE(lockMessages().empty()) << "only the own seat's lock is reported";
    field->setLockFish(2, 0);
    EXPECT_EQ(cannon(2).getLockFish(), nullptr);
    EXPECT_FALSE(fish->getPhysicsBody()->getCategoryBitmask() & ContactMaskConfig::lockBit(2));
}

TEST_F(LockFishLayerTest, LockingASecondFishReleasesTheFirst) {
    NodeMonster* first = fishAt(1, {700, 500});
    NodeMonster* second = fishAt(2, {900, 500});
    lockLayer()->setLockFish(0, first);
    // Fired while the first fish is locked, so the three bullets take it as their target.
    field->addBullet({1, 2, 3}, 0, &cannon(0), 2000, -1, {});
    auto shot = bullets();
    ASSERT_EQ(shot.size(), 3u);
    for (auto* b : shot) EXPECT_EQ(b->getLockFish(), first);
    EXPECT_EQ(first->observerCount(), 4u) << "the cannon and its three bullets";

    lockLayer()->setLockFish(0, second);
    EXPECT_FALSE(first->getPhysicsBody()->getCategoryBitmask() & ContactMaskConfig::lockBit(0));
    EXPECT_TRUE(second->getPhysicsBody()->getCategoryBitmask() & ContactMaskConfig::lockBit(0));
    // The switch detaches the cannon and the bullets at once, without a tick.
    EXPECT_EQ(first->observerCount(), 0u);
    for (auto* b : shot) {
        EXPECT_FALSE(b->isLockingFish()) << "bullets homing on the first fly on straight";
        EXPECT_EQ(b->getPhysicsBody()->getContactTestBitmask(), ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK);
    }
    EXPECT_EQ(cannon(0).getLockFish(), second);
    // Read after the switch; an equal speed after one update shows that the bullet keeps its
    // course and does not turn to the second fish.
    const Vec2 before = shot[0]->getSpeed();
    shot[0]->update(1.0 / 60);
    EXPECT_EQ(shot[0]->getSpeed(), before);
}

// In lock mode the field retries every frame while no fish is in the field;
// the server hears each change of the own lock once.
TEST_F(LockFishLayerTest, TheLockMessageIsSentOnChangeOnly) {
    field->setBeLockingFish(true);
    stage.advance(0.5);
    EXPECT_TRUE(lockMessages().empty()) << "nothing locked before, nothing locked now";

    NodeMonster* fish = fishAt(5, {700, 400});
    stage.advance(0.5);
    EXPECT_EQ(lockMessages(), std::vector<uint32_t>{5});
    EXPECT_EQ(lockLayer()->getLockFish(0), fish);

    fishAt(6, {800, 400}, 22);  // a bigger fish does not take the lock away
    stage.advance(0.2);
    field->setLockFish(0, 6);
    // The repeat changes nothing, so 6 appears once in the messages.
    field->setLockFish(0, 6);
    EXPECT_EQ(lockMessages(), (std::vector<uint32_t>{5, 6}));

    // Off the screen: unlocked, and in the same frame the field takes the biggest fish left.
    field->findRunningFish(6)->setPosition({-300, 400});
    stage.tick();
    // Fish 6 at x -300 brings the 0; fish 5 is the only one left on the screen and follows within
    // the same tick.
    EXPECT_EQ(lockMessages(), (std::vector<uint32_t>{5, 6, 0, 5}));

    // Lock mode goes off first. With it still on, the field would take fish 5 again in a later
    // frame and the messages would not end with 0.
    field->setBeLockingFish(false);
    field->setLockFish(0, 0);
    stage.advance(0.2);
    EXPECT_EQ(lockMessages(), (std::vector<uint32_t>{5, 6, 0, 5, 0}));
}
