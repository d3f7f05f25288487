// The toast as the player sees it: where it starts, how long it stays, when
// the same text is refused, and how a long text wraps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../HallAppStage.h"
#include "engine/director/Director.h"
#include "engine/scene/TextMetrics.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"

namespace {

using hall::ToastLayer;
using hall::theHallDataMgr;
using hall::test::HallAppStage;

std::vector<ToastLayer*> toasts(engine::Scene* scene) {
    std::vector<ToastLayer*> out;
    for (const auto& child : scene->getChildren())
        if (auto* t = dynamic_cast<ToastLayer*>(child.get())) out.push_back(t);
    return out;
}

TEST(ToastLayer, SlidesDownStaysItsSecondsSlidesUpAndRefusesItsOwnTextMeanwhile) {
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case c : {Case{"default three seconds", ToastLayer::kDefaultSeconds}, Case{"one second", 1}}) {
        SCOPED_TRACE(c.name);
        HallAppStage s;
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        ToastLayer::show("Saved", c.seconds);
        auto shown = toasts(s.scene());
        ASSERT_EQ(shown.size(), 1u);
        ToastLayer* toast = shown[0];
        const double th = toast->textHeight();
        EXPECT_EQ(theHallDataMgr->toastMsg, "Saved");
        EXPECT_DOUBLE_EQ(toast->getPositionX(), win.width / 2);
        EXPECT_DOUBLE_EQ(toast->getPositionY(), win.height + th);

        s.advance(0.5);
        EXPECT_NEAR(toast->getPositionY() + toast->background()->getContentSize().height / 2, win.height, 1e-6)
            << "the whole background shows, its top edge on the screen's";
        ToastLayer::show("Saved");
        EXPECT_EQ(toasts(s.scene()).size(), 1u) << "the text now showing is dropped";

        s.advance(c.seconds + 0.55);
        EXPECT_EQ(toasts(s.scene()).size(), 1u) << "still sliding out";
        s.advance(0.1);
        EXPECT_TRUE(toasts(s.scene()).empty());
        EXPECT_FALSE(theHallDataMgr->toastMsg);
        ToastLayer::show("Saved");
        EXPECT_EQ(toasts(s.scene()).size(), 1u) << "once slid out the same text shows again";
    }
}

TEST(ToastLayer, AnEmptyTextIsNeverShown) {
    HallAppStage s;
    ToastLayer::show("");
    EXPECT_TRUE(toasts(s.scene()).empty());
    EXPECT_FALSE(theHallDataMgr->toastMsg);
}

TEST(ToastLayer, SizesItsBackgroundFromTheTextAndWrapsPastSixtyPercentOfTheScreen) {
    HallAppStage s;
    const double limit = engine::Director::getInstance()->getWinSize().width * 0.6;
    auto shortToast = ToastLayer::create("Saved");
    const engine::Size one = engine::TextMetrics::measure("Saved", "", ToastLayer::kFontSize);
    EXPECT_DOUBLE_EQ(shortToast->background()->getContentSize().width, one.width + 100);
    EXPECT_DOUBLE_EQ(shortToast->textHeight(), one.height);
    EXPECT_DOUBLE_EQ(shortToast->background()->getContentSize().height, one.height + 40);
    // The text's centre is half its height + 18 above the background's bottom edge.
    EXPECT_DOUBLE_EQ(shortToast->label()->getPositionY() + (one.height + 40) / 2, one.height / 2 + 18);

    // A text between one and two limits wide: two lines of 30.
    std::string wide;
    while (engine::TextMetrics::measure(wide, "", ToastLayer::kFontSize).width < limit * 1.5) wide += "金蛋";
    auto wrapped = ToastLayer::create(wide);
    EXPECT_DOUBLE_EQ(wrapped->textHeight(), 60);
    EXPECT_DOUBLE_EQ(wrapped->background()->getContentSize().width, limit);
    EXPECT_DOUBLE_EQ(wrapped->background()->getContentSize().height, 100);
}

TEST(ToastLayer, AToastEndingFirstDoesNotClearTheTextOfALaterOne) {
    HallAppStage s;
    ToastLayer::show("first", 1);
    s.advance(1.0);
    ToastLayer::show("second", 3);
    s.advance(1.3);  // the first has slid out
    EXPECT_EQ(toasts(s.scene()).size(), 1u);
    EXPECT_EQ(theHallDataMgr->toastMsg, "second");
    ToastLayer::show("second");
    EXPECT_EQ(toasts(s.scene()).size(), 1u) << "the toast still showing keeps its duplicate check";
}

}  // namespace
