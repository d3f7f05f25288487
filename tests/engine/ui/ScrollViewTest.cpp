#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/engine/Stage.h"

using namespace engine;
using engine::ui::ScrollView;

namespace {

// A 200-high view at the origin over 1000 of content: the container's y runs
// from -800 (top of the content shown) to 0 (bottom shown).
struct ScrollViewTest : ::testing::Test {
    test::Stage stage;
    core::RefPtr<ScrollView> view = ScrollView::create();
    void SetUp() override {
        view->setContentSize({300, 200});
        view->setInnerContainerSize({300, 1000});
        stage.scene()->addChild(view);
    }
    double y() const { return view->getInnerContainerPosition().y; }
};

}  // namespace

TEST_F(ScrollViewTest, StartsAtTheTopAndJumpsByPercentFromTheTop) {
    EXPECT_DOUBLE_EQ(y(), -800);
    struct Case { double percent; double y; };
    for (const Case c : {Case{0, -800}, Case{25, -600}, Case{100, 0}, Case{150, 0}, Case{-10, -800}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_DOUBLE_EQ(y(), c.y) << c.percent;
    }
    // A container smaller than the view is the view's size.
    view->setInnerContainerSize({10, 10});
    EXPECT_EQ(view->getInnerContainerSize(), (Size{300, 200}));
}

TEST_F(ScrollViewTest, ATimedScrollKeepsAnEvenPaceUnlessAttenuated) {
    int ended = 0;
    view->addEventListener([&](core::Ref*, ScrollView::EventType t) { ended += t == ScrollView::EventType::AUTOSCROLL_ENDED; });
    view->scrollToPercentVertical(100, 1.0, false);
    stage.advance(0.5);
    EXPECT_NEAR(y(), -400, 1e-6);
    stage.advance(0.5);
    EXPECT_DOUBLE_EQ(y(), 0);
    EXPECT_EQ(ended, 1);
    view->scrollToTop(1.0, true);
    stage.advance(0.5);
    EXPECT_LT(y(), -400);  // slowing down towards the end: past the middle at half time
    stage.advance(0.5);
    EXPECT_DOUBLE_EQ(y(), -800);
}

TEST_F(ScrollViewTest, ADragThatBeganOnAButtonScrollsInsteadOfClicking) {
    auto button = ui::Button::create();
    button->setContentSize({100, 60});
    button->setPosition(150, 900);  // near the content's top, in view
    view->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](core::Ref*) { ++clicks; });
    const Vec2 at = test::Stage::centreOf(*button);
    stage.drag(at, at + Vec2{0, 5});  // within the threshold: still a press
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(y(), -800);
    stage.drag(at, at + Vec2{0, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(y(), -800);
    view->setTouchEnabled(false);  // "does not scroll"
    const double before = y();
    stage.drag({150, 100}, {150, 180});
    EXPECT_DOUBLE_EQ(y(), before);
}
