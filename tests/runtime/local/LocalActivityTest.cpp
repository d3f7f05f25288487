// The local exchange: what the check allows, one exchange per kind and user
// paid in wealth, kept in the account file across a restart.
#include "runtime/local/LocalActivity.h"

#include "core/JsonUtil.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalExchange;

// The account store and the exchange are built together by open, so calling it a second time in a
// test stands for a restart on the same file.
class LocalExchangeTest : public LocalAccountsFixture {
protected:
    std::unique_ptr<LocalExchange> exchange;
    // The hand is the wealth a new account starts with. A user already in the file keeps what was
    // saved: open(500), a cost of 100, then open(0) still gives 400.
    void open(int64_t hand) {
        openAccounts({hand, 0, 0, 0, {}, "888888"});
        exchange = std::make_unique<LocalExchange>(accounts, core::Json::parse(R"({"exchanges": [
            {"type": 1, "wealthCost": 100, "itemId": 41631, "count": 5},
            {"type": 2, "wealthCost": 1000, "itemId": 41610},
            {"type": 7, "wealthCost": 1, "itemId": 1}]})"));
    }
    std::map<int64_t, bool> allowed() {
        std::map<int64_t, bool> out;
        // The reply is held in a local because the loop walks a list inside it; a temporary could
        // be gone before the first step.
        const core::Json reply = exchange->check(user);
        for (const auto& item : reply["Items"]) out[item["Type"].get<int64_t>()] = item["Check"].get<bool>();
        return out;
    }
};

TEST_F(LocalExchangeTest, AnExchangeIsAllowedWhilePayableAndMadeOnceThenKeptOverARestart) {
    open(500);
    // 500 covers the 100 of kind 1 but not the 1000 of kind 2.
    EXPECT_EQ(allowed(), (std::map<int64_t, bool>{{1, true}, {2, false}})) << "a row of an unknown kind is left out";
    EXPECT_FALSE(exchange->exchange(user, 2)["IsSuccess"].get<bool>()) << "short of wealth";
    EXPECT_TRUE(exchange->exchange(user, 1)["IsSuccess"].get<bool>());
    EXPECT_EQ(accounts->find(user)->wealth, 400);
    EXPECT_EQ(accounts->find(user)->items.at(41631), 5);
    open(0);  // the file read again
    // The 400 left would pay the 100 again, so it is the exchange on record that forbids it, not
    // the price.
    EXPECT_EQ(allowed()[1], false);
    const auto again = exchange->exchange(user, 1);
    EXPECT_FALSE(again["IsSuccess"].get<bool>());
    EXPECT_EQ(again["Message"], "已经兑换过了");
    EXPECT_EQ(accounts->find(user)->wealth, 400) << "a refused exchange costs nothing";
}

TEST_F(LocalExchangeTest, TheBindMobileGiftPaysABoundUserOnceAndMonthlyOncePerMonth) {
    open(0);
    // In these rows the ItemId 0 stands for wealth: its 200 ends up in the balance, not among the
    // items.
    runtime::local::LocalBindGift gift(accounts, core::Json::parse(R"({"bindMobileGift": {
        "reward1": [{"ItemId": 41099, "ItemCount": 1}, {"ItemId": 0, "ItemCount": 200}],
        "reward2": [{"ItemId": 41026, "ItemCount": 5}]}})"));
    EXPECT_EQ(gift.check(user, "202701")["BindMobile"], false);
    EXPECT_EQ(gift.reward(user, 1, "202701")["Message"], "请先绑定手机");
    // Binds the phone straight in the account, with no code or token. Returning true keeps the
    // change.
    accounts->update(user, [](runtime::local::LocalAccount& a) {
        a.phone = "13800138000";
        return true;
    });
    EXPECT_EQ(gift.reward(user, 1, "202701")["IsSuccess"], true);
    EXPECT_EQ(gift.reward(user, 1, "202702")["IsSuccess"], false) << "the first gift is given once";
    // The second gift is recorded by month, so "202701" and "202702" each pay once, while the
    // first gift ignores the month.
    EXPECT_EQ(gift.reward(user, 2, "202701")["GiftPkgItems"][0]["ItemId"], 41026);
    EXPECT_EQ(gift.reward(user, 2, "202701")["IsSuccess"], false) << "once a month";
    EXPECT_EQ(gift.check(user, "202701")["Reward2Received"], true);
    EXPECT_EQ(gift.check(user, "202702")["Reward2Received"], false);
    EXPECT_EQ(gift.reward(user, 2, "202702")["IsSuccess"], true);
    const auto account = accounts->find(user);
    EXPECT_EQ(account->wealth, 200);
    EXPECT_EQ(account->items.at(41099), 1);
    // Two months at 5 each; the refused claims in between added nothing.
    EXPECT_EQ(account->items.at(41026), 10);
}

}  // namespace
}  // namespace localtest
