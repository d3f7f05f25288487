/*
 * Loads layout documents from the fixtures folder and checks the node trees, timelines and reports
 * that come of them. Most tests start from one sample layout and look up its widgets by name, then
 * resize it, clone it, write it back to JSON or ask for widgets it lacks. The fixture's stage
 * records missing widgets and its log sink gathers warnings, so a test can check both what was
 * returned and what was reported. A strict stage turns a missing widget into a test failure, so
 * tests that provoke one on purpose switch strictness off or catch the failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "support/engine/Stage.h"

using namespace engine;
using namespace engine::layout;

namespace {

// Joined by the compiler from two adjacent literals, so GC_SOURCE_ROOT has to be defined as a
// string literal.
const std::string kFixtures = GC_SOURCE_ROOT "/tests/engine/layout/fixtures";

// Holds what the tests share: a stage that serves the fixtures as resources, and the log lines of
// level Warn and above. Both are new for each test, because gtest builds a fresh fixture object
// every time.
struct LayoutLoaderTest : ::testing::Test {
    test::Stage stage;
    std::vector<std::string> warnings;
    core::LogSink previous;
    void SetUp() override {
        stage.useResources(kFixtures);
        previous = core::setLogSink([this](core::LogLevel level, const std::string& line) {
            if (level >= core::LogLevel::Warn) warnings.push_back(line);
        });
    }
    // The sink captures this, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { core::setLogSink(previous); }
    // Looks for part anywhere in the lines gathered since the test began. The list is not emptied
    // between steps, so a text that an earlier step may also log proves nothing about a later one.
    bool warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

// Gives null both when no node has the name and when the node is of another kind, and reports
// neither. seekWidget, by contrast, records the absence and answers with a placeholder.
template <class T>
T* get(Node* root, const char* name) {
    return dynamic_cast<T*>(ui::Helper::seekNodeByName(root, name));
}

}  // namespace

TEST_F(LayoutLoaderTest, LayoutFileRoundTripsWithItsWidgetsFindableByName) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(LayoutLoader::sourceOf(root.get()), "ui/sample_layer.csb");

    // Run on the loaded tree and again on the one read back from JSON. A failed ASSERT inside
    // leaves only this lambda, so the test itself goes on.
    auto check = [](Node* r) {
        auto* ok = get<ui::Button>(r, "btn_ok");
        ASSERT_TRUE(ok);
        EXPECT_EQ(ok->getNormalFile(), "images/ok.png");
        EXPECT_EQ(ok->getPosition(), (Vec2{1274, 708}));
        EXPECT_TRUE(ok->isTouchEnabled());
        ASSERT_TRUE(get<ui::Text>(r, "title"));
        EXPECT_EQ(get<ui::Text>(r, "title")->getString(), "登录");
        EXPECT_EQ(get<ui::Text>(r, "title")->getTextColor(), (Color4B{184, 111, 33, 255}));
        EXPECT_EQ(get<ui::Text>(r, "title")->getOutlineColor(), (Color4B{20, 10, 0, 255}));
        EXPECT_EQ(get<ui::Text>(r, "title")->getOutlineSize(), 2);
        EXPECT_EQ(get<ui::Text>(r, "title")->getShadowColor(), (Color4B{0, 0, 0, 128}));
        ASSERT_TRUE(get<ui::TextField>(r, "input_account"));
        EXPECT_EQ(get<ui::TextField>(r, "input_account")->getPlaceHolder(), "请输入账号");
        EXPECT_EQ(get<ui::TextField>(r, "input_account")->getMaxLength(), 16);
        ASSERT_TRUE(get<ui::TextAtlas>(r, "wealth_atlas"));
        EXPECT_EQ(get<ui::TextAtlas>(r, "wealth_atlas")->getStartChar(), '/');
        ASSERT_TRUE(get<ui::CheckBox>(r, "remember_check"));
        EXPECT_TRUE(get<ui::CheckBox>(r, "remember_check")->isSelected());
        ASSERT_TRUE(get<ui::Slider>(r, "volume_slider"));
        EXPECT_EQ(get<ui::Slider>(r, "volume_slider")->getPercent(), 40);
        ASSERT_TRUE(get<ui::LoadingBar>(r, "load_bar"));
        EXPECT_DOUBLE_EQ(get<ui::LoadingBar>(r, "load_bar")->getPercent(), 25);
        auto* list = get<ui::ListView>(r, "account_list");
        ASSERT_TRUE(list);
        ASSERT_EQ(list->getItemCount(), 2u);
        // Items are counted from 0, so this is the second of the two.
        EXPECT_EQ(list->getItem(1)->getName(), "account_item_2");
        EXPECT_DOUBLE_EQ(list->getItemsMargin(), 6);
        auto* badge = get<Sprite>(r, "badge");
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->getLocalZOrder(), 3);
        EXPECT_DOUBLE_EQ(badge->getRotation(), 20);
        auto* clip = get<ClippingNode>(r, "face_clip");
        ASSERT_TRUE(clip && clip->getStencil());
        EXPECT_DOUBLE_EQ(clip->getAlphaThreshold(), 0.5);
        EXPECT_TRUE(get<Sprite>(r, "face"));
        // The embedded file's tree takes the embedding node's name and place.
        auto* sun = ui::Helper::seekNodeByName(r, "sun_ani");
        ASSERT_TRUE(sun);
        EXPECT_EQ(sun->getPosition(), (Vec2{300, 600}));
        // Searched from sun and not from the root, which proves that the embedded tree hangs below
        // the node that embeds it.
        EXPECT_TRUE(get<Sprite>(sun, "light"));
    };
    check(root.get());

    // Written out and read back, the tree is the same tree.
    auto timeline = LayoutLoader::createTimeline("ui/sample_layer.csb");
    // The timeline is an object apart from the node tree and has to be handed over for its frames
    // to be written too.
    const core::Json written = LayoutLoader::toJson(*root, timeline.get());
    auto again = LayoutLoader::createNodeFromJson(written, "written");
    check(again.get());
    // Both dumps are given the same timeline, so a difference can only come from the nodes. The
    // timeline's own round trip is checked after this, by its duration, an animation name and its
    // event count.
    EXPECT_EQ(LayoutLoader::toJson(*again, timeline.get()).dump(2), written.dump(2));
    auto timelineAgain = LayoutLoader::createTimelineFromJson(written);
    EXPECT_EQ(timelineAgain->getDuration(), 90);
    EXPECT_TRUE(timelineAgain->isAnimationInfoExists("outro"));
    EXPECT_EQ(timelineAgain->getEventFrames().size(), 3u);
}

TEST_F(LayoutLoaderTest, NodesWithTheirOwnTimelineRunItUnderTheirTagWithoutPlaying) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    // Actions advance only for nodes in the running scene, so the tree has to be added before
    // stage.advance can move the timelines.
    stage.scene()->addChild(root);
    auto* cloud = ui::Helper::seekNodeByName(root.get(), "cloud_node");
    auto* sun = ui::Helper::seekNodeByName(root.get(), "sun_ani");
    ASSERT_TRUE(cloud && sun);
    EXPECT_EQ(cloud->getTag(), 7);
    EXPECT_NE(sun->getTag(), Node::INVALID_TAG);  // given one by the loader
    // A node's timeline is an action that carries the node's own tag, so the tag is all that is
    // needed to find it.
    auto* cloudAni = dynamic_cast<ActionTimeline*>(cloud->getActionByTag(cloud->getTag()));
    auto* sunAni = dynamic_cast<ActionTimeline*>(sun->getActionByTag(sun->getTag()));
    ASSERT_TRUE(cloudAni && sunAni);
    EXPECT_FALSE(sunAni->isPlaying());

    std::vector<std::string> events;
    sunAni->setFrameEventCallFunc([&](EventFrame* f) { events.push_back(f->getEvent()); });
    sunAni->play("ani", false);
    // A third of a second is 20 frames at 60 a second, enough for "ani" to reach its end event and
    // for the light to arrive at scale 2.
    stage.advance(20.0 / 60);
    EXPECT_EQ(events, std::vector<std::string>{"aniEnd"});
    EXPECT_DOUBLE_EQ(ui::Helper::seekNodeByName(sun, "light")->getScaleX(), 2);

    // Moving to a frame applies its values at once: the position is checked without another
    // advance.
    cloudAni->gotoFrameAndPause(15);
    EXPECT_DOUBLE_EQ(cloud->getPositionX(), 30);
}

TEST_F(LayoutLoaderTest, ACloneOfALoadedTreeCarriesItsOwnCopiesOfTheNodesTimelines) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    auto* panel = dynamic_cast<ui::Widget*>(root.get());
    ASSERT_TRUE(panel);
    auto copy = panel->clone();
    auto* sun = ui::Helper::seekNodeByName(root.get(), "sun_ani");
    auto* sunCopy = ui::Helper::seekNodeByName(copy.get(), "sun_ani");
    ASSERT_TRUE(sun && sunCopy);
    auto* original = dynamic_cast<ActionTimeline*>(sun->getActionByTag(sun->getTag()));
    auto* copied = dynamic_cast<ActionTimeline*>(sunCopy->getActionByTag(sunCopy->getTag()));
    ASSERT_TRUE(original && copied);
    // A shared timeline would let playing one tree drive or stop the other, so the copy needs an
    // object of its own, while the animation names must come along.
    EXPECT_NE(original, copied);
    EXPECT_EQ(sunCopy->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(copied->isAnimationInfoExists("ani"));
    // Rows made from a list's item model get theirs the same way.
    auto* list = get<ui::ListView>(root.get(), "account_list");
    // The whole cloned layout serves as the row model. It is a separate tree from the one that
    // holds the list, so the list does not end up containing itself.
    list->setItemModel(copy.get());
    list->pushBackDefaultItem();
    // The file already gave the list two items, so the new row is at index 2.
    auto* row = ui::Helper::seekNodeByName(list->getItem(2), "sun_ani");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->getNumberOfRunningActions(), 1u);
}

TEST_F(LayoutLoaderTest, ResizedToTheWindowTheRootLaysItselfOutAgain) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    // The new size alone does not settle where the children go; doLayout works out their places
    // from it.
    root->setContentSize({1600, 900});
    ui::Helper::doLayout(root.get());
    auto* ok = get<ui::Button>(root.get(), "btn_ok");
    // The button keeps its distance from the right and top edges: 1600 - 90 = 1510 and 900 - 60 =
    // 840. In the file's own size it stood at 1274, 708, which with the same distances means 1364
    // by 768.
    EXPECT_EQ(ok->getPosition(), (Vec2{1600 - 30 - 60, 900 - 30 - 30}));
    EXPECT_EQ(get<ui::ImageView>(root.get(), "bg_img")->getContentSize(), (Size{1600, 900}));
    EXPECT_EQ(get<ui::ImageView>(root.get(), "bg_img")->getPosition(), (Vec2{800, 450}));
}

TEST_F(LayoutLoaderTest, AWidgetTheLayoutLacksIsReportedAndAnsweredByADetachedPlaceholder) {
    // A strict stage would fail this test at the first missing widget.
    stage.setStrict(false);
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    auto* missing = seekWidget<ui::Button>(root.get(), "btn_register");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->getParent(), nullptr);
    EXPECT_EQ(missing->getName(), "btn_register");
    missing->addClickEventListener([](core::Ref*) {});  // usable like the real one
    auto* wrong = seekWidget<ui::Text>(root.get(), "btn_ok");  // the node exists, as a button
    ASSERT_TRUE(wrong);
    // The placeholder is a new Text and not the button under another type. The cast brings both
    // sides to Node pointers so that they can be compared.
    EXPECT_NE(static_cast<Node*>(wrong), ui::Helper::seekNodeByName(root.get(), "btn_ok"));
    EXPECT_EQ(seekWidget<ui::Button>(root.get(), "btn_ok"), get<ui::Button>(root.get(), "btn_ok"));

    // Only the two failed lookups are recorded, in the order they were made; finding btn_ok as a
    // Button adds nothing.
    ASSERT_EQ(stage.missingWidgets().size(), 2u);
    EXPECT_EQ(stage.missingWidgets()[0].layout, "ui/sample_layer.csb");
    EXPECT_EQ(stage.missingWidgets()[0].name, "btn_register");
    EXPECT_EQ(stage.missingWidgets()[0].kind, "Button");
    EXPECT_FALSE(stage.missingWidgets()[0].wrongKind);
    EXPECT_TRUE(stage.missingWidgets()[1].wrongKind);
    EXPECT_TRUE(warned("lacks \"btn_register\""));
    root.reset();  // the placeholders went with their root (ASan watches)
}

TEST_F(LayoutLoaderTest, StrictStageFailsTheTestThatAskedForAMissingWidget) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    // The macro catches the failure and passes only if there is exactly one, nonfatal, with this
    // text. No setStrict call comes before it, so the stage is strict from the start.
    EXPECT_NONFATAL_FAILURE(seekWidget<ui::Button>(root.get(), "btn_gone"), "lacks \"btn_gone\" as a Button");
}

TEST_F(LayoutLoaderTest, AnOptionalWidgetTheLayoutLacksIsNullAndOnlyNoted) {
    auto root = LayoutLoader::createNode("ui/sample_layer.csb");
    EXPECT_EQ(seekOptionalWidget<ui::Button>(root.get(), "btn_ok"), get<ui::Button>(root.get(), "btn_ok"));
    // Unlike seekWidget this gives a real null, so the caller has to test the result before using
    // it.
    EXPECT_EQ(seekOptionalWidget<ui::Button>(root.get(), "btn_register"), nullptr);  // strict stage, no failure
    EXPECT_EQ(seekOptionalWidget<ui::Text>(root.get(), "btn_ok"), nullptr);
    EXPECT_TRUE(stage.missingWidgets().empty());
    // Optional lookups go into a list of their own, which holds both the absent name and the
    // widget of the wrong kind, while the list of missing widgets stays empty.
    ASSERT_EQ(stage.absentOptionalWidgets().size(), 2u);
    EXPECT_EQ(stage.absentOptionalWidgets()[0].layout, "ui/sample_layer.csb");
    EXPECT_EQ(stage.absentOptionalWidgets()[0].name, "btn_register");
    EXPECT_TRUE(stage.absentOptionalWidgets()[0].optional);
    EXPECT_TRUE(stage.absentOptionalWidgets()[1].wrongKind);
    EXPECT_TRUE(warnings.empty()) << "an absence the code copes with is no fault";
}

// Two nodes of one name: the depth-first order finds the one inside the
// first child, the children-first order the direct child; only the former
// sees the root itself.
TEST(SeekOrder, DepthFirstAndChildrenFirstDisagreeWhereANameRepeats) {
    auto named = [](const char* name, Node* parent) {
        auto n = Node::create();
        n->setName(name);
        if (parent) parent->addChild(n);
        return n;
    };
    // The tree is root with box and a direct btn, and box with a btn of its own. box has to be
    // added first: depth-first then goes down into it before it reaches the direct btn.
    auto root = named("root", nullptr);
    auto box = named("box", root.get());
    auto deep = named("btn", box.get());
    auto direct = named("btn", root.get());
    struct Case { const char* name; SeekOrder order; Node* expected; };
    // The pointers in the table are raw; the four variables above keep their nodes alive. An empty
    // name finds nothing in either order, and the root is found only depth-first.
    for (const Case c : {Case{"btn", SeekOrder::DepthFirst, deep.get()}, Case{"btn", SeekOrder::ChildrenFirst, direct.get()},
                         Case{"root", SeekOrder::DepthFirst, root.get()}, Case{"root", SeekOrder::ChildrenFirst, nullptr},
                         Case{"", SeekOrder::DepthFirst, nullptr}, Case{"", SeekOrder::ChildrenFirst, nullptr},
                         Case{"gone", SeekOrder::ChildrenFirst, nullptr}}) {
        EXPECT_EQ(seekNode(root.get(), c.name, c.order), c.expected) << c.name << " " << static_cast<int>(c.order);
        // A null root is a valid argument and gives null for every name.
        EXPECT_EQ(seekNode(nullptr, c.name, c.order), nullptr);
    }
}

TEST_F(LayoutLoaderTest, AddLayoutSizesLaysOutAndAddsTheRoot) {
    auto parent = Node::create();
    // One call does what the resizing test does by hand, so btn_ok must land on the same 1510,
    // 840.
    auto root = LayoutLoader::addLayout(parent.get(), "ui/sample_layer.csb", {1600, 900});
    EXPECT_EQ(root->getParent(), parent.get());
    EXPECT_EQ(root->getContentSize(), (Size{1600, 900}));
    EXPECT_EQ(get<ui::Button>(root.get(), "btn_ok")->getPosition(), (Vec2{1600 - 30 - 60, 900 - 30 - 30}));
}

TEST_F(LayoutLoaderTest, BadFilesAreLoggedAndGiveWhatTheyCanNeverACrash) {
    // The lookups of "any" and of the widgets below must not fail the test by themselves.
    stage.setStrict(false);
    struct Case { const char* path; const char* warning; };
    // The first name shows that ".json" is added to the path asked for. The third would lead to a
    // file that exists, but it is refused for its form, before any question of what it points at.
    for (const Case c : {Case{"ui/not_there.csb", "no file ui/not_there.csb.json"},
                         Case{"ui/broken.csb", "is not a layout document"},
                         Case{"ui/../ui/sample_layer.csb", "refused: not a plain relative name"},
                         Case{"/etc/hostname", "refused: not a plain relative name"}}) {
        auto node = LayoutLoader::createNode(c.path);
        ASSERT_TRUE(node) << c.path;
        EXPECT_EQ(node->getChildrenCount(), 0u) << c.path;
        EXPECT_TRUE(warned(c.warning)) << c.path;
        // The timeline is used without a null check: a bad file still gives an object, with
        // duration 0.
        EXPECT_EQ(LayoutLoader::createTimeline(c.path)->getDuration(), 0);
        EXPECT_TRUE(seekWidget<ui::Button>(node.get(), "any"));  // still answers
    }

    auto self = LayoutLoader::createNode("ui/self.csb");
    // The refused embeddings cost only their contents; the tree around them is still built with
    // its three children.
    EXPECT_EQ(self->getChildrenCount(), 3u);
    EXPECT_TRUE(warned("\"ui/self.csb\" refused (it embeds itself)"));
    EXPECT_TRUE(warned("\"../secret.csb\" refused"));
    EXPECT_TRUE(warned("\"/etc/passwd\" refused"));

    // One bad value or unknown kind must not spoil the rest of the document: the button and the
    // text beside it still load with what could be read.
    auto odd = LayoutLoader::createNode("ui/odd_values.csb");
    EXPECT_TRUE(get<ui::Button>(odd.get(), "btn"));
    EXPECT_TRUE(get<ui::Button>(odd.get(), "btn")->isVisible());
    EXPECT_TRUE(ui::Helper::seekNodeByName(odd.get(), "gizmo"));  // a plain node stands in
    EXPECT_EQ(get<ui::Text>(odd.get(), "ok_text")->getString(), "fine");
    EXPECT_TRUE(warned("unknown kind \"Gizmo\""));
    EXPECT_TRUE(warned("values of the wrong shape were ignored"));
}

TEST_F(LayoutLoaderTest, OtherLibrariesAddKindsThroughTheRegistry) {
    // A kind defined only in this test, which the loader can learn of through registerKind alone.
    struct Gauge : ui::Widget {
        std::string getDescription() const override { return "Gauge"; }
        double level = 0;
    };
    // The factory gets the node's own JSON object and reads only what is special to the kind. A
    // missing "level" falls back to 0.
    LayoutLoader::registerKind<Gauge>("Gauge", [](const core::Json& o) {
        auto g = core::make<Gauge>();
        g->level = o.value("level", 0.0);
        // The new reference is taken while g still holds the object, so it lives on when g goes
        // out of scope.
        return core::RefPtr<Node>(g.get());
    });
    auto root = LayoutLoader::createNodeFromJson(core::Json::parse(R"({"root": {"kind": "Gauge", "name": "g", "level": 0.7}})"));
    auto* g = dynamic_cast<Gauge*>(root.get());
    ASSERT_TRUE(g);
    EXPECT_DOUBLE_EQ(g->level, 0.7);
    // The way back has to name the registered kind as well, or the written document could not be
    // loaded again.
    EXPECT_EQ(LayoutLoader::toJson(*root)["root"]["kind"], "Gauge");
    // The registry is reached through static calls and outlives this test, so the entry is taken
    // out for the tests that follow.
    LayoutLoader::kinds().remove("Gauge");
}
