// The local prizes: the ticket shop's awards and the red-packet shop's offers
// paged, bought and recorded; tickets and tenths spent once per request; the
// tickets in the user record at login and after an exchange over the web.
#include "runtime/local/LocalPrizes.h"

#include <httplib.h>

#include "core/JsonUtil.h"
#include "core/Clock.h"
#include "runtime/Myself.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalPrizes;

// The numbers are chosen to make each refusal reachable from 100 tickets. Two purchases at 40
// leave 20, too few for a third. The three awards differ in PrizeType: 1 pays wealth, 0 needs a
// delivery address and 5 needs a bound phone. ExpireDays -1 makes the starter prize expired from
// the moment the user gets it.
core::Json prizeSettings() {
    return core::Json::parse(R"({"tickets": 100,
      "starter": [{"PrizeTemplateId": 9, "PrizeName": "旧U盘", "PrizeNum": 1, "PrizeType": 0, "ExpireDays": -1}],
      "awards": [
        {"PrizeTemplateId": 1, "PrizeName": "500金蛋", "PrizeType": 1, "ExchangePrice": 40, "StockQty": 99, "Amount": 500},
        {"PrizeTemplateId": 2, "PrizeName": "水杯", "PrizeType": 0, "ExchangePrice": 10, "StockQty": 1},
        {"PrizeTemplateId": 3, "PrizeName": "话费", "PrizeType": 5, "ExchangePrice": 5, "StockQty": 9}]})");
}

// Compares with the boolean true itself, so a reply carrying 1 or a text in IsSuccess does not
// count as success.
bool ok(const core::Json& reply) { return core::member(reply, "IsSuccess") == core::Json(true); }

// The test and the prizes share one account store, so wealth changed by an exchange can be read
// straight back through the store. The guest is registered first because every call needs a user
// id.
class LocalPrizesTest : public LocalFixture {
protected:
    void SetUp() override {
        LocalFixture::SetUp();
        store = std::make_shared<runtime::local::LocalAccounts>(runtime::local::LocalDeployment::accountFile(dir.string()),
                                                                runtime::local::AccountDefaults{});
        user = store->registerGuest("serial-1").created->userId;
        prizes = std::make_unique<LocalPrizes>(store, prizeSettings());
    }
    std::shared_ptr<runtime::local::LocalAccounts> store;
    int64_t user = 0;
    std::unique_ptr<LocalPrizes> prizes;
};

TEST_F(LocalPrizesTest, AnAwardSpendsItsPriceOncePerRequestAndIsRecorded) {
    // Asks for page 1 with two awards a page: TotalNum still counts all three, while Items holds
    // only the page.
    const core::Json page = prizes->templates(user, 0, 1, 2);
    EXPECT_EQ(page["TotalNum"], 3);
    EXPECT_EQ(page["Items"].size(), 2u);
    EXPECT_EQ(page["Items"][0]["ExchangePrice"], 40);
    EXPECT_EQ(prizes->tickets(user), 100);
    const int64_t wealth = store->find(user)->wealth;

    // An empty receiver is enough for an award paid as wealth, but not for goods.
    const LocalPrizes::Receiver none;
    ASSERT_TRUE(ok(prizes->exchangeAward(user, 1, 1, none)));
    ASSERT_TRUE(ok(prizes->exchangeAward(user, 1, 1, none))) << "a second request is a second purchase";
    EXPECT_EQ(prizes->tickets(user), 20);
    EXPECT_EQ(store->find(user)->wealth, wealth + 1000);
    // 20 tickets are left against a price of 40.
    const core::Json refused = prizes->exchangeAward(user, 1, 1, none);
    EXPECT_EQ(refused["Message"], "奖券不足");
    EXPECT_EQ(prizes->tickets(user), 20) << "a refusal spends nothing";

    // The price of 10 is covered by the 20 tickets left, so the missing address alone causes this
    // refusal.
    EXPECT_EQ(prizes->exchangeAward(user, 2, 1, none)["Message"], "请填写收货信息");
    ASSERT_TRUE(ok(prizes->exchangeAward(user, 2, 1, {"北京市东城区1号", "张三", "13800138000"})));
    // 10 tickets remain, again enough for the price. What stops the second purchase is the stock
    // of 1, used up by the line before.
    EXPECT_EQ(prizes->exchangeAward(user, 2, 1, {"北京市东城区1号", "张三", "13800138000"})["Message"], "库存不足");
    EXPECT_EQ(prizes->templateDetail(user, 2)["StockQty"], 0);
    // The award costs 5 and 10 tickets are left, so the refusal comes from the user having no
    // phone bound.
    EXPECT_EQ(prizes->exchangeAward(user, 3, 1, none)["Message"], "请先绑定手机");

    // Three exchanges went through, two of award 1 and one of award 2. The four refusals leave no
    // record.
    const core::Json records = prizes->records(user, 0, 1, 20);
    ASSERT_EQ(records["TotalNum"], 3);
    EXPECT_EQ(records["Items"][0]["PrizeName"], "水杯") << "newest first";
    EXPECT_EQ(records["Items"][0]["PrizeStatus"], 0) << "goods wait for delivery";
    EXPECT_EQ(records["Items"][2]["PrizeStatus"], 1) << "wealth is paid at once";
}

TEST_F(LocalPrizesTest, AnExpiredPrizeStaysAndTheRedPacketKindIsLeftToItsFeature) {
    const core::Json held = prizes->list(user, 1, 20);
    ASSERT_EQ(held["TotalNum"], 1);
    const int64_t expired = core::jsonInt(held["Items"][0]["PrizeId"]);
    EXPECT_LT(core::jsonInt(held["Items"][0]["ExpireTime"]), core::theClock().epochSeconds());
    // The address is checked before the expiry: the same expired prize gives this message without
    // a receiver and the expiry message with one.
    EXPECT_EQ(prizes->exchange(user, expired)["Message"], "请填写收货信息") << "held goods want an address too";
    EXPECT_EQ(prizes->exchange(user, expired, {"街道", "李四", "13900139000"})["Message"], "奖品已过期");
    EXPECT_EQ(prizes->templates(user, 2, 1, 20), core::Json::object()) << "adds nothing to the red-packet shop's answer";
    EXPECT_EQ(prizes->templateDetail(user, 99), core::Json::object());
    EXPECT_EQ(prizes->records(user, 2, 1, 20), core::Json::object());
}

TEST_F(LocalPrizesTest, TheUserRecordHoldsTheTicketsAtLoginAndAfterAnExchangeOverTheWeb) {
    core::Json settings = testSettings();
    settings["features"]["prizes"] = prizeSettings();
    Client c(dir, settings);
    ASSERT_TRUE(c.deployment->startWebService(c.rt->configMgr()));
    c.loginPlayer1();
    c.deliverAll();
    runtime::Myself& me = c.rt->myself();
    EXPECT_EQ(me.GetAwardTicket(), 100);
    WebClient http(c.deployment->webService());
    // The web route knows the user by the id and session key from the login, so the login must be
    // delivered before this body is built.
    const std::string body = "Uid=" + std::to_string(me.GetId()) + "&Key=" + me.GetSessionKey() + "&PrizeTemplateId=1&ExchangeAmount=1";
    auto res = http.Post("/v2/Prize/PrizeTicketExchange", body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(core::Json::parse(res->body)["IsSuccess"], true);
    // The web reply goes to the HTTP client, not to the game client. The user record shows the new
    // balance, 100 - 40 = 60, once the pending messages are delivered.
    c.deliverAll();
    EXPECT_EQ(me.GetAwardTicket(), 60);
    EXPECT_TRUE(me.IsFieldUpdate(runtime::USER_FIELD_AWARD_TICKET));
}

}  // namespace
}  // namespace localtest
