// The local backend's room quests: a room's own user holds the room quests of
// the room's game with the user's progress; caught fish and a claim in the
// room change them in the account file, and the room tells of each change,
// as the battle's quest list relies on.
#include <httplib.h>

#include <ctime>
#include <set>

#include "core/Clock.h"
#include "runtime/Quest.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"
#include "runtime/Runtime.h"
#include "runtime/game/GameBackend.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "runtime/local/LocalPlaza.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using LocalQuestsTest = LocalFixture;

// Hall quests stand under "list", room quests under "rooms" by game. Game 410 gets one quest for
// each state: finished but unclaimed, in progress, and already claimed. Its fourth repeats the
// hall quest's id 1 and must be dropped. Quest 601 also counts fish but belongs to game 200, so it
// would show up if catches leaked into another game.
core::Json roomQuestSettings() {
    core::Json s = testSettings();
    s["features"]["quests"] = core::Json::parse(R"({
      "list": [{"QuestId": 1, "Title": "hall", "EventCount": 30, "CurrentCount": 1, "CatchFish": true}],
      "rooms": {
        "410": [
          {"QuestId": 501, "Title": "claimable", "EventCount": 2, "CurrentCount": 2,
           "Package": {"PackageItem": [{"PackageType": 0, "Param1": 300}]}},
          {"QuestId": 502, "Title": "catching", "EventCount": 10, "CurrentCount": 4, "CatchFish": true},
          {"QuestId": 503, "Title": "claimed", "EventCount": 1, "CurrentCount": 1, "Rewarded": true},
          {"QuestId": 1, "Title": "the hall quest's id", "EventCount": 1, "CurrentCount": 1}],
        "200": [{"QuestId": 601, "Title": "cards", "EventCount": 5, "CurrentCount": 0, "CatchFish": true}]}})");
    return s;
}

// Keeps plain values copied when the event fires. The quest object goes on changing, so holding a
// pointer to it would lose what was told at that moment. The equality operator lets whole event
// lists be compared, which checks order and number as well as content.
struct Heard {
    int64_t id, count;
    bool rewarded;
    bool operator==(const Heard& o) const { return id == o.id && count == o.count && rewarded == o.rewarded; }
};

TEST_F(LocalQuestsTest, TheRoomsUserHoldsItsGamesQuestsAndTheRoomTellsOfCatchesAndClaims) {
    Client c(dir, roomQuestSettings());
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    c.rt->plaza().SendQueryDistrictGameTree();
    c.deliverAll();
    auto table = core::make<runtime::ScriptedGameBackend>();
    // Set before the room is entered, so that the table uses the scripted backend. The factory
    // returns the same object for whatever id it is given.
    c.deployment->plaza().setGameBackendFactory([table](int64_t) -> core::RefPtr<runtime::GameBackend> { return table; });
    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
    c.deliverAll();
    runtime::RoomSession* session = c.rt->roomController().GetRoomSession();
    ASSERT_TRUE(session && session->GetMyself());
    const auto& quests = session->GetMyself()->GetQuests();
    std::set<int64_t> ids;
    for (const auto& [id, q] : quests) ids.insert(id);
    EXPECT_EQ(ids, (std::set<int64_t>{501, 502, 503})) << "the game's own, without a second quest of one id";
    // Status 2 is a finished quest, here 2 of 2; status 1 below is one still running, at 4 of 10.
    EXPECT_EQ(quests.at(501)->GetStatus(), 2);
    EXPECT_FALSE(quests.at(501)->IsRewarded());
    EXPECT_EQ(quests.at(501)->GetGivePkg()->giveItems.at(0).param1, 300);
    EXPECT_EQ(quests.at(502)->GetStatus(), 1);
    EXPECT_EQ(quests.at(502)->GetReqEventCount(0), 10);
    EXPECT_TRUE(quests.at(503)->IsRewarded());

    std::vector<Heard> heard;
    // Registered after the room is entered, so the list holds only changes made from here on. An
    // ASSERT inside the handler leaves the handler alone, not the test.
    c.rt->roomController().RegisterScriptHandler(
        runtime::RoomControllerEventType::EVENT_QUEST_UPDATE_PROGRESS, [&](const core::Args& a) {
            auto* q = core::arg(a, 0).as<runtime::Quest>();
            ASSERT_NE(q, nullptr);
            heard.push_back({q->GetId(), q->GetEventCount(0), q->IsRewarded()});
        });
    // Three fish take room quest 502 from 4 to 7 and hall quest 1 from 1 to 4. No delivery is run
    // before the checks, so the event and the new counts must be there when the call returns.
    c.deployment->plaza().fishCaught(3);
    EXPECT_EQ(heard, (std::vector<Heard>{{502, 7, false}})) << "the room's catch quest; not another game's";
    EXPECT_EQ(quests.at(502)->GetEventCount(0), 7);
    EXPECT_EQ(c.rt->myself().GetQuests().at(1)->GetEventCount(0), 4) << "the hall's quest moves too";

    // The battle's claim goes to the web route; the next frame brings the room's quest up to date.
    const int64_t user = c.rt->myself().GetId();
    // Gives the user a known session key, which the claim URLs below carry.
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    const int64_t before = c.deployment->plaza().accounts().find(user)->wealth;
    WebClient http(c.deployment->webService());
    // Parsing runs without exceptions. If the request itself fails, the result is a null value
    // whose IsSuccess equals neither true nor false, so expectations of success and of refusal
    // both fail.
    auto claim = [&](int64_t quest) {
        auto res = http.Post("/v2/TaskReward/" + std::to_string(quest) + "?Uid=" + std::to_string(user) + "&Key=k-1",
                             "", "application/x-www-form-urlencoded");
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    EXPECT_EQ(claim(501)["IsSuccess"], true);
    EXPECT_EQ(claim(501)["IsSuccess"], false) << "claimed once";
    EXPECT_EQ(claim(502)["IsSuccess"], false) << "not finished";
    // Of the three claims only the first changed anything, so exactly one more event is heard.
    // Unlike a catch, a claim reaches the room's quest through this delivery.
    c.deliver();
    EXPECT_EQ(heard, (std::vector<Heard>{{502, 7, false}, {501, 2, true}}));
    EXPECT_TRUE(quests.at(501)->IsRewarded());
    // A second store opened on the same file shows that the claim and the progress were written to
    // disk, not just held in memory. Wealth is up by 300 once, so the repeated claim paid nothing.
    runtime::local::LocalAccounts reread(c.deployment->plaza().accounts().file(), {});
    ASSERT_TRUE(reread.find(user));
    EXPECT_EQ(reread.find(user)->wealth, before + 300);
    EXPECT_EQ(reread.find(user)->features["quests"]["501"]["rewarded"], true);
    EXPECT_EQ(reread.find(user)->features["quests"]["502"]["current"], 7);
    // Clears the current room backend, which is set outside this test's own objects, so that it
    // does not outlast the test.
    runtime::setCurrentRoomGameBackend(nullptr);
}

// At the day's change (local midnight) a daily quest starts again from the
// progress a new user starts with, in the plaza's quest objects at the next
// frame and in the web list; a quest marked "daily": false keeps its claim.
TEST_F(LocalQuestsTest, DailyQuestsStartAgainAtTheDaysChange) {
    // Quest 1 has no "daily" key and so counts as daily. Quest 2 starts finished, at 1 of 1, and
    // can be claimed without a catch.
    core::Json s = testSettings();
    s["features"]["quests"] = core::Json::parse(R"({"list": [
        {"QuestId": 1, "Title": "daily", "EventCount": 2, "CurrentCount": 0, "CatchFish": true,
         "Package": {"PackageItem": [{"PackageType": 0, "Param1": 10}]}},
        {"QuestId": 2, "Title": "once", "daily": false, "EventCount": 1, "CurrentCount": 1}]})");
    std::tm evening{};
    evening.tm_year = 2026 - 1900, evening.tm_mon = 5, evening.tm_mday = 1, evening.tm_hour = 23, evening.tm_min = 59;
    evening.tm_isdst = -1;
    // The clock is set before the client exists, so the login and the first claims all fall on 1
    // June. mktime gives seconds, hence the factor of 1000.
    core::theClock().setEpochMillis(static_cast<int64_t>(std::mktime(&evening)) * 1000);
    Client c(dir, s);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    WebClient http(c.deployment->webService());
    auto post = [&](const std::string& path) {
        auto res = http.Post(path + "?Uid=" + std::to_string(user) + "&Key=k-1", "", "application/x-www-form-urlencoded");
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    // Two fish finish quest 1 at 2 of 2, which the claim right after depends on.
    c.deployment->plaza().fishCaught(2);
    EXPECT_EQ(post("/v2/TaskReward/1")["IsSuccess"], true);
    EXPECT_EQ(post("/v2/TaskReward/2")["IsSuccess"], true);
    c.deliverAll();
    const auto& held = c.rt->myself().GetQuests();
    ASSERT_TRUE(held.at(1)->IsRewarded());

    // 90 seconds after 23:59:00 is 00:00:30 on 2 June, just far enough to change the local date.
    core::theClock().tick(90);  // past midnight
    c.deliverAll();
    EXPECT_FALSE(held.at(1)->IsRewarded()) << "the daily quest starts again";
    EXPECT_EQ(held.at(1)->GetEventCount(0), 0);
    EXPECT_TRUE(held.at(2)->IsRewarded()) << "a quest that is not daily keeps its claim";
    // The claim mark is gone, but so is the progress: 0 of 2 is refused as unfinished.
    EXPECT_EQ(post("/v2/TaskReward/1")["IsSuccess"], false) << "not done again today";
    c.deployment->plaza().fishCaught(2);
    EXPECT_EQ(post("/v2/TaskReward/1")["IsSuccess"], true) << "done again, claimed again";
    EXPECT_EQ(post("/v2/TaskReward/2")["IsSuccess"], false);
    // The clock is shared by the whole process, so a set time would carry over into later tests.
    core::theClock().useRealTime();
}

}  // namespace
}  // namespace localtest
