// The local free wealth: relief by day and by what the player holds, the
// lotteries' draws, the money box and the head frame bought in the mall
// (rows of the mall whose effects the free wealth owns).
#include "runtime/local/LocalFreeWealth.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalAccounts;
using runtime::local::LocalFreeWealth;

// The free wealth and the mall work on one account store: a purchase in the mall changes the gold,
// the savings and the draws that the free wealth then reports.
class LocalFreeWealthTest : public LocalAccountsFixture {
protected:
    std::shared_ptr<LocalFreeWealth> wealth;
    std::unique_ptr<runtime::local::LocalMall> mall;
    // These must match the ids and the price in the rows given to the mall below; the tests buy by
    // these names.
    static constexpr int64_t kMoneyBoxRow = 2101, kCatFrameRow = 2212, kCatFramePrice = 30;
    // Builds all three again on the same folder, which stands for a restart. Hand and gold are for
    // a new account, so a user already saved keeps his balances and the day's claims.
    void open(int64_t hand, int64_t gold = 0) {
        openAccounts({hand, gold, 0, 0, {}, "888888"});
        // The path is that of the earlier state file. It is looked at when this object is made, so
        // a test puts the file there before calling open.
        wealth = std::make_shared<LocalFreeWealth>(accounts, (dir / "free-wealth.json").string());
        std::string error;
        mall = runtime::local::LocalMall::create(core::Json::parse(R"({"rows": [
            {"id": 2101, "currency": "gold", "price": 6, "effect": "moneyBox"},
            {"id": 2212, "currency": "gold", "price": 30, "effect": "fortuneCat"}]})"), accounts, error);
        // Ties the rows' effect names to the free wealth, so it needs both objects and has to come
        // before the first purchase.
        runtime::local::addFreeWealthEffects(*mall, wealth);
    }
    int64_t hand() { return accounts->find(user)->wealth; }
    static void put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static int64_t num(const core::Json& j, const char* key) { return core::jsonInt(core::member(j, key)); }
    static bool succeeded(const core::Json& reply) { return core::jsonTruthy(core::member(reply, "IsSuccess")); }
};

TEST_F(LocalFreeWealthTest, ReliefIsClaimableBelowItsLineThreeTimesADayAndPaysIntoTheAccount) {
    open(20000);
    // Three states are told apart: 0 can be claimed now, 1 has claims left but the player holds
    // too much, 2 has used up the day.
    EXPECT_EQ(num(wealth->reliefInfo(user, "20261231"), "Status"), 1) << "not low: claims left but not now";
    EXPECT_FALSE(succeeded(wealth->claimRelief(user, "20261231")));
    ASSERT_TRUE(accounts->setWealth(user, 500));
    for (int claim = 1; claim <= 3; ++claim) {
        const core::Json info = wealth->reliefInfo(user, "20261231");
        ASSERT_EQ(num(info, "Status"), 0) << claim;
        // Asked before each claim, so it reads 3, 2 and then 1.
        EXPECT_EQ(num(info, "CurrentCount"), 4 - claim);
        ASSERT_TRUE(succeeded(wealth->claimRelief(user, "20261231")));
        // The claim has just paid into the account. Putting the hand back to 500 keeps the player
        // below the line, so that the count of claims is what ends the loop.
        ASSERT_TRUE(accounts->setWealth(user, 500));
    }
    EXPECT_EQ(num(wealth->reliefInfo(user, "20261231"), "Status"), 2) << "none left today";
    open(0);  // a restart keeps the day's claims
    EXPECT_EQ(num(wealth->reliefInfo(user, "20261231"), "Status"), 2);
    // The hand is still the 500 set in the loop, as open(0) does not touch a saved account. The
    // later day is all that has changed.
    EXPECT_EQ(num(wealth->reliefInfo(user, "20270101"), "Status"), 0) << "a new day, new claims";
}

TEST_F(LocalFreeWealthTest, TheLuckyBagHasThreeDrawsADayAndTheCatOnlyTheDrawsItsFramesBought) {
    open(20000, 100);
    // The count in the reply is taken after the draw, so three draws answer 2, 1 and 0.
    for (int64_t left = 2; left >= 0; --left) {
        const core::Json draw = wealth->draw(user, LocalFreeWealth::kLuckyLottery, "20261231");
        ASSERT_TRUE(core::jsonTruthy(core::member(draw, "IsSuccess")));
        EXPECT_EQ(num(draw, "Opportunities"), left);
    }
    EXPECT_FALSE(succeeded(wealth->draw(user, LocalFreeWealth::kLuckyLottery, "20261231")));
    EXPECT_FALSE(succeeded(wealth->draw(user, LocalFreeWealth::kCatLottery, "20261231")));
    // One frame costs 30 of the 100 gold and brings one draw, which the next draw uses up.
    EXPECT_EQ(mall->buyMallItem(user, kCatFrameRow, 1, "20261231"), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(accounts->find(user)->gold, 100 - kCatFramePrice);
    // Read after the purchase, so the difference below is the prize alone.
    const int64_t before = hand();
    const core::Json cat = wealth->draw(user, LocalFreeWealth::kCatLottery, "20261231");
    ASSERT_TRUE(core::jsonTruthy(core::member(cat, "IsSuccess")));
    // The prize is drawn at random, so the test takes the amount from the reply and checks that
    // this very amount was paid.
    const int64_t won = num(core::member(cat, "GiftPkgModel")[0], "Count");
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 1000000);
    EXPECT_EQ(hand(), before + won);
    EXPECT_EQ(num(cat, "Opportunities"), 0);
}

TEST_F(LocalFreeWealthTest, BreakingTheMoneyBoxPaysItsSavingsOnceForItsPrice) {
    // The box costs 6, so 5 gold falls one short, and the refusal must leave the savings where
    // they are.
    open(1000, 5);
    EXPECT_EQ(wealth->savings(user), LocalFreeWealth::kStartSavings);
    EXPECT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH);
    // Adds no wealth and 10 gold. The 15 gold pay for the first box and leave 9, enough for a
    // second, so the last refusal is due to the empty box and not to the price.
    ASSERT_TRUE(accounts->addWealth(user, 0, 10));
    EXPECT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(hand(), 1000 + LocalFreeWealth::kStartSavings);
    EXPECT_EQ(wealth->savings(user), 0);
    EXPECT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_FAILURE) << "an empty box";
}

// Each operation is one change of the account file: whatever moment the
// client is killed at, the file holds the operation whole or not at all. A
// fresh store read from the file after each one agrees with what was paid.
TEST_F(LocalFreeWealthTest, EachOperationIsOneChangeOfTheAccountFile) {
    open(500, 100);
    // Opens new stores on the file at every call, so nothing held in memory by the running ones
    // can hide a missing write. It gives the balance and the lottery counts as a restarted client
    // would find them.
    auto reread = [&] {
        LocalAccounts fromFile((dir / "accounts.json").string(), {});
        LocalFreeWealth state(std::make_shared<LocalAccounts>((dir / "accounts.json").string(),
                                                              runtime::local::AccountDefaults{}),
                              (dir / "free-wealth.json").string());
        return std::pair{fromFile.find(user)->wealth, state.lotteryCounts(user, "20261231")};
    };
    ASSERT_TRUE(succeeded(wealth->claimRelief(user, "20261231")));
    auto [afterRelief, counts] = reread();
    // The 500 in hand plus a relief of 2000.
    EXPECT_EQ(afterRelief, 2500);
    EXPECT_EQ(num(LocalFreeWealth(std::make_shared<LocalAccounts>((dir / "accounts.json").string(),
                                                                 runtime::local::AccountDefaults{}),
                                  (dir / "free-wealth.json").string())
                      .reliefInfo(user, "20261231"),
                  "CurrentCount"),
              2);
    const core::Json drawn = wealth->draw(user, LocalFreeWealth::kFishLuckyLottery, "20261231");
    ASSERT_TRUE(core::jsonTruthy(core::member(drawn, "IsSuccess")));
    auto [afterDraw, drawCounts] = reread();
    // The fish draw comes off the first entry, which goes from 3 to 2; the second entry holds the
    // cat's draws.
    EXPECT_EQ(num(drawCounts["Lottery"][0], "Count"), 2);
    // The prize is random, so the file is compared with the balance in the running store.
    EXPECT_EQ(afterDraw, hand()) << "the prize is in the same write as the draw";
    ASSERT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_SUCCESS);
    ASSERT_EQ(mall->buyMallItem(user, kCatFrameRow, 1, "20261231"), runtime::MALL_BUY_ERR_SUCCESS);
    auto [afterBox, boxCounts] = reread();
    // Box and frame cost 36 gold together and no wealth, so the hand grows by the savings and
    // nothing else.
    EXPECT_EQ(afterBox, afterDraw + LocalFreeWealth::kStartSavings);
    EXPECT_EQ(num(boxCounts["Lottery"][1], "Count"), 1) << "the frame's draw";
    EXPECT_FALSE(std::filesystem::exists(dir / "free-wealth.json")) << "no second file to fall out of step";
}

// The file an earlier build kept moves into the accounts; one that does not
// read is copied aside and left, and nothing is paid from a default.
TEST_F(LocalFreeWealthTest, AnEarlierFileMovesIntoTheAccountsAndADamagedOneIsKeptAside) {
    // This first open is there to create the user, whose id is the key in the earlier file.
    open(1000, 100);
    const std::string old = (dir / "free-wealth.json").string();
    // The values differ from those of a new player: savings of 0 and two cat draws can only show
    // up below if they were taken over from this file.
    const std::string kept = R"({")" + std::to_string(user) +
                             R"(": {"day": "20261231", "reliefUsed": 1, "luckyUsed": 3, "catDraws": 2, "savings": 0}})";
    put(old, kept);
    // The move happens here, on opening. The file goes once its contents are in the accounts, or
    // the next start would bring the old counts back.
    open(1000, 100);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_EQ(wealth->savings(user), 0);
    EXPECT_EQ(num(wealth->lotteryCounts(user, "20261231")["Lottery"][1], "Count"), 2);
    // There is gold enough for the box, so it is the savings of 0 that refuse it.
    EXPECT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_FAILURE) << "paid before";
    // Three kinds of damage: text cut short, a key that is no user id, and sound JSON whose
    // savings are not a number.
    for (const std::string& damaged : {kept.substr(0, 40), std::string(R"({"x": 1})"),
                                       R"({")" + std::to_string(user) + R"(": {"day": "1", "savings": "lots"}})"}) {
        SCOPED_TRACE(damaged);
        put(old, damaged);
        open(1000, 100);
        EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(old), damaged) << "left for mending";
        // The folder is not emptied between the texts, so the copy's number depends on how many
        // were set aside before it.
        EXPECT_TRUE(std::filesystem::exists(old + ".bad.1") || std::filesystem::exists(old + ".bad.2") ||
                    std::filesystem::exists(old + ".bad.3"));
        EXPECT_EQ(mall->buyMallItem(user, kMoneyBoxRow, 1, "20261231"), runtime::MALL_BUY_ERR_FAILURE);
        EXPECT_FALSE(succeeded(wealth->draw(user, LocalFreeWealth::kLuckyLottery, "20261231")));
        EXPECT_EQ(hand(), 1000);
    }
}

TEST_F(LocalFreeWealthTest, TheWinnersListsStartFromTheDeploymentsWinners) {
    open(20000);
    // Good and bad rows are mixed: a record without a prize name, a bare number, a key that is no
    // lottery id and a list that is text. Each is dropped by itself, without losing its good
    // neighbours.
    wealth->seedWinners(core::Json::parse(R"({
        "90": [{"Nickname": "财神到家", "ItemName": "99万金蛋", "Param": "990000"}, {"Nickname": "无奖"}, 7],
        "47": [{"Nickname": "深海猎手", "ItemName": "10000金蛋", "Param": 10000}],
        "x": [], "12": "no list"})"));
    // Joins the three shown fields into one string per record. Param may be given as text or as a
    // number, and jsonText brings both to the same form.
    auto names = [&](int64_t lottery, int64_t size) {
        std::vector<std::string> out;
        // Held in a local, as the loop walks records that belong to the reply.
        const core::Json results = wealth->drawResults(lottery, size);
        for (const auto& r : core::member(results, "Records"))
            out.push_back(core::jsonText(core::member(r, "Nickname")) + "/" + core::jsonText(core::member(r, "ItemName")) + "/" +
                          core::jsonText(core::member(r, "Param")));
        return out;
    };
    EXPECT_EQ(names(90, 30), std::vector<std::string>{"财神到家/99万金蛋/990000"}) << "records without names are left out";
    EXPECT_EQ(names(47, 30), std::vector<std::string>{"深海猎手/10000金蛋/10000"});
    // The bad list for 12 reads as no winners, not as an error.
    EXPECT_TRUE(names(12, 30).empty());
    EXPECT_EQ(names(47, 1).size(), 1u);
}

}  // namespace
}  // namespace localtest
