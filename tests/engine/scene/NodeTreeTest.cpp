/*
 * Checks the node tree: child order, coordinate conversion, remembered world transforms, cascading
 * opacity and colour, enter and exit events, and cloning. Most tests build small detached trees
 * and compare results with values worked out by hand. The transform test instead compares two
 * identically built trees, one read before a change and one only after it. The event test needs a
 * scene made current in the director first, since nodes enter only under a running parent. The
 * fixture resets the shared director around each test so no scene carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct NodeTree : ::testing::Test {
    Director* d = Director::getInstance();
    void SetUp() override { d->reset(); }
    void TearDown() override { d->reset(); }
};

// Lists the children in their stored order, which is the sorted order the tests check.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
}

core::RefPtr<Node> named(const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    return n;
}

}  // namespace

// The order -1, 0, 0, 10 puts "b" first although it arrived second, while "a" and "c" tie at 0 and
// keep their order of arrival.
TEST_F(NodeTree, ChildrenSortByZOrderThenArrivalAndResortOnChange) {
    auto parent = Node::create();
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 10, 7);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(parent->getChildAt(1)->getName(), "a");
    // There are four children, so index 4 is one past the end and gives null.
    EXPECT_EQ(parent->getChildAt(4), nullptr);
    EXPECT_EQ(parent->getChildByTag(7)->getName(), "d");
    // Fish re-sorted by their multiple as they are added.
    parent->getChildByName("a")->setLocalZOrder(20);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "c", "d", "a"}));
    // Moving "b" from -1 to 5 lands it between "c" at 0 and "d" at 10.
    parent->reorderChild(parent->getChildByName("b"), 5);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"c", "b", "d", "a"}));
    parent->removeChildByName("d");
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
}

TEST_F(NodeTree, SpaceConversionsFollowPositionAnchorScaleAndRotation) {
    // Local is a point in the node's own space and world the same point outside it; box is the
    // node's rectangle in its parent's space. These nodes have no parent, so parent space and
    // world space are the same.
    struct Case {
        const char* name;
        Vec2 position, anchor;
        Size size;
        double scaleX, scaleY, rotation;
        Vec2 local, world;
        Rect box;
    };
    // In the mirrored row the anchor is 5 to the right of local x = 0; the flip puts that point 5
    // to the right of the anchor, at 100 + 5 = 105. In the turned row local x points down and
    // local y points right, so the 10 by 20 node covers 20 by 10, from y = -10 up to 0.
    const Case cases[] = {
        {"moved", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {1, 2}, {101, 52}, {100, 50, 10, 20}},
        {"anchored at centre", {100, 50}, {0.5, 0.5}, {10, 20}, 1, 1, 0, {5, 10}, {100, 50}, {95, 40, 10, 20}},
        {"scaled", {0, 0}, {0, 0}, {10, 20}, 2, 3, 0, {1, 1}, {2, 3}, {0, 0, 20, 60}},
        {"mirrored", {100, 0}, {0.5, 0}, {10, 20}, -1, 1, 0, {0, 0}, {105, 0}, {95, 0, 10, 20}},
        {"upside down", {0, 100}, {0, 0}, {10, 20}, 1, -1, 0, {0, 20}, {0, 80}, {0, 80, 10, 20}},
        // Clockwise degrees: the x axis turns down.
        {"turned 90", {0, 0}, {0, 0}, {10, 20}, 1, 1, 90, {10, 0}, {0, -10}, {0, -10, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        // Each point is converted both ways, so the inverse is checked too. The tolerance is
        // needed because the sine and cosine of 90 degrees do not come out exact in floating
        // point.
        EXPECT_TRUE(n->convertToWorldSpace(c.local).fuzzyEquals(c.world, 1e-9));
        EXPECT_TRUE(n->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-9));
        // The box keeps a positive size under negative scale: its origin moves to the lowest
        // corner instead.
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-9);
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-9);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-9);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-9);
    }
}

TEST_F(NodeTree, NestedTransformsComposeAndRotationSkewMirrors) {
    // A body holder inside a mirrored, scaled skeleton inside a moving fish.
    auto fish = Node::create();
    fish->setPosition(300, 200);
    fish->setRotation(90);
    auto skeleton = Node::create();
    skeleton->setScale(-2, 2);
    fish->addChild(skeleton);
    auto holder = Node::create();
    holder->setPosition(10, 0);
    skeleton->addChild(holder);
    // Working outwards, the holder's (10, 0) is scaled to (-20, 0), the clockwise quarter turn
    // makes that (0, 20), and the fish's position adds up to (300, 220).
    EXPECT_TRUE(holder->convertToWorldSpace({0, 0}).fuzzyEquals({300, 220}, 1e-9));
    EXPECT_TRUE(holder->convertToNodeSpace({300, 220}).fuzzyEquals({0, 0}, 1e-9));
    // A rotation skew of 180 about x alone turns the picture upside down.
    auto bar = Node::create();
    bar->setRotationSkewX(180);
    EXPECT_TRUE(bar->convertToWorldSpace({3, 4}).fuzzyEquals({3, -4}, 1e-9));
}

// Guards the remembered transforms: whatever a change touches, the node and everything below it
// must give the result of a tree that was never read early.
TEST_F(NodeTree, WorldTransformsFollowEveryChangeMadeAfterTheyWereRead) {
    // A holder in a skeleton in a fish, beside another parent it may move to.
    struct Tree {
        core::RefPtr<Node> fish = Node::create(), skeleton = Node::create(), holder = Node::create(),
                           other = Node::create();
        Tree() {
            fish->setPosition(300, 200);
            fish->setRotation(30);
            skeleton->setScale(-0.6, 0.6);
            skeleton->setContentSize({40, 20});
            skeleton->setAnchorPoint({0.5, 0.5});
            holder->setPosition(10, 5);
            other->setPosition(-50, 70);
            other->setRotation(-15);
            skeleton->addChild(holder);
            fish->addChild(skeleton);
        }
    };
    using Change = std::function<void(Tree&)>;
    // Together these reach the setters that feed a transform and the ways a parent can change. Two
    // of the moves hand addChild a node that still has a parent. A new property that affects the
    // transform needs its own entry here.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"fish moved", [](Tree& t) { t.fish->setPosition(310, 190); }},
        {"fish moved on one axis", [](Tree& t) { t.fish->setPositionY(120); }},
        {"fish turned", [](Tree& t) { t.fish->setRotation(75); }},
        {"fish skewed", [](Tree& t) { t.fish->setSkewY(10); }},
        {"fish rotation skewed", [](Tree& t) { t.fish->setRotationSkewX(180); }},
        {"skeleton mirrored back", [](Tree& t) { t.skeleton->setScaleX(0.6); }},
        {"skeleton scaled on y", [](Tree& t) { t.skeleton->setScaleY(2); }},
        {"skeleton anchored elsewhere", [](Tree& t) { t.skeleton->setAnchorPoint({0, 1}); }},
        {"skeleton resized under its anchor", [](Tree& t) { t.skeleton->setContentSize({80, 10}); }},
        {"skeleton placed by its corner", [](Tree& t) { t.skeleton->setIgnoreAnchorPointForPosition(true); }},
        {"holder turned", [](Tree& t) { t.holder->setRotationSkewY(45); }},
        {"holder moved to another parent", [](Tree& t) { t.other->addChild(t.holder); }},
        {"skeleton moved to another parent", [](Tree& t) { t.other->addChild(t.skeleton); }},
        {"fish hung under another parent", [](Tree& t) { t.other->addChild(t.fish); }},
        {"skeleton taken out", [](Tree& t) { t.skeleton->removeFromParent(); }},
        {"skeleton destroyed under the holder", [](Tree& t) {
             // Removal drops the fish's reference and clearing the field drops the tree's, so the
             // holder outlives its parent and must stop using the parent's transform.
             t.skeleton->removeFromParent();
             t.skeleton = nullptr;
         }},
        {"two changes in a row", [](Tree& t) {
             // Nothing is read between the two changes, so the second one arrives while the
             // remembered transforms are already out of date and must still take effect.
             t.fish->setRotation(90);
             t.skeleton->setScale(1);
         }},
    };
    // Exact equality is meant: both trees do the same arithmetic on the same numbers, so any
    // difference at all points to a stale value.
    auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // One tree read before the change, so its transforms are remembered,
        // against one built and changed the same way and read only after.
        Tree read, fresh;
        // The other parent is read as well, so that nodes moved under it meet a transform that is
        // already remembered.
        for (Node* n : {read.fish.get(), read.skeleton.get(), read.holder.get(), read.other.get()})
            (void)n->getNodeToWorldTransform();
        change(read);
        change(fresh);
        EXPECT_TRUE(same(read.holder->getNodeToWorldTransform(), fresh.holder->getNodeToWorldTransform()));
        EXPECT_TRUE(same(read.holder->getNodeToParentTransform(), fresh.holder->getNodeToParentTransform()));
        // The entry that destroys the skeleton leaves this field null.
        if (read.skeleton) {
            EXPECT_TRUE(same(read.skeleton->getNodeToWorldTransform(), fresh.skeleton->getNodeToWorldTransform()));
        }
    }
    // The world transform composes the parents' from the top down, as the
    // drawing walk does, so a body and its drawing land on the same place.
    Tree t;
    // The grouping matters as much as the order. Floating-point products are not associative, so
    // (fish * skeleton) * holder can differ in the last bits from fish * (skeleton * holder), and
    // the comparison below is exact.
    const AffineTransform drawn =
        t.fish->getNodeToParentTransform() * t.skeleton->getNodeToParentTransform() * t.holder->getNodeToParentTransform();
    EXPECT_TRUE(same(t.holder->getNodeToWorldTransform(), drawn));
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    auto root = Node::create();
    auto mid = Node::create();
    auto leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(255);
    leaf->setOpacity(255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    mid->setCascadeOpacityEnabled(true);
    // The leaf takes mid's displayed opacity, which stays 255 until root cascades too; after that
    // root's 128 comes through mid and leaf, both at 255, unchanged.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // mid itself is not faded by root
    root->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    root->setCascadeColorEnabled(true);
    mid->setCascadeColorEnabled(true);
    root->setColor({127, 127, 127});
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B(127, 127, 127));
}

TEST_F(NodeTree, EnterAndExitReachTheWholeSubtreeOnAddRemoveAndSceneChange) {
    auto scene = Scene::create();
    d->replaceScene(scene);
    std::vector<std::string> events;
    auto dialog = named("dialog");
    auto button = named("button");
    dialog->addChild(button);
    for (Node* n : {dialog.get(), button.get()})
        n->setNodeEventHandler([&events, n](const std::string& e) {
            // These two events are left out, so the expected lists below show only enter, its
            // finish and exit.
            if (e != "exitTransitionStart" && e != "cleanup") events.push_back(n->getName() + ":" + e);
        });
    // The scene is already running, so adding the dialog enters it at once. Children enter before
    // their parent, and the whole subtree has entered before the first finish event; on exit below
    // the parent goes first.
    scene->addChild(dialog, 10);
    EXPECT_TRUE(button->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"button:enter", "dialog:enter", "button:enterTransitionFinish",
                                                "dialog:enterTransitionFinish"}));
    events.clear();
    d->replaceScene(Scene::create());
    EXPECT_EQ(events, (std::vector<std::string>{"dialog:exit", "button:exit"}));
    EXPECT_FALSE(button->isRunning());
    // The handlers hold a reference to the local event list. The scene was declared before that
    // list and is destroyed after it, so a handler left in place could write to a list that is
    // gone.
    dialog->setNodeEventHandler(nullptr);
    button->setNodeEventHandler(nullptr);
}

TEST_F(NodeTree, CloneCopiesTheTreeAndItsProperties) {
    auto row = named("row");
    row->setPosition(5, 6);
    row->setScale(-1, 2);
    row->setOpacity(100);
    row->setVisible(false);
    row->setTag(3);
    auto label = named("label");
    row->addChild(label, 2);
    auto copy = row->cloneTree();
    EXPECT_EQ(copy->getName(), "row");
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_EQ(copy->getScaleX(), -1);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_FALSE(copy->isVisible());
    EXPECT_EQ(copy->getTag(), 3);
    ASSERT_NE(copy->getChildByName("label"), nullptr);
    // A different pointer shows the child was copied too, not shared between the two trees.
    EXPECT_NE(copy->getChildByName("label"), label.get());
    EXPECT_EQ(copy->getChildByName("label")->getLocalZOrder(), 2);
}
