// The local red-packet exchange: the shop list in Sort order with the day's
// stock, an exchange paid in red-packet items (or refused with the balance
// kept), the records in pages, and a cash packet's payout link paying once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "runtime/local/LocalDeployment.h"
#include "runtime/local/LocalRedPackets.h"
#include "runtime/local/LocalTestFixture.h"

namespace localtest {
namespace {

using runtime::local::LocalRedPackets;

bool ok(const core::Json& reply) { return core::jsonTruthy(core::member(reply, "IsSuccess")); }

// Runs the exchange on a store the test also holds, so balances can be set and read directly. The
// templates are written out of Sort order on purpose, and each has its own kind: phone credit, a
// cash packet and a game item. Only template 39 has a daily quantity.
class LocalRedPacketsTest : public LocalFixture {
protected:
    void SetUp() override {
        LocalFixture::SetUp();
        store = std::make_shared<runtime::local::LocalAccounts>(runtime::local::LocalDeployment::accountFile(dir.string()),
                                                                runtime::local::AccountDefaults{});
        packets = std::make_unique<LocalRedPackets>(store, core::Json::parse(R"({"templates": [
            {"PrizeTemplateId": 39, "PrizeName": "1元话费", "Sort": 2, "price": 10, "dailyQty": 1, "kind": "phone"},
            {"PrizeTemplateId": 34, "PrizeName": "1元微信红包", "Sort": 1, "price": 10, "kind": "weixin"},
            {"PrizeTemplateId": 123, "PrizeName": "蚩尤锤", "Sort": 3, "price": 50, "kind": "item", "items": {"41627": 1}}]})"));
        user = store->registerGuest("serial-1").created->userId;
    }
    // Sets the balance rather than adding to it, so whatever an earlier exchange left over does
    // not matter.
    void hold(int64_t count) {
        store->update(user, [&](runtime::local::LocalAccount& a) {
            a.items[LocalRedPackets::kRedPacketItem] = count;
            return true;
        });
    }
    // An item the user has no entry for counts as 0; the count check comes first because at()
    // throws on a missing key. The user must exist.
    int64_t held(int64_t item) const {
        auto a = store->find(user);
        return a->items.count(item) ? a->items.at(item) : 0;
    }
    std::shared_ptr<runtime::local::LocalAccounts> store;
    std::unique_ptr<LocalRedPackets> packets;
    int64_t user = 0;
};

TEST_F(LocalRedPacketsTest, TheListIsInSortOrderAndAGoodSoldOutTodayIsMarked) {
    core::Json list = packets->templateList(1, 20);
    ASSERT_EQ(core::jsonInt(list["TotalNum"]), 3);
    EXPECT_EQ(core::jsonInt(list["Items"][0]["PrizeTemplateId"]), 34);
    EXPECT_EQ(core::jsonInt(list["Items"][1]["PrizeTemplateId"]), 39);
    const core::Json before = packets->templateDetail(39);
    EXPECT_EQ(core::jsonInt(core::member(before, "DailyQty")), 1);

    // Phone credit is refused without a bound phone, so the number has to be in place before the
    // exchange.
    store->update(user, [](runtime::local::LocalAccount& a) {
        a.phone = "13800138000";
        return true;
    });
    hold(10);
    ASSERT_TRUE(ok(packets->exchange(user, 39, "http://x/")));
    // The one piece for today is gone, but the good keeps its place in the list. It is marked as
    // out of stock and daily limited instead of being removed.
    list = packets->templateList(1, 20);
    EXPECT_EQ(list["Items"][1]["StockStatus"], 0);
    EXPECT_EQ(list["Items"][1]["IsDailyLimit"], true);
    const core::Json after = packets->templateDetail(39);
    EXPECT_EQ(core::jsonInt(core::member(after, "DailyQty")), 0);
}

TEST_F(LocalRedPacketsTest, AnExchangeSpendsTheItemsOrIsRefusedWithTheBalanceKept) {
    // The cases run in turn on one user who never binds a phone. 49 and 50 sit on either side of
    // template 123's price, and the 10 held for template 39 would cover its price, which leaves
    // the phone as the reason for refusal.
    const struct {
        int64_t held, templateId;
        bool passes;
        int64_t left;
    } cases[] = {
        {49, 123, false, 49},  // short by one tenth
        {50, 123, true, 0},    // exactly the price
        {10, 39, false, 10},   // phone credit without a bound phone
        {10, 777, false, 10},  // unknown template
    };
    for (const auto& k : cases) {
        hold(k.held);
        const core::Json reply = packets->exchange(user, k.templateId, "http://x/");
        EXPECT_EQ(ok(reply), k.passes) << k.templateId << " with " << k.held;
        EXPECT_EQ(held(LocalRedPackets::kRedPacketItem), k.left) << k.templateId;
        if (!k.passes) {
            EXPECT_FALSE(reply.contains("ErrorCode")) << "a refusal the client shows as its message";
        }
    }
    // Two cases ask for template 123 and one passes, so a refused exchange that still gave the
    // item would show as 2.
    EXPECT_EQ(held(41627), 1) << "the item template gives its item";
}

TEST_F(LocalRedPacketsTest, ACashPacketsLinkPaysOnceAndTheRecordsComeInPages) {
    // Exactly enough for 45 packets at 10 each. Template 34 has no daily quantity, so all of them
    // can be bought in one day.
    hold(10 * 45);
    std::string link;
    for (int i = 0; i < 45; ++i) {
        const core::Json reply = packets->exchange(user, 34, "http://local/v2/Prize/Payout/");
        ASSERT_TRUE(ok(reply));
        // Each round overwrites the link, so the one kept belongs to the 45th and newest packet.
        link = core::jsonText(reply["RedirectUrl"]);
    }
    ASSERT_EQ(link.rfind("http://local/v2/Prize/Payout/", 0), 0u);
    // The ticket is what follows the last slash, after the prefix handed to the exchange.
    const std::string ticket = link.substr(link.rfind('/') + 1);
    std::vector<size_t> sizes;
    for (int64_t page = 1; page <= 3; ++page) {
        const core::Json records = packets->records(user, page, 20);
        EXPECT_EQ(core::jsonInt(records["TotalNum"]), 45);
        sizes.push_back(records["Items"].size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{20, 20, 5}));
    // Item 4 on page 3 is record 2 * 20 + 5 = 45, the last one. Claiming the newest packet's
    // ticket changes this very record from 0 to 1, so these records run oldest first.
    EXPECT_EQ(packets->records(user, 3, 20)["Items"][4]["PrizeStatus"], 0) << "waiting for its payout";
    EXPECT_TRUE(packets->claim(ticket));
    EXPECT_FALSE(packets->claim(ticket)) << "a link pays once";
    EXPECT_EQ(packets->records(user, 3, 20)["Items"][4]["PrizeStatus"], 1);
}

}  // namespace
}  // namespace localtest
