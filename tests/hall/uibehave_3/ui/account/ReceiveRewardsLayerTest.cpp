// The reward pop-up: three entries a page, each popping in after the one
// before, a page turning after 3 s or at a touch outside its panel, and the
// event that tells the screens behind once the last page has closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../HallAppStage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"

namespace {

using hall::RewardEntry;
using hall::RewardList;
using hall::test::HallAppStage;

// Entry i is worth i * 100, so the amounts read from a page tell which entries it holds:
// entries(4) gives 100 to 400. No picture is set.
RewardList entries(int n) {
    RewardList list;
    for (int i = 1; i <= n; ++i) {
        RewardEntry e;
        e.wealth = core::Value(int64_t(i * 100));
        e.name = "奖励" + std::to_string(i);
        list.push_back(e);
    }
    return list;
}

// The close handler is registered before the layer is created, so no event can be missed. It is
// tied to a separate owner object and captures this, so the fixture must stay where it was built.
struct Rewards {
    HallAppStage s;
    core::RefPtr<core::Ref> owner = core::make<core::Ref>();
    int closedEvents = 0;
    core::RefPtr<hall::ReceiveRewardsLayer> layer;

    explicit Rewards(std::optional<RewardList> list) {
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK, owner.get(),
                                                [this](const core::Args&) { ++closedEvents; });
        layer = hall::ReceiveRewardsLayer::create(list);
        s.scene()->addChild(layer);
    }
    // The amounts shown on the current page.
    std::vector<std::string> page() {
        std::vector<std::string> out;
        // Items are read in the order of the row's children, and one without an amount label is
        // skipped. A page with no entries therefore gives an empty list.
        for (const auto& item : layer->row()->getChildren())
            if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(engine::layout::seekNodeDepthFirst(item.get(), "wealth_atlas")))
                out.push_back(atlas->getString());
        return out;
    }
    // The fixture's own reference keeps the layer alive after it closes, so a missing parent can
    // be read as the sign that it has left the scene.
    bool open() { return layer->getParent() != nullptr; }
};

TEST(ReceiveRewardsLayer, PagesOfThreeEveryThreeSecondsThenTheEvent) {
    struct Case {
        int count;
        std::vector<std::vector<std::string>> pages;
    };
    // Four entries make a full page and a page of one, 6 s in all. Three make exactly one page,
    // with no empty page after it. None still gives one empty page, which lasts its 3 s before the
    // event.
    const Case cases[] = {
        {4, {{"/100", "/200", "/300"}, {"/400"}}},
        {3, {{"/100", "/200", "/300"}}},
        {0, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Rewards r(entries(c.count));
        // Each pass checks the page first and then lets its 3 s run out. The event count must
        // still be 0 on the last page, so turning a page does not send the event.
        for (size_t p = 0; p < c.pages.size(); ++p) {
            EXPECT_EQ(r.page(), c.pages[p]);
            EXPECT_TRUE(r.open());
            EXPECT_EQ(r.closedEvents, 0);
            r.s.advance(3.0);
        }
        EXPECT_FALSE(r.open());
        EXPECT_EQ(r.closedEvents, 1);
    }
}

TEST(ReceiveRewardsLayer, ATouchOutsideThePanelTurnsThePageAtOnceAndTheBackKeyToo) {
    Rewards r(entries(5));
    r.s.advance(1.0);
    r.s.stage().tap(engine::Vec2{20, 20});
    EXPECT_EQ(r.page(), (std::vector<std::string>{"/400", "/500"}));
    // By now 1.0 + 2.5 = 3.5 s have passed since opening. If the first page's timer were still
    // running, it would have closed the second page at 3 s.
    r.s.advance(2.5);
    EXPECT_TRUE(r.open()) << "the new page has its own 3 s";
    r.s.pressBack();
    EXPECT_FALSE(r.open());
    EXPECT_EQ(r.closedEvents, 1);
}

TEST(ReceiveRewardsLayer, EntriesPopInOneAfterAnotherAndShowTheirAmountNameOrTheTemplates) {
    RewardList list = entries(2);
    list.push_back(RewardEntry{});  // no amount, picture or name
    Rewards r(list);
    EXPECT_EQ(r.s.sounds(), (std::vector<std::string>{"sound/rewards.mp3"}));
    auto items = r.layer->row()->getChildren();
    ASSERT_EQ(items.size(), 3u);
    // The entry without an amount shows as 0 and keeps its place in the row.
    EXPECT_EQ(r.page(), (std::vector<std::string>{"/100", "/200", "/0"}));
    auto name = [&](size_t i) {
        return dynamic_cast<engine::ui::Text*>(engine::layout::seekNodeDepthFirst(items[i].get(), "rewards_name"))->getString();
    };
    EXPECT_EQ(name(0), "奖励1");
    EXPECT_EQ(name(2), "金蛋") << "the template's own name";
    // Checked before any time passes: all three items are already in the row, at scale 0.
    for (const auto& item : items) EXPECT_EQ(item->getScaleX(), 0);
    r.s.advance(0.39);  // the first has run its 0.386 s; the second started at 0.3 s, the third waits until 0.6 s
    EXPECT_NEAR(items[0]->getScaleX(), 1, 1e-6);
    EXPECT_GT(items[1]->getScaleX(), 0);
    EXPECT_EQ(items[2]->getScaleX(), 0);
    // That makes 1.01 s in all. The third starts at 0.6 s and needs 0.386 s, so it is done at
    // 0.986 s.
    r.s.advance(0.62);
    for (const auto& item : items) EXPECT_NEAR(item->getScaleX(), 1, 1e-6);
    // Side by side, 50 apart, in the row.
    EXPECT_NEAR(items[1]->getPositionX() - items[0]->getPositionX(), items[0]->getContentSize().width + 50, 1e-6);
}

TEST(ReceiveRewardsLayer, AMissingListIsAnEmptyPage) {
    // No list at all behaves like a list of no entries: the page still runs its 3 s and the event
    // is still sent.
    Rewards r(std::nullopt);
    EXPECT_TRUE(r.page().empty());
    r.s.advance(3.0);
    EXPECT_EQ(r.closedEvents, 1);
}

}  // namespace
