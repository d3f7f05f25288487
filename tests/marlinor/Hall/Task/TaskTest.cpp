// The lobby's quest dialog with its panel and the web task list, as a player
// meets them: what is listed in which order, the figures, and the claims.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Task/LayerQuest.h"
#include "marlinor/Hall/Task/LayerTask.h"
#include "marlinor/Hall/Task/PanelQuest.h"
#include "marlinor/Hall/Task/TaskRow.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "runtime/Quest.h"
#include "../LobbyFixture.h"
#include "support/hall/WebApiOn.h"

namespace marlinor {
namespace {

namespace E = hall::HallEventType;
using task::LayerQuest;
using task::LayerTask;
using task::PanelQuest;

// Progress is 3 of 10 unless a test overwrites eventCounts. Category 0 is the kind commonQuests
// keeps, so a test passes 1 to make a quest the dialog must leave out.
core::RefPtr<runtime::Quest> quest(int64_t id, int64_t status, bool rewarded, int64_t type = 0, int64_t category = 0) {
    auto q = core::make<runtime::Quest>();
    q->id = id;
    q->status = status;
    q->rewarded = rewarded;
    q->questType = type;
    q->categoryId = core::Value(category);
    q->title = "quest " + std::to_string(id);
    q->eventCounts = {3};
    q->reqEventCounts = {10};
    return q;
}

// The ids come out in list order, so one comparison checks which quests are there and how they are
// sorted.
std::vector<int64_t> ids(const PanelQuest::Quests& qs) {
    std::vector<int64_t> out;
    for (const auto& q : qs) out.push_back(q->GetId());
    return out;
}

// The lookup's result is used unchecked, so the row must not be null and must hold a Text of that
// name.
std::string textOf(engine::Node* row, const char* name) {
    return Utility::seekChildByName<engine::ui::Text>(row, name)->getString();
}

class TaskTest : public test::LobbyFixture {
protected:
    hall::test::WebApiOn web{rt()};  // the hall's requests to the fixture's API address
    // The loop has no break, so with several toasts on the scene the last one in child order
    // counts. Without a toast the answer is an empty string, which an expected text then fails
    // against.
    std::string toast() {
        hall::ToastLayer* found = nullptr;
        for (const auto& c : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(c.get())) found = t;
        return found ? found->text() : "";
    }
    // The pointer returned is a plain one. Once the parameter is gone the scene's child list keeps
    // the layer alive, so a test must not use the pointer after the layer leaves the scene.
    template <class T>
    T* open(core::RefPtr<T> layer) {
        stage.scene()->addChild(layer.get());
        layer->show();
        stage.advance(0.5);
        return layer.get();
    }
    // A claim's answer on the hub alone, as another screen's claim is answered.
    void reward(bool ok, const std::string& reply) {
        // No web request is answered here, so a layer with its own claim still pending has to tell
        // this event from its own answer.
        hall::theHallEventMgr->sendUiHandler(E::EVENT_TASK_REWARD, {core::Value(ok), core::Value(core::Json::parse(reply))});
        stage.advance(0.1);
    }
    // The answer to the claim this test's screen sent.
    void ownReward(const std::string& reply) {
        answerWeb(reply);
        stage.advance(0.1);
    }
};

TEST(PanelQuestRules, GroupsClaimableThenInProgressThenDoneWithType5LastInEach) {
    // status 2 is finished, 1 is accepted (in progress)
    PanelQuest::Quests qs = {quest(1, 1, false), quest(2, 2, true), quest(3, 2, false, 5), quest(4, 2, false),
                             quest(5, 1, false, 5), quest(6, 1, false), quest(7, 2, true, 5), quest(8, 2, true)};
    // Claimable means status 2 and not rewarded: 4, then 3 because of its type 5. In progress come
    // 1 and 6 in their input order, then 5. Rewarded are 2 and 8, then 7.
    EXPECT_EQ(ids(PanelQuest::ordered(qs)), (std::vector<int64_t>{4, 3, 1, 6, 5, 2, 8, 7}));
}

TEST(PanelQuestRules, TheRewardFigureIsTheFirstRedPacketOrWealthItem) {
    // For an item starting with 2 the figure is its third number in tenths, so 15 gives 1.5. For
    // one starting with 0 it is the second number as it stands. In the second case 11 is passed
    // over and 3000 wins because it comes before the 2. A package with neither kind gives no
    // figure, just like an empty one.
    struct Case {
        std::vector<runtime::QuestGiveItem> items;
        std::optional<std::string> figure;
    } cases[] = {
        {{{2, 0, 15}}, "1.5"},
        {{{11, 20, 0}, {0, 3000, 0}, {2, 0, 15}}, "3000"},
        {{{11, 20, 0}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto pkg = core::make<runtime::QuestGivePkg>();
        pkg->giveItems = c.items;
        EXPECT_EQ(PanelQuest::rewardFigure(pkg.get()), c.figure);
    }
    // A quest without a package is allowed: null gives no figure.
    EXPECT_EQ(PanelQuest::rewardFigure(nullptr), std::nullopt);
}

TEST(PanelQuestRules, AFailedClaimSaysWhy) {
    const std::string failed(hall::ClientString::STRING_FAILED_TO_GET_DATA);
    // The first argument tells whether the request went through. If it did not, the general text
    // is given.
    EXPECT_EQ(task::claimFailure(false, core::Json()), failed);
    EXPECT_EQ(task::claimFailure(true, core::Json()), failed) << "no reply";
    // The server's own message goes before the general text, which stands in when the reply has
    // none. An empty optional means the claim succeeded.
    EXPECT_EQ(task::claimFailure(true, {{"IsSuccess", false}, {"Message", "已领取"}}), "已领取");
    EXPECT_EQ(task::claimFailure(true, {{"IsSuccess", false}}), failed);
    EXPECT_EQ(task::claimFailure(true, {{"IsSuccess", true}}), std::nullopt);
}

TEST(PanelQuestRules, OnlyCommonQuestsInTheirTimeRangeAreListed) {
    auto outside = quest(2, 1, false);
    outside->timeRange = core::make<runtime::TimeRange>(100, 200);
    auto inside = quest(3, 1, false);
    inside->timeRange = core::make<runtime::TimeRange>(100, 2000);
    auto invalid = quest(4, 1, false);
    invalid->timeRange = core::make<runtime::TimeRange>();
    // At time 1000 the range 100 to 200 is over and 100 to 2000 still runs. Quest 4's default-made
    // range counts as no limit, the same as quest 1's missing one. Quest 5 drops out by its
    // category, not by time.
    PanelQuest::Quests qs = {quest(1, 1, false), outside, inside, invalid, quest(5, 1, false, 0, 1)};
    EXPECT_EQ(ids(LayerQuest::commonQuests(qs, 1000)), (std::vector<int64_t>{1, 3, 4}));
}

TEST_F(TaskTest, TheQuestDialogListsTheCommonQuestsAndAClaimTakesOutTheRightRow) {
    auto over = quest(10, 2, false);
    // More progress than required, so the row shows whether the panel cuts the figure down to 10.
    over->eventCounts = {12};
    me().setQuest(over);
    me().setQuest(quest(11, 2, false));
    me().setQuest(quest(12, 1, false));
    me().setQuest(quest(13, 1, false, 0, 1));  // a red-packet quest
    auto* layer = open(LayerQuest::create());
    ASSERT_NE(layer->panel(), nullptr);
    engine::Node* row = layer->panel()->rowOf(10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(row, "numTask"), "12/10") << "the panel leaves the figure unclamped";
    EXPECT_EQ(layer->panel()->rowOf(13), nullptr);
    // Quest 12 is in progress and so stands below the claimable 10 and 11. Its height is noted
    // before the claim to show later that taking out row 11 moves nothing up.
    const double below = layer->panel()->rowOf(12)->getPositionY();

    stage.tap(engine::test::Stage::centreOf(*Utility::seekChildByName(layer->panel()->rowOf(11), "btnTask")));
    EXPECT_EQ(webRequests("/v2/TaskReward/11"), 1u);
    // The claim for 11 is still unanswered at this point. A panel that took any successful reward
    // event for its own would remove the row too early.
    reward(true, R"({"IsSuccess": true, "Package": {"PackageItem": [{"PackageType": 0, "Param1": 9}]}})");
    ASSERT_NE(layer->panel()->rowOf(11), nullptr) << "another screen's claim, answered meanwhile";
    ownReward(R"({"IsSuccess": true, "Package": {"PackageItem": [{"PackageType": 2, "Param1": 15, "Param2": 15}]}})");
    EXPECT_EQ(layer->panel()->rowOf(11), nullptr);
    ASSERT_NE(layer->panel()->rowOf(10), nullptr);
    EXPECT_EQ(layer->panel()->rowOf(12)->getPositionY(), below) << "the rows keep their places";
    // The search starts at the scene, since the reward display need not be a child of the quest
    // dialog. The optional lookup lets the test fail on null with a clear message.
    auto* shown = Utility::seekOptionalChildByName<engine::ui::Text>(stage.scene(), "numAmount");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "1.5") << "a red packet shows in its own unit";

    // An answer nobody here asked for changes nothing.
    reward(true, R"({"IsSuccess": true, "Package": {"PackageItem": [{"PackageType": 0, "Param1": 9}]}})");
    EXPECT_NE(layer->panel()->rowOf(10), nullptr);
}

TEST_F(TaskTest, AProgressEventRefreshesTheQuestsRowOrAddsANewOne) {
    me().setQuest(quest(20, 1, false));
    auto* layer = open(LayerQuest::create());
    // This is a second object with the same id, so the row has to be found by the id and not by
    // the quest pointer.
    auto moved = quest(20, 1, false);
    moved->eventCounts = {7};
    hall::theHallEventMgr->sendUiHandler(E::EVENT_QUEST_UPDATE_PROGRESS, {core::Value(moved), core::Value(true)});
    hall::theHallEventMgr->sendUiHandler(E::EVENT_QUEST_UPDATE_PROGRESS, {core::Value(quest(21, 1, false)), core::Value(true)});
    EXPECT_EQ(textOf(layer->panel()->rowOf(20), "numTask"), "7/10");
    EXPECT_NE(layer->panel()->rowOf(21), nullptr);
    // Two rows prove that the event for 20 changed its row in place, and that the unknown 21 added
    // exactly one.
    EXPECT_EQ(layer->panel()->list()->getChildrenCount(), 2u);
}

TEST_F(TaskTest, TheWebListDropsCategories8And11ClampsTheFigureAndMarksTheClaimedRow) {
    auto* layer = open(LayerTask::create());
    EXPECT_TRUE(layer->waiting());
    // The answer mixes the cases: task 1 has progress beyond its goal and a package whose first
    // item has no figure, 4 and 5 carry the dropped categories, and the Sort values run against
    // the status groups.
    answerWeb(R"([
      {"TaskId": 1, "Title": "a", "Sort": 3, "Status": 2, "Rewarded": false, "Events": [{"CurrentCount": 12, "EventCount": 10}],
       "Package": {"PackageItem": [{"PackageType": 11, "Param1": 5}, {"PackageType": 0, "Param1": 800}]}},
      {"TaskId": 2, "Title": "b", "Sort": 1, "Status": 2, "Rewarded": false, "Events": [{"CurrentCount": 1, "EventCount": 1}]},
      {"TaskId": 3, "Title": "c", "Sort": 0, "Status": 1, "Events": [{"CurrentCount": 0, "EventCount": 1}]},
      {"TaskId": 4, "Title": "d", "Sort": 2, "Status": 2, "Rewarded": true, "Category": {"Id": 8}},
      {"TaskId": 5, "Title": "e", "Sort": 2, "Status": 2, "Rewarded": false, "Category": {"Id": 11}},
      {"TaskId": 6, "Title": "f", "Sort": -1, "Status": 2, "Rewarded": true}])");
    EXPECT_FALSE(layer->waiting());
    // This refers to the list's live children. The indexes stay good after the claim because the
    // row is marked in place and the second list request is not answered in this test.
    const auto& rows = layer->list()->getChildren();
    std::vector<std::string> titles;
    for (const auto& r : rows) titles.push_back(textOf(r.get(), "textTaskTip"));
    // Sort counts within a group: b with 1 stands before a with 3. It does not lift a task out of
    // its group, so c with 0 follows both claimable ones and the rewarded f comes last in spite of
    // -1.
    EXPECT_EQ(titles, (std::vector<std::string>{"b", "a", "c", "f"}));
    // The count of 12 is cut to the goal of 10, unlike in the quest dialog, where the same figures
    // read 12/10.
    EXPECT_EQ(textOf(rows[1].get(), "numTask"), "10/10");
    EXPECT_EQ(textOf(rows[1].get(), "numReward"), "800");

    stage.tap(engine::test::Stage::centreOf(*Utility::seekChildByName(rows[1].get(), "btnTask")));
    EXPECT_EQ(webRequests("/v2/TaskReward/1"), 1u);
    ownReward(R"({"IsSuccess": true, "Package": {"PackageItem": [{"PackageType": 0, "Param1": 800}]}})");
    EXPECT_FALSE(Utility::seekChildByName(rows[1].get(), "btnTask")->isVisible());
    EXPECT_TRUE(Utility::seekChildByName(rows[1].get(), "imgTaskFinish")->isVisible());
    // The other claimable row keeps its button, so the answer was matched to the task that was
    // claimed.
    EXPECT_TRUE(Utility::seekChildByName(rows[0].get(), "btnTask")->isVisible());
    EXPECT_EQ(webRequests("/v2/UserQuests"), 2u) << "the list is asked for again";
}

TEST_F(TaskTest, AFailedTaskListSaysSoAndALateAnswerFindsNobody) {
    test::LogLines log;
    auto* layer = open(LayerTask::create());
    // An object in place of the array is how the failure arrives: the toast appears and the list
    // stays empty.
    answerWeb(R"({"IsSuccess": false})");
    EXPECT_EQ(toast(), LayerTask::kListFailed);
    EXPECT_EQ(layer->list()->getChildrenCount(), 0u);
    // The order matters: the request goes out while the layer is still there, then the layer
    // leaves, and the answer comes last. The layer pointer must not be used after the removal.
    theSunvaleApiEventMgr->requstTaskInfo();
    layer->removeFromParent();
    stage.advance(0.1);
    answerWeb(R"([{"TaskId": 1, "Status": 2}])");  // reaches no handler
}

}  // namespace
}  // namespace marlinor
