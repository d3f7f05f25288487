// Private rooms and matches on the local backend: box numbers in order, the
// records query, creating and joining a box, and a match room's session from
// connecting to the near-start notice with its count-down.
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "runtime/Runtime.h"
#include "runtime/SessionMgr.h"
#include "runtime/local/LocalGameBox.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

namespace gb = runtime::local::game_box;
using Ev = runtime::RoomSessionEventType;

// Extends the shared test settings with what both fixture tests need: game 296 with its single
// room 2961 for the box test, and a match category with room 9001 for the match test.
core::Json boxSettings() {
    core::Json s = testSettings();
    // The tree node's own id is 5, while its gameId is 296. The join test expects 296 and 2961
    // back, so the game number and the room id matter there, not the node id.
    s["gameTree"].push_back(core::Json::parse(R"({"type": "game", "id": 5, "gameId": 296, "name": "跑得快",
        "children": [{"type": "room", "id": 2961, "name": "包厢场"}]})"));
    // The match tests read these numbers back: the fee of 1000, stage 2 and the 120 seconds the
    // count-down starts from.
    s["gameTree"].push_back(core::Json::parse(R"({"type": "category", "id": 40, "name": "比赛", "match": true,
        "children": [{"type": "room", "id": 9001, "gameId": 410, "name": "大奖赛",
          "match": {"stage": 2, "feeType": 1, "feeValue": 1000, "matchName": "大奖赛", "rewardDetail": "1 5<wealth>",
                    "startInSeconds": 120}}]})"));
    // The assignment replaces the whole features object, so a feature that testSettings switched
    // on is gone here. A box number starts at 200001, and the match notice is set two seconds
    // after signing up.
    s["features"] = core::Json::parse(R"({"gameBox": {"firstBoxCode": 200001},
        "match": {"rooms": {"9001": {"noticeAfterSignSeconds": 2}}}})");
    return s;
}

TEST(LocalGameBox, BoxNumbersGoInOrderAndRecordsFollowTheQuery) {
    const core::Json taken = core::Json::parse(R"([{"code": 200001}, {"code": 200002}])");
    EXPECT_EQ(gb::nextBoxCode(core::Json::array(), 200001), 200001);
    // With 200001 and 200002 taken, the next free number counting from the first code is 200003.
    EXPECT_EQ(gb::nextBoxCode(taken, 200001), 200003);
    EXPECT_EQ(gb::nextBoxCode(core::Json::array(), 12), 100001) << "not six digits";

    // The newest record, box 3 at time 300, belongs to game 999, which is in no query below. It
    // must neither be listed nor push the time stamp past 200.
    const core::Json seeded = core::Json::parse(R"({"records": [
        {"BoxCode": 1, "GameId": 296, "BeginTime": 100}, {"BoxCode": 2, "GameId": 344, "BeginTime": 200},
        {"BoxCode": 3, "GameId": 999, "BeginTime": 300}]})");
    struct Case {
        const char* list;
        int64_t since;
        std::vector<int64_t> codes;
        int64_t stamp;
    };
    // The lower bound is exclusive: since 100 drops box 1, which began at exactly 100. Since 200
    // leaves no rows but still answers 200, so a caller that passes the stamp back does not fall
    // back to zero and get old rounds again. Game 410 has no records, which gives an empty list
    // and stamp 0.
    const Case cases[] = {{"410&296&344&225", 0, {1, 2}, 200}, {"410&296&344&225", 100, {2}, 200}, {"410", 0, {}, 0},
                          {"410&296&344&225", 200, {}, 200}};
    for (const auto& c : cases) {
        const core::Json reply = gb::roundLogs(seeded, c.list, c.since);
        std::vector<int64_t> codes;
        for (const auto& r : reply["Data"]) codes.push_back(r["BoxCode"].get<int64_t>());
        EXPECT_EQ(codes, c.codes) << c.list << " since " << c.since;
        EXPECT_EQ(reply["TimeStamp"].get<int64_t>(), c.stamp);
        EXPECT_TRUE(reply["IsSuccess"].get<bool>());
    }
}

class LocalGameBoxTest : public LocalFixture {};

TEST_F(LocalGameBoxTest, ACreatedBoxIsKeptAndItsNumberJoinsTheGamesRoom) {
    Client c(dir, boxSettings());
    c.loginPlayer1();
    // The boxes and rooms below are looked up by game, so the tree is asked for and delivered
    // before anything else happens.
    c.rt->plaza().SendQueryDistrictGameTree();
    c.deliverAll();
    std::vector<core::Args> updates, joins;
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_UPDATE_GAMEBOXINFO,
                                        [&](const core::Args& v) { updates.push_back(v); });
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_USER_JOIN_BOX,
                                        [&](const core::Args& v) { joins.push_back(v); });
    std::vector<core::Args> errors;
    c.rt->roomController().RegisterScriptHandler(runtime::RoomControllerEventType::EVENT_ENTER_GAMEBOX_ERROR,
                                                 [&](const core::Args& v) { errors.push_back(v); });
    c.rt->plazaController().tryCreateGameBox(296, 8, 1, "Round=8,PayRule=0", 0, 0, 0, false);
    c.deliverAll();
    ASSERT_EQ(updates.size(), 1u);
    // No box existed before, so the new one takes firstBoxCode from the settings.
    auto* box = c.rt->myself().FindGameBoxInfo(200001);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameId(), 296);
    EXPECT_EQ(box->GetSettleContent(), "8局");

    c.rt->plazaController().tryEnterGameBox(200001);
    // Both attempts go out before one delivery. The exact counts below show that the known number
    // gives one join and no error, and the unknown one gives one error and no join.
    c.rt->plazaController().tryEnterGameBox(123456);
    c.deliverAll();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(core::arg(joins[0], 1).toInt(), 2961) << "the room of the box's game";
    EXPECT_EQ(core::arg(joins[0], 2).toInt(), 296);
    EXPECT_EQ(errors.size(), 1u) << "an unknown number is the enter-box error";

    // The box is the account's: a later list request sends it again.
    updates.clear();
    c.rt->plaza().SendUpdateBoxList();
    c.deliverAll();
    EXPECT_EQ(updates.size(), 1u);
}

TEST_F(LocalGameBoxTest, AMatchRoomSignsUpAndCallsBeforeTheStartWithTimeRunningDown) {
    Client c(dir, boxSettings());
    c.loginPlayer1();
    c.rt->plaza().SendQueryDistrictGameTree();
    c.deliverAll();
    // The room object exists on the client only after the game tree has been delivered.
    auto* room = c.rt->objectMgr().GetRoom(9001);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetScoreType(), runtime::ScoreType::MATCH);
    EXPECT_EQ(room->GetMatchFeeValue(), 1000);
    auto* session = runtime::theSessionMgr->CreateRoomSession(room);
    ASSERT_NE(session, nullptr);
    std::vector<std::string> heard;
    for (auto ev : {Ev::EVENT_CONNECT_SUCCESS, Ev::EVENT_LOGIN_SUCCESS, Ev::EVENT_INFO_INIT_FINISHED, Ev::EVENT_SIGN_MATCH,
                    Ev::EVENT_ROOM_MSG})
        session->RegisterScriptHandler(ev, [&heard, ev](const core::Args&) { heard.push_back(runtime::eventName(ev)); });
    session->Connect(0);
    c.deliverAll();
    // The login is sent only after the connection's events have been delivered, which keeps the
    // connect and login steps apart in the heard list.
    session->SendLogin(c.rt->myself().GetId(), "x", "", "dev");
    c.deliverAll();
    ASSERT_NE(session->GetGameRoom()->GetMatch(), nullptr);
    auto* instance = session->GetGameRoom()->GetMatch()->GetInstance(0);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetMatchStage(), 2);
    EXPECT_EQ(instance->GetMatchStageRemainSeconds(), 120);
    session->SendUserSignMatch();
    c.deliverAll();
    // The same instance pointer is expected from the user and from the room's match, so signing up
    // must not hand out a second object.
    EXPECT_EQ(session->GetMyself()->GetMatchInstance(), instance);
    // 200 frames of 1/60 second make about 3.33 seconds, enough to pass the two seconds after
    // which the notice is due.
    for (int i = 0; i < 200; ++i) {  // a little over three seconds of frames
        core::theClock().tick(1.0 / 60);
        c.deliver();
    }
    // Comparing the whole list checks order and number at once: a second notice or a repeated
    // login event would fail here as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_CONNECT_SUCCESS", "EVENT_LOGIN_SUCCESS", "EVENT_INFO_INIT_FINISHED",
                                               "EVENT_SIGN_MATCH", "EVENT_ROOM_MSG"}));
    // About 3.33 seconds have gone, of which three are whole: 120 - 3 = 117.
    EXPECT_EQ(instance->GetMatchStageRemainSeconds(), 117);
}

}  // namespace
}  // namespace localtest
