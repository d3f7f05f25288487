/*
 * Checks the harness that screen tests use to drive the engine, which looks widgets up by node
 * name. The first test takes one stage through taps, texts, visibility, the back key and a
 * timeline in turn, so its later steps run on a tree that earlier steps changed: main_panel stays
 * hidden to the end. The second builds two stages one after the other and checks that nothing
 * carries over through the shared Director.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "support/engine/Stage.h"

using namespace engine;

namespace {
const std::string kFixtures = GC_SOURCE_ROOT "/tests/engine/layout/fixtures";
}  // namespace

// The harness as screen tests use it: a loaded layout on the running scene,
// taps by name, texts and visibility read back, the back key, the frames.
TEST(Stage, DrivesALoadedLayoutTheWayAPlayerWould) {
    test::Stage stage;
    stage.useResources(kFixtures);
    Node* root = stage.show("ui/sample_layer.csb");

    int clicks = 0;
    layout::seekWidget<ui::Button>(root, "btn_ok")->addClickEventListener([&](core::Ref*) { ++clicks; });
    EXPECT_TRUE(stage.tap("btn_ok"));
    EXPECT_EQ(clicks, 1);

    EXPECT_EQ(stage.text("title"), "登录");
    EXPECT_EQ(stage.text("account_item_2"), "guest002");  // a button's title
    EXPECT_TRUE(stage.isShown("account_item"));
    stage.find("main_panel")->setVisible(false);
    EXPECT_FALSE(stage.isShown("account_item"));  // hidden through its panel
    EXPECT_FALSE(stage.isShown("no_such_widget"));
    // EXPECT_NONFATAL_FAILURE catches the failure that tap reports and passes if the message
    // contains the given text. Without the wrapper, a refused tap would fail this test itself.
    EXPECT_NONFATAL_FAILURE(stage.tap("account_item"), "is not shown");
    EXPECT_NONFATAL_FAILURE(stage.tap("no_such_widget"), "no node named \"no_such_widget\"");

    int backs = 0;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { backs += code == KeyCode::KEY_BACK; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, root);
    stage.pressBack();
    EXPECT_EQ(backs, 1);

    auto* sun = stage.find("sun_ani");
    // The timeline runs as an action on its node under the node's own tag, so the tag is enough to
    // find it.
    auto* timeline = dynamic_cast<layout::ActionTimeline*>(sun->getActionByTag(sun->getTag()));
    ASSERT_TRUE(timeline);
    timeline->play("ani", true);
    EXPECT_EQ(timeline->getPlayingAnimationName(), "ani");
    EXPECT_TRUE(timeline->isLoop());
    stage.advance(25.0 / 60);
    EXPECT_EQ(timeline->getCurrentFrame(), 5);  // round the 20-frame loop once
}

TEST(Stage, EachStageStartsFromAFreshDirector) {
    {
        // The inner scope destroys the first stage before the second is built.
        test::Stage first;
        first.scene()->addChild(Node::create());
        first.advance(1);
    }
    test::Stage second;
    EXPECT_EQ(second.scene()->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
}
