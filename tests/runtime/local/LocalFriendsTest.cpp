// The local friends: simulated players found by id or nickname, friends kept
// per user, recommendations that leave friends out, the board's mails, the
// presents' charge and the friend-quest chains with their claims.
#include "core/JsonUtil.h"
#include "runtime/Quest.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalFriends.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalFriends;

class LocalFriendsTest : public LocalAccountsFixture {
protected:
    std::unique_ptr<LocalFriends> friends;
    // A fixed clock handed to the calls that need one, so dates worked out from "minutes ago" do
    // not depend on when the test runs.
    const int64_t now = 1'800'000'000;
    // The base goes first, as it prepares what openAccounts works with. The account then starts
    // with 1000 wealth, the figure behind the sums in these tests.
    void SetUp() override {
        LocalAccountsFixture::SetUp();
        openAccounts();
        // The players cover online, away and never seen, and the fourth has no id and is left out.
        // The second mail names a sender, 99, who is not among them. Present 150 costs 200. Quest
        // 51 leads to 52, whose next id of 0 ends the chain.
        const core::Json settings = {
            {"players",
             {{{"userId", 1}, {"name", "在线"}, {"aristocratLevel", 2}},
              {{"userId", 2}, {"name", "离开"}, {"awayMinutes", 90}},
              {{"userId", 3}, {"name", "从未"}, {"neverSeen", true}},
              {{"name", "无号"}}}},
            {"boardMessages", {{{"senderId", 1}, {"body", "你好"}, {"minutesAgo", 5}}, {{"senderId", 99}, {"body", "无人"}}}},
            {"gifts", {{"150", 200}}},
            {"quests",
             {{{"id", 51}, {"nextQuestId", 52}, {"friends", 1}, {"wealth", 300}},
              {{"id", 52}, {"nextQuestId", 0}, {"friends", 2}, {"wealth", 700}}}}};
        friends = std::make_unique<LocalFriends>(accounts, settings);
    }
    // Keeps the order of the list, so the comparisons check order as well as content. The key is
    // passed in because the answers differ: userId in a search, user_id in recommendations, id in
    // quests.
    std::vector<int64_t> ids(const core::Json& list, const char* key) {
        std::vector<int64_t> out;
        for (const auto& r : list) out.push_back(core::jsonInt(core::member(r, key)));
        return out;
    }
};

TEST_F(LocalFriendsTest, SearchFindsPlayersByIdOrNickname) {
    // The second argument picks the field: 1 looks by id and 2 by nickname. The same "2" therefore
    // finds a player here and nobody two lines on.
    EXPECT_EQ(ids(friends->search("2", 1), "userId"), std::vector<int64_t>{2});
    EXPECT_EQ(ids(friends->search("从未", 2), "userId"), std::vector<int64_t>{3});
    EXPECT_TRUE(friends->search("2", 2).empty());
    EXPECT_TRUE(friends->search("12345", 1).empty());
    EXPECT_EQ(friends->search("1", 1)[0]["isOnline"], true);
    EXPECT_EQ(friends->search("2", 1)[0]["isOnline"], false);
}

TEST_F(LocalFriendsTest, FriendsAreKeptAndRecommendationsLeaveThemOut) {
    EXPECT_TRUE(friends->addFriend(user, 2));
    EXPECT_FALSE(friends->addFriend(user, 2)) << "already a friend";
    EXPECT_FALSE(friends->addFriend(user, 77)) << "no such player";
    EXPECT_EQ(friends->friendsOf(user), std::vector<int64_t>{2});
    // Up to six are asked for, but of the three players one is already a friend, which leaves 1
    // and 3.
    const core::Json answer = friends->recommend(user, 6, now);
    // A reference into answer, which therefore has to stay a named local for as long as the list
    // is used.
    const core::Json& list = answer["data"]["friend_list"];
    EXPECT_EQ(ids(list, "user_id"), (std::vector<int64_t>{1, 3}));
    // Online: logged in after the last logout; the never-seen have both dates 0.
    EXPECT_GT(list[0]["login_date"].get<int64_t>(), list[0]["logout_date"].get<int64_t>());
    EXPECT_EQ(list[1]["login_date"], 0);
    EXPECT_TRUE(friends->removeFriend(user, 2));
    EXPECT_FALSE(friends->removeFriend(user, 2));
    EXPECT_TRUE(friends->friendsOf(user).empty());
}

// An empty board and a board never filled must be told apart. Without that, deleting the last mail
// would bring the deployment's mails back.
TEST_F(LocalFriendsTest, TheBoardIsSeededOnceAndAMailGoesWhenDeleted) {
    core::Json board = friends->board(user, now);
    ASSERT_EQ(board["total_count"], 1);  // a sender who is no player is left out
    EXPECT_EQ(board["data"][0]["sender_id"], 1);
    EXPECT_EQ(board["data"][0]["mail_type"], 3);
    const int64_t id = board["data"][0]["mail_id"].get<int64_t>();
    EXPECT_TRUE(friends->deleteBoardMail(user, id));
    EXPECT_FALSE(friends->deleteBoardMail(user, id));
    EXPECT_EQ(friends->board(user, now)["total_count"], 0) << "an emptied board stays empty";
}

// The friend and the present are both checked before money moves, so the refusals leave the 1000
// whole and the one present sent takes it to 800.
TEST_F(LocalFriendsTest, APresentGoesOnlyToAFriendAndIsCharged) {
    EXPECT_EQ(friends->present(user, 150, 1), runtime::MALL_BUY_ERR_FAILURE) << "not a friend";
    friends->addFriend(user, 1);
    EXPECT_EQ(friends->present(user, 999, 1), runtime::MALL_BUY_ERR_FAILURE) << "no such present";
    EXPECT_EQ(friends->present(user, 150, 1), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(accounts->find(user)->wealth, 800);
    // One below the price of 200, so the edge of the comparison is tested: nothing may be taken
    // and the balance may not go below 0.
    accounts->update(user, [](runtime::local::LocalAccount& a) { a.wealth = 199; return true; });
    EXPECT_EQ(friends->present(user, 150, 1), runtime::MALL_BUY_ERR_WEALTH_NOT_ENOUGH);
    EXPECT_EQ(accounts->find(user)->wealth, 199);
}

TEST_F(LocalFriendsTest, FriendQuestsFollowTheirChainAndPayOnce) {
    // Quest 52 does not show until 51 has been claimed, so a new player sees just the head of the
    // chain.
    EXPECT_EQ(ids(friends->questsOf(user), "id"), std::vector<int64_t>{51});
    EXPECT_FALSE(core::jsonTruthy(friends->claimQuest(user, 51)["IsSuccess"])) << "no friend yet";
    // Null is a different answer from a refusal: the caller can tell a quest that is not kept here
    // from one that cannot be paid yet.
    EXPECT_TRUE(friends->claimQuest(user, 7).is_null()) << "not a friend quest";
    friends->addFriend(user, 1);
    // One friend is all that 51 asks for. It is done as soon as the friend is added, but pays
    // nothing until it is claimed.
    EXPECT_EQ(friends->questsOf(user)[0]["done"], true);
    const core::Json reply = friends->claimQuest(user, 51);
    ASSERT_TRUE(core::jsonTruthy(reply["IsSuccess"]));
    EXPECT_EQ(reply["WealthCount"], 300);
    // 1000 and the reward of 300. The second claim below must not add to it.
    EXPECT_EQ(accounts->find(user)->wealth, 1300);
    EXPECT_FALSE(core::jsonTruthy(friends->claimQuest(user, 51)["IsSuccess"])) << "paid once";
    const core::Json held = friends->questsOf(user);
    EXPECT_EQ(ids(held, "id"), (std::vector<int64_t>{51, 52}));
    // The friend who completed 51 counts for 52 too, which stands at one of two.
    EXPECT_EQ(held[1]["count"], 1);
    EXPECT_EQ(held[1]["done"], false);
}

// A friend made outside the plaza (the web service, another screen) shows in
// the client's quests at the next frame, announced; before any login nothing
// is filled.
TEST_F(LocalFriendsTest, AnOutsideChangeRefillsTheFriendQuestsAtTheNextFrame) {
    core::Json settings = testSettings();
    settings["features"] = {{"friends",
                             {{"players", {{{"userId", 1}, {"name", "在线"}}}},
                              {"quests", {{{"id", 51}, {"nextQuestId", 0}, {"friends", 1}, {"wealth", 300}}}}}}};
    Client c(dir, settings);
    std::vector<int64_t> announced;
    // Registered before the login, so an announcement wrongly made while the quests are first
    // filled would be caught too.
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_QUEST_UPDATE_PROGRESS,
                                        [&](const core::Args& v) {
                                            // The event's first argument is an object of unknown
                                            // type; the cast gives null for one that is not a
                                            // quest, and that is passed over.
                                            if (auto* q = dynamic_cast<runtime::Quest*>(core::arg(v, 0).object()))
                                                announced.push_back(q->id);
                                        });
    auto& plazaAccounts = c.deployment->plaza().accounts();
    // Writes the friend straight into the account's feature data and does not go through
    // LocalFriends. This stands for a change from outside, which the plaza can learn of only from
    // the account store.
    auto befriend = [&](int64_t who) {
        return plazaAccounts.update(who, [](runtime::local::LocalAccount& a) {
            a.features[LocalFriends::kFeature]["friends"] = core::Json::array({1});
            return true;
        });
    };
    c.loginPlayer1();
    const int64_t me = c.rt->myself().GetId();
    ASSERT_NE(me, 0);
    // A reference to the player's own quests, so the checks below see the refill. The quest is
    // looked up again each time and no pointer to it is kept across frames.
    const auto& quests = c.rt->myself().GetQuests();
    ASSERT_TRUE(quests.count(51)) << "filled at login";
    EXPECT_FALSE(quests.at(51)->IsComplete());
    // Lets the work left by the login finish, so that what is announced later belongs to the
    // change below.
    c.deliverAll();
    EXPECT_TRUE(announced.empty()) << "nothing changed";

    ASSERT_TRUE(befriend(me));
    EXPECT_FALSE(quests.at(51)->IsComplete()) << "not inside the change";
    // A single frame has to be enough for both the refill and the announcement.
    c.deliver();
    EXPECT_TRUE(quests.at(51)->IsComplete());
    EXPECT_EQ(announced, std::vector<int64_t>{51});
    // Further frames without a change must not announce again.
    c.deliverAll();
    EXPECT_EQ(announced, std::vector<int64_t>{51}) << "once a change";
}

}  // namespace
}  // namespace localtest
