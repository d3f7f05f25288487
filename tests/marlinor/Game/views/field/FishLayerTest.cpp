/*
 * Runs a FishLayer in a physics scene on stepped time and checks how fish enter, are found, get
 * captured and leave. The fixture feeds the path manager a single path and replaces the lock-on
 * layer, the quake hook and the log with recorders, so a test can read what the field asked of
 * them. Most tests place fish by hand at known distances from the screen centre and then advance
 * the stage just short of and just past an expected moment. The path manager, the configs and the
 * log sink are shared by the process, so the fixture sets them up afresh and its destructor puts
 * back the sink and drops the path manager.
 */
#include "marlinor/Game/views/field/FishLayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "../PathFileBytes.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/physics/PhysicsScene.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/Config/ContactMaskConfig.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"
#include "marlinor/Game/views/Config/MonsterConfig.h"
#include "marlinor/Game/views/field/FishPathManager.h"
#include "support/marlinor/FishRecords.h"
#include "support/marlinor/FishStage.h"

using marlinor::FishLayer;
using marlinor::FishPathManager;
using marlinor::NodeMonster;
using marlinor::test::makePath;
using engine::Vec2;

namespace {

// Keeps the locks the field asks for, as the lock-on layer would.
struct LockLayerStandIn : engine::Node, FishLayer::LockLayer {
    void setViewId(int v) override { view = v; }
    // The count test keeps a mere question from adding an empty entry for that view to the map.
    NodeMonster* getLockFish(int v) override { return locks.count(v) ? locks[v] : nullptr; }
    // Records each request, with 0 for an unlock, so a test can tell a repeated unlock from no
    // call at all.
    void setLockFish(int v, NodeMonster* fish) override {
        locks[v] = fish;
        calls.push_back(fish ? static_cast<int>(fish->getIndex()) : 0);
    }
    // Clears the fish from every view that holds it, without a note in calls: the field reports a
    // lost fish here, it does not ask for a new lock.
    void removeLockFish(NodeMonster* fish) override {
        for (auto& [v, f] : locks)
            if (f == fish) f = nullptr;
    }
    int view = -1;
    std::map<int, NodeMonster*> locks;
    std::vector<int> calls;
};

// A net that also hears its own contacts.
struct Net : engine::Node, marlinor::MonsterHitter, marlinor::FieldContact {
    // Keeps each contact in order, duplicates included, so that a pair reported twice would show.
    void onContactBegin(engine::Node* other) override { met.push_back(other); }
    std::vector<engine::Node*> met;
};

// Builds a route with one entry per path id, in the order given. By default a fish starts at once
// on path 1, the only path the fixture loads.
marlinor::FishRecord record(uint32_t index, int type, double waitTime = 0, std::vector<int> paths = {1}, int dir = 3) {
    auto fish = marlinor::test::fishRecord(index, type, waitTime);
    auto group = fish.resizePathGroup(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) group[i] = {paths[i], dir, 0, 0};
    return fish;
}

struct FishLayerTest : ::testing::Test {
    FishLayerTest() {
        // Comes first so that the messages of the loading below are kept as well. The sink holds a
        // pointer to this fixture, so the destructor has to take it out before logs is gone.
        previous = core::setLogSink([this](core::LogLevel, const std::string& line) { logs.push_back(line); });
        marlinor::MonsterConfig::reload();
        marlinor::FinalSkillConfig::reload();
        marlinor::BombConfig::reload();
        // The contact test needs a scene with a physics world, and the field has to be added to
        // that scene, so the replacement comes before anything uses stage.scene().
        engine::Director::getInstance()->replaceScene(engine::PhysicsScene::createWithPhysics());
        // Path 1 crosses the screen at mid height, left to right, slowly.
        bytes = marlinor::test::pathFileBytes({makePath(1, {{-200, 332, 50}, {1472, 332, 50}})});
        // Drops the paths a former test may have loaded into the shared instance.
        FishPathManager::destroyInstance();
        auto* paths = FishPathManager::getInstance();
        paths->loadPathFromBytes(bytes, "test");
        // Paths are stretched to the window size, which is why the expected start positions below
        // carry a factor of 1364 / 1272.
        paths->setSceneSize(engine::Director::getInstance()->getWinSize());
        // The first hook collects the strength of each quake. The second, for boss backgrounds,
        // may be null.
        field = FishLayer::create({[this](double t) { quakes.push_back(t); }, nullptr});
        lock = core::make<LockLayerStandIn>();
        field->setLockLayer(lock.get());
        stage.scene()->addChild(field);
    }
    ~FishLayerTest() override {
        core::setLogSink(previous);
        FishPathManager::destroyInstance();
    }
    // A running fish of that type held still at a point.
    NodeMonster* fishAt(uint32_t index, int type, Vec2 pos) {
        // Adds the fish straight to the running ones, without the waiting list or the delay of a
        // boss.
        NodeMonster* f = field->addRunningNormalFish(record(index, type));
        EXPECT_NE(f, nullptr);
        // Without this the swim action would move the fish off its point on the next frame.
        f->stopAllActions();
        f->setPosition(pos);
        return f;
    }
    Vec2 centre() const { return {1364 / 2.0, 768 / 2.0}; }
    // Looks for a part of a line, so a test need not know the whole message.
    bool logged(const std::string& text) const {
        return std::any_of(logs.begin(), logs.end(), [&](const auto& l) { return l.find(text) != std::string::npos; });
    }

    marlinor::test::FishStage stage;
    std::vector<uint8_t> bytes;
    core::RefPtr<FishLayer> field;
    core::RefPtr<LockLayerStandIn> lock;
    std::vector<double> quakes;
    std::vector<std::string> logs;
    core::LogSink previous;
};

// The unknown type 999 is refused when it is added, with a log line, which leaves two of the three
// records waiting.
TEST_F(FishLayerTest, WaitingFishStartWhenTheirTimeHasCome) {
    field->addWaitingFish(record(1, 1, 0));
    field->addWaitingFish(record(2, 1, 0.5));
    field->addWaitingFish(record(3, 999, 0));
    EXPECT_TRUE(logged("fish is not exist: 999"));
    EXPECT_EQ(field->waitingCount(), 2u);
    EXPECT_EQ(field->findRunningFish(1), nullptr);
    stage.tick();
    ASSERT_NE(field->findRunningFish(1), nullptr) << "a wait of 0 starts on the next frame";
    EXPECT_EQ(field->findRunningFish(2), nullptr);
    // Together with the tick before it this passes the 0.5 s of fish 2, which then starts and
    // empties the waiting list.
    stage.advance(0.5);
    ASSERT_NE(field->findRunningFish(2), nullptr);
    EXPECT_EQ(field->findRunningFish(2)->getParent(), field->getFishes());
    // Type 1 has multiple 2, and that number is the drawing order, so more valuable fish lie on
    // top.
    EXPECT_EQ(field->findRunningFish(2)->getLocalZOrder(), 2) << "drawn by its multiple";
    EXPECT_EQ(field->waitingCount(), 0u);
}

// A route naming a path the file lacks swims the paths it has; a route with
// none gives no fish.
TEST_F(FishLayerTest, AMissingPathIsSkipped) {
    NodeMonster* f = field->addRunningNormalFish(record(1, 1, 0, {77, 1}));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(logged("path 77 is not in the path file"));
    // Path 77 is passed over, so the fish starts where path 1 does: -200 stretched by 1364 / 1272
    // is about -214.5.
    EXPECT_NEAR(f->getPositionX(), -200 * 1364 / 1272.0, 1e-6);
    EXPECT_EQ(field->addRunningNormalFish(record(2, 1, 0, {77, 78})), nullptr);
    EXPECT_EQ(field->findRunningFish(2), nullptr);
}

TEST_F(FishLayerTest, BossesEnterAfterTheirDelayUnlessTheSceneWasCleared) {
    // This entry point holds a boss back, unlike addRunningNormalFish. The readings at 6.4 s and
    // 6.6 s enclose the moment it enters.
    field->addRunningFish(record(5, 201));
    EXPECT_EQ(field->waitingBossCount(), 1u);
    stage.advance(6.4);
    EXPECT_EQ(field->findRunningFish(5), nullptr);
    stage.advance(0.2);
    NodeMonster* boss = field->findRunningFish(5);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getPosition(), centre()) << "without background markers, the screen centre";
    // It is still fading in just after its entry, and a second later it is opaque.
    EXPECT_LT(boss->getOpacity(), 255);
    EXPECT_EQ(boss->getSwimAction(), nullptr) << "a boss never walks a path";
    stage.advance(1);
    EXPECT_EQ(boss->getOpacity(), 255);

    field->addRunningFish(record(6, 202));
    // Cleared at 3 s and looked for at 7 s, past the time it would have entered. Clearing has to
    // drop the bosses still waiting as well as the fish on screen.
    stage.advance(3);
    field->clearLastSceneFishes();
    stage.advance(4);
    EXPECT_EQ(field->findRunningFish(6), nullptr) << "a boss cleared before its entry is never shown";
}

TEST_F(FishLayerTest, Queries) {
    // All positions are offsets from the centre, so the distances can be read off directly. Fish 2
    // and 4 are both exactly 100 away, which makes them the test for ties and for the edge of a
    // circle.
    const Vec2 c = centre();
    fishAt(1, 1, c + Vec2{10, 0});        // times 2
    fishAt(2, 22, c + Vec2{100, 0});      // times 60: gold
    fishAt(3, 54, c + Vec2{20, 0});       // times 80, never the nearest gold fish
    fishAt(4, 98, c + Vec2{-100, 0});     // times 250, as near as fish 2: the first met stays
    fishAt(5, 25, Vec2{-50, 300});        // times 100, outside the field
    fishAt(6, 151, c + Vec2{0, 250});     // special, times 100
    fishAt(7, 201, c + Vec2{0, 5});       // boss

    using V = std::vector<uint32_t>;
    // Turns the answer of a single fish query into a list, with null as the empty list, so one
    // table can hold both kinds of query.
    auto one = [](NodeMonster* f) { return f ? V{f->getIndex()} : V{}; };
    const struct {
        const char* query;
        V found;
        V expected;
    } cases[] = {
        {"circle 101 round the centre (bosses never)", field->getCircularFish(c, 101), {1, 2, 3, 4}},
        {"circle 100: strictly closer", field->getCircularFish(c, 100), {1, 3}},
        {"nearest gold: a tie keeps the first met, 54 never", one(field->getNearestGoldFish()), {2}},
        {"nearest gold to a point", one(field->getNearestGoldFish(c + Vec2{0, 240})), {6}},
        {"nearest gold: fish outside the field are not counted", one(field->getNearestGoldFish(Vec2{-50, 300})), {4}},
        {"biggest inside the field", one(field->getBiggestFish()), {7}},
        {"electric eel of 6: the gold fish may come twice", field->getFishCatchedByElectricEel(6), {2, 1, 2, 3, 4, 6}},
        {"electric eel of 2", field->getFishCatchedByElectricEel(2), {2, 1}},
        {"related to the bomb monster: within 300", field->getRelateFishes(field->findRunningFish(6)), {1, 2, 3, 4, 6}},
        {"related to an ordinary fish", field->getRelateFishes(field->findRunningFish(1)), {}},
    };
    for (const auto& q : cases) EXPECT_EQ(q.found, q.expected) << q.query;
    // The count is stricter than the nearest gold query: special fish 6 is left out despite its
    // multiple of 100, and fish 5 is outside the field.
    EXPECT_EQ(field->getGoldFishCount(), 3) << "fish 2, 3 and 4: inside, multiple 60 or more, ordinary";
    NodeMonster* eel = fishAt(8, 154, c + Vec2{0, -200});
    // A circle of 300 round this eel would hold five fish, 1 to 4 and itself, as fish 6 is 450
    // away. Six shows that type 154 follows another rule than the bomb monster.
    EXPECT_EQ(field->getRelateFishes(eel).size(), 6u);

    // After the clearing even the boss is no longer found, though nodes may still be on their way
    // off the screen.
    field->clearLastSceneFishes();
    EXPECT_EQ(field->getBiggestFish(), nullptr);
    EXPECT_EQ(field->getNearestGoldFish(), nullptr);
}

// Iron spends 8 a multiple. Fish in reach are taken nearest first.
TEST_F(FishLayerTest, BombBudget) {
    // In the first case fish 1 costs 2 * 8 = 16 and leaves 84 of 100; fish 2 costs 60 * 8 = 480,
    // which uses up the rest, and it is still taken. Fish 3 then finds nothing left, and fish 4 at
    // 320 is out of reach. In the special's case fish 1 takes 100 * 8 = 800 from 500, yet fish 2
    // is captured before the walk ends. The last case shows that a distance of exactly 300 is
    // already too far.
    const struct {
        const char* what;
        int64_t score;
        std::vector<std::tuple<uint32_t, int, double>> fish;  // index, type, distance from the blast
        std::vector<uint32_t> captured;
    } cases[] = {
        {"budget left after the first, exhausted by the second", 100,
         {{1, 1, 10}, {2, 22, 50}, {3, 1, 100}, {4, 1, 320}}, {1, 2}},
        {"the first fish exhausts it and is still taken", 10, {{1, 1, 10}, {2, 1, 20}}, {1}},
        {"a special lowers it without being taken or ending the walk", 500,
         {{1, 151, 5}, {2, 1, 10}, {3, 1, 20}}, {2}},
        {"out of reach", 100000, {{1, 1, 300}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->clearLastSceneFishes();
        // Gives the fish of the previous case time to leave the screen before new ones come in
        // under the same indexes.
        stage.advance(2);
        // Owning references, since a captured fish is taken off the field and its state is read
        // after that.
        std::vector<core::RefPtr<NodeMonster>> fishes;
        for (auto [index, type, d] : c.fish) fishes.emplace_back(fishAt(index, type, centre() + Vec2{d, 0}));
        // Drops the quakes of the case before, so that the check below counts this blast alone.
        quakes.clear();
        field->bombExplode(0, c.score, marlinor::BombConfig::BombId::Iron, 999);
        // At 1.1 s the screen has shaken once and no fish is dead yet; the captures follow before
        // 1.3 s.
        stage.advance(1.1);
        EXPECT_EQ(quakes, (std::vector<double>{1}));
        for (auto& f : fishes) EXPECT_FALSE(f->isDead());
        stage.advance(0.2);
        std::vector<uint32_t> dead;
        // The fish are listed by distance in each case, so this order matches the expected list.
        for (auto& f : fishes)
            if (f->isDead()) dead.push_back(f->getIndex());
        EXPECT_EQ(dead, c.captured);
    }
}

TEST_F(FishLayerTest, AFreezeSlowsTheFishListedEvenAfterTheyLeaveTheField) {
    NodeMonster* a = field->addRunningNormalFish(record(1, 1));
    NodeMonster* b = field->addRunningNormalFish(record(2, 1));
    // B is about to be cleared from the field, and its speed is read after that.
    core::RefPtr<NodeMonster> keepB(b);
    field->switchScene(0);
    // Index 99 belongs to no fish and has to be passed over without harm to the other two.
    field->addFrozenEffect(3, {1, 2, 99});
    // The slowing sets in between 1.4 s and 1.55 s. The field is cleared in that gap, so the fish
    // must have been picked when the effect was added, not when it starts.
    stage.advance(1.4);
    EXPECT_EQ(a->getActionSpeed(), 1);
    field->clearLastSceneFishes();  // b races off at factor 10
    EXPECT_EQ(b->getActionSpeed(), 10);
    stage.advance(0.15);
    EXPECT_EQ(a->getActionSpeed(), 0);
    // The freeze wins over the escape factor of 10: a product with 0 stops the fish whatever its
    // other factors are.
    EXPECT_EQ(b->getActionSpeed(), 0);
    EXPECT_EQ(a->getSlowEffects().count(3), 1u);
}

TEST_F(FishLayerTest, SceneSwitchSwapsBackgroundsAndClearsTheField) {
    std::vector<std::tuple<engine::Node*, int, int>> bossSwitches;
    // A second field with a boss background hook; the quake hook is null here.
    auto withHook = FishLayer::create({nullptr, [&](engine::Node* parent, const Vec2&, int z, int session) {
                                           bossSwitches.emplace_back(parent, z, session);
                                       }});
    stage.scene()->addChild(withHook);
    withHook->setSessionId(3);
    EXPECT_FALSE(withHook->getWaterWave()->isVisible());
    withHook->switchScene(0);
    // Held by reference, because the test asks for its parent after the field has let it go.
    auto first = core::RefPtr<marlinor::BgLayer>(withHook->getBgLayer());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getLocalZOrder(), -3);
    EXPECT_EQ(first->getOpacity(), 0);
    // The fade ends at 1.1 + 1.5 = 2.6 s, so 2.7 s is just past it.
    stage.advance(2.7);
    EXPECT_EQ(first->getOpacity(), 255) << "in after 1.1 s, over 1.5 s";
    withHook->switchScene(203);
    // One entry after two switches: scene 0 does not call the hook, scene 203 does, with the depth
    // of the background and the session id.
    EXPECT_EQ(bossSwitches, (std::vector<std::tuple<engine::Node*, int, int>>{{withHook.get(), -3, 3}}));
    EXPECT_EQ(withHook->getBgLayer()->getSceneId(), 203);
    stage.advance(2.15);
    EXPECT_EQ(first->getParent(), nullptr) << "the old background fades out and goes";
    auto sounds = stage.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sunvaleSound/back_3.mp3"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sunvaleSound/back_boss.mp3"), sounds.end());
    // The boss background has one layout for all sessions, so the 4 does not appear in its path,
    // while the ordinary one carries both session and scene.
    EXPECT_EQ(marlinor::BgLayer::layoutPath(4, 203), "marlinor/game/ui/sunvale/bg/layerBg_203.csb");
    EXPECT_EQ(marlinor::BgLayer::layoutPath(2, 1), "marlinor/game/ui/sunvale/bg/layerBg_2_1.csb");
    // The wave follows the session id at once: hidden for session 3, shown for session 2.
    withHook->setSessionId(2);
    EXPECT_TRUE(withHook->getWaterWave()->isVisible());

    // From here on the fixture's own field is used, not the one with the hook.
    NodeMonster* ordinary = field->addRunningNormalFish(record(1, 1));
    NodeMonster* special = field->addRunningNormalFish(record(2, 152));
    core::RefPtr<NodeMonster> keep1(ordinary), keep2(special);
    field->clearLastSceneFishes();
    // The list empties at once although the fish are still drawn, so queries and locks can no
    // longer pick one that is leaving.
    EXPECT_TRUE(field->getRunningFishes().empty());
    EXPECT_EQ(ordinary->getActionSpeed(), 10);
    // With no category left, nets and bullets cannot touch a fish that is racing off.
    EXPECT_EQ(ordinary->getPhysicsBody()->getCategoryBitmask(), 0u);
    stage.advance(1.05);
    EXPECT_EQ(special->getParent(), nullptr) << "special monsters fade out over 1 s";
    EXPECT_NE(ordinary->getParent(), nullptr) << "ordinary fish race off along their route";

    NodeMonster* s2 = fishAt(3, 153, centre());
    fishAt(4, 1, centre());
    core::RefPtr<NodeMonster> keep3(s2);
    // Takes the special monsters out and leaves the ordinary fish running, unlike the full
    // clearing above.
    field->specialMonsterLeft();
    EXPECT_EQ(field->findRunningFish(3), nullptr);
    EXPECT_NE(field->findRunningFish(4), nullptr);
}

// The contact world reports a net touching a fish; the field hands it to both.
TEST_F(FishLayerTest, ContactsReachTheFish) {
    NodeMonster* f = fishAt(1, 1, centre());
    auto net = core::make<Net>();
    net->setPosition(centre());
    field->addChild(net, 5);
    auto body = engine::PhysicsBody::createCircle(84);
    // The masks and the group decide whether net and fish are matched at all, so they are set
    // before the body joins the world.
    body->setCategoryBitmask(marlinor::ContactMaskConfig::FISHNET_CATEGORY_MASK);
    body->setContactTestBitmask(marlinor::ContactMaskConfig::NORMAL_BULLET_CONTACT_MASK);
    body->setGroup(marlinor::ContactMaskConfig::FISHNET_GROUP_INDEX);
    // The cast holds because the fixture replaced the scene with a physics scene.
    dynamic_cast<engine::PhysicsScene*>(stage.scene())->getPhysicsWorld()->addBody(net.get(), body);
    // Overlapping alone does nothing; contacts are worked out when the stage steps.
    EXPECT_FALSE(f->isRed());
    stage.tick();
    EXPECT_TRUE(f->isRed());
    EXPECT_EQ(net->met, (std::vector<engine::Node*>{f})) << "each side hears the other";
    stage.tick();
    EXPECT_EQ(net->met.size(), 1u) << "once per touching pair";
}

// A captured fish still calls its removal when its death ends; by then a new
// fish may swim under the same index, and it stays.
TEST_F(FishLayerTest, ALateRemovalNeverForgetsANewFishOfTheSameIndex) {
    NodeMonster* old = fishAt(1, 1, centre());
    core::RefPtr<NodeMonster> keep(old);
    // The capture frees the index at once, while the dying fish stays on screen for about two
    // seconds more.
    old->captured();
    EXPECT_EQ(field->findRunningFish(1), nullptr);
    NodeMonster* fresh = fishAt(1, 2, centre());
    stage.advance(2.1);
    EXPECT_EQ(old->getParent(), nullptr);
    // The late removal therefore has to compare the fish itself. Going by the index alone, it
    // would drop the new fish here.
    EXPECT_EQ(field->findRunningFish(1), fresh);
}

TEST_F(FishLayerTest, LockModeLocksTheBiggestFishAndTouchesPickTheTopFish) {
    field->setViewId(1);
    EXPECT_EQ(lock->view, 1);
    field->setBeLockingFish(true);
    // Two frames give two calls, which also shows that neither setViewId nor setBeLockingFish
    // makes a request of its own.
    stage.tick();
    stage.tick();
    EXPECT_EQ(lock->calls, (std::vector<int>{0, 0})) << "no fish: retried every frame";

    NodeMonster* small = fishAt(1, 1, centre());
    NodeMonster* big = fishAt(2, 25, centre() + Vec2{300, 0});
    stage.tick();
    // Type 25 has multiple 100 against 2 for type 1, so it is locked although the other fish was
    // added first.
    EXPECT_EQ(lock->getLockFish(1), big);

    stage.tap(centre() + Vec2{0, -25});  // the body sits on the skeleton, 25 points below the fish's origin
    EXPECT_EQ(lock->getLockFish(1), small) << "the fish under the touch";
    field->setLockFish(2, 77);
    EXPECT_EQ(lock->getLockFish(2), nullptr) << "an index not running unlocks the view";
    // The field must report the capture to the lock layer, or the view would keep a pointer to a
    // dying fish.
    small->captured();
    EXPECT_EQ(lock->getLockFish(1), nullptr) << "a captured fish loses its locks";
    // Leaving the mode ends with an unlock request, recorded as 0.
    field->setBeLockingFish(false);
    EXPECT_EQ(lock->calls.back(), 0);
}

TEST_F(FishLayerTest, BombTargetModeMarksMediumOrdinaryFish) {
    NodeMonster* small = fishAt(1, 1, centre());
    NodeMonster* medium = fishAt(2, 16, centre());  // times 20
    NodeMonster* special = fishAt(3, 151, centre());
    // Fish already on the field are marked when the mode starts. Multiple 2 is too small, and the
    // special is left out although its multiple is 100.
    field->setBeBombLocking(true);
    EXPECT_EQ(small->getNodeBombLock(), nullptr);
    ASSERT_NE(medium->getNodeBombLock(), nullptr);
    EXPECT_TRUE(medium->getNodeBombLock()->isVisible());
    EXPECT_EQ(special->getNodeBombLock(), nullptr);
    // A fish that enters while the mode is on gets its mark as it is added.
    NodeMonster* later = field->addRunningNormalFish(record(4, 22));
    ASSERT_NE(later->getNodeBombLock(), nullptr);
    field->setBeBombLocking(false);
    // The mark is hidden, not removed, so it can be shown again when the mode returns.
    EXPECT_FALSE(medium->getNodeBombLock()->isVisible());
}

// A refused path file leaves the battle without fish, not without a field.
TEST_F(FishLayerTest, ARefusedPathFileShowsNoFish) {
    // Three bytes short, so the last record cannot be complete.
    auto cut = std::vector<uint8_t>(bytes.begin(), bytes.end() - 3);
    // The fixture had loaded path 1 from the full bytes before. That fish 1 finds no route below
    // shows that a refused load does not leave the earlier paths in place.
    EXPECT_FALSE(FishPathManager::getInstance()->loadPathFromBytes(cut, "cut"));
    field->addWaitingFish(record(1, 1, 0));
    stage.advance(0.1);
    EXPECT_TRUE(field->getRunningFishes().empty());
    EXPECT_TRUE(logged("fish path file cut"));
}

// While the final-skill marker shows, the fish inside its range flash.
TEST_F(FishLayerTest, FishInsideTheSkillRangeFlash) {
    auto marker = engine::Node::create();
    auto image = engine::Node::create();
    image->setName("imgSkillRange");
    // With the anchor in the middle, the 200 by 200 image reaches 100 points to each side of the
    // marker.
    image->setContentSize({200, 200});
    image->setAnchorPoint({0.5, 0.5});
    marker->addChild(image);
    marker->setPosition(centre());
    field->addChild(marker, -2);
    field->setSkillRange(marker.get());
    // This fish is about 127 points from the centre yet within 100 on both axes, so it counts only
    // if the range is the rectangle and not a circle. The other one, at 110 to the side, is
    // outside either way.
    NodeMonster* inside = fishAt(1, 1, centre() + Vec2{90, -90});
    NodeMonster* outside = fishAt(2, 1, centre() + Vec2{110, 0});
    // A hidden marker must switch the flashing off, even with a fish inside its range.
    marker->setVisible(false);
    stage.tick();
    EXPECT_FALSE(inside->isRed());
    marker->setVisible(true);
    stage.tick();
    EXPECT_TRUE(inside->isRed());
    EXPECT_FALSE(outside->isRed());
}

}  // namespace
