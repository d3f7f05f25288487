/*
 * Checks how a list view stacks its rows, scrolls, reports selection and copies itself. The
 * fixture puts a list 100 wide and 200 high on a stage at (100, 100) with a margin of 10, so rows
 * of 50 repeat every 60. Touches are given in stage coordinates, while inView() turns a row's box
 * into the list's own space, where y = 200 is the top edge and y = 0 the bottom. Most expected
 * values follow from these few numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/engine/Stage.h"

using namespace engine;
using engine::ui::ListView;

namespace {

// Rows accept touches, so they can be selected, but do not swallow them, so a drag that starts on
// a row can still scroll the list.
core::RefPtr<ui::Layout> row(const std::string& name, double w = 100, double h = 50) {
    auto r = ui::Layout::create();
    r->setName(name);
    r->setContentSize({w, h});
    r->setTouchEnabled(true);
    r->setSwallowTouches(false);
    return r;
}

std::vector<std::string> names(const ListView& list) {
    std::vector<std::string> out;
    for (auto* item : list.getItems()) out.push_back(item->getName());
    return out;
}

struct ListViewTest : ::testing::Test {
    // Declared before the list, so the stage exists first and is destroyed last.
    test::Stage stage;
    core::RefPtr<ListView> list = ListView::create();
    void SetUp() override {
        list->setContentSize({100, 200});
        list->setPosition(100, 100);
        list->setItemsMargin(10);
        stage.scene()->addChild(list);
    }
    void fill(int n) {
        for (int i = 0; i < n; ++i) list->pushBackCustomItem(row("r" + std::to_string(i)));
    }
    // The item's box in the list's own (view) space.
    Rect inView(int index) {
        Rect world = list->getItem(index)->getWorldBoundingBox();
        // Only the corner is converted. The size carries over as it is because nothing between the
        // list and the stage is scaled.
        Vec2 o = list->convertToNodeSpace(world.origin);
        return {o, world.size};
    }
};

}  // namespace

TEST_F(ListViewTest, ItemsStackFromTheTopInItemOrderWithTheirMargin) {
    fill(3);
    list->insertCustomItem(row("first"), 0);
    list->insertCustomItem(row("middle"), 2);
    // An index past the end appends instead of failing.
    list->insertCustomItem(row("last"), 99);
    EXPECT_EQ(names(*list), (std::vector<std::string>{"first", "r0", "middle", "r1", "r2", "last"}));
    // 6 rows of 50 with 5 gaps of 10: the content is 350 high and its top is in view.
    EXPECT_DOUBLE_EQ(list->getInnerContainerSize().height, 350);
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(inView(i).getMaxY(), 200 - 60.0 * i) << i;

    // Takes out "middle" and then "last". Four rows and three gaps leave 4 * 50 + 3 * 10 = 230,
    // and the last row's top is at 200 - 3 * 60 = 20.
    list->removeItem(2);
    list->removeLastItem();
    EXPECT_EQ(names(*list), (std::vector<std::string>{"first", "r0", "r1", "r2"}));
    EXPECT_DOUBLE_EQ(list->getInnerContainerSize().height, 230);
    EXPECT_DOUBLE_EQ(inView(3).getMaxY(), 20);
    EXPECT_EQ(list->getIndex(list->getItem(1)), 1);
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
}

TEST_F(ListViewTest, ItemModelKeptAfterTheListIsEmptiedMakesIndependentRows) {
    auto templ = row("cell");
    auto label = ui::Text::create("x", "", 20);
    label->setName("label");
    templ->addChild(label);
    list->pushBackCustomItem(templ);

    list->setItemModel(list->getItem(0));
    // The model must outlive the item it was taken from, because the default items below are made
    // from it.
    list->removeAllItems();
    templ.reset();  // the list alone keeps the model now
    EXPECT_EQ(list->getItemCount(), 0u);

    list->pushBackDefaultItem();
    list->pushBackDefaultItem();
    list->insertDefaultItem(0);
    ASSERT_EQ(list->getItemCount(), 3u);
    auto* t0 = list->getItem(0)->getChildByName<ui::Text>("label");
    auto* t1 = list->getItem(1)->getChildByName<ui::Text>("label");
    ASSERT_TRUE(t0 && t1);
    // A change to one row must reach neither its neighbour nor the model, so every row needs its
    // own copy of the label.
    t0->setString("changed");
    EXPECT_EQ(t1->getString(), "x");
    EXPECT_EQ(list->getItemModel()->getChildByName<ui::Text>("label")->getString(), "x");
}

TEST_F(ListViewTest, ScrolledToBottomIsHeardOnceWhenTheLastRowComesIntoView) {
    fill(6);  // 350 high in a 200 view
    int bottoms = 0;
    list->addEventListener([&](core::Ref*, ui::ScrollView::EventType t) {
        if (t == ui::ScrollView::EventType::SCROLL_TO_BOTTOM) ++bottoms;
    });
    // A drag upwards by more than the hidden part shows the bottom row.
    stage.drag({150, 150}, {150, 350});
    EXPECT_EQ(bottoms, 1);
    EXPECT_DOUBLE_EQ(inView(5).getMinY(), 0);
    stage.drag({150, 150}, {150, 250});  // already at the bottom
    list->jumpToBottom();
    EXPECT_EQ(bottoms, 1);
    // Leaving the bottom is what allows the event to be raised again.
    list->jumpToTop();
    list->jumpToBottom();
    EXPECT_EQ(bottoms, 2);
}

TEST_F(ListViewTest, JumpToItemPutsItsBottomOnTheViewsBottomEdge) {
    fill(8);  // 470 high
    // Item 4 ends 4 * 60 + 50 = 290 below the content's top, so the list scrolls by 290 - 200 =
    // 90, within the 270 it can. Item 0 would need 50 - 200 = -150, which is held at 0.
    list->jumpToItem(4, {0, 0}, {0, 0});
    EXPECT_NEAR(inView(4).getMinY(), 0, 1e-9);
    // An item near the top cannot go lower than the content allows: clamped at the top.
    list->jumpToItem(0, {0, 0}, {0, 0});
    EXPECT_NEAR(inView(0).getMaxY(), 200, 1e-9);
}

TEST_F(ListViewTest, TapSelectsTheItemButADragAcrossItDoesNot) {
    fill(3);
    std::vector<std::pair<ListView::EventType, int>> heard;
    // The index is read inside the listener, so it has to be current by the time the event is
    // raised.
    list->addEventListener([&](core::Ref*, ListView::EventType t) { heard.push_back({t, list->getCurSelectedIndex()}); });
    stage.tap(test::Stage::centreOf(*list->getItem(1)));
    EXPECT_EQ(heard, (std::vector<std::pair<ListView::EventType, int>>{
                         {ListView::EventType::ON_SELECTED_ITEM_START, 1}, {ListView::EventType::ON_SELECTED_ITEM_END, 1}}));
    heard.clear();
    Vec2 c = test::Stage::centreOf(*list->getItem(0));
    // The touch moves 60 down from the row's centre, which makes it a scroll and cancels the
    // closing event.
    stage.drag(c, c + Vec2{0, -60});
    EXPECT_EQ(heard.size(), 1u);  // the start only
}

TEST_F(ListViewTest, AnItemThatLeftTheListByItselfIsNoLongerAnItem) {
    fill(3);
    // The row is removed through the node, not through the list, and the list's items must reflect
    // that at once. After the refresh "r2" moves up into second place, its top at 200 - 60 = 140.
    list->getItem(1)->removeFromParent();
    EXPECT_EQ(names(*list), (std::vector<std::string>{"r0", "r2"}));
    list->refreshView();
    EXPECT_DOUBLE_EQ(inView(1).getMaxY(), 140);
}

TEST_F(ListViewTest, HorizontalListsRunLeftToRightWithTheirGravity) {
    list->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    list->setGravity(ListView::Gravity::CENTER_VERTICAL);
    list->pushBackCustomItem(row("a", 40, 20));
    list->pushBackCustomItem(row("b", 30, 60));
    EXPECT_DOUBLE_EQ(inView(0).getMinX(), 0);
    // The first row's width of 40 plus the margin of 10.
    EXPECT_DOUBLE_EQ(inView(1).getMinX(), 50);
    EXPECT_DOUBLE_EQ(inView(0).getMidY(), 100);
    EXPECT_DOUBLE_EQ(inView(1).getMidY(), 100);
    // A new gravity applies to rows already in the list, without a refresh call here.
    list->setGravity(ListView::Gravity::BOTTOM);
    EXPECT_DOUBLE_EQ(inView(0).getMinY(), 0);
}

TEST_F(ListViewTest, CloneCopiesTheItemsInOrderAndTheModel) {
    fill(2);
    list->insertCustomItem(row("top"), 0);
    // The temporary row is released at the end of this statement, so the list has to keep the
    // model alive by itself.
    list->setItemModel(row("model").get());
    auto copy = core::dynamicRef<ListView>(list->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(names(*copy), (std::vector<std::string>{"top", "r0", "r1"}));
    EXPECT_DOUBLE_EQ(copy->getItemsMargin(), 10);
    ASSERT_TRUE(copy->getItemModel());
    // The copy owns a model of its own and, as the lines below show, its own items: emptying it
    // leaves the original's three.
    EXPECT_NE(copy->getItemModel(), list->getItemModel());
    copy->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 3u);
}
