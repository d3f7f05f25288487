// The month-card dialog: its rules as tables (card places, the wealth in 万,
// the payment toasts), and the dialog as a player meets it: holder or list,
// collecting, buying with one or several pay channels, and which reward
// pop-up makes it ask its state again.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "PluginStage.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "plugin/vexoPluginMonthCard/MonthCardLayer.h"
#include "plugin/vexoPluginMonthCard/MonthCardRules.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/RecordingPlugins.h"

namespace {

using core::Json;
using hall::test::HallAppStage;
namespace mc = hall::month_card;
namespace E = hall::HallEventType;
namespace S = hall::ClientString;
namespace H = hall::HallConstants;

TEST(MonthCardRules, CardsThatFitStandCentredFiftyApartOthersScroll) {
    // Two cards of 260 with a gap of 50 take 570. Half of the remaining 370 is 185, and the next
    // card starts 310 further on, at 495. Three take 880 and start at 30. Four would need 1190,
    // more than 940, so there are no fixed places.
    EXPECT_EQ(mc::cardPositions(2, 260, 940), (std::vector<double>{185, 495}));
    EXPECT_EQ(mc::cardPositions(3, 260, 940), (std::vector<double>{30, 340, 650}));
    EXPECT_EQ(mc::cardPositions(4, 260, 940), std::nullopt);
}

TEST(MonthCardRules, WealthIsShownInWanRoundedUp) {
    struct Case {
        int64_t wealth;
        const char* text;
    };
    // The unit is 10000 and any remainder counts as a full one: 300001 gives 31, 985000 gives 99
    // and 9999 gives 1. Zero stays 0.
    for (const Case& c : {Case{300000, "30"}, Case{300001, "31"}, Case{985000, "99"}, Case{9999, "1"}, Case{0, "0"}})
        EXPECT_EQ(mc::wealthInWan(c.wealth), c.text) << c.wealth;
}

TEST(MonthCardRules, PaymentToasts) {
    struct Case {
        int code;
        std::string_view text;
        bool logs, removes;
    };
    // Several codes share the failure text, but kPayFail alone is logged, and only success takes
    // the chooser away. The unknown code 42 is treated like a timeout.
    const Case cases[] = {
        {H::kPaySuccess, S::STRING_PAY_SUCCESS, false, true},
        {H::kPayNetworkError, S::STRING_PAY_NETWORK_ERROR, false, false},
        {H::kPayCancel, S::STRING_PAY_CANCEL, false, false},
        {H::kPayProductionInforIncomplete, S::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE, false, false},
        {H::kPayFail, S::STRING_PAY_FAIL, true, false},
        {H::kPayNowPaying, S::STRING_PAY_NOW_PAYING, false, false},
        {H::kPayTimeOut, S::STRING_PAY_FAIL, false, false},
        {42, S::STRING_PAY_FAIL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto t = mc::payToast(c.code);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.logsFailure, c.logs);
        EXPECT_EQ(t.removesChooser, c.removes);
    }
}

// A plain struct and no gtest fixture, so that a test can build several dialogs one after another,
// in a block or a loop, each with its own stage.
struct Card : hall::test::PluginStage {
    core::RefPtr<hall::MonthCardLayer> dialog;
    Card() {
        dialog = hall::MonthCardLayer::create();
        s.scene()->addChild(dialog);
        // After this a state request is waiting, so the first reply() of a test answers that one.
        s.advance(0.3);  // the pop-in, then the state is asked
    }
    // The web API answers the newest request (ok false: no reply arrives).
    void reply(bool ok, const Json& body) {
        // The failure is the starting value, and ok overwrites its status, error and body. With ok
        // false the body argument is ignored.
        engine::HttpReply r = engine::HttpReply::failure(engine::HttpError::Network, "down");
        if (ok) {
            r.status = 200;
            r.error = engine::HttpError::None;
            r.body = body.dump();
        }
        // Fails when no request is waiting, so each reply() also proves that the dialog asked. An
        // ASSERT in a helper leaves the helper only; the test itself runs on.
        ASSERT_TRUE(s.hall().http().completeNewest(r));
        s.tick();
    }
    static Json cards(int n) {
        Json list = Json::array();
        // Ids count from 301 and prices from 6. The wealth is one above 300000 so that the
        // rounding up can be seen on the card.
        for (int i = 0; i < n; ++i)
            list.push_back({{"RechargeId", 301 + i}, {"Name", "青铜月卡"}, {"Price", 6 + i}, {"Wealth", 300001},
                            {"DailyReturnWealth", 3000}});
        return {{"IsSuccess", true}, {"MonthCardItem", list}};
    }
    int stateRequests() {
        int n = 0;
        // The comparison is added as 0 or 1. Requests that were already answered count too, so
        // tests compare the number before and after a step.
        for (const auto& r : s.hall().http().sent())
            n += r.method == "GET" && r.url.find("/v2/UserRechargeData/MonthCard?") != std::string::npos;
        return n;
    }
};

// The MonthCard object is what marks a holder; there is no IsSuccess here.
const Json kHolder = {{"MonthCard", {{"Name", "黄金月卡"}, {"DailyReturnWealth", 50000}}}, {"Days", 12}, {"HasReceived", true}};

TEST(MonthCardLayer, AHolderSeesTheCardAndTheCollectedMark) {
    Card c;
    auto other = core::make<core::Ref>();  // another screen listening to the state
    int heard = 0;
    // The second listener shows that the dialog hears the state through the shared hub and does
    // not keep the event from others.
    hall::theHallEventMgr->registerUiHandler(E::EVENT_MONTH_CARD_STATE, other.get(), [&](const core::Args&) { ++heard; });
    c.reply(true, kHolder);
    EXPECT_EQ(heard, 1) << "the hub still tells every listener";
    EXPECT_TRUE(c.s.isShown("receive_panel"));
    EXPECT_FALSE(c.s.isShown("recharge_panel"));
    EXPECT_EQ(c.s.text("receive_dailyWealth"), "每日领取50000");
    EXPECT_EQ(c.s.text("receive_days"), "剩余12天");
    // HasReceived is true, so the mark takes the place of the button. With false the button is
    // there to be tapped, as a later test does.
    EXPECT_TRUE(c.s.isShown("received_text"));
    EXPECT_FALSE(c.s.isShown("receive_btn"));
}

TEST(MonthCardLayer, AnAnswerAfterTheDialogClosedReachesNothing) {
    Card c;
    // The scene and the test both hold the dialog. Both have to let go before it is freed, while
    // its request is still waiting.
    c.dialog->removeFromParent();
    c.dialog = nullptr;  // freed before the state arrives
    c.reply(true, kHolder);  // under the sanitizer a call into the freed dialog stops here
    c.s.advance(1);
}

TEST(MonthCardLayer, WithoutACardTheListShowsOrItsMessage) {
    {
        Card c;
        // An answer without MonthCard means that no card is held. The dialog then asks for the
        // list, which the next reply() delivers.
        c.reply(true, {{"IsSuccess", true}});
        EXPECT_TRUE(c.s.isShown("recharge_panel"));
        c.reply(true, Card::cards(2));
        EXPECT_EQ(c.s.text("wealth"), "31万");
        EXPECT_EQ(c.s.text("dailyWealth"), "每日可领3000金蛋");
    }
    Card c;
    // A state request that fails still leads to another request. The reply after it is refused,
    // and its message is shown in place of the list.
    c.reply(false, Json());
    c.reply(true, {{"IsSuccess", false}, {"Message", "维护中"}});
    EXPECT_FALSE(c.s.isShown("recharge_panel"));
    EXPECT_EQ(c.s.text("msg_text"), "维护中");
}

TEST(MonthCardLayer, OnlyItsOwnRewardPopUpAsksTheStateAgainAndAFailedCollectCloses) {
    Card c;
    const Json toCollect = {
        {"MonthCard", {{"Name", "青铜月卡"}, {"DailyReturnWealth", 3000}}}, {"Days", 30}, {"HasReceived", false}};
    c.reply(true, toCollect);
    ASSERT_TRUE(c.s.tap("receive_btn"));
    c.reply(true, {{"IsSuccess", true}, {"DailyWealth", 3000}, {"Days", 29}});
    // Counted after the collect was answered, so that the requests made up to here do not blur the
    // comparison.
    const int before = c.stateRequests();
    // Another screen's pop-up closing changes nothing.
    auto other = hall::ReceiveRewardsLayer::create(hall::RewardList{});
    // The event carries the pop-up that sent it. The dialog has to compare that with its own,
    // since the event alone is the same for both.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_RECEIVE_REWARD_BTN_CLICK, {core::Value(other.get())});
    EXPECT_EQ(c.stateRequests(), before);
    c.s.advance(10);  // the dialog's own pop-up ends its page and closes
    // Exactly one more: the dialog's own pop-up leads to a single new state request.
    EXPECT_EQ(c.stateRequests(), before + 1);
    c.reply(true, toCollect);
    ASSERT_TRUE(c.s.tap("receive_btn"));
    c.reply(true, {{"IsSuccess", false}});
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_MONTHCARD_RECEIVE_FAILED);
    // Time for the dialog to close. The toast is checked before it, as it is there at once.
    c.s.advance(0.5);
    EXPECT_EQ(c.dialog->getParent(), nullptr) << "a failed collect closes the dialog";
}

TEST(MonthCardLayer, OnePayChannelPaysAtOnceOtherwiseTheChooserOpensAndAPaidCardIsShownHeld) {
    // One channel, several and none. A chooser is expected for the last two, even when it has
    // nothing to offer.
    for (int channels : {1, 2, 0}) {
        SCOPED_TRACE(channels);
        Card c;
        c.s.runtime().rt().configMgr().setAppVerified(true);
        std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>> plugins;
        for (int i = 0; i < channels; ++i) {
            plugins.push_back(core::make<runtime::RecordingPaymentPlugin>());
            // The first plugin is Weixin, the second Alipay, so the names differ when both are
            // registered.
            plugins.back()->name = i ? "Alipay" : "Weixin";
            runtime::theAgentManager->addIAPPlugin(plugins.back()->name, plugins.back());
        }
        int choosers = 0;
        // The opener counts its calls and builds the real chooser, whose button is tapped below.
        // It refers to this round's counter, and the next round registers its own.
        hall::PayEventMgr::payDialogs().add("RechargePayLayer", [&](const Json& product) {
            ++choosers;
            EXPECT_EQ(product["id"], 301);
            return core::RefPtr<engine::Node>(hall::RechargePayLayer::create(product));
        });
        c.reply(true, {{"IsSuccess", true}});
        c.reply(true, Card::cards(1));
        ASSERT_TRUE(c.s.tap("buy_btn"));
        c.s.advance(0.3);
        EXPECT_EQ(choosers, channels == 1 ? 0 : 1);
        EXPECT_EQ(c.dialog->chooser() != nullptr, channels != 1);
        // Without a channel no payment can be started, so the remaining steps do not apply.
        if (channels == 0) continue;
        if (channels == 1) {
            EXPECT_EQ(plugins[0]->resets, 1) << "the payment started at once";
        } else {
            ASSERT_TRUE(c.s.tap("channel_btn"));
        }
        // Another screen's payment result is not this dialog's.
        hall::theHallEventMgr->sendUiHandler(E::EVENT_IAP_PLUGIN_CALL_BACK, {core::Value(H::kPaySuccess)});
        EXPECT_FALSE(hall::theHallDataMgr->toastMsg.has_value());
        const int before = c.stateRequests();
        engine::HttpReply made;
        made.status = 200;
        made.body = R"({"IsSuccess":true,"OrderId":"o-1"})";
        // The order comes first: the channel is asked to pay once the server has given an order
        // id.
        ASSERT_TRUE(c.s.hall().http().completeNewest(made));
        c.s.tick();
        // With two channels the payment goes to the one that was tapped. The other has nothing
        // recorded and must not answer.
        for (auto& p : plugins)
            if (!p->paid.empty()) p->answer(H::kPaySuccess);  // the channel asked to pay
        c.s.tick();
        EXPECT_EQ(c.dialog->chooser(), nullptr) << "a successful payment removes the chooser";
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_PAY_SUCCESS);
        // One request more than before shows that the success was taken once. The reply below
        // answers it with the new card.
        EXPECT_EQ(c.stateRequests(), before + 1) << "the card just bought is asked for";
        c.reply(true,
               {{"MonthCard", {{"Name", "青铜月卡"}, {"DailyReturnWealth", 3000}}}, {"Days", 30}, {"HasReceived", false}});
        EXPECT_TRUE(c.s.isShown("receive_panel")) << "held, no longer for sale";
        EXPECT_FALSE(c.s.isShown("recharge_panel"));
    }
}

}  // namespace
