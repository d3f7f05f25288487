// The room controller's script half as the runtime calls it: the protocol
// bypass for old servers, the wealth checks against a room's range, the room
// ids of one query, the remembered node, and the quick start's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../HallAppStage.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/RoomController.h"
#include "hall/boot/HallAppServices.h"
#include "runtime/RoomController.h"

namespace {

using hall::test::HallAppStage;
using runtime::ScoreType;

// A station of rooms (ids 11, 12, 13 ...) under a fresh stage, the user holding `wealth`.
struct Rooms {
    HallAppStage s;
    runtime::GameTreeNode* station = nullptr;
    std::vector<runtime::GameTreeNode*> rooms;

    struct Room {
        ScoreType kind;
        int64_t min, max;
    };
    // Each Room becomes a child of the station in list order, with ids counting up from 11:
    // rooms[0] is 11, rooms[1] is 12. The expected request texts rest on this numbering. The
    // default protocol of 300 lies above the bypass, so the script half is in charge unless a test
    // gives a lower one.
    Rooms(std::vector<Room> list, int64_t wealth, int64_t proto = 300) {
        auto& rt = s.runtime();
        rt.rt().plaza().setServerProtoVer(proto);
        rt.rt().myself().setWealth(wealth);
        station = rt.addStation(1);
        int64_t id = 11;
        for (const auto& r : list) rooms.push_back(rt.addRoom(station, id++, r.kind, r.min, r.max));
        // Clears what the set-up recorded, so requests() lists only what the test itself causes.
        rt.backend().clearRequests();
    }
    hall::RoomController& script() { return *hall::roomControllerScript(); }
    std::vector<std::string> requests() { return s.runtime().backend().requestTexts(); }
    runtime::MessageBoxLayer* box() { return s.runtime().topMessageBox(); }
};

TEST(RoomController, TheRuntimeCallsTheHallsScriptHalf) {
    HallAppStage s;
    ASSERT_NE(hall::roomControllerScript(), nullptr);
    EXPECT_EQ(runtime::theRoomController->script(), hall::roomControllerScript());
}

TEST(RoomController, AServerBelowProtocol269GetsTheNativeEntryAtOnce) {
    // 268 is the last version that is still bypassed. Both entries become native calls at once,
    // the room by its id 11 and the station by its id 1.
    Rooms r({{ScoreType::WEALTH, 1000, 2000}}, 5000, 268);
    runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
    runtime::theRoomController->QueryFastStartGame(r.station);
    EXPECT_EQ(r.requests(), (std::vector<std::string>{"TryEnterRoom(11)", "FastStartGame(1)"}));
    EXPECT_EQ(r.box(), nullptr) << "no wealth check";
    EXPECT_EQ(r.s.runtime().waitingLayer(), nullptr) << "no query";
}

// Each case enters rooms[0]; further rooms are only siblings that may admit the player instead. A
// prompt takes the place of the query: when a box is shown, nothing is sent and no node is
// remembered.
TEST(RoomController, WealthChecksBeforeTheQuery) {
    struct Case {
        const char* name;
        int64_t wealth;
        std::vector<Rooms::Room> rooms;
        const char* boxText;  // nullptr: no prompt
        std::vector<std::string> sentWithoutPrompt;
    };
    // Both ends of a range are admitted. Too much wealth prompts only if a sibling would take it:
    // 5000 against a highest of 2000 prompts beside a room for 2001 to 90000, but is queried as
    // usual beside one for 0 to 999. Too little prompts for a recharge without looking at
    // siblings. With a highest of 0 the upper check is skipped, so 20000 passes although the
    // sibling would admit it too.
    const Case cases[] = {
        {"equal to the highest is admitted", 2000, {{ScoreType::WEALTH, 1000, 2000}}, nullptr, {"SendQueryRoomsInfo([11])"}},
        {"equal to the lowest is admitted", 1000, {{ScoreType::WEALTH, 1000, 2000}}, nullptr, {"SendQueryRoomsInfo([11])"}},
        {"above with no sibling admitting it", 5000, {{ScoreType::WEALTH, 1000, 2000}, {ScoreType::WEALTH, 0, 999}}, nullptr,
         {"SendQueryRoomsInfo([11])"}},
        {"above with a richer sibling", 5000, {{ScoreType::WEALTH, 1000, 2000}, {ScoreType::WEALTH, 2001, 90000}},
         "STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING", {}},
        {"below the lowest", 10, {{ScoreType::WEALTH, 1000, 2000}}, "STRING_WEALTH_NOT_ENOUGH_RECHARGE", {}},
        {"a highest score of 0 is no upper limit", 20000, {{ScoreType::WEALTH, 10000, 0}, {ScoreType::WEALTH, 0, 200000}},
         nullptr, {"SendQueryRoomsInfo([11])"}},
        {"above, a sibling with no upper limit", 5000, {{ScoreType::WEALTH, 1000, 2000}, {ScoreType::WEALTH, 3000, 0}},
         "STRING_KICKED_OUT_ROOM_SCORE_HIGHER_SETTING", {}},
        {"a normal room is not checked", 10, {{ScoreType::NORMAL, 1000, 2000}}, nullptr, {"SendQueryRoomsInfo([11])"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so that a box, a request or a remembered node of one case
        // does not reach the next.
        Rooms r(c.rooms, c.wealth);
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        EXPECT_EQ(r.requests(), c.sentWithoutPrompt);
        if (c.boxText) {
            ASSERT_NE(r.box(), nullptr);
            EXPECT_EQ(r.box()->getText(), hall::ClientString::text(c.boxText));
            EXPECT_EQ(r.script().treeNode(), nullptr);
        } else {
            EXPECT_EQ(r.box(), nullptr);
            EXPECT_EQ(r.script().treeNode(), r.rooms[0]);
            EXPECT_NE(r.s.runtime().waitingLayer(), nullptr);
        }
    }
}

TEST(RoomController, ThePromptsOkQueriesTheRoomFoundOrOpensTheRecharge) {
    {
        Rooms r({{ScoreType::WEALTH, 1000, 2000}, {ScoreType::WEALTH, 2001, 90000}}, 5000);
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        // OK moves the player on to the sibling that admits 5000, room 12. The remembered node
        // changes with it, so that the later entry goes to the room that was queried and not to
        // the one first tapped.
        r.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([12])"}));
        EXPECT_EQ(r.script().treeNode(), r.rooms[1]);
    }
    {
        Rooms r({{ScoreType::WEALTH, 1000, 2000}}, 10);
        int recharges = 0;
        // Counts the runs of the replaceable recharge hook: Cancel must leave it alone, and OK
        // must run it once without sending a query.
        r.script().openRecharge = [&] { ++recharges; };
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        r.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
        EXPECT_EQ(recharges, 0);
        // The first prompt was used up by Cancel, so the room is entered again to get another one.
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        r.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        EXPECT_EQ(recharges, 1);
        EXPECT_TRUE(r.requests().empty());
    }
}

TEST(RoomController, OneQueryCarriesTheRoomIdsInChildOrder) {
    {
        Rooms r({{ScoreType::NORMAL, 0, 0}, {ScoreType::NORMAL, 0, 0}, {ScoreType::NORMAL, 0, 0}}, 0);
        // A station contributes its children only; its own id 1 is not in the list.
        r.script().queryRoomsInfo(r.station);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([11,12,13])"}));
    }
    {
        Rooms r({{ScoreType::NORMAL, 0, 0}}, 0);
        runtime::GameTreeNode* room = r.rooms[0];
        // With this flag a room is queried together with the rooms below it: its own id 11 comes
        // first, then 21 and 22 in the order they were added.
        room->options |= runtime::GT_NODE_OPT_FLAG_FAST_START;
        r.s.runtime().addRoom(room, 21, ScoreType::NORMAL);
        r.s.runtime().addRoom(room, 22, ScoreType::NORMAL);
        // Needed a second time, because the two inner rooms were added after the constructor had
        // cleared the record.
        r.s.runtime().backend().clearRequests();
        r.script().queryRoomsInfo(room);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([11,21,22])"}));
    }
}

TEST(RoomController, TheRememberedNodeIsEnteredOnceAndForgottenOnCancelOrTimeOut) {
    {
        Rooms r({{ScoreType::NORMAL, 0, 0}}, 0);
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        runtime::theRoomController->EnterQueriedRoom();
        // The first call used up the remembered node, so this one finds none and TryEnterRoom
        // appears only once.
        runtime::theRoomController->EnterQueriedRoom();
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([11])", "TryEnterRoom(11)"}));
    }
    {
        Rooms r({{ScoreType::NORMAL, 0, 0}}, 0);
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        // Cancelling the waiting layer also drops the remembered node, so an answer that comes in
        // afterwards has nothing to enter.
        r.s.runtime().waitingLayer()->cancel();
        runtime::theRoomController->EnterQueriedRoom();
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([11])"}));
    }
    {
        Rooms r({{ScoreType::NORMAL, 0, 0}}, 0);
        runtime::theRoomController->QueryEnterRoom(r.rooms[0]);
        // 5.1 seconds lie past the limit of the wait, so the layer is gone by now and the node is
        // forgotten just as after a cancel.
        r.s.advance(5.1);
        EXPECT_EQ(r.s.runtime().waitingLayer(), nullptr);
        runtime::theRoomController->EnterQueriedRoom();
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([11])"}))
            << "an answer after the player waited in vain enters nothing";
    }
}

TEST(RoomController, QuickStartPicksTheAdmittingWealthRoomElseTheFallbackElseTheLowestIndex) {
    {
        // The scan from the end meets the normal room first, then chooses index 1.
        Rooms r({{ScoreType::WEALTH, 0, 1000}, {ScoreType::WEALTH, 1000, 100000}, {ScoreType::NORMAL, 0, 0}}, 5000);
        runtime::theRoomController->QueryFastStartGame(r.station);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([12])"}));
    }
    {
        // 5000 fits neither 0 to 10 nor 20 to 30, so no wealth room admits the player. The
        // practice room at index 1, id 12, is the fallback and is entered directly after the
        // selected game id is set to 0.
        Rooms r({{ScoreType::WEALTH, 0, 10}, {ScoreType::PRACTICE, 0, 0}, {ScoreType::WEALTH, 20, 30}}, 5000);
        runtime::theRoomController->QueryFastStartGame(r.station);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"setSelectGameId(0)", "EnterRoom(12)"}));
    }
    {
        // The same ranges around a match room, which does not serve as a fallback. The choice
        // drops to index 0, id 11, even though 5000 is above that room's highest score.
        Rooms r({{ScoreType::WEALTH, 0, 10}, {ScoreType::MATCH, 0, 0}, {ScoreType::WEALTH, 20, 30}}, 5000);
        runtime::theRoomController->QueryFastStartGame(r.station);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"setSelectGameId(0)", "EnterRoom(11)"}))
            << "entered directly, without a query";
    }
    {
        // A highest score of 0 is no upper limit.
        Rooms r({{ScoreType::WEALTH, 0, 1000}, {ScoreType::WEALTH, 1000, 0}, {ScoreType::NORMAL, 0, 0}}, 5000);
        // 5000 reaches the lowest score of 1000 and nothing limits it above, so index 1, id 12, is
        // chosen and queried.
        runtime::theRoomController->QueryFastStartGame(r.station);
        EXPECT_EQ(r.requests(), (std::vector<std::string>{"SendQueryRoomsInfo([12])"}));
    }
}

}  // namespace
