// The room list of one game: which rooms get a button, the relief gate before
// any request, the protocol-version branch, quick start, and going back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../HallSceneStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/gamebox/RoomScene.h"
#include "runtime/Myself.h"

namespace {

using hall::HallScene;
using hall::RoomScene;
using hall::theHallDataMgr;
using hall::test::HallSceneStage;

// The hall with one game whose room list is open.
struct RoomStage : HallSceneStage {
    runtime::GameTreeNode* game = nullptr;
    // Both stay null until open() runs; a test that shows the hall itself must use its own
    // pointers.
    HallScene* hall = nullptr;
    RoomScene* list = nullptr;

    // Room ids start at 71, and the tests tap them as room_btn_71 and so on. Each room asks for
    // 2000 wealth, the figure the relief cases count against. The hall is not shown yet, so a test
    // can still add rooms or change the runtime before open().
    explicit RoomStage(int rooms = 2) {
        screen("ReliefLayer");
        screen("NewShopLayer");
        screen("GameBoxMiniHallLayer");
        game = addGame(root(), 7);
        for (int i = 1; i <= rooms; ++i) addRoom(game, 70 + i, 7, runtime::ScoreType::WEALTH, 2000);
    }
    // The list's own back button (the hall's, hidden, has the same name).
    void tapBack() { stage().tap(engine::test::Stage::centreOf(*list->_backBtn)); }
    // Goes in as a user would, by tapping the button of game 7, and lets half a second pass before
    // looking for the list. The ASSERT leaves just this helper, not the calling test.
    void open() {
        hall = showHall();
        EXPECT_TRUE(tap("main_btn_1007"));
        advance(0.5);
        list = dynamic_cast<RoomScene*>(hall->_childLayer.get());
        ASSERT_NE(list, nullptr);
        // Requests sent while the hall and list were opening are dropped, so the tests count from
        // zero.
        runtime().backend().clearRequests();
    }
};

TEST(RoomScene, MatchRoomsAreLeftOutAndAGameBoxRoomTakesTheQuickStart) {
    RoomStage s;
    s.addRoom(s.game, 80, 7, runtime::ScoreType::MATCH);
    s.addRoom(s.game, 81, 7)->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    s.open();
    // Four rooms exist, two from the stage plus 80 and 81; the match room 80 gets no button, which
    // leaves three.
    EXPECT_EQ(s.list->_roomScrollView->getChildrenCount(), 3u);
    EXPECT_TRUE(s.list->_isBox);
    EXPECT_TRUE(s.tap("fast_start_btn"));
    ASSERT_EQ(s.opened("GameBoxMiniHallLayer").size(), 1u);
    EXPECT_EQ(core::arg(s.opened("GameBoxMiniHallLayer")[0], 0).toInt(), 7);
    // The game-box room changes what quick start does: the mini hall opens with game id 7 as its
    // first argument, and no fast-start request may go out beside it.
    EXPECT_EQ(s.requests("FastStartGame"), 0u);
}

TEST(RoomScene, SixButtonsStayStillSevenScroll) {
    // Six and seven sit on either side of the limit, so a limit moved by one in either direction
    // fails here.
    for (int rooms : {6, 7}) {
        SCOPED_TRACE(rooms);
        RoomStage s(rooms);
        s.open();
        EXPECT_EQ(s.list->_roomScrollView->isTouchEnabled(), rooms == 7);
    }
}

TEST(RoomScene, TheReliefGateStopsAUserWhoCannotAffordTheRoom) {
    struct Case {
        const char* name;
        int64_t wealth, bank;
        const char* relief;  // nullptr: no relief information
        const char* expect;
    };
    // The gate adds wealth and bank. 500 + 1000 = 1500 is below both the room's 2000 and the
    // relief line of 3000, so relief opens, or the recharge question when CurrentCount is 0. 1500
    // + 1000 = 2500 covers the room and enters although it is below 3000. With a line of 1000, the
    // sum of 1500 is short for the room but still goes through.
    const Case cases[] = {
        {"500 + 1000 below 2000 and 3000, relief left", 500, 1000, R"({"Wealth": 3000, "CurrentCount": 1})", "relief"},
        {"the same with no relief left", 500, 1000, R"({"Wealth": 3000, "CurrentCount": 0})", "recharge"},
        {"enough with the bank", 1500, 1000, R"({"Wealth": 3000, "CurrentCount": 1})", "enter"},
        {"below the room but not below the relief line", 500, 1000, R"({"Wealth": 1000, "CurrentCount": 1})", "enter"},
        {"no relief information", 0, 0, nullptr, "enter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoomStage s;
        // Without a server protocol version a passing tap sends TryEnterRoom at once, so the count
        // below depends on the gate alone.
        s.runtime().rt().plaza().setHasServerProtoVer(false);
        s.open();
        // The money is set after the list is open, so the tap has to work with current values and
        // not with those from when the list was built.
        s.runtime().rt().myself().setWealth(c.wealth);
        theHallDataMgr->BankWealth = c.bank;
        // The case without relief information stores an empty object, not a null pointer.
        if (c.relief) theHallDataMgr->reliefWealthInfo = std::make_shared<core::Json>(core::Json::parse(c.relief));
        else theHallDataMgr->reliefWealthInfo = std::make_shared<core::Json>(core::Json::object());
        ASSERT_TRUE(s.tap("room_btn_71"));
        const std::string expect = c.expect;
        EXPECT_EQ(s.opened("ReliefLayer").size(), expect == "relief" ? 1u : 0u);
        auto* box = s.runtime().topMessageBox();
        if (expect == "recharge") {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getText(), hall::ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE);
            // Accepting the recharge question leads to the shop. The room request is still
            // expected to be absent afterwards, so the answer must not resume the entry.
            s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
            EXPECT_EQ(s.opened("NewShopLayer").size(), 1u);
        } else {
            EXPECT_EQ(box, nullptr);
        }
        EXPECT_EQ(s.requests("TryEnterRoom"), expect == "enter" ? 1u : 0u) << "no request before the gate passes";
    }
}

TEST(RoomScene, NewerServersAreAskedWhichRoomsAreOpenFirst) {
    struct Case {
        const char* name;
        bool has;
        int64_t version;
        bool asks;
    };
    // The threshold is inclusive: one version below it enters directly, the version itself asks
    // first.
    for (const Case& c : {Case{"no protocol version", false, 0, false}, Case{"older", true, runtime::PROTO_ORVALIS_VER_20 - 1, false},
                          Case{"at the threshold", true, runtime::PROTO_ORVALIS_VER_20, true}}) {
        SCOPED_TRACE(c.name);
        RoomStage s;
        s.runtime().rt().plaza().setHasServerProtoVer(c.has);
        s.runtime().rt().plaza().setServerProtoVer(c.version);
        s.open();
        ASSERT_TRUE(s.tap("room_btn_72"));
        EXPECT_EQ(s.requests("queryRoomsOpened"), c.asks ? 1u : 0u);
        EXPECT_EQ(s.requests("TryEnterRoom"), c.asks ? 0u : 1u);
        if (c.asks) {
            // The event stands in for the server's answer. It carries no room, so the room tapped
            // before has to be held until it arrives, and just then may TryEnterRoom go out.
            hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
            EXPECT_EQ(s.requests("TryEnterRoom"), 1u);
        }
    }
}

TEST(RoomScene, QuickStartSelectsTheGameAndFastStartsIt) {
    RoomStage s;
    s.open();
    ASSERT_TRUE(s.tap("fast_start_btn"));
    EXPECT_EQ(s.runtime().rt().plazaController().getSelectGameId(), 7);
    EXPECT_EQ(s.requests("FastStartGame"), 1u);
    // Cleared so that the next count of one belongs to the hall's button and not to the list's.
    s.runtime().backend().clearRequests();
    ASSERT_TRUE(s.tap("game_start")) << "the hall's own quick start runs the list's";
    EXPECT_EQ(s.requests("FastStartGame"), 1u);
}

TEST(RoomScene, GoingBackFromTheTopRemovesTheListAndForgetsTheRoom) {
    RoomStage s;
    s.open();
    // With the list open, the hall counts one scene above its top level and _stepClose is 2. Going
    // back must bring them to 0 and 1 together, or the hall would act as if the list were still
    // there.
    EXPECT_EQ(s.hall->_sceneCount, 1);
    EXPECT_EQ(s.hall->_stepClose, 2);
    s.tapBack();
    // Leaving takes time, so the state is checked half a second after the tap.
    s.advance(0.5);
    EXPECT_EQ(s.list->getParent(), nullptr);
    EXPECT_EQ(s.hall->_sceneCount, 0);
    EXPECT_TRUE(theHallDataMgr->lastRoom.empty());
    EXPECT_EQ(s.hall->_stepClose, 1);
    EXPECT_TRUE(s.hall->_gamePanel->isVisible());
}

TEST(RoomScene, GoingBackFromALevelReturnsToThatLevel) {
    RoomStage s;
    s.open();
    ++s.hall->_sceneCount;  // the list was opened from a station's level
    s.tapBack();
    s.advance(0.5);
    // The count was raised to 2 above, so going back lowers it by one and does not reset it. The
    // hall's back button stays visible because a level is still open.
    EXPECT_EQ(s.hall->_sceneCount, 1);
    EXPECT_EQ(s.list->getParent(), nullptr);
    EXPECT_TRUE(s.hall->_backBtn->isVisible());
    EXPECT_TRUE(theHallDataMgr->lastRoom.empty());
}

TEST(RoomScene, ANewGameTreeTakesTheListBack) {
    RoomStage s;
    s.open();
    // The event alone must close the list, with no tap, and clear the remembered room as going
    // back does.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE);
    s.advance(0.5);
    EXPECT_EQ(s.list->getParent(), nullptr);
    EXPECT_TRUE(theHallDataMgr->lastRoom.empty());
}

}  // namespace

namespace {

TEST(RoomScene, ASingleGameEditionShowsOnlyTheListAndKeepsTheBackKeyInTheHall) {
    RoomStage s;
    // The edition is set before the hall is shown because the hall then opens the list by itself,
    // with no game button to tap.
    s.runtime().rt().configMgr().setOnlyGame(true);
    s.runtime().rt().configMgr().setGameId(7);
    std::vector<int64_t> backHall;
    // An empty object that serves as the owner of the event registration.
    struct Owner : core::Ref {};
    auto owner = core::make<Owner>();
    // Registered before the hall is shown, so that an event sent during entry would be recorded
    // and fail the check that none is.
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_ROOM_BACK_HALL, owner.get(),
                                             [&](const core::Args& v) { backHall.push_back(core::arg(v, 0).toInt()); });
    auto* hall = s.showHall();
    auto* list = dynamic_cast<RoomScene*>(hall->_childLayer.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->_gameId, 7);
    EXPECT_FALSE(list->_backBtn->isVisible());
    EXPECT_FALSE(hall->_gamePanel->isVisible());
    EXPECT_TRUE(backHall.empty()) << "entering sends nothing";
    s.runtime().backend().clearRequests();
    // The back key must reach the hall, which asks to close, and must not take the list away.
    s.pressBack();
    EXPECT_EQ(s.requests("tryClose"), 1u) << "the hall keeps the back key";
    // Removing the list sends the event; comparing the whole vector also catches a second send or
    // another value.
    list->removeFromParent();
    EXPECT_EQ(backHall, std::vector<int64_t>{1}) << "leaving sends 1";
}

}  // namespace
