#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "support/engine/Stage.h"

using namespace engine;
using engine::ui::PageView;

namespace {

struct PageViewTest : ::testing::Test {
    test::Stage stage;
    core::RefPtr<PageView> pages = PageView::create();
    int turns = 0;
    void SetUp() override {
        pages->setContentSize({300, 100});
        stage.scene()->addChild(pages);
        for (const char* n : {"a", "b", "c"}) pages->addPage(page(n));
        pages->addEventListener([this](core::Ref*, PageView::EventType) { ++turns; });
    }
    static core::RefPtr<ui::Layout> page(const std::string& name) {
        auto p = ui::Layout::create();
        p->setName(name);
        p->setContentSize({300, 100});
        return p;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (auto* p : pages->getPages()) out.push_back(p->getName());
        return out;
    }
    // The page whose left edge is on the view's left edge.
    std::string shown() const {
        for (auto* p : pages->getPages())
            if (std::abs(pages->convertToNodeSpace(p->getWorldBoundingBox().origin).x) < 1e-6) return p->getName();
        return "";
    }
};

}  // namespace

TEST_F(PageViewTest, ScrollToPageTurnsWhenTheSlideEnds) {
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    pages->scrollToPage(2);
    stage.advance(0.1);
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    stage.advance(0.25);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(shown(), "c");
}

TEST_F(PageViewTest, SettingTheCurrentPageShowsItAtOnceWithoutATurn) {
    pages->setCurrentPageIndex(1);
    EXPECT_EQ(shown(), "b");
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    stage.advance(1);
    EXPECT_EQ(turns, 0);
}

TEST_F(PageViewTest, ACarouselMayReorderItsPagesInsideTheTurningHandler) {
    pages->setCurrentPageIndex(1);
    // Keep the shown page in the middle: after a turn to the next page the first goes to the end.
    pages->addEventListener([this](core::Ref*, PageView::EventType) {
        ++turns;
        if (pages->getCurrentPageIndex() == 2) {
            core::RefPtr<ui::Widget> first(pages->getPages().front());
            pages->removePage(first.get());
            pages->addPage(first);
            pages->setCurrentPageIndex(1);
        }
    });
    pages->scrollToPage(2);
    stage.advance(0.5);
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(shown(), "c");
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, ADragFarEnoughTurnsToTheNeighbourAndAShortOneSnapsBack) {
    struct Case { double dx; int page; };
    for (const Case c : {Case{-80, 1}, Case{-20, 0}, Case{80, 0}}) {
        pages->setCurrentPageIndex(0);
        stage.drag({200, 50}, {200 + c.dx, 50});
        stage.advance(0.5);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.page) << "dx " << c.dx;
        EXPECT_EQ(shown(), order()[static_cast<size_t>(c.page)]) << "dx " << c.dx;
    }
}

TEST_F(PageViewTest, RemovingPagesKeepsTheCurrentIndexOnAPage) {
    pages->setCurrentPageIndex(2);
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    pages->insertPage(page("z"), 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"z", "a", "b"}));
    pages->removeAllPages();
    EXPECT_EQ(pages->getCurrentPageIndex(), -1);
    pages->scrollToPage(0);  // nothing to turn to
    stage.advance(0.5);
    EXPECT_EQ(turns, 0);
}
