// The match list's order and its rows bound to their rooms, its back control
// over a scene without panels; the match dialogs and the bubble with a daemon
// of one match room: the info
// dialog follows only its own room's can-sign reports, the start prompt counts
// down and leaves the bubble, its join button starts once, and a drag of the
// bubble is no tap.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/gamebox/MatchLayers.h"
#include "hall/uibehave_3/ui/gamebox/MatchScene.h"
#include "runtime/GameAppInfo.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"

namespace {

using hall::MatchRoomDaemon;
using hall::test::HallAppStage;
namespace C = hall::HallConstants;
// The bubble's name ends in this id, so the expected "MatchTimerLayer9001" has to change with it.
constexpr int64_t kRoom = 9001;

// The base stage is built before the members and the constructor body, so the global managers can
// be used there. Room, app info and daemon refer to the same game, 410.
struct MatchStage : HallAppStage {
    core::RefPtr<runtime::RoomInfo> room = core::make<runtime::RoomInfo>();
    core::RefPtr<MatchRoomDaemon> daemon;
    core::RefPtr<runtime::MatchInstance> instance = core::make<runtime::MatchInstance>();

    MatchStage() {
        room->id = kRoom;
        room->gameId = 410;
        room->scoreType = runtime::ScoreType::MATCH;
        // One line for each rank: the two lines here become the two rows of the reward list.
        room->rewardDetail = "1 5000<wealth> 2<ticket>\n2 3000<wealth>";
        runtime::theObjectMgr->addRoom(room);
        auto app = core::make<runtime::GameAppInfo>();
        app->gameId = 410;
        runtime::thePlazaController->setGameAppInfo(app);
        daemon = MatchRoomDaemon::create(room);
        daemon->_matchName = "大奖赛";
        instance->matchStage = C::MATCH_STATUS_STAGE_ACCEPTSIGN;
        // The session gets the match and a player, but the daemon does not follow the instance
        // yet. Tests that need the countdown set _currentInstance themselves.
        auto match = core::make<runtime::MatchInfo>();
        match->instances.push_back(instance);
        daemon->getRoomSession()->setMatch(match);
        daemon->getRoomSession()->setMyself(core::make<runtime::RoomUser>());
    }
    size_t requestsNamed(const std::string& name) {
        size_t n = 0;
        for (const auto& r : runtime().backend().requests()) n += r.name == name;
        return n;
    }
    // Returns the first direct child of the scene with this type, or nullptr, which the tests use
    // to check that a dialog has gone.
    template <class T>
    T* onScene() {
        for (const auto& c : scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
};

TEST(MatchInfoLayer, ItsButtonFollowsOnlyItsOwnRoomsCanSignReports) {
    MatchStage s;
    s.scene()->addChild(hall::MatchInfoLayer::create(s.daemon.get()));
    s.advance(0.3);
    EXPECT_EQ(s.text("title_text"), "大奖赛");
    auto* sign = s.stage().find<engine::ui::Button>("sign_btn");
    EXPECT_FALSE(sign->isEnabled()) << "no instance followed yet: cannot sign";
    auto report = [](bool can, int64_t room) {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_MATCH_CAN_SIGN, {core::Value(can), core::Value(room)});
    };
    // The same "can sign" flag is sent twice with different room ids, so the id alone explains the
    // different results.
    report(true, kRoom + 1);
    EXPECT_FALSE(sign->isEnabled()) << "another room's report";
    report(true, kRoom);
    EXPECT_TRUE(sign->isEnabled());
    // Once the player has a match instance, the button turns from signing to quitting, and the
    // picture checked below shows the change.
    s.daemon->getRoomSession()->GetMyself()->matchInstance = s.instance;
    report(false, kRoom);
    EXPECT_EQ(sign->getNormalFile(), "images/Match3/quit_match_btn.png");
    EXPECT_FALSE(sign->isEnabled()) << "a false flag disables the quit button too";
    auto* rewards = s.stage().find<engine::ui::ListView>("reward_list");
    ASSERT_EQ(rewards->getItems().size(), 2u);
}

TEST(MatchPrepareLayer, CountsDownThenClosesIntoTheBubbleAndJoinsOnce) {
    MatchStage s;
    s.daemon->_currentInstance = s.instance;
    s.instance->remainSeconds = 3;
    s.daemon->setMatchTimerName();
    s.scene()->addChild(hall::MatchPrepareLayer::create(s.daemon.get()));
    s.tick();
    // The label stays empty until the first full second has passed; from 3 seconds it then shows
    // 2, 1 and 0.
    EXPECT_EQ(s.text("time"), "");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        s.advance(1.0);
        shown.push_back(s.text("time"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    // Sounds from the opening are dropped, so one heard afterwards belongs to the close.
    s.clearSounds();
    s.advance(1.5);
    EXPECT_EQ(s.onScene<hall::MatchPrepareLayer>(), nullptr);
    EXPECT_FALSE(s.sounds().empty()) << "the close plays the click";
    auto* bubble = s.onScene<hall::MatchTimerLayer>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getName(), "MatchTimerLayer9001");
    // The bubble reads the instance, whose remaining time is still 3: the prompt's countdown did
    // not lower it.
    EXPECT_EQ(bubble->shownText(), "00.03");

    bubble->removeFromParent();
    s.instance->remainSeconds = 30;
    s.scene()->addChild(hall::MatchPrepareLayer::create(s.daemon.get()));
    s.advance(0.3);
    s.tap("just_join_btn");
    // The second tap must add neither a confirmation nor a start, so each request is counted once.
    s.tap("just_join_btn");
    EXPECT_EQ(s.requestsNamed("SendConfirmEntryMatch"), 1u);
    EXPECT_EQ(s.requestsNamed("StartAppFromScript"), 1u);
}

TEST(MatchTimerLayer, ADragSnapsToAnEdgeAndIsNoTap) {
    MatchStage s;
    s.daemon->_currentInstance = s.instance;
    // 75 seconds are one minute and 15 seconds, shown as "01.15".
    s.instance->remainSeconds = 75;
    auto bubble = hall::MatchTimerLayer::create(s.daemon.get());
    s.scene()->addChild(bubble);
    s.tick();
    EXPECT_EQ(bubble->shownText(), "01.15");
    const engine::Vec2 centre = engine::test::Stage::centreOf(*s.stage().find("timer_bg"));
    // The drag ends at 1364 * 0.9 = 1227.6, in the right half, so the bubble moves on to the right
    // edge and its left side lies at 1364 minus its width.
    s.stage().drag(centre, {1364 * 0.9, 384});
    s.tick();
    EXPECT_DOUBLE_EQ(bubble->getPositionX(), 1364 - bubble->getContentSize().width);
    EXPECT_EQ(s.onScene<hall::MatchPrepareLayer>(), nullptr) << "a drag opens no prompt";
    // A plain tap on the same bubble does open the prompt, so the missing prompt above is due to
    // the drag.
    s.tap("timer_bg");
    s.tick();
    EXPECT_NE(s.onScene<hall::MatchPrepareLayer>(), nullptr);
    EXPECT_EQ(bubble->getParent(), nullptr) << "the prompt takes the bubble's place";
}

}  // namespace

namespace {

// A match category of two rooms with equal sort keys: 9002 in the sign-up
// stage, 9001 not open yet.
struct ListStage : HallAppStage {
    core::RefPtr<runtime::GameTreeNode> category = core::make<runtime::GameTreeNode>(runtime::GTI_CATEGORY, 40, "比赛");
    ListStage() {
        // 9001 is added first, so the expected order 9002, 9001 cannot come from the order in the
        // tree. Fee, game and score type are equal, and the stage is what differs.
        for (auto [id, stage] : {std::pair<int64_t, int64_t>{9001, C::MATCH_STATUS_STAGE_NOTOPEN}, {9002, C::MATCH_STATUS_STAGE_ACCEPTSIGN}}) {
            auto room = core::make<runtime::RoomInfo>();
            room->id = id;
            room->gameId = 410;
            room->scoreType = runtime::ScoreType::MATCH;
            room->matchStage = stage;
            room->matchFeeType = C::MATCH_FEE_TYPE_WEALTH;
            room->matchFeeValue = 1000;
            runtime::theObjectMgr->addRoom(room);
            auto node = core::make<runtime::GameTreeNode>(runtime::GTI_ROOM, id, "赛" + std::to_string(id));
            category->AddChild(node);
        }
        auto app = core::make<runtime::GameAppInfo>();
        app->gameId = 410;
        app->builtIn = true;
        runtime::thePlazaController->setGameAppInfo(app);
    }
    // A row's tag is the id of its room, which makes the tags enough to check the order.
    std::vector<int> rowTags() {
        std::vector<int> out;
        for (auto* row : stage().find<engine::ui::ListView>("match_list")->getItems()) out.push_back(row->getTag());
        return out;
    }
};

TEST(MatchScene, RowsFollowTheOrderAndStayBoundToTheirRoom) {
    ListStage s;
    auto list = hall::MatchScene::create();
    // The category is set before the list joins the scene, so its rooms are known when the rows
    // are read after one tick.
    list->setTreeNodeInfo(s.category.get());
    s.scene()->addChild(list);
    s.tick();
    EXPECT_EQ(s.rowTags(), (std::vector<int>{9002, 9001})) << "the sign-up stage first";
    EXPECT_EQ(s.text("fee_text"), "1000金蛋");
    // Another list re-sorts the shared daemons: the first row still signs up its own room.
    auto& daemons = hall::theHallDataMgr->matchRoomDaemonList;
    // After the reversal, a row that found its room by position in this list would connect to the
    // wrong one.
    std::reverse(daemons.begin(), daemons.end());
    s.runtime().backend().clearRequests();
    auto* first = s.stage().find<engine::ui::ListView>("match_list")->getItems().front();
    s.stage().tap(engine::test::Stage::centreOf(*first));
    std::vector<int64_t> connected;
    // Counts connections by the room of the session that sent them. A request whose source has
    // gone, or is no room session, is skipped because the cast gives nullptr.
    for (const auto& r : s.runtime().backend().requests())
        if (r.name == "Connect")
            if (auto* session = dynamic_cast<runtime::RoomSession*>(r.source.lock().get())) connected.push_back(session->GetId());
    EXPECT_EQ(connected, (std::vector<int64_t>{9002}));
}

TEST(MatchScene, BackOverASceneWithoutPanelsRemovesTheListAndTellsTheHall) {
    ListStage s;
    std::vector<int64_t> backHall;
    auto owner = engine::Node::create();
    // The handler writes to the local vector, so it is removed through its owner node at the end.
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_ROOM_BACK_HALL, owner.get(),
                                             [&](const core::Args& v) { backHall.push_back(core::arg(v, 0).toInt()); });
    auto list = hall::MatchScene::create();
    list->setTreeNodeInfo(s.category.get());
    s.scene()->addChild(list);
    s.tick();
    s.tap("back_btn");
    s.tick();
    EXPECT_EQ(list->getParent(), nullptr);
    // One press of back sends the event twice, with 2 first and then 1, and the comparison checks
    // that order.
    EXPECT_EQ(backHall, (std::vector<int64_t>{2, 1}));
    hall::theHallEventMgr->removeUiHandler(owner.get());
}

}  // namespace
