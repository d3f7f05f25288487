// The lobby's activity centre: which activities get a tab, which tab a page
// id selects, tap versus drag on a tab, and the page made at each selection.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Hall/Activity/LayerActivity.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

// Keeps the order of the entries, so a single comparison checks both which ones survive a filter
// and how they are sorted.
std::vector<int64_t> idsOf(const core::Json& entries) {
    std::vector<int64_t> out;
    for (const auto& e : entries) out.push_back(e["activityId"].get<int64_t>());
    return out;
}

TEST(ActivityFilters, ShowRangesAndTimeToOutDecideWhatIsListed) {
    // Ids 2 to 4 hold for a clock between the years 2000 and 2999: 2 is inside its range, 4 has
    // not begun, and 3 has no "~" and end, which drops it as well. Ids 5 and 6 pin the boundary:
    // at server time 1000 a timeToOut of 1000 is still listed and 999 is not.
    const core::Json list = core::Json::parse(R"([
      {"activityId": 1},
      {"activityId": 2, "showTimeRange": "2000-01-01 00:00:00~2999-12-31 23:59:59"},
      {"activityId": 3, "showTimeRange": "2000-01-01 00:00:00"},
      {"activityId": 4, "showTimeRange": "2999-01-01 00:00:00~2999-12-31 23:59:59"},
      {"activityId": 5, "timeToOut": 1000},
      {"activityId": 6, "timeToOut": 999}])");
    EXPECT_EQ(idsOf(LayerActivity::shownEntries(list, 1000)), (std::vector<int64_t>{1, 2, 5}));
    EXPECT_EQ(idsOf(LayerActivity::shownEntries(list, std::nullopt)), (std::vector<int64_t>{1, 2}))
        << "an unknown server time hides every entry with timeToOut";
    EXPECT_EQ(list.size(), 6u) << "the list itself is left as it was";
}

TEST(ActivityFilters, APageIdIsANumberOrANumericText) {
    EXPECT_EQ(LayerActivity::pageIdOf(core::Value(int64_t{41001})), 41001);
    EXPECT_EQ(LayerActivity::pageIdOf(core::Value("41001")), 41001);
    EXPECT_EQ(LayerActivity::pageIdOf(core::Value("shop")), std::nullopt);
    EXPECT_EQ(LayerActivity::pageIdOf(core::Value()), std::nullopt);
}

class LayerActivityTest : public test::LobbyFixture {
protected:
    // The page functions are shared by every layer, so the old pair is saved before it is
    // replaced. The first new function counts and names the pages it makes; the second says that
    // id 3 has none.
    LayerActivityTest() {
        saved = LayerActivity::pages();
        LayerActivity::pages() = {[this](int64_t id, const core::Json&) {
                                      ++made[id];
                                      auto page = core::make<engine::Node>();
                                      page->setName("page_" + std::to_string(id));
                                      return page;
                                  },
                                  [](int64_t id) { return id != 3; }};
        // Order matters here: id 1 comes first and is therefore the default tab. No entry has a
        // time field, so none is filtered out.
        hall::theConfigMgr->getActivityJson() = core::Json::parse(
            R"([{"activityId": 1, "itemName": "one"}, {"activityId": 3, "itemName": "three"}, {"activityId": 41001, "itemName": "shop"}])");
    }
    // The page maker captures this fixture, so it must be gone from the shared pair before the
    // fixture is.
    ~LayerActivityTest() override { LayerActivity::pages() = saved; }
    // The scene keeps the layer alive after the local handle ends, so the returned pointer is good
    // only while the layer stays on it.
    LayerActivity* open(core::Args page = {}) {
        auto layer = LayerActivity::create();
        stage.scene()->addChild(layer.get());
        layer->showWith(page);
        stage.advance(0.5);
        return layer.get();
    }
    // Relies on the nesting of a tab: the first child of the first child of the named node is what
    // gets touched.
    engine::Vec2 tabCentre(int64_t id) {
        return engine::test::Stage::centreOf(
            *Utility::seekChildByName(stage.scene(), "NodeActiveBtn_" + std::to_string(id))->getChildren()[0]->getChildren()[0]);
    }
    LayerActivity::Pages saved;
    std::map<int64_t, int> made;
};

TEST_F(LayerActivityTest, APageIdAsTextSelectsItsTabAndEachSelectionMakesThePageAnew) {
    auto* layer = open({core::Value("41001")});
    EXPECT_EQ(layer->selectedId(), 41001);
    EXPECT_EQ(made[41001], 1);
    GameEvents::triggerEventSwitchPage(1);
    EXPECT_EQ(layer->selectedId(), 1);
    GameEvents::triggerEventSwitchPage(41001);
    EXPECT_EQ(made[41001], 2) << "selecting builds the page again";
    // The panel still holds the page of 1 at this point, so choosing 3 has to clear it as well as
    // make nothing.
    GameEvents::triggerEventSwitchPage(3);
    EXPECT_EQ(layer->selectedId(), 3);
    EXPECT_EQ(layer->pagePanel()->getChildrenCount(), 0u) << "an activity without a page leaves it empty";
}

TEST_F(LayerActivityTest, ATapOrADragOfTenPointsSelectsATabALongerDragDoesNot) {
    auto* layer = open();
    EXPECT_EQ(layer->selectedId(), 1);
    const engine::Vec2 three = tabCentre(3);
    stage.stage().drag(three, three + engine::Vec2{10, 0}, 5);
    stage.tick();
    EXPECT_EQ(layer->selectedId(), 3);
    const engine::Vec2 shop = tabCentre(41001);
    stage.stage().drag(shop, shop + engine::Vec2{11, 0}, 5);
    stage.tick();
    EXPECT_EQ(layer->selectedId(), 3);
    // A tap on the same point does select, so it was the eleven points of movement that stopped
    // the drag, not a missed tab.
    stage.tap(shop);
    stage.tick();
    EXPECT_EQ(layer->selectedId(), 41001);
}

TEST_F(LayerActivityTest, AnUnknownPageIdLeavesTheFirstTab) {
    // No entry has id 77, so the selection falls back to the first one.
    auto* layer = open({core::Value(int64_t{77})});
    EXPECT_EQ(layer->selectedId(), 1);
}

}  // namespace
}  // namespace marlinor
