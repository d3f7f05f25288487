/*
 * Tests the guide that dims the battle except for one lit rectangle and shows a tip at it. The
 * fixture puts a button underneath and counts its clicks, which shows whether a touch gets through
 * the veil. The tests read the veil's drawn shapes, then tap with the rectangle on and off the
 * button, and finally open the guide through its event instead of a direct call. The guide has to
 * be in the scene before that event is raised.
 */
#include "marlinor/Game/views/hud/GuideLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "support/marlinor/FishStage.h"

using engine::Rect;
using engine::Vec2;
using marlinor::GuideLayer;

namespace {

struct GuideLayerTest : ::testing::Test {
    // The button is 120 by 60 around (250, 250), so it covers x 190 to 310 and y 220 to 280. The
    // rectangles in the tests are chosen to match this box.
    GuideLayerTest() {
        // A button of the battle below the guide, and the guide above at z 10.
        button = engine::ui::Button::create();
        button->setContentSize({120, 60});
        button->setPosition(250, 250);
        button->addClickEventListener([this](core::Ref*) { ++clicks; });
        stage.scene()->addChild(button);
        guide = GuideLayer::create();
        stage.scene()->addChild(guide, 10);
    }
    // The corners of each drawn shape: (min x, min y, max x, max y).
    std::vector<Rect> shapes() const {
        std::vector<Rect> out;
        for (const auto& s : guide->getVeil()->getShapes()) {
            // Limits far outside the screen, so the first point replaces all four of them.
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const auto& p : s.points) {
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            // Returned as origin and size: a shape with corners (190, 220) and (310, 280) becomes
            // {190, 220, 120, 60}.
            out.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        return out;
    }

    marlinor::test::FishStage stage;
    core::RefPtr<engine::ui::Button> button;
    core::RefPtr<GuideLayer> guide;
    int clicks = 0;
};

TEST_F(GuideLayerTest, VeilCoversAllButTheRectangleWithTheTipOnItsTopEdge) {
    EXPECT_FALSE(guide->isVisible());
    EXPECT_FALSE(guide->isListening());
    guide->show({190, 220, 120, 60}, "点这里发射");
    const auto screen = engine::Director::getInstance()->getWinSize();
    // The order is the drawing order, which the vector comparison checks too. The side bands take
    // the full height and the other two just the rectangle's width, so no two bands overlap; an
    // overlap would look darker, because the fill is half transparent.
    const std::vector<Rect> expected = {
        {0, 0, 190, screen.height},                          // left
        {190, 0, 120, 220},                                  // below
        {190, 280, 120, screen.height - 280},                // above
        {310, 0, screen.width - 310, screen.height},         // right
        {190, 220, 120, 60},                                 // the outline of the lit rectangle
    };
    EXPECT_EQ(shapes(), expected);
    const auto& drawn = guide->getVeil()->getShapes();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(drawn[i].fill.a, 0.5f) << i;
    EXPECT_EQ(drawn[4].fill.a, 0.f);
    EXPECT_EQ(drawn[4].border.a, 0.f) << "the outline is fully transparent";

    // The middle of the rectangle's top edge: 190 + 120 / 2 = 250 and 220 + 60 = 280.
    EXPECT_EQ(guide->getTipNode()->getPosition(), Vec2(250, 280));
    EXPECT_EQ(stage.stage().text("tip"), "点这里发射");
    auto* tip = marlinor::Utility::seekChildByName(guide->getTipNode(), "tip");
    auto* bg = marlinor::Utility::seekChildByName(guide->getTipNode(), "bg");
    // The tip's background follows the size of its text with 20 to spare in each direction, so a
    // longer tip gets a larger box.
    EXPECT_EQ(bg->getContentSize().width, tip->getContentSize().width + 20);
    EXPECT_EQ(bg->getContentSize().height, tip->getContentSize().height + 20);

    // A second show draws afresh.
    guide->show({0, 0, 10, 10}, "");
    // Five shapes and not ten: the old veil is cleared before the new one is drawn.
    EXPECT_EQ(guide->getVeil()->getShapes().size(), 5u);
}

TEST_F(GuideLayerTest, OnlyATouchInsideTheLitRectangleReachesWhatIsBelow) {
    const struct {
        Rect lit;
        int clicks;
    } cases[] = {
        {{190, 220, 120, 60}, 1},  // the button is lit: the tap reaches it
        {{600, 400, 100, 100}, 0}, // elsewhere: the tap reaches nothing
    };
    for (const auto& c : cases) {
        clicks = 0;
        guide->show(c.lit, "tip");
        // The tap is the same in both cases and only the lit rectangle moves. It lies inside the
        // first rectangle and outside the second, which spans x 600 to 700.
        stage.tap(Vec2(250, 250));
        EXPECT_EQ(clicks, c.clicks) << c.lit.origin.x;
        EXPECT_FALSE(guide->isVisible()) << "any touch hides the guide";
        EXPECT_FALSE(guide->isListening());
        // Hidden, the guide no longer stands in the way.
        stage.tap(Vec2(250, 250));
        // The second tap meets no guide and adds one click in both cases, giving totals of 2 and
        // 1.
        EXPECT_EQ(clicks, c.clicks + 1);
    }
}

TEST_F(GuideLayerTest, ShowsForANodeThroughTheGuideEvent) {
    marlinor::Utility::showGuideLayerForNode(button.get(), "试试看");
    EXPECT_TRUE(guide->isVisible());
    // The button is a direct child of the scene, so its bounding box can be compared with the
    // guide's rectangle without converting coordinates.
    const auto box = button->getBoundingBox();
    EXPECT_EQ(guide->getGuideRect().origin, box.origin);
    EXPECT_EQ(guide->getGuideRect().size, box.size);
    EXPECT_EQ(stage.stage().text("tip"), "试试看");
}

}  // namespace
