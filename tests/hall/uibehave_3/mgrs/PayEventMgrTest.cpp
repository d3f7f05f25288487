// The payment manager on a phone: the order request, the product record the
// plug-in gets, the pending-orders file through overlapping payments and a
// damaged file, re-delivery, the refusals, and the mall-buy results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hall/boot/HallInit.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/Runtime.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::test::HallHarness;
namespace CS = hall::ClientString;

// A signed-in phone user with one payment plug-in. HallInit is run by the constructor itself,
// after the API domain is set, and the managers behind the global pointers are used only after
// that. The plug-in gets its name and platform before it is added and loaded. The handler
// registered at the end captures this, so a Pay must stay where it was built.
struct Pay {
    HallHarness h{false};
    core::RefPtr<runtime::RecordingPaymentPlugin> plugin = core::make<runtime::RecordingPaymentPlugin>();
    struct Heard : core::Ref {
        std::vector<std::string> events;
    };
    core::RefPtr<Heard> heard = core::make<Heard>();

    Pay() {
        auto& rt = h.runtime().rt();
        rt.configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_API_DOMAIN, "https://api.vexo.local");
        hall::HallInit::run();
        h.scene();
        rt.configMgr().setAppVerified(true);
        rt.configMgr().setCurrentUser(10001);
        rt.myself().setId(10001);
        rt.myself().setNickname("玩家");
        rt.myself().setWealth(5000);
        plugin->name = "Weixin";
        plugin->platform = "android";
        rt.agentManager().addIAPPlugin("weixin", plugin);
        pay().loadIAPPlugins();
        // Each payment result is noted as its code plus the re-delivery flag, for example "0
        // replace=1". The flag is read while the event is being delivered, so the note holds its
        // value at that moment, whatever happens to it later.
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, heard.get(),
                                                 [this](const core::Args& v) {
                                                     heard->events.push_back(v[0].toText() + " replace=" +
                                                                             (*hall::theHallDataMgr->replaceOrder ? "1" : "0"));
                                                 });
    }
    // The destructor's body runs before the members go, so teardown still finds the harness, the
    // plug-in and the handler's owner alive.
    ~Pay() { hall::HallInit::teardown(); }
    hall::PayEventMgr& pay() { return *hall::thePayEventMgr; }
    // The order reply for a product arrives, and the plug-in is asked to pay.
    runtime::PluginCallback orderArrives(int64_t id, const std::string& orderId) {
        core::Json product = {{"id", id}, {"name", "pack" + std::to_string(id)}, {"price", 6}};
        core::Json reply = {{"IsSuccess", true}, {"OrderId", orderId}};
        pay().onCreateOrder(true, core::Value(reply), plugin.get(), product);
        return plugin->callback;
    }
    // Goes through the config manager's loader, so it shows what can be read back from the stored
    // orders. A record without an OrderId appears as "?" instead of being left out.
    std::vector<std::string> pendingOrderIds() {
        std::vector<std::string> ids;
        for (const auto& r : hall::theConfigMgr->loadPayOrderInfoJson()) ids.push_back(r.value("OrderId", "?"));
        return ids;
    }
    // The directory belongs to the current user, so the path is right only after setCurrentUser in
    // the constructor.
    std::filesystem::path orderFile() { return hall::theConfigMgr->GetCurrentUserDir() + "orderJson.ini"; }
    // Looks only at the scene's direct children and returns the toast texts in child order.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : h.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(t->text());
        return out;
    }
};

TEST(PayEventMgr, AStartedPaymentAsksTheWebApiAndTheReplyReachesThePlugin) {
    Pay p;
    p.pay().payInPlugin({{"id", 12}, {"name", "60V币"}, {"price", 0.1}}, p.plugin.get());
    EXPECT_EQ(p.plugin->resets, 1);
    EXPECT_EQ(p.pay()._payingPluginName, "Weixin");
    ASSERT_FALSE(p.h.http().sent().empty());
    const auto& sent = p.h.http().sent().back();
    EXPECT_NE(sent.url.find("/v2/Recharge/Order"), std::string::npos);
    // The reply carries a product_id of 99 against the 12 that was ordered, to show which of the
    // two reaches the plug-in.
    engine::HttpReply reply;
    reply.status = 200;
    reply.body = R"({"IsSuccess":true,"OrderId":"A1","product_id":"99"})";
    p.h.http().completeWith(sent.url, reply);
    p.h.tick();
    ASSERT_EQ(p.plugin->paid.size(), 1u);
    const auto& record = p.plugin->paid[0];
    // The price goes to the plug-in as text with two decimals: 0.1 becomes "0.10".
    EXPECT_EQ(record.at("product_price"), "0.10");
    EXPECT_EQ(record.at("product_id"), "99") << "a reply field replaces the record's own";
    EXPECT_EQ(record.at("coin_name"), CS::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(record.at("role_id"), "10001");
    EXPECT_EQ(record.at("role_name"), "玩家");
    EXPECT_EQ(record.at("role_balance"), "5000");
    EXPECT_EQ(record.at("coin_rate"), "10000");
    EXPECT_EQ(record.at("OrderId"), "A1");
    // The order is already stored when the plug-in is asked to pay, before any result. That is
    // what allows an order to be delivered again if no result ever comes.
    EXPECT_EQ(p.pendingOrderIds(), std::vector<std::string>{"A1"});
}

TEST(PayEventMgr, PendingOrdersThroughOverlappingPayments) {
    struct Case {
        const char* name;
        std::vector<std::string> orders;  // replies in this order
        std::vector<std::pair<std::string, int>> results;  // which order's callback reports which code
        std::vector<std::string> pending;
    };
    // Code 0 means paid and removes the order; 1 and 2 keep it. A result must act on the order its
    // callback was made for, not on the newest or the first one. In the last row the second report
    // of A finds its order gone and must leave B alone.
    const Case cases[] = {
        {"A then B, then A paid: B stays", {"A", "B"}, {{"A", 0}}, {"B"}},
        {"A then B, then B paid: A stays", {"A", "B"}, {{"B", 0}}, {"A"}},
        {"a failed or cancelled result keeps the order", {"A"}, {{"A", 1}, {"A", 2}}, {"A"}},
        {"both paid in reverse order", {"A", "B"}, {{"B", 0}, {"A", 0}}, {}},
        {"a success reported twice removes one order only", {"A", "B"}, {{"A", 0}, {"A", 0}}, {"B"}},
    };
    for (const auto& c : cases) {
        Pay p;
        std::map<std::string, runtime::PluginCallback> callbacks;
        // Every order uses product id 1, so only the order id can tell two pending records apart.
        for (const auto& id : c.orders) callbacks[id] = p.orderArrives(1, id);
        for (const auto& [id, code] : c.results) {
            // An order named in results must also be listed in orders, since indexing the map with
            // an unknown id would create an empty callback.
            callbacks[id](code, "");
        }
        EXPECT_EQ(p.pendingOrderIds(), c.pending) << c.name;
        // Listeners hear of every result, including failures and the repeated success that removes
        // nothing.
        EXPECT_EQ(p.heard->events.size(), c.results.size()) << c.name;
        if (!p.heard->events.empty()) {
            // Cutting off the first character drops the one-digit code, leaving the flag: these
            // are ordinary payments, not re-deliveries.
            EXPECT_EQ(p.heard->events[0].substr(1), " replace=0") << c.name;
        }
    }
}

TEST(PayEventMgr, AFileCutInHalfReadsAsNoneAndTheNextOrderIsKept) {
    Pay p;
    p.orderArrives(1, "A");
    p.orderArrives(2, "B");
    std::string text;
    {
        // The inner braces close each stream before the file is opened again, so the shortened
        // text is fully written when the manager reads it.
        std::ifstream in(p.orderFile());
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes sure there was real content, so that half of it is a broken record list and not just a
    // shorter valid one.
    ASSERT_GT(text.size(), 10u);
    {
        std::ofstream out(p.orderFile(), std::ios::trunc);
        out << text.substr(0, text.size() / 2);
    }
    EXPECT_TRUE(p.pendingOrderIds().empty());
    // With nothing readable there is no order to hand over: the plug-in is not called and the
    // player gets the error toast.
    p.pay().replaceOrder(p.plugin.get());
    EXPECT_TRUE(p.plugin->replaced.empty());
    EXPECT_EQ(p.toasts(), std::vector<std::string>{std::string(CS::STRING_REPLACE_ORDER_ERROR)});
    auto paidC = p.orderArrives(3, "C");
    // The new order replaces the damaged content with a readable list. A and B are not recovered,
    // and C can be removed by its payment as usual.
    EXPECT_EQ(p.pendingOrderIds(), std::vector<std::string>{"C"});
    paidC(0, "");
    EXPECT_TRUE(p.pendingOrderIds().empty());
}

TEST(PayEventMgr, ReDeliveryHandsTheOldestAndRemovesItWhenPaid) {
    Pay p;
    p.orderArrives(1, "A");
    p.orderArrives(2, "B");
    p.pay().replaceOrder(p.plugin.get());
    ASSERT_EQ(p.plugin->replaced.size(), 1u);
    EXPECT_EQ(p.plugin->replaced[0].at("OrderId"), "A");
    // replaceOrder gave the plug-in a new callback, so this reports on the re-delivered A and not
    // on B, whose own callback was the last one before.
    p.plugin->callback(0, "");
    EXPECT_EQ(p.pendingOrderIds(), std::vector<std::string>{"B"});
    EXPECT_EQ(p.heard->events, std::vector<std::string>{"0 replace=1"});
}

TEST(PayEventMgr, RefusedOrdersStopWithTheirMessage) {
    struct Case {
        const char* name;
        bool ok;
        core::Json reply;
        std::string toast, box;
        bool limitEvent;
    };
    // The identity field is accepted as text or as a number: "0" asks for verification and 1 leads
    // to the under-age text. Both open a box, while the other refusals are toasts. Of the two rows
    // with a Message, only the monthly limit also raises the recharge-failed event, and its
    // line-break tags stay in the toast text.
    const Case cases[] = {
        {"a failed request", false, nullptr, std::string(CS::STRING_FAILED_TO_GET_DATA), "", false},
        {"identity not verified (as text)", true, {{"IsSuccess", false}, {"IsBindIdentityNumber", "0"}}, "",
         "由于您暂未实名认证，请实名认证再进行充值!", false},
        {"under age without a message", true, {{"IsSuccess", false}, {"IsBindIdentityNumber", 1}}, "",
         "由于您未满18周岁，当月充值已达上限，请次月再来", false},
        {"the monthly limit", true, {{"IsSuccess", false}, {"Message", "您账号的充值金额<br/><br/>已经达到单月上限"}},
         "您账号的充值金额<br/><br/>已经达到单月上限", "", true},
        {"a plain message", true, {{"IsSuccess", false}, {"Message", "稍后再试"}}, "稍后再试", "", false},
    };
    for (const auto& c : cases) {
        Pay p;
        bool limit = false;
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_RECHARGE_FAILED, p.heard.get(),
                                                 [&](const core::Args&) { limit = true; });
        p.pay().onCreateOrder(c.ok, core::Value(c.reply), p.plugin.get(), {{"id", 1}, {"price", 6}});
        // A refused order must neither reach the plug-in nor leave a pending record, as there is
        // nothing that could be delivered later.
        EXPECT_TRUE(p.plugin->paid.empty()) << c.name;
        EXPECT_TRUE(p.pendingOrderIds().empty()) << c.name;
        // The whole list is compared, so an empty column means no toast at all and a filled one
        // means exactly one.
        EXPECT_EQ(p.toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast}) << c.name;
        auto* box = p.h.runtime().topMessageBox();
        EXPECT_EQ(box ? box->getText() : "", c.box) << c.name;
        EXPECT_EQ(limit, c.limitEvent) << c.name;
    }
}

TEST(PayEventMgr, MallBuyResultsAndTheTopUpOffer) {
    Pay p;
    EXPECT_EQ(p.pay().isBuyMallSuccess(false, 0, {}, 1).toText(), "");
    EXPECT_EQ(p.pay().isBuyMallSuccess(true, 0, {}, 1).toText(), CS::STRING_ITEM_BUY_PROPS_SUCCESS);
    EXPECT_EQ(p.pay().isBuyMallSuccess(true, runtime::MALL_BUY_ERR_FAILURE, {}, 1), core::Value(false));

    // Returns the text of the top-up offer for a given shortfall and shop list. Each call builds a
    // second Pay while p still exists, and its destructor tears the hall down, so all checks on p
    // come before the first call.
    auto offerFor = [&](int64_t shortfall, std::vector<std::pair<int, int>> rows) {
        Pay q;
        // A reference to the config's own list: the assignment below replaces the loaded packs in
        // place, so the manager sees just the given rows.
        core::Json& gold = hall::theConfigMgr->getShopGoldJson();
        gold = core::Json::array();
        for (auto [price, adds] : rows) gold.push_back({{"id", price}, {"name", "pack"}, {"price", price}, {"adds", adds}});
        // With no gold in hand the whole price is missing, which makes the shortfall equal to the
        // price passed in.
        q.h.runtime().rt().myself().setGold(0);
        EXPECT_EQ(q.pay().isBuyMallSuccess(true, runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH, {{"price", shortfall}}, 1),
                  core::Value(false));
        auto* box = q.h.runtime().topMessageBox();
        return box ? box->getText() : std::string();
    };
    // A pack yields ten times its price plus its extra: 6 gives 60, which covers 45, so the first
    // pack is offered.
    EXPECT_EQ(offerFor(45, {{6, 0}, {30, 5}, {98, 10}}), "本次购买缺少45V币，是否支付6元充值60V币后自动购买？");
    // Here 60 is too little for 100, and the second pack gives 30 * 10 + 5 = 305, so the search
    // stops there and does not go on to the pack for 98.
    EXPECT_EQ(offerFor(100, {{6, 0}, {30, 5}, {98, 10}}), "本次购买缺少100V币，是否支付30元充值305V币后自动购买？");
    // Nothing covers it: the seventh pack is offered with its own price and V币.
    EXPECT_EQ(offerFor(99999, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {500, 80}, {600, 0}}),
              "本次购买缺少99999V币，是否支付500元充值5080V币后自动购买？");
}

}  // namespace
