// The plug-in bars as the hall shows them: which entries of the plug-in list
// get a button, how many slots a bottom bar fills, their spacing, and the more
// button's pop-up with its shared five-second close timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "../HallSceneStage.h"
#include "engine/director/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginBottomMoreLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginMoreLayer.h"
#include "hall/uibehave_3/ui/plugin/PluginTopLayer.h"

namespace {

using hall::PluginBottomLayer;
using hall::PluginBottomMoreLayer;
using hall::PluginMoreLayer;
using hall::PluginTopLayer;
using hall::test::HallSceneStage;

// Scene and channels are pasted in as raw JSON, so a text value must bring its own quotes.
// entry("Rank", 1, "2", "\"all\"") ends in "pluginScene": 2, "channels": "all"}, while empty
// channels leave the field out altogether.
std::string entry(const std::string& name, int position, const std::string& scene, const std::string& channels) {
    std::string text = R"({"pluginName": ")" + name + R"(", "pluginPositionId": )" + std::to_string(position) +
                       R"(, "pluginScene": )" + scene;
    if (!channels.empty()) text += R"(, "channels": )" + channels;
    return text + "}";
}

std::string list(const std::string& key, const std::vector<std::string>& entries) {
    std::string text = "{\"" + key + "\": [";
    // The comma goes before each entry except the first, so one entry gets none and an empty
    // vector gives a valid empty array.
    for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
    return text + "]}";
}

// The content of each slot of a bar's list view: the plug-in names in order ("more" for the more button).
std::vector<std::string> slots(engine::ui::ListView* view) {
    std::vector<std::string> out;
    for (auto* item : view->getItems()) {
        // A slot with neither a plug-in button nor the more button is reported as "empty" instead
        // of being left out, so the result has one name for each list item.
        std::string name = "empty";
        for (const auto& child : item->getChildren()) {
            if (dynamic_cast<PluginMoreLayer*>(child.get())) name = "more";
            else if (auto* btn = dynamic_cast<hall::test::FakePluginBtn*>(child.get())) name = btn->pluginName;
        }
        out.push_back(name);
    }
    return out;
}

TEST(PluginBars, AnEntryShowsOnlyWhenItsSceneChannelAndButtonAllowIt) {
    // barScene 0 is the hall and 1 the game-box hall. Scene 2 passes in both, scenes 0 and 1 only
    // in the bar of the same number. The channels must be "all" or a list holding "all" or the
    // app's channel, here "release". The button's own showBtn flag must also be true.
    struct Case {
        const char* name;
        std::string pluginScene;
        int barScene;
        std::string channels;  // "" leaves the field out
        // With false the plug-in is never registered on the stage, so the list names a module that
        // cannot be found.
        bool registered;
        bool showBtn;
        bool shown;
    };
    const Case cases[] = {
        {"scene 2 shows in the hall", "2", 0, "\"all\"", true, true, true},
        {"scene 2 shows in the game-box hall", "2", 1, "\"all\"", true, true, true},
        {"scene 0 shows in the hall", "0", 0, "\"all\"", true, true, true},
        {"scene 0 stays out of the game-box hall", "0", 1, "\"all\"", true, true, false},
        {"scene 1 shows in the game-box hall", "1", 1, "\"all\"", true, true, true},
        {"scene 1 stays out of the hall", "1", 0, "\"all\"", true, true, false},
        {"no channels field hides it", "2", 0, "", true, true, false},
        {"a list holding the app channel", "2", 0, "[\"huawei\", \"release\"]", true, true, true},
        {"a list holding all", "2", 0, "[\"all\"]", true, true, true},
        {"a text naming another channel", "2", 0, "\"huawei\"", true, true, false},
        {"isShowBtn false", "2", 0, "\"all\"", true, false, false},
        {"a module that is not there", "2", 0, "\"all\"", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new stage, so a plug-in registered for one case cannot make the
        // missing-module case pass.
        HallSceneStage s;
        if (c.registered) s.plugin("Rank", c.showBtn);
        // The list is written before the bar is created, because the item count is read straight
        // after create() and nothing reloads it in between.
        s.writeConfig("plugin/pluginlist.json", list("top", {entry("Rank", 1, c.pluginScene, c.channels)}));
        auto bar = PluginTopLayer::create(c.barScene);
        EXPECT_EQ(bar->listView()->getItemCount(), c.shown ? 1u : 0u);
    }
}

// Four passing entries fill the four slots. A fifth turns the last slot into the more button,
// which takes over the fourth and fifth entries.
TEST(PluginBars, ABottomBarHoldsFourButtonsThenThreeAndTheMoreButton) {
    struct Case {
        int passing;
        std::vector<std::string> slots;
    };
    for (const Case& c : {Case{4, {"P1", "P2", "P3", "P4"}}, Case{5, {"P1", "P2", "P3", "more"}},
                          Case{2, {"P1", "P2"}}}) {
        SCOPED_TRACE(c.passing);
        HallSceneStage s;
        std::vector<std::string> entries;
        // Listed out of order: the bar follows pluginPositionId. A hidden one in the middle does not count.
        s.plugin("Hidden", false);
        // Position 2 sorts ahead of P1 at 10. If this entry counted, the case of four would have
        // five entries and would show the more button in place of P4.
        entries.push_back(entry("Hidden", 2, "2", "\"all\""));
        // The entries are added from the highest number down, at positions 40, 30, 20 and 10 for
        // the case of four, so P1 to P4 can come out in order only if the bar sorts them.
        for (int i = c.passing; i >= 1; --i) {
            s.plugin("P" + std::to_string(i));
            entries.push_back(entry("P" + std::to_string(i), i * 10, "2", "\"all\""));
        }
        s.writeConfig("plugin/pluginlist.json", list("bottom", entries));
        auto bar = PluginBottomLayer::create(0, 0);
        EXPECT_EQ(slots(bar->listView()), c.slots);
        if (c.passing == 5) {
            // Index 3 is the fourth and last slot, and the more button is the last child in it.
            auto* more = dynamic_cast<PluginMoreLayer*>(bar->listView()->getItem(3)->getChildren().back().get());
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->entries().size(), 2u) << "the fourth and fifth";
            // A button is made once to ask whether it may be shown, and again for its slot. P4
            // gets the first but no slot in the bar, so its count stays at 1 until a pop-up opens.
            EXPECT_EQ(s.made("P4"), 1) << "tested once, shown in the pop-up only";
        } else {
            EXPECT_EQ(s.made("P1"), 2) << "one instance to test, another to show";
        }
    }
}

TEST(PluginBars, SpacingFollowsTheScreenWidthAndTheSlotCount) {
    const double width = engine::Director::getInstance()->getVisibleSize().width;
    // The expected gaps below are worked out from 1364, so a different stage width stops the test
    // here and not as a row of wrong gaps.
    ASSERT_DOUBLE_EQ(width, 1364);
    struct Case {
        const char* name;
        std::string key;
        // The position must agree with the key: 0 goes with "bottom", 1 with "bottom_middle" and 2
        // with "bottom_right".
        int position;  // -1: the top bar
        int buttons;
        // The gap is 0.7 of the width shared among 6 or 8 parts, less the slot and a fixed amount.
        // For the left bar of three, 954.8 / 6 is about 159.13, and less 96 and 4 that leaves
        // 59.13. The computed gaps are all positive, so a negative number is free to mean that the
        // layout's 12 is kept.
        double gap;    // < 0: the layout's own gap
        double shiftX;
    };
    const double w = 96;  // the bottom slot template's width
    const Case cases[] = {
        {"top bar of four", "top", -1, 4, 0.7 * 1364 / 6 - 90, 0},
        {"middle bar of three", "bottom_middle", 1, 3, 0.7 * 1364 / 6 - w - 18, 0},
        {"middle bar of two moves right", "bottom_middle", 1, 2, -1, 70},
        {"left bar of three", "bottom", 0, 3, 0.7 * 1364 / 6 - w - 4, 0},
        {"left bar of two keeps place and gap", "bottom", 0, 2, -1, 0},
        {"right bar of four", "bottom_right", 2, 4, 0.7 * 1364 / 8 - w - 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HallSceneStage s;
        std::vector<std::string> entries;
        for (int i = 1; i <= c.buttons; ++i) {
            s.plugin("P" + std::to_string(i));
            entries.push_back(entry("P" + std::to_string(i), i, "2", "\"all\""));
        }
        s.writeConfig("plugin/pluginlist.json", list(c.key, entries));
        engine::ui::ListView* view;
        // The view is a plain pointer into the bar, and the bar's own reference ends with the
        // block below. This one keeps the bar, and so the view, alive for the checks.
        core::RefPtr<engine::Node> keep;
        if (c.position < 0) {
            auto bar = PluginTopLayer::create(0);
            view = bar->listView();
            keep = bar;
        } else {
            auto bar = PluginBottomLayer::create(0, c.position);
            view = bar->listView();
            keep = bar;
        }
        ASSERT_EQ(view->getItemCount(), static_cast<size_t>(c.buttons));
        if (c.gap >= 0) EXPECT_NEAR(view->getItemsMargin(), c.gap, 1e-9);
        else EXPECT_DOUBLE_EQ(view->getItemsMargin(), 12) << "the layout's gap";
        // This is the list's absolute position: a middle bar of two stands at 70, while the other
        // cases stay at 0.
        EXPECT_DOUBLE_EQ(view->getPositionX(), c.shiftX);
    }
}

// A stage with a left bottom bar already in the scene and its more button at hand. It needs at
// least five plug-ins: with four, the last slot holds P4 and more is null. The default of six
// leaves three for the pop-up.
struct MoreStage : HallSceneStage {
    core::RefPtr<PluginBottomLayer> bar;
    PluginMoreLayer* more = nullptr;

    explicit MoreStage(int count = 6) {
        std::vector<std::string> entries;
        for (int i = 1; i <= count; ++i) {
            plugin("P" + std::to_string(i));
            entries.push_back(entry("P" + std::to_string(i), i, "2", "\"all\""));
        }
        writeConfig("plugin/pluginlist.json", list("bottom", entries));
        bar = PluginBottomLayer::create(0, 0);
        // The pop-up is looked for among the children of this scene, so the bar has to stand in it
        // before the button is pressed.
        scene()->addChild(bar);
        more = dynamic_cast<PluginMoreLayer*>(bar->listView()->getItem(3)->getChildren().back().get());
    }
    // The list is built anew on each call, since a press or the timer removes a pop-up. Pointers
    // from an earlier call must not be used after that.
    std::vector<PluginBottomMoreLayer*> popUps() {
        std::vector<PluginBottomMoreLayer*> out;
        for (const auto& child : scene()->getChildren())
            if (auto* p = dynamic_cast<PluginBottomMoreLayer*>(child.get())) out.push_back(p);
        return out;
    }
};

TEST(PluginBars, TheMoreButtonOpensAndClosesItsPopUpAndTheTimerClosesItAfterFiveSeconds) {
    {
        // The second press closes the pop-up and also cancels the timer, unlike a close by a
        // button's click, which is tried further down.
        SCOPED_TRACE("pressed twice");
        MoreStage s;
        ASSERT_NE(s.more, nullptr);
        s.more->onMoreBtnClick();
        ASSERT_EQ(s.popUps().size(), 1u);
        // Of the six plug-ins the bar shows three, so P4, P5 and P6 are left for the pop-up.
        EXPECT_EQ(s.popUps()[0]->holderCount(), 3u);
        EXPECT_TRUE(PluginMoreLayer::isCloseTimerPending());
        s.more->onMoreBtnClick();
        EXPECT_TRUE(s.popUps().empty());
        EXPECT_FALSE(PluginMoreLayer::isCloseTimerPending());
        EXPECT_EQ(s.sounds().size(), 2u) << "each press clicks";
    }
    {
        SCOPED_TRACE("left open");
        MoreStage s;
        s.more->onMoreBtnClick();
        // Together with the next step this makes 5.1 seconds, so the pop-up is seen just before
        // and just after the five-second mark.
        s.advance(4.9);
        EXPECT_EQ(s.popUps().size(), 1u);
        s.advance(0.2);
        EXPECT_TRUE(s.popUps().empty());
        EXPECT_EQ(s.more->popUp(), nullptr);
        EXPECT_FALSE(PluginMoreLayer::isCloseTimerPending());
    }
    {
        SCOPED_TRACE("closed by a button's click, opened again before the timer");
        MoreStage s;
        s.more->onMoreBtnClick();
        s.advance(2);
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
        EXPECT_TRUE(s.popUps().empty());
        EXPECT_TRUE(PluginMoreLayer::isCloseTimerPending()) << "the first way leaves the timer pending";
        s.more->onMoreBtnClick();
        // With the 2 seconds before, 5.1 have passed since the first press but only 3.1 since the
        // second. Opening again does not restart a pending timer, so the new pop-up closes early.
        s.advance(3.1);
        EXPECT_TRUE(s.popUps().empty()) << "closed when the pending timer fires, 5 s after it started";
    }
}

TEST(PluginBars, ThePopUpTestsItsEntriesAgainAndSizesItsBackground) {
    MoreStage s(6);
    // P5 is hidden after the bar has taken its entries, so only a new test at the moment of
    // opening can leave it out.
    s.setShown("P5", false);
    s.more->onMoreBtnClick();
    auto pops = s.popUps();
    ASSERT_EQ(pops.size(), 1u);
    // The two holders left give a background of 2 * 116 + 4 + 25 = 261.
    EXPECT_EQ(pops[0]->holderCount(), 2u) << "P4 and P6";
    // Holders 96 wide, separators 4 wide.
    EXPECT_DOUBLE_EQ(pops[0]->background()->getContentSize().width, 2 * (96 + 20) + 1 * 4 + 25);

    // This press closes the open pop-up. The flags are tested on opening, so a second press is
    // needed to see the change. P5 is still hidden, which leaves no holder once P4 and P6 are
    // hidden as well.
    s.more->onMoreBtnClick();
    for (const char* name : {"P4", "P6"}) s.setShown(name, false);
    s.more->onMoreBtnClick();
    pops = s.popUps();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->holderCount(), 0u);
    EXPECT_GE(pops[0]->background()->getContentSize().width, 0) << "no negative width";
    EXPECT_FALSE(pops[0]->background()->isVisible());
}

// The frame and the scroll area are as wide as the row, and the pop-up stands
// on the screen: every button shows without scrolling, unless the row is wider
// than the screen, where the frame spans the screen and the rest scrolls in.
TEST(PluginBars, ThePopUpTakesTheRowsWidthAndStaysOnTheScreen) {
    const double screen = engine::Director::getInstance()->getVisibleSize().width;
    for (int inPopUp : {2, 4, 8, 12}) {
        SCOPED_TRACE(inPopUp);
        // The bar keeps three plug-ins for itself, so three more are added to get the wanted
        // number into the pop-up.
        MoreStage s(3 + inPopUp);
        s.more->onMoreBtnClick();
        auto pops = s.popUps();
        ASSERT_EQ(pops.size(), 1u);
        // The rows come to 261, 501, 981 and 1461. On a screen 1364 wide only the row of twelve is
        // cut to the screen's width and has to scroll.
        const double row = inPopUp * (96 + 20) + (inPopUp - 1) * 4 + 25;
        const double shown = std::min(row, screen);
        auto* frame = dynamic_cast<engine::ui::Widget*>(pops[0]->background());
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isIgnoreContentAdaptWithSize()) << "a frame sized by its picture stays that wide";
        EXPECT_DOUBLE_EQ(frame->getContentSize().width, shown);
        auto* view = pops[0]->scrollView();
        EXPECT_DOUBLE_EQ(view->getContentSize().width, shown);
        // The farthest right edge of all children is what counts. It must lie within the visible
        // width when the row fits, and otherwise within the inner container, or the last button
        // could not be scrolled into view.
        double right = 0;
        for (const auto& child : view->getChildren())
            right = std::max(right, child->getPositionX() + child->getContentSize().width);
        EXPECT_LE(right, row < screen ? shown : view->getInnerContainerSize().width) << "the last holder can be reached";
        EXPECT_GE(pops[0]->getPositionX(), 0);
        EXPECT_LE(pops[0]->getPositionX() + shown, screen);
    }
}

}  // namespace
