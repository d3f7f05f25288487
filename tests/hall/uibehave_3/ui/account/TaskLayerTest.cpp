// The task dialog: the order of the rows, the bar, the sign-in row, a claim
// with its reward pop-up, the go button's app URL and the queue on leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../AccountWebApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenRegistry.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/Runtime.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/account/SignInLayer.h"
#include "hall/uibehave_3/ui/account/TaskLayer.h"

namespace {

using engine::layout::seekOptionalWidget;
using engine::layout::seekWidget;
using namespace hall::test;
namespace E = hall::HallEventType;

// Builds a quest as the service sends it. In these tests Status 2 with Rewarded false can be
// claimed, and Rewarded true is claimed already. The goal comes before the current count, and the
// row checks read the defaults back as "/10" and "800".
core::Json quest(int64_t id, const char* title, int status, bool rewarded, int64_t goal = 10, int64_t current = 3) {
    return {{"QuestId", id}, {"Title", title}, {"Status", status}, {"Rewarded", rewarded},
            {"Events", {{{"EventCount", goal}, {"CurrentCount", current}}}},
            {"Package", {{"Name", "礼包"}, {"PackageItem", {{{"PackageType", 0}, {"Param1", 800}, {"Param2", "800金蛋"}}}}}}};
}

// The members are built in the order written, so the stage and its web API exist before the dialog
// is created, and they go in the reverse order.
struct TaskStage {
    HallAppStage s;
    WebApiOn web{s};
    core::RefPtr<hall::TaskLayer> dialog = hall::TaskLayer::create();
    TaskStage() {
        s.scene()->addChild(dialog);
        s.advance(0.3);
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (auto* row : dialog->questList()->getItems())
            out.push_back(seekWidget<engine::ui::Text>(row, "item_name_text")->getString());
        return out;
    }
    // Returns the first row with this title, so titles within a test must differ. Without a match
    // it is nullptr, which the callers hand straight to a widget search.
    engine::Node* row(const std::string& title) {
        for (auto* r : dialog->questList()->getItems())
            if (seekWidget<engine::ui::Text>(r, "item_name_text")->getString() == title) return r;
        return nullptr;
    }
    // Sends a touch instead of calling the handler. The middle of the button is turned into world
    // coordinates: a button of 120 by 40 is tapped at its local point {60, 20}.
    void tapButtonOf(const std::string& title) {
        auto* button = seekWidget<engine::ui::Button>(row(title), "item_get_reward");
        s.hall().tap(button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2}));
    }
    // Delivers the list as an event, success flag first. The HTTP request from the opening stays
    // unanswered and still counts in the checks on sent requests.
    void quests(const core::Json& list) {
        hall::theHallEventMgr->sendUiHandler(E::EVENT_TASK, {core::Value(true), core::Value(list)});
    }
};

TEST(TaskLayer, RowsListClaimableThenOpenThenClaimedAndASecondAnswerReplacesThem) {
    TaskStage t;
    ASSERT_EQ(t.s.hall().http().sent().size(), 1u);
    EXPECT_NE(t.s.hall().http().sent()[0].url.find("/v2/UserQuests?"), std::string::npos);
    // Claimable quests come first, the last sent before the others: E (5), then C (3). The open
    // ones D (4) and B (2) follow, and the claimed A ends the list although it was sent first.
    const core::Json list = {quest(1, "A", 2, true),  quest(2, "B", 1, false), quest(3, "C", 2, false),
                             quest(4, "D", 0, false), quest(5, "E", 2, false), quest(6, "red", 2, false),
                             quest(7, "act", 1, false)};
    core::Json withCategories = list;
    // Index 5 is "red", as claimable as E, so its absence from the order below is due to its
    // category alone.
    withCategories[5]["Category"] = {{"Id", 7}};
    withCategories[6]["Category"] = {{"Id", 8}};
    t.quests(withCategories);
    const std::vector<std::string> order{"E", "C", "D", "B", "A"};
    EXPECT_EQ(t.titles(), order);
    t.quests(withCategories);
    EXPECT_EQ(t.titles(), order) << "not a second set of rows";
    EXPECT_EQ(seekOptionalWidget<engine::Node>(t.row("A"), "item_get_reward"), nullptr) << "a claimed row has no button";
    EXPECT_EQ(seekWidget<engine::ui::Text>(t.row("B"), "num_sum")->getString(), "/10");
    EXPECT_EQ(seekWidget<engine::ui::Text>(t.row("B"), "item_info_text")->getString(), "800");

    TaskStage only;
    only.quests(core::Json::array({withCategories[5], withCategories[6]}));
    EXPECT_TRUE(only.titles().empty()) << "categories 7 and 8 are listed elsewhere";
}

TEST(TaskLayer, TheBarIsTheShareOfTheGoalKeptInsideTheBar) {
    // 15 of 10 would be 1.5 and is held at 1, -2 of 10 would be -0.2 and is held at 0, and a goal
    // of 0 gives 0 instead of a division by zero.
    struct Case {
        int64_t current, goal;
        double share;
    } cases[] = {{3, 10, 0.3}, {0, 10, 0}, {15, 10, 1}, {5, 0, 0}, {-2, 10, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(hall::task::progress(c.current, c.goal), c.share) << c.current;
    TaskStage t;
    // Here the goal 4 precedes the current 2, the reverse of the order progress() takes. The share
    // is 2 / 4 = 0.5.
    t.quests(core::Json::array({quest(1, "half", 1, false, 4, 2)}));
    auto* bg = seekWidget<engine::Node>(t.row("half"), "process_bg");
    EXPECT_DOUBLE_EQ(seekWidget<engine::Node>(bg, "process")->getContentSize().width, bg->getContentSize().width / 2);
}

TEST(TaskLayer, TheSignInRowLeadsToTheSignInOrSitsAfterTheQuestsWhenSigned) {
    {
        // The inner block ends this stage before the next one is built, since both write to the
        // data manager through the same global pointer.
        TaskStage t;
        *hall::theHallDataMgr->signInInfo = {{"SignInDates", {1767596400}}, {"Today", 1767596400 + 2 * 86400}};
        t.quests(core::Json::array({quest(1, "open", 1, false), quest(2, "done", 2, true)}));
        // The dates must be in the store before this event, which carries just a success flag.
        hall::theHallEventMgr->sendUiHandler(E::EVENT_SIGNININFO, {core::Value(true)});
        EXPECT_EQ(t.titles(), (std::vector<std::string>{"每日签到", "open", "done"}));
        // The stored sign-in is two days older than Today, so the count reads "0". In the second
        // half Today is 60 seconds after it, which gives "1" and puts the row last.
        EXPECT_EQ(seekWidget<engine::ui::Text>(t.row("每日签到"), "num_process")->getString(), "0");
        t.tapButtonOf("每日签到");
        t.s.advance(0.5);
        EXPECT_NE(dialogOf<hall::SignInLayer>(t.s.scene()), nullptr);
        EXPECT_EQ(dialogOf<hall::TaskLayer>(t.s.scene()), nullptr);
    }
    TaskStage t;
    *hall::theHallDataMgr->signInInfo = {{"SignInDates", {1767596400}}, {"Today", 1767596400 + 60}};
    t.quests(core::Json::array({quest(1, "open", 1, false), quest(2, "done", 2, true)}));
    hall::theHallEventMgr->sendUiHandler(E::EVENT_SIGNININFO, {core::Value(true)});
    EXPECT_EQ(t.titles(), (std::vector<std::string>{"open", "done", "每日签到"}));
    EXPECT_EQ(seekWidget<engine::ui::Text>(t.row("每日签到"), "num_process")->getString(), "1");
}

TEST(TaskLayer, AClaimMarksTheRowLowersTheCountAndShowsTheRewards) {
    TaskStage t;
    // Starts at 2 so that one claim gives 1, which neither a missed update nor a reset to 0 could
    // produce.
    hall::theHallDataMgr->questRewardCount = 2;
    int counted = 0;
    // The node is the key under which the handler is removed at the end, because the handler
    // refers to the local counter.
    auto counter = core::make<engine::Node>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_QUERY_QUEST_REWARD_COUNT, counter.get(),
                                             [&](const core::Args&) { ++counted; });
    t.quests(core::Json::array({quest(12, "open", 1, false), quest(13, "ready", 2, false)}));
    t.tapButtonOf("open");
    EXPECT_EQ(t.s.hall().http().sent().size(), 1u) << "a quest in progress is not claimed";
    t.tapButtonOf("ready");
    ASSERT_EQ(t.s.hall().http().sent().size(), 2u);
    EXPECT_NE(t.s.hall().http().sent()[1].url.find("/v2/TaskReward/13"), std::string::npos);
    hall::theHallDataMgr->toastMsg.reset();
    // The dialog's own claim for quest 13 is still waiting for its reply here. Neither a success
    // nor a failure from elsewhere may be taken as that reply.
    replyEvent(E::EVENT_TASK_REWARD, true, R"({"IsSuccess": true, "DiamondCount": 50})");  // another screen's claim
    replyEvent(E::EVENT_TASK_REWARD, false, "null");
    EXPECT_FALSE(hall::theHallDataMgr->toastMsg) << "not this dialog's claim";
    EXPECT_TRUE(seekWidget<engine::ui::Button>(t.row("ready"), "item_get_reward")->isTouchEnabled());
    engine::HttpReply failed;
    failed.status = 500;
    ASSERT_TRUE(t.s.hall().http().completeNewest(failed));
    t.s.tick();
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), hall::ClientString::STRING_FAILED_TO_GET_DATA);
    EXPECT_EQ(hall::theHallDataMgr->questRewardCount, 2);

    t.tapButtonOf("ready");
    ASSERT_TRUE(webAnswer(t.s, "/v2/TaskReward/13", R"({"IsSuccess": true, "DiamondCount": 50})"));
    auto* button = seekWidget<engine::ui::Button>(t.row("ready"), "item_get_reward");
    // After a claim the button stays in the row, disabled and with its text hidden; a row that
    // arrives already claimed has no button at all.
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(seekWidget<engine::Node>(button, "text")->isVisible());
    EXPECT_EQ(hall::theHallDataMgr->questRewardCount, 1);
    EXPECT_EQ(counted, 1);
    auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(t.dialog.get());
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->entries().size(), 1u);
    EXPECT_EQ(rewards->entries()[0].wealth.toInt(), 50);
    EXPECT_EQ(rewards->entries()[0].name, hall::ClientString::STRING_SCORE_TYPE_DIAMOND);
    hall::theHallEventMgr->removeUiHandler(counter.get());
}

TEST(TaskLayer, ItemsTheRuntimeDoesNotKnowAreNamedAsTheClaimNotAfterTheItemBefore) {
    TaskStage t;
    auto cannon = core::make<runtime::ItemPrototype>();
    cannon->itemId = 7;
    cannon->name = "炮台";
    t.s.runtime().rt().objectMgr().addItemPrototype(cannon);
    t.quests(core::Json::array({quest(13, "ready", 2, false)}));
    t.tapButtonOf("ready");
    ASSERT_TRUE(webAnswer(t.s, "/v2/TaskReward/13",
                          R"({"IsSuccess": true, "WealthCount": 100, "Items": [{"ItemId": 7, "ItemCount": 1}, {"ItemId": 99, "ItemCount": 2}]})"));
    auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(t.dialog.get());
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->entries().size(), 2u) << "no entry of its own for the wealth";
    EXPECT_EQ(rewards->entries()[0].name, "炮台");
    // Item 99 follows a known item, so a name left over from that one would read "炮台". The claim
    // also carries wealth, and the wealth name is used instead.
    EXPECT_EQ(rewards->entries()[1].name, hall::ClientString::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(rewards->entries()[1].img, "images/Package3/default.png");
}

TEST(TaskLayer, GoRunsTheQuestsUrlWithItsIdOnlyForTheActionsQuestsLeadTo) {
    // The three accepted URLs come back with "&questId=12" at the end. The others give no URL: a
    // different action, a ";" or a nested address in the parameters, text before the scheme, and
    // an action without parameters.
    struct Case {
        const char* url;
        std::optional<std::string> run;
    } cases[] = {
        {"rorevira://goto_game?&gameid=410", "rorevira://goto_game?&gameid=410&questId=12"},
        {"rorevira://share?platform=wechat", "rorevira://share?platform=wechat&questId=12"},
        {"rorevira://open_layer?name=LotteryLayer&path=LotteryLayer", "rorevira://open_layer?name=LotteryLayer&path=LotteryLayer&questId=12"},
        {"rorevira://entergamebox?boxid=5", std::nullopt},
        {"rorevira://goto_game?&gameid=410;rm", std::nullopt},
        {"rorevira://goto_game?&gameid=410&url=http://x", std::nullopt},
        {"https://evil/rorevira://goto_game?&gameid=1", std::nullopt},
        {"rorevira://goto_game", std::nullopt},
    };
    HallAppStage s;
    for (const auto& c : cases) EXPECT_EQ(hall::task::goUrl(c.url, 12), c.run) << c.url;
}

TEST(TaskLayer, GoLeavesAtOnceAndTheQueueGoesOnWhenItOpenedTheDialog) {
    for (bool queued : {true, false}) {
        TaskStage t;
        std::vector<std::string> urls;
        // The callback writes to the local vector, so it is replaced by an empty one before the
        // vector goes out of scope.
        hall::theVexoClientLogic->setGameProcessAppUrlCallFunc([&](const std::string& url) { urls.push_back(url); });
        t.s.runtime().rt().configMgr().setSwitchOptions(static_cast<uint32_t>(hall::HallConstants::SWITCH_OPT_POPUP_HIDE));
        t.s.runtime().rt().configMgr().setBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_TASK, true);
        hall::theConfigMgr->getPopupJson() =
            core::Json::array({{{"event", "task"}, {"src", "NoSuchLayer"}}, {{"event", "extra"}, {"src", "NoSuchLayer"}}});
        hall::theHallEventMgr->registerPopUpHandler();
        // The name ties the dialog to the queue. On leaving, the named dialog brings the queue
        // from 2 entries to 1; the unnamed one leaves both.
        if (queued) t.dialog->setPopUpName("task");
        core::Json q = quest(12, "go", 1, false);
        q["DoQuestUrl"] = "rorevira://goto_game?&gameid=410";
        t.quests(core::Json::array({q}));
        t.tapButtonOf("go");
        EXPECT_EQ(urls, std::vector<std::string>{"rorevira://goto_game?&gameid=410&questId=12"});
        // No time is advanced after the tap, so a closing animation played first would fail this
        // check.
        EXPECT_EQ(dialogOf<hall::TaskLayer>(t.s.scene()), nullptr) << "gone at once";
        EXPECT_EQ(hall::theHallEventMgr->popUpEvents().size(), queued ? 1u : 2u) << queued;
        hall::theVexoClientLogic->setGameProcessAppUrlCallFunc({});
    }
}

TEST(TaskLayer, ATouchOutsideTheFrameCloses) {
    TaskStage t;
    t.quests(core::Json::array());  // the waiting indicator goes
    // A point in the corner of the screen, clear of the dialog's frame.
    t.s.hall().tap({5, 5});
    t.s.advance(0.5);
    EXPECT_EQ(dialogOf<hall::TaskLayer>(t.s.scene()), nullptr);
}

}  // namespace
