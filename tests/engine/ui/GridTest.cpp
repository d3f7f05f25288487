/*
 * Runs alignGrid() over a table of layouts and compares the container's size, the view's direction
 * and the positions of chosen children. Each case builds a fresh view with its children, aligns it
 * once and measures the result. The expected numbers are written as the sums they come from, with
 * y counted upwards from the container's bottom. A second test covers the inputs for which the
 * call must change nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Grid.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Grid;
using engine::ui::ScrollView;

namespace {

// A 300 by 200 view of 100 by 80 children.
struct Placed {
    size_t child;
    // The lower left corner inside the container, since the layout sets the children's anchors to
    // (0, 0).
    Vec2 at;
};

// A case lists only the children worth checking, so placed may be shorter than the number of
// children.
struct GridCase {
    const char* name;
    Grid grid;
    int children;
    Size inner;
    ScrollView::Direction direction;
    std::vector<Placed> placed;
};

TEST(Grid, LaysTheChildrenOutAndSizesTheContainer) {
    using Lines = Grid::Lines;
    using D = ScrollView::Direction;
    // Across a line, each cell gets an equal share of the free room, half on each side: 25, then
    // 25 + 100 + 50 = 175. Along the scroll direction a cell takes its size plus the spacing, so
    // the first row sits at 252 - 2 - 80 = 252 - 82 and each further row 84 lower. A negative
    // share counts as 0 unless overlap is set; then cells start at -12.5 and step by 100 - 25 =
    // 75. With a spacing share of 0.5, spacing is 40 and the step 120, so three rows need 360.
    const GridCase cases[] = {
        // Share (300 - 200) / 2 = 50, half of it each side; spacing 5 % of 80
        // = 4, half of it above the first row; three rows of 84 = 252 > 200.
        {"five in two columns fill rows from the top, the last alone at the left",
         {.perLine = 2},
         5,
         {300, 252},
         D::VERTICAL,
         {{0, {25, 252 - 82}}, {1, {175, 252 - 82}}, {2, {25, 252 - 166}}, {4, {25, 252 - 250}}}},
        {"one row keeps the view's height, from its top",
         {.perLine = 2},
         2,
         {300, 200},
         D::VERTICAL,
         {{0, {25, 118}}, {1, {175, 118}}}},
        // Columns of one: spacing 5 % of 100 = 5, share (200 - 80) / 1 = 120;
        // three columns of 105 = 315 > 300.
        {"columns set from the left, the container grows in width",
         {.lines = Lines::Columns, .perLine = 1},
         3,
         {315, 200},
         D::HORIZONTAL,
         {{0, {2.5, 60}}, {1, {107.5, 60}}, {2, {212.5, 60}}}},
        {"columns of two fill from the bottom up",
         {.lines = Lines::Columns, .perLine = 2},
         3,
         {300, 200},
         D::HORIZONTAL,
         {{0, {2.5, 10}}, {1, {2.5, 110}}, {2, {107.5, 10}}}},
        // Four of 100 in 300: the share (300 - 400) / 4 = -25.
        {"cells too wide touch", {.perLine = 4}, 4, {300, 200}, D::VERTICAL, {{0, {0, 118}}, {3, {300, 118}}}},
        {"cells too wide overlap when asked",
         {.perLine = 4, .overlap = true},
         4,
         {300, 200},
         D::VERTICAL,
         {{0, {-12.5, 118}}, {1, {62.5, 118}}, {3, {212.5, 118}}}},
        // Cells of 50 by 50, three a row: share 50; two rows of 60 = 120,
        // below 200, so 200 grown twice.
        {"given cell, spacing, margins and growth",
         {.perLine = 3, .cell = Size{50, 50}, .spacing = 10, .lineMargin = 0, .cellMargin = 0, .growth = 2},
         4,
         {300, 400},
         D::VERTICAL,
         {{0, {0, 350}}, {2, {200, 350}}, {3, {0, 290}}}},
        {"a spacing share of the cell",
         {.perLine = 1, .spacingShare = 0.5},
         3,
         {300, 360},
         D::VERTICAL,
         {{0, {100, 360 - 100}}, {2, {100, 360 - 340}}}},
        {"no children with a given cell sizes the container to the view",
         {.perLine = 2, .cell = Size{10, 10}, .growth = 1.5},
         0,
         {300, 300},
         D::VERTICAL,
         {}},
        {"the view may keep its direction",
         {.lines = Lines::Columns, .perLine = 1, .turnView = false},
         1,
         {300, 200},
         D::BOTH,
         {{0, {2.5, 60}}}},
    };
    for (const auto& c : cases) {
        auto view = ScrollView::create();
        view->setContentSize({300, 200});
        // BOTH is a direction no aligned grid sets, so a turned view can be told from one that
        // kept its direction.
        view->setDirection(ScrollView::Direction::BOTH);
        std::vector<core::RefPtr<engine::Node>> children;
        for (int i = 0; i < c.children; ++i) {
            children.push_back(engine::Node::create());
            children.back()->setContentSize({100, 80});
            // A centred anchor to begin with shows that the layout itself resets it.
            children.back()->setAnchorPoint({0.5, 0.5});
            view->addChild(children.back());
        }
        engine::ui::alignGrid(view.get(), c.grid);
        // The spacing is a percentage computed in floating point, so sizes and positions are
        // compared with a small tolerance.
        EXPECT_NEAR(view->getInnerContainerSize().width, c.inner.width, 1e-9) << c.name;
        EXPECT_NEAR(view->getInnerContainerSize().height, c.inner.height, 1e-9) << c.name;
        EXPECT_EQ(view->getDirection(), c.direction) << c.name;
        for (const auto& p : c.placed) {
            const auto& child = *children.at(p.child);
            EXPECT_NEAR(child.getPosition().x, p.at.x, 1e-9) << c.name << ", child " << p.child;
            EXPECT_NEAR(child.getPosition().y, p.at.y, 1e-9) << c.name << ", child " << p.child;
            EXPECT_EQ(child.getAnchorPoint(), (Vec2{0, 0})) << c.name << ", child " << p.child;
        }
    }
}

TEST(Grid, AViewWithoutChildrenOrCellsIsLeftAsItIs) {
    auto view = ScrollView::create();
    view->setContentSize({300, 200});
    // A size and a direction that the layout would not produce for this view, so that any write to
    // them shows up.
    view->setInnerContainerSize({300, 900});
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    engine::ui::alignGrid(view.get(), {.perLine = 2});
    EXPECT_EQ(view->getInnerContainerSize(), (Size{300, 900})) << "no child to take the cell's size from";
    EXPECT_EQ(view->getDirection(), ScrollView::Direction::HORIZONTAL);

    auto child = engine::Node::create();
    child->setContentSize({100, 80});
    view->addChild(child);
    // Zero cells a line cannot be divided by, so the call must return before it works out a share.
    engine::ui::alignGrid(view.get(), {.perLine = 0});
    EXPECT_EQ(view->getInnerContainerSize(), (Size{300, 900})) << "no cells a line";
    // There is nothing to measure without a view; the check is that the call returns.
    engine::ui::alignGrid(nullptr, {.perLine = 2});
}

}  // namespace
