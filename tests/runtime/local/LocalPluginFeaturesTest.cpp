// The local answers of the hall's plug-ins: the 28-day sign-in (bound mobile
// only, once a day, the day's reward), the month cards (a paid recharge starts
// a card, one collection a day) and the red-packet tasks.
#include <ctime>

#include "core/JsonUtil.h"
#include "runtime/local/LocalMonthCard.h"
#include "runtime/local/LocalNeritSignIn.h"
#include "runtime/local/LocalPluginTips.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalAccount;

// Adds two helpers to the accounts fixture: one reduces a reply to its IsSuccess flag, the other
// builds fixed points in time. The tests pass the day in as an argument, so they can move from one
// day to the next without touching a clock.
class LocalPluginFeaturesTest : public LocalAccountsFixture {
protected:
    void SetUp() override {
        LocalAccountsFixture::SetUp();
        openAccounts();
    }
    static bool ok(const core::Json& j) { return core::jsonTruthy(core::member(j, "IsSuccess")); }
    // Builds a local time in December 2026: tm_year counts from 1900 and tm_mon from 0, so 126 and
    // 11 stand for that month. With tm_isdst at -1, mktime itself works out whether summer time
    // applies. Day boundaries are therefore those of the machine's own time zone.
    static int64_t at(int day, int hour) {
        std::tm t{};
        t.tm_year = 126, t.tm_mon = 11, t.tm_mday = day, t.tm_hour = hour, t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }
};

TEST_F(LocalPluginFeaturesTest, TheSignInNeedsABoundMobileGivesOneRewardADayAndEndsAfterItsRows) {
    // Each row is one signed day's reward. ItemId 0 is paid as wealth, while 41026 lands in the
    // account's items, so the two rows cover both ways of giving.
    const core::Json rewards = {{{"Param", 1}, {"Gifts", {{{"Count", 500}, {"ItemId", 0}}}}},
                                {{"Param", 2}, {"Gifts", {{{"Count", 1}, {"ItemId", 41026}}}}}};
    runtime::local::LocalNeritSignIn signIn(accounts, rewards);
    EXPECT_FALSE(ok(signIn.info(user, at(1, 9))));
    EXPECT_FALSE(ok(signIn.sign(user, at(1, 9)))) << "no bound mobile: the server refuses too";
    ASSERT_TRUE(accounts->update(user, [](LocalAccount& a) { a.phone = "13800138000"; return true; }));
    core::Json info = signIn.info(user, at(1, 9));
    ASSERT_TRUE(ok(info));
    EXPECT_TRUE(info["SignInDates"].empty());
    EXPECT_EQ(info["Rewards"][0]["Gived"], 0);
    ASSERT_TRUE(ok(signIn.sign(user, at(1, 9))));
    // The user starts with 1000, and the first row adds 500.
    EXPECT_EQ(accounts->find(user)->wealth, 1500);
    EXPECT_FALSE(ok(signIn.sign(user, at(1, 23)))) << "once a day";
    // This is only 23 hours after the first sign-in, yet the sign-in below succeeds, while 14
    // hours later on the same date was refused. The limit goes by calendar day, not by 24 hours
    // elapsed.
    info = signIn.info(user, at(2, 8));
    EXPECT_EQ(info["SignInDates"].size(), 1u);
    EXPECT_EQ(info["Rewards"][0]["Gived"], 1);
    ASSERT_TRUE(ok(signIn.sign(user, at(2, 8))));
    EXPECT_EQ(accounts->find(user)->items.at(41026), 1);
    EXPECT_FALSE(ok(signIn.sign(user, at(3, 8)))) << "no row left";
}

TEST_F(LocalPluginFeaturesTest, APaidRechargeStartsTheCardWhichPaysOnceADay) {
    // Card 301 lasts just two days so that the test can run it to its end. Card 130 is there only
    // to be left out of the list by its Listed flag.
    const core::Json cards = {{{"RechargeId", 301}, {"Name", "青铜月卡"}, {"Price", 6}, {"Wealth", 60000},
                               {"DailyReturnWealth", 3000}, {"Days", 2}},
                              {{"RechargeId", 130}, {"Name", "青铜月卡"}, {"Price", 59}, {"Wealth", 450000},
                               {"DailyReturnWealth", 15000}, {"Days", 30}, {"Listed", false}}};
    runtime::local::LocalMonthCard card(accounts, cards);
    EXPECT_EQ(card.list()["MonthCardItem"], core::Json::parse(R"([{"RechargeId": 301, "Name": "青铜月卡", "Price": 6,
        "Wealth": 60000, "DailyReturnWealth": 3000}])")) << "a card not listed is sold by its own app";
    EXPECT_FALSE(card.state(user, "20261201").contains("MonthCard"));
    EXPECT_FALSE(ok(card.receive(user, "20261201")));
    // The mall counts the recharge paid.
    ASSERT_TRUE(accounts->update(user, [](LocalAccount& a) { a.features["mall"]["recharges"]["301"] = 1; return true; }));
    core::Json state = card.state(user, "20261201");
    ASSERT_TRUE(state.contains("MonthCard"));
    EXPECT_EQ(state["Days"], 2);
    EXPECT_EQ(state["HasReceived"], false);
    const core::Json got = card.receive(user, "20261201");
    ASSERT_TRUE(ok(got));
    EXPECT_EQ(got["DailyWealth"], 3000);
    // 1000 at the start plus one daily return of 3000; a second payment would show as 7000.
    EXPECT_EQ(accounts->find(user)->wealth, 4000);
    EXPECT_FALSE(ok(card.receive(user, "20261201"))) << "once a day";
    EXPECT_EQ(card.state(user, "20261201")["HasReceived"], true);
    // The mall's count still stands at 1 and the state has been asked for again. Days went from 2
    // to 1 with the collection, where a card started anew would say 2.
    EXPECT_EQ(card.state(user, "20261201")["Days"], 1) << "the same recharge starts no second card";
    ASSERT_TRUE(ok(card.receive(user, "20261202")));
    EXPECT_TRUE(card.state(user, "20261202").contains("MonthCard")) << "collected today, the card still shows";
    EXPECT_FALSE(card.state(user, "20261203").contains("MonthCard")) << "its days are over";
}

TEST_F(LocalPluginFeaturesTest, RedPacketTasksAreRewardedByTheUsersClaims) {
    // The settings rows carry no Rewarded field: it is worked out for the user from the
    // claimedTasks list in the account. Status comes through from the row as it is.
    runtime::local::LocalPluginTips tips(accounts, core::Json::array({{{"Id", 701}, {"Status", 2}}, {{"Id", 702}, {"Status", 1}}}));
    EXPECT_EQ(tips.redPacketTasks(user)[0]["Rewarded"], false);
    ASSERT_TRUE(accounts->update(user, [](LocalAccount& a) { a.features["pluginTips"]["claimedTasks"] = {701}; return true; }));
    const core::Json tasks = tips.redPacketTasks(user);
    EXPECT_EQ(tasks[0]["Rewarded"], true);
    EXPECT_EQ(tasks[1]["Rewarded"], false);
    EXPECT_EQ(tasks[1]["Status"], 1);
}

}  // namespace
}  // namespace localtest
