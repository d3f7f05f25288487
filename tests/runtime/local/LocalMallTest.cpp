// The local mall: its catalogue's format, what each purchase charges and
// gives (or refuses with which code), presents between accounts, recharge
// orders paid once, and effects that own state beside the account file.
#include "runtime/local/LocalMall.h"

#include <fstream>

#include <httplib.h>

#include "core/JsonUtil.h"
#include "core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "runtime/AgentManager.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/ObjectMgr.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalMall;

// Several tests build on these numbers. Item 41631 is not on sale by itself, yet row 161 gives it
// for gold. Row 79 belongs to lists 1 and 14, and the rows without a kind fall into list 0. Rows
// 2101 and 2102 name an effect instead of fixed goods, and pack 9 may be bought once per account.
// Changing a price or adding a row shifts the balances and list sizes expected below.
core::Json catalogue() {
    return core::Json::parse(R"({
      "items": [
        {"itemId": 2, "name": "大喇叭", "price": 1000, "onsale": true, "allowPresent": true, "sort": 5},
        {"itemId": 27, "name": "改名卡", "price": 500, "activityPrice": 100, "onsale": true,
         "activityTimeRange": "2026-12-01 00:00:00~2026-12-31 23:59:59"},
        {"itemId": 41631, "name": "宝石", "price": 1, "onsale": false, "allowPresent": false}],
      "rows": [
        {"id": 161, "currency": "gold", "price": 1, "gives": {"items": {"41631": 1}}},
        {"id": 79, "kind": [1, 14], "currency": "gold", "price": 10, "dailyLimit": 2, "gives": {"wealth": 150000}},
        {"id": 300, "currency": "wealth", "price": 2000, "gives": {"diamond": 1}},
        {"id": 301, "currency": "diamond", "price": 3, "gives": {"gold": 30}},
        {"id": 2101, "currency": "gold", "price": 6, "effect": "box"},
        {"id": 2102, "currency": "gold", "price": 6, "effect": "nobody"}],
      "recharges": [{"id": 1, "gives": {"gold": 60}}, {"id": 9, "limit": 1, "gives": {"gold": 60, "diamond": 5}}]
    })");
}

// Puts a mall over the account file that the base fixture opens. The user and accounts members
// come from that base.
class LocalMallTest : public LocalAccountsFixture {
protected:
    std::unique_ptr<LocalMall> mall;
    // The second account, used as receiver of presents and as the bystander whose balance must not
    // move. Zero means it is not registered yet.
    int64_t other = 0;
    // May be called again within a test. The second call builds new account and mall objects over
    // the same file, so whatever still holds afterwards was written to disk and not merely
    // remembered.
    void open(int64_t wealth = 5000, int64_t gold = 20, int64_t diamond = 4) {
        openAccounts({wealth, gold, diamond, 0, {{2, 7}}, "888888"});
        std::string error;
        mall = LocalMall::create(catalogue(), accounts, error);
        ASSERT_TRUE(mall) << error;
        // Guarded so that a second open keeps the id from the first instead of registering the
        // same serial again.
        if (!other) other = accounts->registerGuest("serial-2").created->userId;
    }
    // Returns a copy, so a balance read before a purchase does not follow it and each check has to
    // ask again. The id must exist, because the result of find is dereferenced unchecked.
    runtime::local::LocalAccount of(int64_t id) { return *accounts->find(id); }
};

// Each catalogue breaks one rule, so the key named in the error can only come from that rule.
// Wrong types count as much as unknown keys: onsale as 1 instead of a boolean, an empty kind list,
// or a kind list with the string "14" in it. The bad item id "x" is reported under "gives", the
// key of the row that holds it.
TEST_F(LocalMallTest, ACatalogueOutOfTheFormatIsRefusedNamingTheKey) {
    struct Case {
        const char* json;
        // Written with its quotation marks, so the search matches the key as the error quotes it
        // and not the same word elsewhere in the sentence.
        const char* named;
    } cases[] = {
        {R"({"shops": []})", "\"shops\""},
        {R"({"rows": {}})", "\"rows\""},
        {R"({"rows": [{"id": 1, "price": 1}]})", "\"currency\""},
        {R"({"rows": [{"id": 1, "price": 1, "currency": "euro"}]})", "\"currency\""},
        {R"({"rows": [{"id": 1, "price": -1, "currency": "gold"}]})", "\"price\""},
        {R"({"rows": [{"id": 1, "price": 1, "currency": "gold", "gives": {"items": {"x": 1}}}]})", "\"gives\""},
        {R"({"items": [{"itemId": 2, "name": "a", "price": 1, "onsale": 1}]})", "\"onsale\""},
        {R"({"items": [{"itemId": 2, "price": 1}]})", "\"name\""},
        {R"({"recharges": [{"id": 1, "colour": 2}]})", "\"colour\""},
        {R"({"rows": [{"id": 1, "price": 1, "currency": "gold", "kind": []}]})", "\"kind\""},
        {R"({"rows": [{"id": 1, "price": 1, "currency": "gold", "kind": [1, "14"]}]})", "\"kind\""},
    };
    for (const auto& c : cases) {
        std::string error;
        // No accounts are passed: the catalogue is judged on its own, before any purchase needs an
        // account.
        EXPECT_FALSE(LocalMall::create(core::Json::parse(c.json), nullptr, error)) << c.json;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    // Leaving the catalogue out altogether is allowed, unlike giving one that is wrong.
    EXPECT_TRUE(LocalMall::create(core::Json(), nullptr, error)) << "no catalogue: a mall that sells nothing";
}

// A catalogue naming a shipped shop table takes the prices of the items,
// rows and packs that table sells from it, once: a price given again, one
// missing from both, or a table outside the shipped files is refused.
TEST_F(LocalMallTest, AShopTableGivesThePricesItSellsAndNoneTwice) {
    // Table paths are looked up below the resource root, so the test builds a root of its own and
    // points FileUtils at it.
    const auto root = freshDir();
    std::filesystem::create_directories(root / "shop");
    // The stream is a temporary, closed at the end of this statement, so the table is complete on
    // disk before the first create reads it. Its sections differ in shape: two are flat lists
    // keyed by buyId, while GoldSets groups its packs under a name and keys them by id.
    std::ofstream(root / "shop" / "table.json") << R"({
      "ItemConfig": [{"buyId": 2, "price": 900, "moneyUnit": "Wealth"}, {"buyId": 162, "price": 10, "moneyUnit": "VexoGold"}],
      "CannonConfig": [{"buyId": 11, "price": 680}],
      "GoldSets": {"A": [{"id": 181, "amount": 60, "price": 6}]}})";
    auto& files = *engine::FileUtils::getInstance();
    // FileUtils is one shared instance, so the root is remembered here and put back at the end.
    // Otherwise later tests would look for their resources in a directory that has been removed.
    const std::string savedRoot = files.getDefaultResourceRootPath();
    files.setDefaultResourceRootPath(root.string());
    // A fragment without its outer braces, so each case can put its own pricesFrom in front or
    // leave it out. Item 2, rows 162 and 11 and pack 181 carry no price and depend on the table.
    // Row 5 is not in the table and so brings its own.
    const std::string priced = R"("items": [{"itemId": 2, "name": "大喇叭"}],
      "rows": [{"id": 162, "currency": "gold"}, {"id": 11, "currency": "gold"}, {"id": 5, "currency": "gold", "price": 3}],
      "recharges": [{"id": 181, "gives": {"gold": 60}}])";
    // The refused cases cover a price given in both places, even though 680 equals the table's, a
    // row priced in neither, a path leading out of the root, an absolute path, a file that does
    // not exist, and the same goods with no table named at all.
    struct Case {
        std::string json;
        const char* refusal;  // what the error names; null: taken
    } cases[] = {
        {R"({"pricesFrom": "shop/table.json", )" + priced + "}", nullptr},
        {R"({"pricesFrom": "shop/table.json", "rows": [{"id": 11, "currency": "gold", "price": 680}]})", "rows 11 \"price\""},
        {R"({"pricesFrom": "shop/table.json", "rows": [{"id": 12, "currency": "gold"}]})", "rows 12 needs \"price\""},
        {R"({"pricesFrom": "../shop/table.json", )" + priced + "}", "\"pricesFrom\""},
        {R"({"pricesFrom": "/etc/passwd", )" + priced + "}", "\"pricesFrom\""},
        {R"({"pricesFrom": "shop/none.json", )" + priced + "}", "\"pricesFrom\""},
        {R"({)" + priced + "}", "\"price\""},
    };
    for (const auto& c : cases) {
        // Prints the catalogue beside any failure in this round, since the checks below look alike
        // for every case.
        SCOPED_TRACE(c.json);
        std::string error;
        // This local hides the fixture's member of the same name, which stays empty because open
        // is not called here.
        auto mall = LocalMall::create(core::Json::parse(c.json), nullptr, error);
        if (c.refusal) {
            EXPECT_FALSE(mall);
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            // A refused catalogue leaves no mall to ask for prices.
            continue;
        }
        ASSERT_TRUE(mall) << error;
        // One table serves three kinds of goods: ItemConfig prices both item 2 and row 162,
        // CannonConfig prices row 11, and the pack takes its price of 6 and not its amount of 60.
        EXPECT_EQ(mall->item(2)->price, 900);
        EXPECT_EQ(mall->row(162)->price, 10);
        EXPECT_EQ(mall->row(11)->price, 680);
        EXPECT_EQ(mall->row(5)->price, 3) << "a row the table does not sell keeps its own";
        EXPECT_EQ(mall->recharge(181)->price, 6);
    }
    files.setDefaultResourceRootPath(savedRoot);
    std::filesystem::remove_all(root);
}

// The cases run in order against one account, so each line's balances are the starting point of
// the next and a refused purchase repeats the line before it. Moving or removing a line changes
// the numbers of those after it.
TEST_F(LocalMallTest, AMallPurchaseChargesItsCurrencyAndGivesItsGoodsOrChangesNothing) {
    open(5000, 20, 4);
    // For example, two of row 300 cost 4000 of 5000 wealth and raise 4 diamonds to 6, and two of
    // row 301 then spend those 6 for 60 gold, 15 to 75. A count of 100 gets the general failure
    // although 15 gold would not pay for it either, so the count is judged before the balance. Too
    // few diamonds also give the general failure, while gold and wealth have codes of their own.
    struct Case {
        int64_t row, count;
        int code;
        int64_t wealth, gold, diamond, gems;  // after
    } cases[] = {
        {161, 5, runtime::MALL_BUY_ERR_SUCCESS, 5000, 15, 4, 5},
        {161, 16, runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH, 5000, 15, 4, 5},
        {161, 0, runtime::MALL_BUY_ERR_FAILURE, 5000, 15, 4, 5},
        {161, 100, runtime::MALL_BUY_ERR_FAILURE, 5000, 15, 4, 5},
        {300, 2, runtime::MALL_BUY_ERR_SUCCESS, 1000, 15, 6, 5},
        {300, 1, runtime::MALL_BUY_ERR_WEALTH_NOT_ENOUGH, 1000, 15, 6, 5},
        {301, 3, runtime::MALL_BUY_ERR_FAILURE, 1000, 15, 6, 5},  // 9 diamonds, 6 held
        {301, 2, runtime::MALL_BUY_ERR_SUCCESS, 1000, 75, 0, 5},
        {79, 1, runtime::MALL_BUY_ERR_SUCCESS, 151000, 65, 0, 5},
        {79, 2, runtime::MALL_BUY_ERR_REACH_LIMIT_TIMES, 151000, 65, 0, 5},
        {79, 1, runtime::MALL_BUY_ERR_SUCCESS, 301000, 55, 0, 5},
        {4242, 1, runtime::MALL_BUY_ERR_FAILURE, 301000, 55, 0, 5},
        {2102, 1, runtime::MALL_BUY_ERR_FAILURE, 301000, 55, 0, 5},  // its effect is served by nobody
    };
    for (const auto& c : cases) {
        // The day is handed in as text, so the daily limit can be tested without touching a clock.
        // Row 79 allows 2 a day: after one purchase, a request for two is refused whole instead of
        // being cut down to the one left.
        EXPECT_EQ(mall->buyMallItem(user, c.row, c.count, "20261231"), c.code) << c.row << " x" << c.count;
        const auto a = of(user);
        EXPECT_EQ(a.wealth, c.wealth) << c.row;
        EXPECT_EQ(a.gold, c.gold) << c.row;
        EXPECT_EQ(a.diamond, c.diamond) << c.row;
        // An account without the item may have no entry for it, and at would throw, so a missing
        // entry is read as zero.
        EXPECT_EQ(a.items.count(41631) ? a.items.at(41631) : 0, c.gems) << c.row;
    }
    // The day's limit is kept in the account file and renews the next day.
    EXPECT_EQ(mall->itemList(user, 1, "20261231"), core::Json::parse(
        R"([{"mallItemId": 79, "name": "", "price": 10, "userPurchasableTimes": 0}])"));
    EXPECT_EQ(mall->itemList(user, 14, "20261231"), mall->itemList(user, 1, "20261231"))
        << "a row of two lists is one offer in both";
    // Six rows less row 79 make five. Row 2102 is among them: having nobody to serve its effect
    // stops the purchase, not the listing.
    EXPECT_EQ(mall->itemList(user, 0, "20261231").size(), 5u) << "rows without a kind are of list 0";
    // New objects over the same file: the refusal on the next line can only come from the saved
    // count.
    open();
    EXPECT_EQ(mall->buyMallItem(user, 79, 1, "20261231"), runtime::MALL_BUY_ERR_REACH_LIMIT_TIMES);
    // The same account asked with the next day's date has its full 2 purchases again, without
    // anything having been reset in between.
    EXPECT_EQ(core::jsonInt(core::member(mall->itemList(user, 1, "20270101")[0], "userPurchasableTimes")), 2);
    EXPECT_EQ(mall->buyMallItem(user, 79, 1, "20270101"), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(of(other).gold, 20) << "nobody else pays";
}

// The last argument of each call says that the wealth is held at a table. Row 300 would charge
// wealth and row 79 would add to it, and both are refused; row 161 trades gold for gems and goes
// through. The 5000 wealth would cover each charge, so only the lock can be the reason.
TEST_F(LocalMallTest, WhileATableHoldsTheWealthNothingChargesOrPaysIt) {
    open(5000, 20);
    EXPECT_EQ(mall->buyMallItem(user, 300, 1, "20261231", true), runtime::MALL_BUY_ERR_WEALTH_LOCKED);
    EXPECT_EQ(mall->buyMallItem(user, 79, 1, "20261231", true), runtime::MALL_BUY_ERR_WEALTH_LOCKED);
    // Buying an item directly answers from another set of codes than buying a mall row, so the
    // lock has one code in each.
    EXPECT_EQ(mall->buyItem(user, 2, 1, 0, true), runtime::BUY_ITEM_ERR_WEALTH_LOCKED);
    EXPECT_EQ(mall->buyMallItem(user, 161, 1, "20261231", true), runtime::MALL_BUY_ERR_SUCCESS) << "gems for V币 in battle";
    EXPECT_EQ(of(user).wealth, 5000);
}

// Item 27 costs 500, or 100 during December 2026. Three inside the range take 300 of 1000, one
// after it takes 500 of the remaining 700, and the 200 left cannot pay for another at full price.
TEST_F(LocalMallTest, AnItemPurchaseChargesWealthAtTheActivityPriceOnlyInItsRange) {
    open(1000);
    runtime::TimeRange december;
    // Parsing a written time yields the instant as the runtime reads it, so the test need not work
    // out the time zone itself.
    ASSERT_TRUE(december.Parse("2026-12-15 12:00:00~2026-12-15 12:00:01"));
    // Forty days of 86400 seconds after 15 December is 24 January, well past the end of the
    // activity.
    const int64_t inside = december.begin(), after = inside + 40 * 86400;
    // An item that is not on sale gets the same answer as an id that is not in the catalogue,
    // while a count of zero is denied although the item itself is for sale.
    struct Case {
        int64_t item, count, now;
        int code;
        int64_t wealth, held;  // after, of the item
    } cases[] = {
        {27, 3, inside, runtime::BUY_ITEM_ERR_SUCCESS, 700, 3},
        {27, 1, after, runtime::BUY_ITEM_ERR_SUCCESS, 200, 4},
        {27, 1, after, runtime::BUY_ITEM_ERR_NOT_ENOUGH_MONEY, 200, 4},
        {41631, 1, inside, runtime::BUY_ITEM_ERR_CANT_FIND, 200, 0},  // not on sale
        {999, 1, inside, runtime::BUY_ITEM_ERR_CANT_FIND, 200, 0},
        {27, 0, inside, runtime::BUY_ITEM_ERR_DENYED, 200, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mall->buyItem(user, c.item, c.count, c.now), c.code) << c.item << " x" << c.count;
        // Read back after refusals too: a refused purchase must leave both the wealth and the
        // number held as they were.
        const auto a = of(user);
        EXPECT_EQ(a.wealth, c.wealth) << c.item;
        EXPECT_EQ(a.items.count(c.item) ? a.items.at(c.item) : 0, c.held) << c.item;
    }
}

// The codes seen here are 0 for done, 1 for a receiver that cannot be used, 2 for holding too few,
// and 3 for an item or amount that may not be given. Asking for 6 while holding 7 yields 3, so the
// cap refuses even what the sender could afford.
TEST_F(LocalMallTest, APresentMovesHeldItemsToTheReceiverOrNothingMoves) {
    open();  // both start with 7 big horns; a present carries at most 5
    struct Case {
        // Ids are known only once the accounts are open, so 0 stands for the sender and -1 for the
        // second account until the loop replaces them. Other values are used as they are.
        int64_t to, item, amount;
        int code;
        int64_t mine, theirs;  // big horns after
    } cases[] = {
        {0, 2, 1, 1, 7, 7},       // the sender itself
        {999999, 2, 1, 1, 7, 7},  // nobody
        {-1, 2, 6, 3, 7, 7},      // above its sort
        {-1, 2, 0, 3, 7, 7},
        {-1, 41631, 1, 3, 7, 7},  // not presentable
        {-1, 2, 5, 0, 2, 12},
        {-1, 2, 3, 2, 2, 12},  // only 2 held
        {-1, 2, 2, 0, 0, 14},
    };
    for (const auto& c : cases) {
        const int64_t to = c.to == 0 ? user : c.to == -1 ? other : c.to;
        EXPECT_EQ(mall->present(user, to, c.item, c.amount), c.code) << c.to << " " << c.amount;
        // The sender can run out, so a missing entry counts as zero. The receiver starts with 7
        // and only gains, so its entry is read directly.
        EXPECT_EQ(of(user).items.count(2) ? of(user).items.at(2) : 0, c.mine);
        EXPECT_EQ(of(other).items.at(2), c.theirs);
    }
}

// Starts from empty balances, so whatever the account holds later was paid out by a recharge.
TEST_F(LocalMallTest, ARechargeOrderIsPaidOnceAndALimitedPackOnlyAsOftenAsItsLimit) {
    open(0, 0, 0);
    EXPECT_TRUE(mall->mayBuyRecharge(user, 9));
    EXPECT_FALSE(mall->mayBuyRecharge(user, 77)) << "an unknown pack";
    // An empty order id is how a refusal is told, both for an unknown pack and further down for a
    // pack whose limit is used up.
    EXPECT_EQ(mall->createOrder(user, 77), "");
    // Asking whether the pack may be bought did not use up its single purchase: the order is still
    // granted.
    const std::string first = mall->createOrder(user, 9);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(mall->payOrder(first));
    EXPECT_FALSE(mall->payOrder(first)) << "paid once";
    EXPECT_FALSE(mall->payOrder("L-unknown"));
    EXPECT_EQ(of(user).gold, 60);
    EXPECT_EQ(of(user).diamond, 5);
    EXPECT_FALSE(mall->mayBuyRecharge(user, 9)) << "the first-recharge pack is bought";
    EXPECT_EQ(mall->createOrder(user, 9), "");
    EXPECT_TRUE(mall->mayBuyRecharge(other, 9)) << "per account, not per device";
    // Pack 1 has no limit, so two separate orders both pay: 60 and twice 60 make the 180 checked
    // next.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(mall->payOrder(mall->createOrder(user, 1)));
    EXPECT_EQ(of(user).gold, 180);
    open();
    EXPECT_FALSE(mall->mayBuyRecharge(user, 9)) << "kept in the account file";
}

// An effect is called instead of a fixed payout and is handed settle, which does the charging. It
// decides whether to call settle at all and learns from the result whether its own state may
// change.
TEST_F(LocalMallTest, AnEffectWrapsThePurchaseAndMayAddWealthOrRefuseIt) {
    open(100, 20);
    // The state beside the account file: the account code knows nothing of it, so the effect alone
    // must keep it in step with the payment.
    int64_t savings = 800;
    mall->addEffect("box", [&](int64_t, int64_t, const LocalMall::Settle& settle) {
        // Returning before settle is what leaves the gold untouched. The cast makes both return
        // statements int, which a lambda without a written return type needs.
        if (savings <= 0) return int(runtime::MALL_BUY_ERR_FAILURE);
        // The number returned is added to the wealth as part of the paid purchase: 100 and 800
        // make the 900 checked below, while the row's price of 6 takes the gold from 20 to 14.
        const int code = settle([&](runtime::local::LocalAccount&) -> std::optional<int64_t> { return savings; });
        // Emptied only after settle reports success. Clearing it earlier would lose the savings
        // whenever the price could not be paid.
        if (code == runtime::MALL_BUY_ERR_SUCCESS) savings = 0;
        return code;
    });
    EXPECT_EQ(mall->buyMallItem(user, 2101, 1, "20261231"), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(of(user).wealth, 900);
    EXPECT_EQ(of(user).gold, 14);
    EXPECT_EQ(mall->buyMallItem(user, 2101, 1, "20261231"), runtime::MALL_BUY_ERR_FAILURE) << "an empty box";
    EXPECT_EQ(of(user).gold, 14) << "a refused effect charges nothing";
    savings = 50;
    // Takes the gold from 14 to 4, below the price of 6, so the effect has savings to give but
    // settle refuses the charge.
    ASSERT_TRUE(accounts->addWealth(user, 0, -10));
    EXPECT_EQ(mall->buyMallItem(user, 2101, 1, "20261231"), runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH);
    EXPECT_EQ(savings, 50) << "a purchase that was not paid keeps the effect's state";
    EXPECT_EQ(of(user).wealth, 900);
}

// The feature in the deployment: the client gets the item kinds and the
// payment channel at login, the plaza answers each purchase with its event and
// the client's record follows the account; the payment channel and the
// desktop's payment page pay an order once.
TEST_F(LocalMallTest, TheDeploymentsMallAnswersThePlazaAndPaysOrders) {
    core::Json settings = testSettings();
    // The same catalogue as in the tests above, now handed over as a deployment setting instead of
    // directly to create.
    settings["features"]["mall"] = catalogue();
    Client c(dir, settings);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    // Holds the newest arguments of each event by name, so a repeated event replaces the earlier
    // one.
    std::map<std::string, core::Args> heard;
    using PE = runtime::PlazaSessionEventType;
    // Registered before the login so that nothing sent from then on is missed. The type is
    // captured by value because it changes with each turn of the loop.
    for (auto type : {PE::EVENT_BUY_MALL, PE::EVENT_BUY_ITEM, PE::EVENT_PRESENT_ITEM, PE::EVENT_MALL_QUERY_ITEM_LIST,
                      PE::EVENT_ITEM_UPDATE})
        c.rt->plaza().RegisterScriptHandler(type, [&heard, type](const core::Args& a) { heard[runtime::eventName(type)] = a; });
    c.loginPlayer1();
    auto& me = c.rt->myself();
    ASSERT_NE(me.GetId(), 0);
    ASSERT_TRUE(c.rt->objectMgr().FindItemPrototype(27));
    EXPECT_EQ(c.rt->objectMgr().FindItemPrototype(27)->activityTimeRange->IsValid(), true);
    ASSERT_EQ(c.rt->agentManager().getIAPPlugin().count("LocalPay"), 1u);

    // Three of row 161 cost 3 of the 20 gold. The request is only answered once deliverAll runs
    // the queued frames, after which the event and the client's own record must agree.
    c.rt->plaza().SendBuyMallItem(161, 3, 0);  // 20 V币 at the start
    c.deliverAll();
    EXPECT_EQ(heard["EVENT_BUY_MALL"].at(0).toInt(-1), runtime::MALL_BUY_ERR_SUCCESS);
    EXPECT_EQ(me.GetGold(), 17);
    ASSERT_TRUE(me.GetItemByID(41631));
    EXPECT_EQ(me.GetItemByID(41631)->count, 3);
    EXPECT_EQ(heard["EVENT_ITEM_UPDATE"].at(0).toInt(), 41631);

    c.rt->plaza().SendBuyItemPacket(2, 9, false);  // 9000 of 5000 wealth
    c.deliverAll();
    EXPECT_EQ(heard["EVENT_BUY_ITEM"].at(0).toInt(-1), runtime::BUY_ITEM_ERR_NOT_ENOUGH_MONEY);
    // The receiver does not exist either, which alone would yield 1 in the present test above. The
    // answer 3 shows that the item is judged first.
    c.rt->plaza().SendPresentItem(999999, 1001, 1, true, "道具赠送", "text");
    c.deliverAll();
    EXPECT_EQ(heard["EVENT_PRESENT_ITEM"].at(0).toInt(-1), 3) << "item 1001 is no catalogue item";
    c.rt->plaza().SendMallQueryItemList(1);
    c.deliverAll();
    EXPECT_EQ(heard["EVENT_MALL_QUERY_ITEM_LIST"].at(0).toInt(-1), 0);
    // The second argument is a time that must lie after the present moment, and the third is the
    // list itself.
    EXPECT_GT(heard["EVENT_MALL_QUERY_ITEM_LIST"].at(1).toInt(), core::theClock().epochSeconds());
    EXPECT_EQ(core::jsonInt(core::member(heard["EVENT_MALL_QUERY_ITEM_LIST"].at(2).json()[0], "mallItemId")), 79);

    // An order of the web API, paid by the payment channel with the order's id.
    WebClient http(c.deployment->webService());
    // The form fields that identify a web request: the user id and the session key received at
    // login.
    const std::string who = "Uid=" + std::to_string(me.GetId()) + "&Key=" + me.GetSessionKey();
    // A failed request yields a null value and an unreadable body does not throw, so a missing
    // answer shows up as a failed check instead of an exception.
    auto post = [&](const std::string& path, const std::string& body) {
        auto res = http.Post(path, body, "application/x-www-form-urlencoded");
        return res ? core::Json::parse(res->body, nullptr, false) : core::Json();
    };
    EXPECT_EQ(post("/v2/Recharge/UserPurchaseCountCheck", who + "&RechargeId=9")["IsSuccess"], true);
    const core::Json order = post("/v2/Recharge/Order", who + "&RechargeId=9");
    ASSERT_EQ(order["IsSuccess"], true);
    // The tests drive the payment through the plugin's recording type, so the cast must succeed
    // before it is used.
    auto* plugin = dynamic_cast<runtime::RecordingPaymentPlugin*>(c.rt->agentManager().getIAPPlugin().at("LocalPay").get());
    ASSERT_TRUE(plugin);
    std::vector<int> results;
    // Codes are collected instead of checked on arrival, since both payments are answered only
    // during deliverAll.
    plugin->setCallback([&](int code, const std::string&) { results.push_back(code); });
    plugin->payForProduct({{"OrderId", order["OrderId"].get<std::string>()}});
    plugin->payForProduct({{"OrderId", order["OrderId"].get<std::string>()}});
    c.deliverAll();
    EXPECT_EQ(results, (std::vector<int>{0, 1})) << "an order is paid once";
    // The 17 gold left after the gems and the pack's 60, counted once although the order was sent
    // twice.
    EXPECT_EQ(me.GetGold(), 77);
    EXPECT_EQ(post("/v2/Recharge/UserPurchaseCountCheck", who + "&RechargeId=9")["IsSuccess"], false);
    // The id is right and pack 1 has no limit, so only the wrong key can cause the refusal.
    EXPECT_EQ(post("/v2/Recharge/Order", "Uid=" + std::to_string(me.GetId()) + "&Key=x&RechargeId=1")["IsSuccess"], false)
        << "only the current login orders";

    // The desktop's order names this service's payment page, which pays it.
    const core::Json desk = post("/recharge/", who + "&RechargeId=1");
    ASSERT_EQ(desk["IsSuccess"], true);
    const std::string url = desk["Url"].get<std::string>();
    const std::string base = c.deployment->webService().baseUrl();
    // A search that must match at position 0 is a test for the beginning of the string. The order
    // id follows and differs from run to run.
    ASSERT_EQ(url.rfind(base + "/recharge/pay?OrderId=", 0), 0u) << url;
    // The client is already bound to the service, so the base address is cut off and only the path
    // with its query is requested.
    auto page = http.Get(url.substr(base.size()));
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("支付成功"), std::string::npos);
    c.deliverAll();
    // Fetching the page is itself the payment: 77 and the 60 of pack 1.
    EXPECT_EQ(me.GetGold(), 137);
}

// VIP points come with recharges at the deployment's rate per yuan; a rise is
// told to the client with the levels gained; a VIP row sells once a day to
// its level and above while the privileges are not frozen; the plaza says
// what each row has left today, in the order asked.
TEST_F(LocalMallTest, RechargesRaiseTheVipStandingWhichTheVipRowsAsk) {
    core::Json settings = testSettings();
    core::Json mallData = catalogue();
    mallData["recharges"].push_back({{"id", 181}, {"price", 30}, {"gives", {{"gold", 300}}}});
    mallData["rows"].push_back({{"id", 191}, {"currency", "gold"}, {"price", 10}, {"dailyLimit", 1}, {"vipLevel", 1},
                                {"gives", {{"wealth", 20000}}}});
    mallData["rows"].push_back({{"id", 193}, {"currency", "gold"}, {"price", 120}, {"dailyLimit", 1}, {"vipLevel", 3},
                                {"gives", {{"wealth", 150000}}}});
    settings["features"]["mall"] = mallData;
    // The thresholds are totals, not steps. A pack of 30 at 10 points each gives 300, which passes
    // both 150 and 250 and so means level 2; were they added up, level 2 would need 400. Two such
    // packs make 600, still short of 3000.
    settings["features"]["vip"] = {{"pointsPerYuan", 10}, {"needExp", {150, 250, 3000}}};
    Client c(dir, settings);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    // Every answer is kept in order of arrival, because the test compares the sequence and not
    // only the last one.
    std::vector<core::Args> risen, counts;
    std::vector<int> bought;
    using PE = runtime::PlazaSessionEventType;
    c.rt->plaza().RegisterScriptHandler(PE::EVENT_UPDATE_ARISTOCRAT_INFO, [&](const core::Args& a) { risen.push_back(a); });
    c.rt->plaza().RegisterScriptHandler(PE::EVENT_MALL_QUERY_MALL_ITEM_INFO, [&](const core::Args& a) { counts.push_back(a); });
    c.rt->plaza().RegisterScriptHandler(PE::EVENT_BUY_MALL, [&](const core::Args& a) { bought.push_back(static_cast<int>(a.at(0).toInt(-1))); });
    c.loginPlayer1();
    auto& me = c.rt->myself();
    ASSERT_TRUE(me.GetAristocratInfoById(1)) << "the record comes with the login";
    EXPECT_EQ(me.GetAristocratInfoById(1)->level, 0);

    c.rt->plaza().SendBuyMallItem(191, 1, 0);
    c.deliverAll();
    EXPECT_EQ(bought, (std::vector<int>{runtime::MALL_BUY_ERR_FAILURE})) << "below the row's level";

    // An order of pack 181 paid on the payment channel.
    WebClient http(c.deployment->webService());
    auto* plugin = dynamic_cast<runtime::RecordingPaymentPlugin*>(c.rt->agentManager().getIAPPlugin().at("LocalPay").get());
    ASSERT_TRUE(plugin);
    // Places a new order on each call, since an order already paid would be refused the second
    // time.
    auto pay = [&] {
        auto res = http.Post("/v2/Recharge/Order",
                             "Uid=" + std::to_string(me.GetId()) + "&Key=" + me.GetSessionKey() + "&RechargeId=181",
                             "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        plugin->payForProduct({{"OrderId", core::Json::parse(res->body)["OrderId"].get<std::string>()}});
    };
    // 30 yuan: 300 points, past levels 1 and 2.
    pay();
    c.deliverAll();
    // Two levels gained by one payment come as a single event, with both levels listed in its
    // text.
    ASSERT_EQ(risen.size(), 1u);
    EXPECT_EQ(risen[0].at(0).toInt(), 1);
    EXPECT_EQ(risen[0].at(1).toText(), "1,2");
    EXPECT_EQ(me.GetAristocratInfoById(1)->level, 2);
    EXPECT_EQ(me.GetAristocratInfoById(1)->point, 300);

    // Five requests are sent before any is answered, and they are worked off in the order sent.
    // The first count therefore sees row 191 unsold and the last one sees it used up.
    c.rt->plaza().SendQueryUserItemPurchasableTimes(me.GetId(), 3, {191, 193, 4242});
    c.rt->plaza().SendBuyMallItem(191, 1, 0);
    c.rt->plaza().SendBuyMallItem(191, 1, 0);
    c.rt->plaza().SendBuyMallItem(193, 1, 0);
    c.rt->plaza().SendQueryUserItemPurchasableTimes(me.GetId(), 1, {191});
    c.deliverAll();
    // The first entry is the refusal from before the recharge. With 300 gold added, money is not
    // the obstacle: the second purchase of row 191 meets its daily limit, which a VIP row reports
    // with a code of its own, and row 193 fails at level 2.
    EXPECT_EQ(bought, (std::vector<int>{runtime::MALL_BUY_ERR_FAILURE, runtime::MALL_BUY_ERR_SUCCESS,
                                        runtime::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT, runtime::MALL_BUY_ERR_FAILURE}));
    ASSERT_EQ(counts.size(), 2u);
    // The count speaks of the day's limit alone: row 193 shows 1 although this level may not buy
    // it. An unknown row shows 0 instead of being left out.
    EXPECT_EQ(counts[0].at(0).json(), core::Json::parse(R"([{"mallItemId":191,"userPurchasableTimes":1},
        {"mallItemId":193,"userPurchasableTimes":1},{"mallItemId":4242,"userPurchasableTimes":0}])"));
    EXPECT_EQ(counts[1].at(0).json(), core::Json::parse(R"([{"mallItemId":191,"userPurchasableTimes":0}])"));

    // Frozen privileges refuse the package until the next recharge thaws them.
    ASSERT_TRUE(c.deployment->plaza().accounts().update(me.GetId(), [](runtime::local::LocalAccount& a) {
        a.features["vip"]["frozen"] = true;
        return true;
    }));
    c.deliverAll();
    EXPECT_TRUE(me.GetAristocratInfoById(1)->isFrozen);
    EXPECT_EQ(risen.back().at(1).toText(), "") << "a change without a new level gains none";
    pay();
    c.deliverAll();
    // The second payment brings the points to 600 and lifts the freeze without gaining a level.
    EXPECT_FALSE(me.GetAristocratInfoById(1)->isFrozen);
    EXPECT_EQ(me.GetAristocratInfoById(1)->point, 600);
}

}  // namespace
}  // namespace localtest
