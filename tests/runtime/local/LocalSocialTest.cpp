// The local backend's sign-in, quests, rankings and invite codes: what each
// answers and what it keeps in the account, as the hall's dialogs rely on.
#include <ctime>
#include <memory>

#include "core/JsonUtil.h"
#include "runtime/local/LocalInviteCode.h"
#include "runtime/local/LocalQuests.h"
#include "runtime/local/LocalRanks.h"
#include "runtime/local/LocalSignIn.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalAccounts;

// Runs each social feature over a fresh account with a wealth of 1000 and settings written out in
// the test. A feature object is built on the shared accounts, its calls return JSON replies, and
// the tests compare those replies with what changed in the account. Calls within a test build on
// each other, so their order matters: a claim, a binding or a sign-in changes what the next call
// may do.
class LocalSocialTest : public LocalAccountsFixture {
protected:
    // The first figure is the starting wealth; the totals 1700 and 3000 and the rank 41 below all
    // follow from it.
    void SetUp() override {
        LocalAccountsFixture::SetUp();
        openAccounts({1000, 0, 0, 0, {}, ""});
    }
    // Looks the account up on every call, so it shows the wealth after the latest payment. The
    // user must exist.
    int64_t wealth() const { return accounts->find(user)->wealth; }
};

// Local noon of a day of 2026, so that a day before and after stay calendar days.
int64_t noonOf(int mday, int hour = 12) {
    std::tm tm{};
    // tm_year counts from 1900 and tm_mon from 0, so this is January 2026.
    tm.tm_year = 126;
    tm.tm_mon = 0;
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays the
    // local one.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

TEST_F(LocalSocialTest, SignInsCountTheRunByCalendarDayAndPayTheDaysReward) {
    auto rows = core::Json::array();
    // Day n pays n * 100, so the amount paid tells which row was used: a run of 2 pays 200.
    for (int day = 1; day <= 5; ++day)
        rows.push_back({{"Name", "day " + std::to_string(day)}, {"Gifts", {{{"Type", 0}, {"Count", day * 100}}}}});
    runtime::local::LocalSignIn signIn(accounts, {{"classes", {{"1", {{"rewards", rows}}}}}});
    struct Step {
        int64_t at;
        bool success;
        int64_t run;
        int64_t paid;
    } steps[] = {
        {noonOf(3, 8), true, 1, 100},
        {noonOf(3, 23), false, 1, 0},   // the same day again
        {noonOf(4, 23), true, 2, 200},  // 08:00 and 23:00 the next day are consecutive
        {noonOf(5, 1), true, 3, 300},   // 23:00 and 01:00 the next day too
        {noonOf(7, 12), true, 1, 100},  // a day missed starts the run again
    };
    // The steps share one account and must stay in time order, since each result depends on the
    // sign-in before it. The log is read after refused steps too, to show that a refusal leaves
    // the run alone.
    for (const auto& s : steps) {
        const int64_t before = wealth();
        const core::Json reply = signIn.sign(user, "1", s.at);
        EXPECT_EQ(reply["IsSuccess"], s.success) << s.at;
        EXPECT_EQ(wealth() - before, s.paid) << s.at;
        const core::Json info = signIn.info(user, "1", s.at);
        EXPECT_EQ(info["ContSignInTimes"], s.run) << s.at;
        if (s.success) {
            // The reply lists one given reward for each day of the current run.
            EXPECT_EQ(reply["HasGivenReward"].size(), static_cast<size_t>(s.run));
        }
    }
    // Four of the five steps succeeded. The longest run was the 3rd to the 5th, and it outlasts
    // the reset on the 7th.
    const core::Json info = signIn.info(user, "1", noonOf(7));
    EXPECT_EQ(info["TotalSignInTimes"], 4);
    EXPECT_EQ(info["MaxContSignInTimes"], 3);
    EXPECT_EQ(info["SignInDates"].size(), 4u);
    EXPECT_EQ(info["Rewards"], rows);
    EXPECT_EQ(signIn.sign(user, "2", noonOf(8))["IsSuccess"], false) << "a class the deployment lacks";
    // A second LocalAccounts on the same file sees only what was written out, here the run of 1
    // from the 7th.
    LocalAccounts reread(accounts->file(), {});
    EXPECT_EQ(core::member(reread.find(user)->features, "signIn")["1"]["cont"], 1) << "kept in the account file";
}

TEST_F(LocalSocialTest, AQuestIsClaimedOnceWhenCompleteAndPaysItsPackage) {
    // One quest is complete at 3 of 3, one stands at 1 of 3, and one is complete but already
    // marked as rewarded.
    const core::Json settings = {{"list", {
        {{"QuestId", 1}, {"Title", "a"}, {"EventCount", 3}, {"CurrentCount", 3},
         {"Package", {{"Name", "金蛋"}, {"PackageItem", {{{"PackageType", 0}, {"Param1", 700}}}}}}},
        {{"QuestId", 2}, {"Title", "b"}, {"EventCount", 3}, {"CurrentCount", 1}, {"Category", {{"Id", 7}}},
         {"Package", {{"Name", "钻石"}, {"PackageItem", {{{"PackageType", 11}, {"Param1", 5}}}}}}},
        {{"QuestId", 3}, {"Title", "c"}, {"EventCount", 1}, {"CurrentCount", 1}, {"Rewarded", true}}}}};
    runtime::local::LocalQuests quests(accounts, settings);
    const core::Json all = quests.list(user, 0);
    ASSERT_EQ(all.size(), 3u);
    // The status follows from the counts: 3 of 3 gives 2, 1 of 3 gives 1.
    EXPECT_EQ(all[0]["Status"], 2);
    EXPECT_EQ(all[1]["Status"], 1);
    EXPECT_EQ(all[1]["Events"][0]["CurrentCount"], 1);
    EXPECT_EQ(all[2]["Rewarded"], true);
    EXPECT_EQ(quests.list(user, 7).size(), 1u) << "one category's quests";

    const core::Json paid = quests.claim(user, 1);
    EXPECT_EQ(paid["IsSuccess"], true);
    EXPECT_EQ(paid["WealthCount"], 700);
    // The package item of type 0 adds its Param1 to the wealth: 1000 + 700.
    EXPECT_EQ(wealth(), 1700);
    EXPECT_EQ(quests.list(user, 0)[0]["Rewarded"], true);
    EXPECT_EQ(paid["Package"]["PackageItem"][0]["Param1"], 700) << "the claim names what it paid";
    // Refused in turn as already claimed, incomplete, rewarded by the settings, and unknown; none
    // of them may pay.
    for (int64_t refused : {1, 2, 3, 99}) {
        EXPECT_EQ(quests.claim(user, refused)["IsSuccess"], false) << refused;
        EXPECT_EQ(wealth(), 1700) << refused;
    }
    // Only the successful claim counts, not the four refused ones.
    EXPECT_EQ(quests.claims(), 1u);

    // The plaza's quest objects of the same list, with the user's own state.
    const auto plaza = quests.plazaQuests(user);
    ASSERT_EQ(plaza.size(), 3u);
    EXPECT_TRUE(plaza[0]->IsRewarded());
    EXPECT_EQ(plaza[0]->GetStatus(), 2);
    EXPECT_EQ(plaza[0]->GetGivePkg()->giveItems.at(0).param1, 700);
    EXPECT_EQ(plaza[1]->GetStatus(), 1);
    EXPECT_EQ(plaza[1]->GetCategoryId().toInt(), 7);
    EXPECT_EQ(plaza[1]->GetEventCount(0), 1);
    EXPECT_EQ(plaza[1]->GetReqEventCount(0), 3);
    // A quest without a category in the settings reports category 0.
    EXPECT_EQ(plaza[2]->GetCategoryId().toInt(), 0);
}

TEST_F(LocalSocialTest, TheUserIsRankedAmongThePlayersWhileTakingPart) {
    core::Json players = core::Json::array();
    // Wealths run from 150 to 4950 in steps of 100, so none ties with the user's 1000.
    for (int i = 0; i < 49; ++i)
        players.push_back({{"UserId", 900001 + i}, {"Nickname", "p"}, {"Wealth", (i + 1) * 100 + 50}, {"PraiseCount", 1}});
    runtime::local::LocalRanks ranks(accounts, {{"players", players}, {"self", {{"OnlineDuration", 3725}}}});
    using R = runtime::local::LocalRanks;
    core::Json reply = ranks.ranking(user, R::Wealth);
    EXPECT_EQ(reply["TotalCount"], 50);
    ASSERT_EQ(reply["Records"].size(), 50u);
    EXPECT_EQ(reply["Records"][0]["Wealth"], 4950);
    EXPECT_EQ(reply["MySelf"]["Rank"], 41) << "1000 sits below the 40 players of 1050 to 4950";
    EXPECT_EQ(reply["MySelf"]["RBStatus"], 1);
    EXPECT_EQ(ranks.ranking(user, R::OnlineTime)["MySelf"]["OnlineDuration"], 3725);

    // Status 0 takes the user out of this ranking: the total falls from 50 to 49 and the rank
    // becomes 0.
    EXPECT_EQ(ranks.editStatus(user, R::Wealth, 0)["IsSuccess"], true);
    reply = ranks.ranking(user, R::Wealth);
    EXPECT_EQ(reply["TotalCount"], 49);
    EXPECT_EQ(reply["MySelf"]["Rank"], 0);
    EXPECT_EQ(reply["MySelf"]["RBStatus"], 0);
    EXPECT_EQ(ranks.ranking(user, R::WinRounds)["MySelf"]["RBStatus"], 1) << "each ranking on its own";
    // 9 is not a ranking the feature accepts, so the change is refused.
    EXPECT_EQ(ranks.editStatus(user, 9, 1)["IsSuccess"], false);

    EXPECT_EQ(ranks.praise(user, 900003)["IsSuccess"], true);
    // Praise may be repeated by the same user; with the 1 from the settings, two more make 3.
    EXPECT_EQ(ranks.praise(user, 900003)["IsSuccess"], true);
    EXPECT_EQ(ranks.praise(user, 123)["IsSuccess"], false) << "nobody of that id";
    const core::Json praised = ranks.ranking(user, R::Wealth);
    for (const auto& r : praised["Records"])
        if (r["UserId"] == 900003) {
            EXPECT_EQ(r["PraiseCount"], 3);
        }
    // The ampersand and equals sign must come back unchanged, although they separate fields in
    // form data.
    EXPECT_EQ(ranks.editSignature(user, "a&b=c")["IsSuccess"], true);
    EXPECT_EQ(ranks.ranking(user, R::Wealth)["MySelf"]["SignATure"], "a&b=c");
}

TEST_F(LocalSocialTest, TheCatchRankingHoldsThePlayersWithAScore) {
    core::Json players = core::Json::array();
    for (int i = 0; i < 30; ++i) {
        players.push_back({{"UserId", 900001 + i}, {"Nickname", "p"}});
        // Only the first 22 of the 30 players get a score, from 1000 to 22000. The other 8 are
        // left out, so the total is 22 plus the user.
        if (i < 22) players.back()["Score"] = (i + 1) * 1000;
    }
    runtime::local::LocalRanks ranks(accounts, {{"players", players}, {"self", {{"Score", 5500}}}});
    const core::Json reply = ranks.ranking(user, runtime::local::LocalRanks::CatchFish);
    EXPECT_EQ(reply["TotalCount"], 23);
    EXPECT_EQ(reply["Records"][0]["Score"], 22000);
    EXPECT_EQ(reply["MySelf"]["Score"], 5500);
    // The 17 scores from 6000 to 22000 lie above 5500, which puts the user at 18.
    EXPECT_EQ(reply["MySelf"]["Rank"], 18);
}

TEST_F(LocalSocialTest, AnInviteCodeIsBoundOnceAndPaysItsReward) {
    runtime::local::LocalInviteCode invite(accounts, {{"codes", {{"VEXO2026", {{"wealth", 2000}}}}}});
    EXPECT_EQ(invite.check(user)["IsSuccess"], true);
    // An unknown code neither pays nor uses up the one binding, as the valid code still succeeds
    // after it and brings 1000 to 3000.
    EXPECT_EQ(invite.bind(user, "NOPE")["IsSuccess"], false);
    EXPECT_EQ(invite.bind(user, "VEXO2026")["IsSuccess"], true);
    EXPECT_EQ(wealth(), 3000);
    const core::Json again = invite.check(user);
    // Once a code is bound, check() turns to failure and gives a message to show.
    EXPECT_EQ(again["IsSuccess"], false);
    EXPECT_FALSE(core::jsonText(again["Message"]).empty());
    EXPECT_EQ(invite.bind(user, "VEXO2026")["IsSuccess"], false);
    EXPECT_EQ(wealth(), 3000);
}

}  // namespace
}  // namespace localtest
