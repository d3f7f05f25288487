// The monster book as a player pages through it: tabs, page controls,
// missing places, frames by multiple, and the special monsters.
#include <gtest/gtest.h>

#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "marlinor/Game/views/MonsterBook/LayerMonsterBook.h"
#include "marlinor/Game/views/MonsterBook/MonsterBookConfig.h"
#include "marlinor/Game/views/MonsterBook/MonsterBookPanels.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerMonsterBook;
using marlinor::MonsterBookConfig;

namespace {

// The book's table is reloaded before the book is created, and half a second passes after show, so
// tests begin with the opening behind them. A test must call open before it touches book, which is
// null until then.
struct MonsterBookTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<LayerMonsterBook> book;

    void open(int session) {
        MonsterBookConfig::reload();
        book = LayerMonsterBook::create(session);
        s.scene()->addChild(book, 3);
        book->show();
        s.advance(0.5);
    }
};

}  // namespace

TEST_F(MonsterBookTest, TheGivenRowsOfRoomKindFour) {
    MonsterBookConfig::reload();
    const auto* e = MonsterBookConfig::getScene(4, 9);
    // A missing row comes back as null, so this stops the test before the fields are read. An
    // unknown room kind, as in the last check, gives null too.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name, "金翅大鹏");
    EXPECT_EQ(e->type, "妖");
    EXPECT_EQ(e->times, 40);
    EXPECT_EQ(MonsterBookConfig::getScene(4, 27)->res, "tiantinggongbing");
    EXPECT_EQ(MonsterBookConfig::getScene(9, 1), nullptr);
}

TEST_F(MonsterBookTest, OpensOnTheBossAndPagesStopAtBothEnds) {
    open(4);
    EXPECT_TRUE(book->boss()->isVisible());
    // The switch of the tab on display is hidden, and the other two stay available.
    EXPECT_FALSE(s.stage().isShown("panelSwitchBoss"));
    EXPECT_TRUE(s.stage().isShown("panelSwitchNormal"));
    EXPECT_TRUE(s.stage().isShown("panelSwitchSpecial"));

    ASSERT_TRUE(s.tap("panelSwitchNormal"));
    auto* normal = book->normal();
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(book->boss()->isVisible());
    EXPECT_EQ(normal->getPage(), 0);
    EXPECT_FALSE(s.stage().isShown("panelSubPage"));
    EXPECT_TRUE(s.stage().isShown("panelAddPage"));
    // The back control is hidden on page 0, so the handler is called directly to show that it
    // keeps the lower bound itself. The same is done for the upper bound on page 2.
    normal->onClickSubPage();
    EXPECT_EQ(normal->getPage(), 0);
    // Pages count from 0, so two taps lead from 0 to 2, the last page.
    ASSERT_TRUE(s.tap("panelAddPage"));
    ASSERT_TRUE(s.tap("panelAddPage"));
    EXPECT_EQ(normal->getPage(), 2);
    EXPECT_TRUE(s.stage().isShown("panelSubPage"));
    EXPECT_FALSE(s.stage().isShown("panelAddPage"));
    normal->onClickAddPage();
    EXPECT_EQ(normal->getPage(), 2);
}

TEST_F(MonsterBookTest, FramesByMultipleAndMissingPlacesLeftEmpty) {
    open(1);  // room kind 1 has fewer than thirty
    auto* normal = book->normal();
    normal->onClickAddPage();
    normal->onClickAddPage();
    int shown = 0;
    for (int i = 1; i <= 10; ++i) shown += normal->item(i)->isVisible() ? 1 : 0;
    int expected = 0;
    // A page holds ten places, so page 2 covers rows 21 to 30, while item(i) counts from 1 on
    // every page. The expected number is read from the table instead of being written down here.
    for (int i = 21; i <= 30; ++i) expected += MonsterBookConfig::getScene(1, i) ? 1 : 0;
    EXPECT_EQ(shown, expected);
    // Makes sure that the page really has gaps; with ten full places the comparison above would
    // prove nothing about empty ones.
    EXPECT_LT(shown, 10);

    auto item = marlinor::NodeMonsterItem::create();
    // The third value is the multiple. 60 is the lowest that gets the gold frame, and 59 already
    // falls back to the normal one.
    MonsterBookConfig::Entry e{"a", "tianbing", 60, "仙", "大乘", 1};
    item->resetWithMonsterInfo(&e);
    EXPECT_EQ(item->frame(), "imgGoldFrame.png");
    e.times = 59;
    item->resetWithMonsterInfo(&e);
    EXPECT_EQ(item->frame(), "imgNormalFrame.png");
    // A null entry is valid input and hides the item, which is how a place without a monster stays
    // empty.
    item->resetWithMonsterInfo(nullptr);
    EXPECT_FALSE(item->isVisible());
}

TEST_F(MonsterBookTest, ATapOnAMonsterFillsTheCardAndTheSwordHangsUpsideDown) {
    open(4);
    ASSERT_TRUE(s.tap("panelSwitchNormal"));
    book->normal()->item(9)->isVisible();
    // The item's own origin is converted to stage coordinates, so the tap follows the layout
    // instead of fixed numbers.
    s.tap(book->normal()->item(9)->convertToWorldSpace({0, 0}));
    s.advance(0.5);
    EXPECT_TRUE(book->detail()->isVisible());
    ASSERT_NE(book->detail()->getFigure().figure(), nullptr);

    auto* sword = book->special()->item(1)->figure();
    ASSERT_NE(sword, nullptr);
    // A negative vertical scale mirrors the figure about its own origin, so it hangs below the
    // point checked next. The second special monster keeps a positive scale, so the flip does not
    // apply to the whole panel.
    EXPECT_LT(sword->getScaleY(), 0);
    EXPECT_EQ(sword->getPosition(), engine::Vec2(90, 270));
    ASSERT_NE(book->special()->item(2)->figure(), nullptr);
    EXPECT_GT(book->special()->item(2)->figure()->getScaleY(), 0);
}
