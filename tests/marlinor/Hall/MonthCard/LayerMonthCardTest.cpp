// The month-card dialog driven as a player drives it: the cards on sale, the
// held card's view for each state the web service reports, collecting, and
// a card paid through the payment dialog.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/MonthCard/LayerMonthCard.h"
#include "marlinor/Hall/Shop/LayerPay.h"
#include "runtime/RecordingPlugins.h"
#include "../LobbyFixture.h"
#include "support/hall/PhonePayments.h"
#include "support/hall/WebApiOn.h"

namespace marlinor::test {
namespace {

// Runs the month-card dialog on a live lobby scene and checks its two views, the cards on sale and
// the card held. The state reaches it as a web answer or, where the reply's fields matter more
// than the request, by a direct call of its handler. Collecting and paying both end the same way:
// the reward dialog appears and the state is asked again, which the tests follow by counting
// requests. Those counts run from the start of a test, so the request made on opening is part of
// them.
class MonthCard : public LobbyFixture {
protected:
    // The dialogs are registered before the lobby runs, so that they can be opened by name from
    // it.
    MonthCard() {
        LayerMonthCard::registerLayer();
        LayerPay::registerAction();
        lobby();
    }
    // As a member it is set up after the base fixture has set the address and before the
    // constructor body starts the lobby.
    hall::test::WebApiOn web{rt()};  // the web API at the fixture's address

    // Gives null when the name opens nothing or another class.
    LayerMonthCard* open() {
        auto* layer = dynamic_cast<LayerMonthCard*>(openLobbyLayer("LayerMonthCard"));
        stage.advance(0.4);
        return layer;
    }
    template <class T>
    std::vector<T*> onScene() {
        // Keeps every match in child order, where the fixture's firstOnScene() stops at the first,
        // because these tests check how many dialogs there are.
        std::vector<T*> found;
        for (const auto& c : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (auto* t : onScene<hall::ToastLayer>()) out.push_back(t->text());
        return out;
    }
};

TEST_F(MonthCard, TheCardsOnSaleShowTheirWealthAndPriceUntilAStateSaysACardIsHeld) {
    LayerMonthCard* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(webRequests("/v2/UserRechargeData/MonthCard"), 1u) << "the state is asked on entering";
    EXPECT_FALSE(layer->showsHeldCard());
    auto* cards = stage.stage().find<engine::ui::ScrollView>("scrollviewAllCards");
    ASSERT_EQ(cards->getInnerContainer()->getChildren().size(), 3u);
    EXPECT_EQ(stage.stage().text("textWealthCurrent"), "45万");
    EXPECT_EQ(stage.stage().text("numPrice"), "59");

    // A failed or empty state keeps the cards on sale.
    for (const char* body : {R"({"IsSuccess": true, "Days": 3})", "not json"}) {
        SCOPED_TRACE(body);
        // Asked anew for each body, since an answer needs a waiting request and goes to the newest
        // one.
        hall::theVexoApiRequest->requestMonthCardState();
        answerWeb(body);
        EXPECT_FALSE(layer->showsHeldCard());
    }
}

TEST_F(MonthCard, AHeldCardShowsItsDaysAndTheCollectButtonOrTheCollectedMark) {
    LayerMonthCard* layer = open();
    struct Case {
        const char* name;
        bool received;
        const char* title;  // the title picture shown
    } cases[] = {{"白银月卡", false, "marlinor/hall/images/MonthCard/imgTitleSliver.png"},
                 {"白银月卡", true, "marlinor/hall/images/MonthCard/imgTitleSliver.png"},
                 // A card the table does not know leaves the title picture as it was.
                 {"钻石月卡", false, "marlinor/hall/images/MonthCard/imgTitleSliver.png"}};
    // The order matters: the unknown card comes last, so the silver title it is expected to show
    // is the one left by the cases before it.
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + (k.received ? " collected" : ""));
        layer->onCardState(true, {{"IsSuccess", true},
                                  {"MonthCard", {{"Name", k.name}, {"DailyReturnWealth", 60000}}},
                                  {"Days", 12},
                                  {"HasReceived", k.received}});
        EXPECT_TRUE(layer->showsHeldCard());
        EXPECT_FALSE(stage.stage().isShown("scrollviewAllCards"));
        EXPECT_EQ(stage.stage().text("textDayCount"), "剩余12天");
        // HasReceived decides between the two, so exactly one of the button and the collected mark
        // is visible.
        EXPECT_EQ(stage.stage().isShown("btnGetReward"), !k.received);
        EXPECT_EQ(stage.stage().isShown("imgChineseYlq"), k.received);
        EXPECT_EQ(stage.stage().find<engine::ui::ImageView>("imgCardTitle")->getRenderFile(), k.title);
    }
    // The held card's own daily text, not the entries' one.
    auto* held = engine::layout::seekWidget<engine::Node>(layer->getRootNode(), "panelGetReward");
    // The daily amount is written out in full here, unlike the shortened 45万 on the cards on sale.
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(held, "textWealthPerDay")->getString(), "每天可领取60000金蛋");
}

TEST_F(MonthCard, CollectingShowsTheWealthAndAsksTheStateAgainOrSaysItFailed) {
    LayerMonthCard* layer = open();
    // Puts the dialog into the held view with a reward still open, which makes the button
    // available to tap. No IsSuccess is needed in the reply here, while a collect reply without it
    // counts as failed further down.
    layer->onCardState(true, {{"MonthCard", {{"Name", "青铜月卡"}, {"DailyReturnWealth", 15000}}}, {"Days", 30}, {"HasReceived", false}});
    ASSERT_TRUE(stage.tap("btnGetReward"));
    // One request came from opening and one from the tap. The count matches part of the address,
    // so the collecting request is included.
    EXPECT_EQ(webRequests("/v2/UserRechargeData/MonthCard"), 2u);
    answerWeb(R"({"IsSuccess": true, "DailyWealth": 15000, "Days": 29})");
    ASSERT_EQ(onScene<LayerShowReward>().size(), 1u);
    EXPECT_EQ(webRequests("/v2/UserRechargeData/MonthCard"), 3u) << "the new state is asked";
    // Answers the state request that the collecting caused; the button gives way to the mark on
    // this reply.
    answerWeb(R"({"IsSuccess": true, "MonthCard": {"Name": "青铜月卡", "DailyReturnWealth": 15000}, "Days": 29, "HasReceived": true})");
    EXPECT_FALSE(stage.stage().isShown("btnGetReward"));
    EXPECT_TRUE(stage.stage().isShown("imgChineseYlq"));

    // Clears away the reward of the successful collect, so that the loop below can demand that
    // none is shown. The list is a copy, so removing children does not disturb the iteration.
    for (auto* r : onScene<LayerShowReward>()) r->removeFromParent();
    // A refusal, a reply with an amount but no IsSuccess, and a request that failed altogether.
    // All three bring the same fixed toast; the service's own Message is not shown.
    const std::pair<bool, core::Json> failures[] = {{true, {{"IsSuccess", false}, {"Message", "今日已领取"}}},
                                                    {true, {{"DailyWealth", 15000}}},
                                                    {false, core::Json()}};
    for (const auto& [ok, reply] : failures) {
        SCOPED_TRACE(reply.dump());
        stage.advance(4);  // the last toast has gone
        layer->onCollected(ok, reply);
        EXPECT_EQ(toasts(), (std::vector<std::string>{"获取月卡奖励失败，请重试！"}));
        EXPECT_TRUE(onScene<LayerShowReward>().empty());
    }
    EXPECT_TRUE(layer->showsHeldCard()) << "the view is unchanged";
}

TEST_F(MonthCard, ACardTappedPaysThroughThePaymentDialogAndThePaidCardShows) {
    rt().rt().configMgr().setAppVerified(true);
    // A single payment channel is offered, so no choice stands between the tap on a card and the
    // order.
    auto plugin = hall::test::offerPaymentPlugin(rt().rt(), "LocalPay");
    open();
    ASSERT_TRUE(stage.tap("btnBuy"));  // the first card's
    stage.advance(0.4);
    LayerPay* pay = LayerPay::instance();
    ASSERT_NE(pay, nullptr);
    ASSERT_TRUE(hall::test::makePaymentOrder(stage.hall().http())) << "one channel pays at once";
    // Lets the order's answer arrive; after this frame the plugin has been asked to pay once.
    stage.tick();
    ASSERT_EQ(plugin->paid.size(), 1u);
    // Counted just before the payment succeeds, so the one extra request below can be put down to
    // the plugin's answer.
    const size_t asked = webRequests("/v2/UserRechargeData/MonthCard");
    plugin->answer(hall::HallConstants::kPaySuccess);
    stage.advance(1.1);
    EXPECT_EQ(webRequests("/v2/UserRechargeData/MonthCard"), asked + 1) << "the paid card's state is asked";
    EXPECT_EQ(onScene<LayerShowReward>().size(), 1u) << "the card's wealth at purchase";
}

}  // namespace
}  // namespace marlinor::test
