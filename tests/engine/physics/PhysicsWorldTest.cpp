/*
 * Checks which pairs of bodies the physics world reports as touching, when a pair is reported
 * again, and what listeners may change while a step runs. The fixture runs a PhysicsScene on the
 * shared Director, and its listener logs the node names of each contact begun. Tests place nodes
 * with addFish and addBullet, advance one tick with frame(), then read and empty the log with
 * take(). A moved node or changed mask therefore shows in the log only after the next frame(). The
 * shape cache test at the end needs none of this and uses no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

struct Contact {
    std::string a, b;
    bool operator==(const Contact&) const = default;
};

// A running physics scene on the real director, with every contact logged
// by the names of its two nodes.
class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = PhysicsScene::createWithPhysics();
        Director::getInstance()->runWithScene(scene.get());
        world = scene->getPhysicsWorld();
        world->setGravity({0, 0});
        world->addContactBeginListener(scene.get(), [this](PhysicsContact& c) {
            contacts.push_back({c.getNodeA()->getName(), c.getNodeB()->getName()});
            return true;  // ignored: bodies never collide
        });
    }
    void TearDown() override { Director::getInstance()->reset(); }

    void frame() { Director::getInstance()->tick(1.0 / 60); }
    std::vector<Contact> take() { return std::exchange(contacts, {}); }

    // A fish as the field builds one: the fish node, a scaled (maybe
    // mirrored) skeleton, and an empty node inside it that carries the body;
    // the body reports the fish node. The outline is an arrow pointing right.
    core::RefPtr<Node> addFish(const std::string& name, Vec2 at, double scaleX, uint32_t lockBits = 0,
                               double rotation = 0) {
        auto fish = Node::create();
        fish->setName(name);
        fish->setPosition(at);
        fish->setRotation(rotation);
        auto skeleton = Node::create();
        // The sign of scaleX mirrors the outline left to right while y stays upright: -0.5 gives a
        // scale of (-0.5, 0.5) and a tip 30 units to the left.
        skeleton->setScale(scaleX, std::fabs(scaleX));
        auto holder = Node::create();
        skeleton->addChild(holder);
        fish->addChild(skeleton);
        auto body = PhysicsBody::createPolygon({{0, -10}, {60, 0}, {0, 10}});
        // Fish and bullet match in both directions: the bullet's category 2 is in the fish's test
        // mask 6, and the fish's category 1 is in the bullet's default test mask 1. Two fish do
        // not match, as 1 & 6 = 0, so overlapping fish add nothing to the log.
        body->setCategoryBitmask(1 | lockBits);
        body->setContactTestBitmask(6);
        body->setCollisionBitmask(1);
        body->setGroup(-1);
        body->setDynamic(false);
        body->setNode(fish.get());
        world->addBody(holder.get(), body);
        scene->addChild(fish);
        return fish;
    }
    core::RefPtr<Node> addBullet(const std::string& name, Vec2 at, double rotation, uint32_t test = 1) {
        auto bullet = Node::create();
        bullet->setName(name);
        bullet->setContentSize({10, 30});
        // With the anchor in the middle and a box as large as the content size, the body is
        // centred on the position: a bullet at (545, 400) covers x 540 to 550 and y 385 to 415.
        bullet->setAnchorPoint({0.5, 0.5});
        bullet->setPosition(at);
        bullet->setRotation(rotation);
        auto body = PhysicsBody::createBox({10, 30});
        body->setCategoryBitmask(2);
        body->setContactTestBitmask(test);
        body->setGroup(-2);
        world->addBody(bullet.get(), body);
        scene->addChild(bullet);
        return bullet;
    }

    core::RefPtr<PhysicsScene> scene;
    PhysicsWorld* world = nullptr;
    std::vector<Contact> contacts;
};

}  // namespace

TEST_F(PhysicsWorldTest, MirroredAndTurnedBodiesMeetWhereTheyAreDrawn) {
    struct Case {
        const char* what;
        double fishScaleX;
        double fishRotation;  // degrees clockwise, as a fish turns along its path
        Vec2 bullet;
        double rotation;  // degrees clockwise
        bool contact;
    };
    // The fish sits at (500, 400); its arrow reaches 60 x scale to the right,
    // or to the left when mirrored. The bullet box is 10 by 30.
    const std::vector<Case> cases = {
        {"ahead of the tip", 1, 0, {545, 400}, 0, true},
        {"ahead of a mirrored tip", -1, 0, {545, 400}, 0, false},
        {"behind a mirrored fish", -1, 0, {455, 400}, 0, true},
        {"beyond a half-size tip", 0.5, 0, {545, 400}, 0, false},
        {"lying across the tip", 1, 0, {575, 400}, 90, true},
        {"standing beyond the tip", 1, 0, {575, 400}, 0, false},
        {"above the arrow, upright", 1, 0, {520, 420}, 0, true},
        {"above the arrow, lying down", 1, 0, {520, 420}, 90, false},
        {"below a fish turned downwards", 1, 90, {500, 345}, 90, true},
        {"where the turned fish no longer is", 1, 90, {545, 400}, 0, false},
        {"above a mirrored fish turned downwards", -1, 90, {500, 455}, 90, true},
    };
    for (const Case& c : cases) {
        auto fish = addFish("fish", {500, 400}, c.fishScaleX, 0, c.fishRotation);
        auto bullet = addBullet("bullet", c.bullet, c.rotation);
        frame();
        EXPECT_EQ(take().size(), c.contact ? 1u : 0u) << c.what;
        // Both nodes go before the next case, or its bullet could also meet this fish and spoil
        // the count.
        fish->removeFromParent();
        bullet->removeFromParent();
    }
}

TEST_F(PhysicsWorldTest, ContactBeginsOncePerPairUntilTheySeparate) {
    auto fish = addFish("fish", {500, 400}, 1);
    auto bullet = addBullet("bullet", {540, 400}, 0);
    frame();
    EXPECT_EQ(take(), (std::vector<Contact>{{"fish", "bullet"}}));
    frame();
    frame();
    EXPECT_TRUE(take().empty());
    // At x 800 the bullet is well past the tip at 560. A step has to run while they are apart, or
    // there would be no separation to notice and the return would not begin a contact.
    bullet->setPosition(800, 400);
    frame();
    EXPECT_TRUE(take().empty());
    bullet->setPosition(540, 400);
    frame();
    EXPECT_EQ(take().size(), 1u);
    // Moving the fish (not the bullet) away and back counts the same.
    fish->setPosition(100, 100);
    frame();
    fish->setPosition(500, 400);
    frame();
    EXPECT_EQ(take().size(), 1u);
}

TEST_F(PhysicsWorldTest, BodiesFollowEveryAncestorBetweenSteps) {
    // The body hangs two nodes below the fish: each step must see the fish's
    // turn, its skeleton's mirroring and its own parent's move since the last.
    auto layer = Node::create();
    scene->addChild(layer);
    auto fish = addFish("fish", {500, 400}, 1);
    // addFish has put the fish directly under the scene; this moves it below the layer.
    layer->addChild(fish);
    Node* skeleton = fish->getChildAt(0);
    addBullet("bullet", {545, 400}, 0);
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t begins;
    };
    // Changes build on each other, and the begins alternate because a contact can begin again only
    // after a step apart. Turned by 180, the arrow spans x 440 to 500, away from the bullet at 540
    // to 550; mirroring brings it back to 500 to 560. At scale -0.5 the tip stops at 530, short of
    // the bullet.
    const std::vector<Step> steps = {
        {"the arrow reaches the bullet", [] {}, 1},
        {"the fish turns round", [&] { fish->setRotation(180); }, 0},
        {"its skeleton mirrors it back", [&] { skeleton->setScaleX(-1); }, 1},
        {"the layer under it moves away", [&] { layer->setPosition(0, 300); }, 0},
        {"and back", [&] { layer->setPositionY(0); }, 1},
        {"the skeleton shrinks", [&] { skeleton->setScale(-0.5, 0.5); }, 0},
        {"and grows back", [&] { skeleton->setScale(-1, 1); }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        frame();
        EXPECT_EQ(take().size(), s.begins) << s.what;
    }
}

TEST_F(PhysicsWorldTest, MasksChangedAtRunTimeDecideTheNextStep) {
    auto fish = addFish("fish", {500, 400}, 1);
    // The shapes overlap and the fish's test mask covers the bullet, yet no contact begins,
    // because the other direction fails: 1 & 8 = 0. Once the fish's category is 9, 9 & 8 = 8 and
    // the pair begins.
    auto bullet = addBullet("locked bullet", {540, 400}, 0, 8);  // locked by view 0
    frame();
    EXPECT_TRUE(take().empty());
    auto* fishBody = static_cast<PhysicsBody*>(fish->getChildAt(0)->getChildAt(0)->getComponent(PhysicsBody::COMPONENT_NAME));
    fishBody->setCategoryBitmask(1 | 8);  // view 0 locks the fish
    frame();
    EXPECT_EQ(take().size(), 1u);
    // Neither node moves from here on: the step run with category 0 ends the pair, and that alone
    // makes the restored mask give a new begin.
    fishBody->setCategoryBitmask(0);  // the scene switched: no more contacts
    frame();
    fishBody->setCategoryBitmask(1 | 8);
    frame();
    EXPECT_EQ(take().size(), 1u) << "a pair ruled out for a step begins again";
}

TEST_F(PhysicsWorldTest, RemovedBodiesAndNodesGetNoContacts) {
    auto fish = addFish("fish", {500, 400}, 1);
    auto held = addBullet("held", {540, 400}, 0);
    auto dropped = addBullet("dropped", {540, 405}, 0);
    auto removedBody = addBullet("removed body", {540, 395}, 0);
    static_cast<PhysicsBody*>(removedBody->getComponent(PhysicsBody::COMPONENT_NAME))->removeFromWorld();
    // The body of a living node stays in the world's count after the node leaves the scene, but it
    // no longer takes part in contacts.
    held->removeFromParent();  // still alive here, but out of the scene
    dropped->removeFromParent();
    dropped.reset();  // destroyed with its body
    frame();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(world->bodyCount(), 2u);  // the fish and the held bullet
}

TEST_F(PhysicsWorldTest, AHandlerMayRemoveABodyOfALaterContactInTheSameStep) {
    auto fish = addFish("fish", {500, 400}, 1);
    auto first = addBullet("first", {540, 400}, 0);
    auto second = addBullet("second", {545, 400}, 0);
    // Both bullets overlap the fish, so the step has two contacts to report. The fish's body
    // leaves the world during the first, and the second must then be dropped although its turn
    // comes in the same step.
    world->addContactBeginListener(scene.get(), [&](PhysicsContact&) {
        // Capture: the fish's body goes at its first contact.
        if (auto* b = static_cast<PhysicsBody*>(fish->getChildAt(0)->getChildAt(0)->getComponent(PhysicsBody::COMPONENT_NAME)))
            b->removeFromWorld();
        return false;
    });
    frame();
    EXPECT_EQ(take(), (std::vector<Contact>{{"fish", "first"}}));
}

// Listeners changed by a listener take effect from the next contact of the
// same step: one removed is not called again, one added is.
TEST_F(PhysicsWorldTest, ListenersChangedDuringAStepCountFromTheNextContact) {
    addFish("fish", {500, 400}, 1);
    addBullet("first", {540, 400}, 0);
    addBullet("second", {545, 400}, 0);
    int removedHeard = 0, addedHeard = 0, changes = 0;
    const int doomed = world->addContactBeginListener(scene.get(), [&](PhysicsContact&) { ++removedHeard; return false; });
    world->addContactBeginListener(scene.get(), [&](PhysicsContact&) {
        // Only the first contact makes the changes; without the counter the second would add yet
        // another listener.
        if (changes++ == 0) {
            world->removeContactBeginListener(doomed);
            world->addContactBeginListener(scene.get(), [&](PhysicsContact&) { ++addedHeard; return false; });
        }
        return false;
    });
    frame();
    EXPECT_EQ(take().size(), 2u);
    EXPECT_EQ(removedHeard, 1) << "called at the first contact, before it was removed";
    EXPECT_EQ(addedHeard, 1) << "added at the first contact, called at the second";
}

TEST_F(PhysicsWorldTest, ListenerOfARemovedOwnerIsNotCalled) {
    auto field = Node::create();
    scene->addChild(field);
    int heard = 0;
    world->addContactBeginListener(field.get(), [&](PhysicsContact&) { ++heard; return false; });
    // The test still holds the field, so its listener falls silent because the owner left the
    // scene, not because it was destroyed. The fixture's listener belongs to the scene and still
    // logs the contact.
    field->removeFromParent();
    addFish("fish", {500, 400}, 1);
    addBullet("bullet", {540, 400}, 0);
    frame();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(take().size(), 1u);
}

TEST_F(PhysicsWorldTest, WorkDeferredFromAContactRunsAtTheNextActionStep) {
    // The bullet's way: a contact never ends the bullet inside the callback;
    // it starts a tagged zero-delay call on the bullet, once, however many
    // fish it touches in the step.
    constexpr int kEndTag = 1000;
    addFish("fish", {500, 400}, 1);
    addFish("second fish", {520, 400}, 1);
    auto bullet = addBullet("bullet", {540, 400}, 0);
    std::vector<std::string> order;
    world->addContactBeginListener(scene.get(), [&](PhysicsContact& c) {
        order.push_back("contact");
        Node* b = c.getNodeB();
        // The first contact leaves a tagged action on the bullet; the second finds it and stops
        // here, so the removal is scheduled once.
        if (b->getActionByTag(kEndTag)) return false;
        auto end = Sequence::create(DelayTime::create(0), CallFunc::create([&order, b] {
            order.push_back("deferred");
            b->removeFromParent();
        }));
        end->setTag(kEndTag);
        b->runAction(end);
        return false;
    });
    // Logging the update shows the order within a tick: the first frame gives the update and then
    // the contacts, and the deferred call waits for the second frame even though its delay is 0.
    scene->scheduleUpdate([&](double) { order.push_back("update"); }, 0);
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "contact", "contact"}));
    EXPECT_EQ(bullet->getParent(), scene.get()) << "still there when the step ends";
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"update", "contact", "contact", "update", "deferred"}));
    EXPECT_EQ(bullet->getParent(), nullptr);
    frame();
    EXPECT_EQ(std::count(order.begin(), order.end(), "contact"), 2) << "a removed bullet reports nothing more";
}

TEST_F(PhysicsWorldTest, PointQueryNamesTheReportedNodesOfTouchableBodies) {
    // At x 530 each arrow is halfway to its tip and reaches 5 above and below y 400, so the point
    // lies in all three outlines. The third is left out because its category is 0.
    auto right = addFish("right", {500, 400}, 1);
    auto mirrored = addFish("mirrored", {560, 400}, -1);
    auto gone = addFish("finished scene", {530, 400}, 1);
    static_cast<PhysicsBody*>(gone->getChildAt(0)->getChildAt(0)->getComponent(PhysicsBody::COMPONENT_NAME))
        ->setCategoryBitmask(0);
    std::vector<std::string> names;
    for (const auto& n : world->queryPoint({530, 400})) names.push_back(n->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"right", "mirrored"}));
    EXPECT_TRUE(world->queryPoint({530, 430}).empty());
}

TEST_F(PhysicsWorldTest, ReplacedSceneNoLongerSteps) {
    addFish("fish", {500, 400}, 1);
    addBullet("bullet", {540, 400}, 0);
    // The old scene and its bodies stay alive through this reference, so the empty log comes from
    // the scene no longer being stepped, not from its destruction.
    auto keep = scene;
    Director::getInstance()->replaceScene(Scene::create());
    frame();
    EXPECT_TRUE(take().empty());
}

TEST(PhysicsShapeCache, LoadsGoodOutlinesSkipsBadOnesAndPurges) {
    PhysicsShapeCache cache;
    // A bad body is skipped without failing the whole file. The flat outline has its points on one
    // line and so no area, another has text for a coordinate, one circle has no size, and the
    // empty body has no shapes. The good body is kept whole: two polygons and one circle make 3
    // shapes.
    const std::string file = R"({"bodies": {
        "jiaoyao": {"polygons": [[[0,0],[10,0],[0,10]], [[0,0],[-10,0],[0,-10]]], "circles": [{"center": [5, 5], "radius": 3}]},
        "flat": {"polygons": [[[0,0],[1,1],[2,2]]]},
        "words": {"polygons": [[["a",0],[1,0],[0,1]]]},
        "zero": {"circles": [{"center": [0,0], "radius": 0}]},
        "empty": {}
    }})";
    ASSERT_TRUE(cache.addShapesWithData(file, "test"));
    auto body = cache.createBodyWithName("jiaoyao");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getShapes().size(), 3u);
    for (const char* bad : {"flat", "words", "zero", "empty", "unknown"}) EXPECT_FALSE(cache.createBodyWithName(bad)) << bad;
    EXPECT_FALSE(cache.addShapesWithData("not json", "test"));
    EXPECT_FALSE(cache.addShapesWithData(R"({"bodies": []})", "test"));
    cache.removeAllShapes();
    EXPECT_FALSE(cache.hasShapes("jiaoyao"));
}
