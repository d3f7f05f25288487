// The fishing lobby's answers of the local backend: the first login said
// once per account beside the lottery counts, the sign-in info for the
// session's user only, the configured update offer, the quests and unread
// letters at login, and the published pop-up table.
#include <httplib.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalLobby.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

class LocalLobbyTest : public LocalFixture {
protected:
    static core::Json settings() {
        core::Json s = testSettings();
        // Only the lobby entry is set, so other features from testSettings stay. The first reward
        // row asks for the phone check and pays 1500, the sum the sign-in test looks for in the
        // account's wealth; quest 3101 leaves out its status and must still be counted.
        s["features"]["lobby"] = core::Json::parse(R"({
          "registerPkgId": 7, "unreadLetters": 2,
          "quests": [{"id": 3001, "categoryId": 0, "status": 2, "complete": true}, {"id": 3101, "categoryId": 1}],
          "appUpdate": {"version": "3.4.0", "path": "https://d.example/a.apk", "sha256": ""},
          "popoutConfig": {"PopoutLayer": [], "isShowPopout": true, "isDayControl": false},
          "signInRewards": [{"Param": 1, "RequireVerifyMobile": 1, "Gifts": [{"Type": 0, "ItemId": 0, "Count": 1500}]},
                            {"Param": 2, "Gifts": [{"Type": 2, "ItemId": 2, "Count": 1}]}]})");
        return s;
    }
};

TEST_F(LocalLobbyTest, TheLobbysRoutesAnswerForTheSessionsUser) {
    Client c(dir, settings());
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    const int64_t user = c.rt->myself().GetId();
    ASSERT_NE(user, 0);
    // The key is set by hand so that the test knows it; each request for this user has to carry
    // the same one.
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");
    WebClient http(c.deployment->webService());
    // The lambda returns a value, so it cannot use ASSERT macros, which need a void function. It
    // records the failure and returns null instead, and parsing with exceptions off keeps a bad
    // body from throwing.
    auto get = [&](const std::string& path) {
        auto res = http.Get(path);
        EXPECT_TRUE(res) << path;
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    const std::string mine = "Uid=" + std::to_string(user) + "&Key=k-1&AppId=41601";
    const auto first = get("/v2/Login/UserInfo?" + mine);
    EXPECT_EQ(first["IsFirstLogin"], true);
    EXPECT_EQ(first["RegisterPkgId"], 7);
    EXPECT_TRUE(first["Lottery"].is_array()) << "the lottery counts stay in the same answer";
    // The first-login mark holds for as long as the session key stays the same: two requests with
    // k-1 both get true, and the first one with k-2 gets false.
    EXPECT_EQ(get("/v2/Login/UserInfo?" + mine)["IsFirstLogin"], true) << "a second asker in the same first login";
    c.deployment->plaza().accounts().setSessionKey(user, "k-2");
    EXPECT_EQ(get("/v2/Login/UserInfo?Uid=" + std::to_string(user) + "&Key=k-2&AppId=41601")["IsFirstLogin"], false)
        << "a later login";
    // The requests that follow use k-1 again, so the key is put back.
    c.deployment->plaza().accounts().setSessionKey(user, "k-1");

    // The lobby's calendar: for a bound phone only; a row that asks for the
    // re-check pays only with the bound number and the SMS code.
    const std::string signIn = "/v2/SignIn/ClassId/20190513/UserId/" + std::to_string(user);
    EXPECT_EQ(get(signIn + "?SessionKey=k-1&AppId=41601")["IsSuccess"], false) << "no bound phone";
    // The phone is bound directly in the account. The same request that was refused a moment ago
    // now succeeds, so the missing number was what stopped it.
    ASSERT_TRUE(c.deployment->plaza().accounts().update(user, [](runtime::local::LocalAccount& a) {
        a.phone = "13800000001";
        return true;
    }));
    const auto info = get(signIn + "?SessionKey=k-1&AppId=41601");
    EXPECT_EQ(info["IsSuccess"], true);
    EXPECT_EQ(info["SignInDates"], core::Json::array());
    EXPECT_EQ(info["Rewards"][0]["Gived"], 0);
    // Only a lower bound in Unix seconds is checked, so the result does not depend on the day the
    // test runs.
    EXPECT_GT(info["Today"].get<int64_t>(), 1700000000);
    // Two ways to ask for the wrong session: this user with another key, and the next user id with
    // this user's key.
    EXPECT_EQ(get(signIn + "?SessionKey=k-0")["IsSuccess"], false);
    EXPECT_EQ(get("/v2/SignIn/ClassId/20190513/UserId/" + std::to_string(user + 1) + "?SessionKey=k-1")["IsSuccess"], false);
    // The fields travel in the query and the body is empty. A request without an answer gives
    // null, which equals neither true nor false, so the checks below fail on it.
    auto post = [&](const std::string& query) {
        auto res = http.Post(signIn + "?SessionKey=k-1&AppId=41601" + query, "", "application/x-www-form-urlencoded");
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    // Read before the refused attempts, so the later sum also proves that none of them paid.
    const int64_t before = c.deployment->plaza().accounts().find(user)->wealth;
    // Three refusals: nothing filled in, the bound number with a wrong code, and the right code
    // with another number. They come before the accepted request because a day that is already
    // signed would be refused whatever the fields say.
    for (const char* refused : {"&Tel=&MobileCode=", "&Tel=13800000001&MobileCode=000000", "&Tel=13900000000&MobileCode=246810"})
        EXPECT_EQ(post(refused)["IsSuccess"], false) << refused;
    EXPECT_EQ(post("&Tel=13800000001&MobileCode=246810")["IsSuccess"], true);
    EXPECT_EQ(post("&Tel=13800000001&MobileCode=246810")["Message"], "今天已经签到过了");
    // One payment of 1500 after two complete requests: the repeat on the same day got a message
    // but no money.
    EXPECT_EQ(c.deployment->plaza().accounts().find(user)->wealth, before + 1500);
    const auto signedInfo = get(signIn + "?SessionKey=k-1&AppId=41601");
    // The signed day now shows in the calendar and the first reward's Gived has gone from 0 to 1.
    EXPECT_EQ(signedInfo["SignInDates"].size(), 1u);
    EXPECT_EQ(signedInfo["Rewards"][0]["Gived"], 1);

    // The update offer is answered without a user id or a session key.
    EXPECT_EQ(get("/v2/AppUpdate?version=1")["version"], "3.4.0");

    // At the login: the quests and the unread letters.
    EXPECT_EQ(c.rt->myself().GetQuests().size(), 2u);
    EXPECT_EQ(c.rt->myself().GetQuests().at(3001)->GetStatus(), 2);
    // The pop-up table lies where a downloaded plug-in lands and the lobby reads it.
    const auto popout = dir / "res/plugin/vexoSunvaleConfig/src/PopoutConfig.json";
    std::ifstream table(popout);
    ASSERT_TRUE(table) << popout;
    EXPECT_EQ(core::Json::parse(table)["isShowPopout"], true);
}

// The settings add only the buttons the shipped channel table lacks: each
// after the button it names, or at the end; the table's other parts stay.
TEST(LocalLobbyChannels, AddedButtonsGoAfterTheButtonTheyName) {
    using runtime::local::LocalLobby;
    const core::Json shipped = core::Json::parse(
        R"({"BtnConfig": [{"btnType": "BtnBag"}, {"btnType": "BtnTask"}, {"btnType": "BtnVip"}], "channelSwitches": {"a": 1}})");
    auto types = [](const core::Json& table) {
        std::vector<std::string> out;
        for (const auto& row : table["BtnConfig"]) out.push_back(row["btnType"]);
        return out;
    };
    // The cases in turn: the named button exists, so the new one follows it; the named button is
    // absent, so it goes to the end; no name is given, so it goes to the end too, and the row that
    // is not an object is skipped; nothing is added.
    const struct {
        const char* added;
        std::vector<std::string> expected;
    } cases[] = {
        {R"([{"btnType": "BtnRank", "pos": 2, "after": "BtnTask"}])", {"BtnBag", "BtnTask", "BtnRank", "BtnVip"}},
        {R"([{"btnType": "BtnRank", "after": "BtnNone"}])", {"BtnBag", "BtnTask", "BtnVip", "BtnRank"}},
        {R"([{"btnType": "BtnRank"}, "not a row"])", {"BtnBag", "BtnTask", "BtnVip", "BtnRank"}},
        {R"([])", {"BtnBag", "BtnTask", "BtnVip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        const core::Json table = LocalLobby::withButtons(shipped, core::Json::parse(c.added));
        EXPECT_EQ(types(table), c.expected);
        EXPECT_EQ(table["channelSwitches"], shipped["channelSwitches"]);
        // The after key only says where the row goes and must not reach the published table.
        for (const auto& row : table["BtnConfig"]) EXPECT_FALSE(row.contains("after"));
    }
    // The other keys of an added row are kept: pos stays while after is taken out.
    EXPECT_EQ(LocalLobby::withButtons(shipped, core::Json::parse(R"([{"btnType": "BtnRank", "pos": 2, "after": "BtnTask"}])"))
                  ["BtnConfig"][2],
              core::Json::parse(R"({"btnType": "BtnRank", "pos": 2})"));
}

// Published at every start: a table already there as it is is not written
// again (the same file stays), a changed one replaces it.
TEST_F(LocalLobbyTest, APublishedTableIsRewrittenOnlyWhenItChanged) {
    using runtime::local::LocalLobby;
    namespace fs = std::filesystem;
    const std::string writable = dir.string();
    const fs::path file = dir / (std::string(LocalLobby::kDownloadFolder) + LocalLobby::kPluginFolder + "RankConfig.json");
    // The two tables differ in a single digit, so their texts have the same length and a
    // comparison of sizes alone would miss the change.
    const core::Json first = core::Json::parse(R"([{"rank": 1}, {"rank": 2}])");
    const core::Json second = core::Json::parse(R"([{"rank": 1}, {"rank": 3}])");
    // The inode number tells whether the path still names the same file. Zero stands for a file
    // that is not there.
    auto inode = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    auto read = [&] {
        std::ifstream in(file);
        return core::Json::parse(in, nullptr, false);
    };
    ASSERT_TRUE(LocalLobby::publishTable("RankConfig", first, writable));
    const ino_t written = inode();
    // Without this check the comparison after the second publishing could pass as zero against
    // zero.
    ASSERT_NE(written, ino_t(0));
    ASSERT_TRUE(LocalLobby::publishTable("RankConfig", first, writable));
    EXPECT_EQ(inode(), written) << "the same table again: the file stays";
    EXPECT_EQ(read(), first);
    ASSERT_TRUE(LocalLobby::publishTable("RankConfig", second, writable));
    EXPECT_EQ(read(), second);
    // A file of the same length with other bytes in it is written again.
    {
        std::string text = second.dump(1);
        // The inner block closes the stream, so the blanks are on disk before the table is
        // published again. They are as many bytes as the table's indented text, which leaves only
        // the content to tell the two apart.
        std::ofstream out(file, std::ios::trunc);
        out << std::string(text.size(), ' ');
    }
    ASSERT_TRUE(LocalLobby::publishTable("RankConfig", second, writable));
    EXPECT_EQ(read(), second);
}

TEST_F(LocalLobbyTest, CaughtFishMoveTheQuestsThatCountThemAndThePlazaSaysSo) {
    core::Json s = settings();
    // Both quests stand at 1 of 3, and only the first has CatchFish, so any difference between
    // them afterwards comes from that flag.
    s["features"]["quests"] = core::Json::parse(R"({"list": [
      {"QuestId": 1, "Title": "catch", "EventCount": 3, "CurrentCount": 1, "CatchFish": true},
      {"QuestId": 2, "Title": "other", "EventCount": 3, "CurrentCount": 1}]})");
    Client c(dir, s);
    c.loginPlayer1();
    std::vector<int64_t> heard;
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_QUEST_UPDATE_PROGRESS, [&](const core::Args& v) {
        // The progress is noted when the event arrives, which shows that the quest already holds
        // its new count when handlers are called.
        if (auto* q = core::arg(v, 0).as<runtime::Quest>()) heard.push_back(q->GetEventCount(0));
    });
    // Five fish on top of 1 would make 6; the count stops at the goal of 3 and one event is sent.
    c.deployment->plaza().fishCaught(5);
    EXPECT_EQ(heard, (std::vector<int64_t>{3})) << "up to the goal, the other quest unmoved";
    EXPECT_EQ(c.rt->myself().GetQuests().at(1)->GetEventCount(0), 3);
    EXPECT_EQ(c.rt->myself().GetQuests().at(2)->GetEventCount(0), 1);
    // The finished quest gets five more fish, yet heard must keep its single entry.
    c.deployment->plaza().fishCaught(5);
    EXPECT_EQ(heard.size(), 1u) << "a finished quest moves no more";
}

}  // namespace
}  // namespace localtest
