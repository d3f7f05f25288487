// The battle's daily-quest list over the room user's quests: the order of
// the groups, the reward shown, and where a quest's button leads in a battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Game/views/OnlineGift/PanelQuest.h"
#include "runtime/Quest.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"
#include "support/engine/Stage.h"
#include "support/hall/WebApiOn.h"
#include "support/marlinor/FishStage.h"

using marlinor::PanelQuest;

namespace {

// Stands in for the hall's screen services and records only the toasts; the other calls do
// nothing. It holds a plain pointer to the list, so the list must exist whenever a toast is shown.
struct Toasts : hall::ScreenServices {
    std::vector<std::string>* shown;
    explicit Toasts(std::vector<std::string>* s) : shown(s) {}
    void toast(const std::string& text, double) override { shown->push_back(text); }
    void openWebView(engine::Node&, const std::string&) override {}
    void showDownloadProgress(engine::Node&, int64_t) override {}
    core::RefPtr<engine::Node> openClosePrompt(engine::Node&, int) override { return nullptr; }
};

// The user is put into room 4101 before each test, and quests are written straight into that
// room's user, where the panel finds them. Toasts of the whole hall end up in the fixture's list.
struct PanelQuestTest : ::testing::Test {
    marlinor::test::FishStage s;
    runtime::RoomSession* room = nullptr;
    std::vector<std::string> toasts;

    void SetUp() override {
        room = s.hall().runtime().userIsInRoom(4101);
        hall::setScreenServices(std::make_unique<Toasts>(&toasts));
    }
    // Status 2 means completed and 1 still open, with rewarded set apart from both. An id used
    // twice replaces the earlier quest. The returned reference stays good as long as the room
    // user's list holds the quest.
    runtime::Quest& quest(int64_t id, const std::string& title, int64_t status, bool rewarded, int64_t reward = 0) {
        auto q = core::make<runtime::Quest>();
        q->id = id;
        q->title = title;
        q->status = status;
        q->rewarded = rewarded;
        q->eventCounts = {1};
        q->reqEventCounts = {3};
        // Without a reward the package stays null, which the panel has to cope with. With one, an
        // item of type 5 worth 99 is put first, so code that simply takes the first item would
        // show 99.
        if (reward) {
            q->givePkg = core::make<runtime::QuestGivePkg>();
            q->givePkg->giveItems = {{5, 99, 0}, {0, reward, 0}};
        }
        room->GetMyself()->quests[id] = q;
        return *q;
    }
};

}  // namespace

TEST_F(PanelQuestTest, CompletedThenOpenThenRewardedWithTheWealthReward) {
    // The ids run against the expected order: the rewarded quest has the lowest id and must still
    // come last. Within the completed group, 3 stays before 4.
    quest(1, "rewarded", 2, true);
    quest(2, "open", 1, false);
    quest(3, "done-a", 2, false, 800);
    quest(4, "done-b", 2, false);
    auto other = core::make<runtime::Quest>();
    other->id = 5;
    other->title = "red packet";
    // A quest with this category is left out, so its title must not appear among the listed ones.
    other->categoryId = int64_t{1};
    room->GetMyself()->quests[5] = other;
    auto panel = PanelQuest::create();
    s.scene()->addChild(panel);
    EXPECT_EQ(panel->listedTitles(), (std::vector<std::string>{"done-a", "done-b", "open", "rewarded"}));
    // Each row is named after its quest's title, so a title finds the row and the search for a
    // label then stays inside it.
    auto* item = engine::layout::seekWidget<engine::Node>(panel.get(), "done-a");
    auto* reward = dynamic_cast<engine::ui::Text*>(engine::layout::seekWidget<engine::Node>(item, "numReward"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getString(), "800") << "the first give item of type 0";
    auto* rewarded = engine::layout::seekWidget<engine::Node>(panel.get(), "rewarded");
    // A rewarded quest has nothing left to claim or do, so its button is hidden.
    EXPECT_FALSE(engine::layout::seekWidget<engine::Node>(rewarded, "btnTask")->isVisible());
}

// A claimed quest's reward shows for its own claim's answer only: another
// screen's claim answer on the hub shows nothing here.
TEST_F(PanelQuestTest, AClaimShowsTheRewardOfItsOwnAnswerOnly) {
    hall::test::WebApiOn web(s.hall().runtime());
    quest(3, "done-a", 2, false, 800);
    auto panel = PanelQuest::create();
    s.scene()->addChild(panel);
    // Counts the reward layers that are direct children of the scene, so it tells none from one
    // and would also notice a second.
    auto rewardsShown = [&] {
        size_t n = 0;
        for (const auto& child : s.scene()->getChildren()) n += dynamic_cast<marlinor::LayerShowReward*>(child.get()) != nullptr;
        return n;
    };
    auto* row = engine::layout::seekWidget<engine::Node>(panel.get(), "done-a");
    // The tap sends the claim and leaves it unanswered, so the event below arrives while the panel
    // is still waiting.
    s.tap(engine::test::Stage::centreOf(*engine::layout::seekWidget<engine::Node>(row, "btnTask")));
    // The event and the real answer carry the same content, so only where it comes from can decide
    // whether the reward shows.
    const std::string paid = R"({"IsSuccess": true, "Package": {"PackageItem": [{"Param1": 800}]}})";
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_TASK_REWARD,
                                         {core::Value(true), core::Value(core::Json::parse(paid))});  // another screen's claim
    s.tick();
    EXPECT_EQ(rewardsShown(), 0u);
    engine::HttpReply answer;
    answer.status = 200;
    answer.body = paid;
    // The request path ends in the quest's id, 3. The assertion also proves that the tap sent this
    // claim, since completing needs a request that is waiting.
    ASSERT_TRUE(s.hall().http().completeWith("https://api.vexo.local/v2/TaskReward/3", answer));
    s.tick();
    EXPECT_EQ(rewardsShown(), 1u);
}

TEST_F(PanelQuestTest, InABattleALinkToThisRoomClosesTheDialogWithATip) {
    // This marks the battle as the running scene, and goToQuest then answers room links with a
    // tip.
    hall::theHallDataMgr->runningScene = "gameScene";
    auto panel = PanelQuest::create();
    s.scene()->addChild(panel);
    int hidden = 0;
    auto ear = engine::Node::create();
    s.scene()->addChild(ear);
    // The listener belongs to a node in the scene and counts the requests to close the dialog, so
    // no real dialog is needed.
    marlinor::GameEvents::addEvent("HideLayer", ear.get(), [&](engine::Node*, engine::EventCustom*) { ++hidden; });
    auto& here = quest(7, "here", 1, false);
    // The room id equals the room joined in SetUp, which selects the same-room tip. The second
    // quest's link names no room and gets the general tip for being in a room.
    here.doQuestUrl = "rorevira://goto_room?roomid=4101&gameid=416";
    panel->goToQuest(here);
    auto& none = quest(8, "none", 1, false);
    none.doQuestUrl = "rorevira://open_layer?name=x";
    panel->goToQuest(none);
    EXPECT_EQ(toasts, (std::vector<std::string>{PanelQuest::kSameRoomTip, PanelQuest::kInRoomTip}));
    // Both kinds of link close the dialog, once each.
    EXPECT_EQ(hidden, 2);
}
