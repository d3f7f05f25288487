// The hall's shop and pay dialogs: what a payment result shows and leaves
// pending, the channels of the picker, one order per tap, the shop's pages and
// its pending buy, the buy-N counts and texts, the item answers, the checks
// before an item purchase, the present's input checks, the bonus badge digits.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/ui/shop/DetailsLayer.h"
#include "hall/uibehave_3/ui/shop/FirstRechargeLayer.h"
#include "hall/uibehave_3/ui/shop/PresentItemLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/shop/RechargeLayer.h"
#include "hall/uibehave_3/ui/shop/NewShopLayer.h"
#include "hall/uibehave_3/ui/shop/PayScreens.h"
#include "hall/uibehave_3/ui/shop/PropDetailsLayer.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer.h"
#include "hall/uibehave_3/ui/shop/RechargePayLayer2.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "runtime/ItemPrototype.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/RuntimeDefines.h"

namespace {

using hall::test::HallAppStage;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;
namespace P = hall::purchase;

// A phone stage with the web API on a recorded https address and n payment channels.
struct Shop {
    HallAppStage s;
    hall::test::WebApiOn web{s};
    std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>> plugins;
    explicit Shop(int channels = 2, engine::Application::Platform platform = engine::Application::Platform::OS_ANDROID)
        : s(platform) {
        auto& rt = s.runtime().rt();
        rt.configMgr().setAppVerified(true);
        rt.myself().setId(10001);
        rt.myself().setWealth(400000);
        for (int i = 0; i < channels; ++i) {
            auto p = core::make<runtime::RecordingPaymentPlugin>();
            p->name = i == 0 ? "Weixin" : "Alipay";
            rt.agentManager().addIAPPlugin(p->name, p);
            plugins.push_back(p);
        }
        hall::thePayEventMgr->loadIAPPlugins();
        hall::clearPendingBuy();
    }
    size_t orders() {
        size_t n = 0;
        for (const auto& r : s.hall().http().sent()) n += r.url.find("/v2/Recharge/Order") != std::string::npos;
        return n;
    }
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& child : s.scene()->getChildren())
            if (auto* t = dynamic_cast<hall::ToastLayer*>(child.get())) out.push_back(t->text());
        return out;
    }
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (auto* b : s.runtime().messageBoxes()) out.push_back(b->getText());
        return out;
    }
    // Another screen's payment result, as the hub tells every listener.
    void othersResult(int64_t code) {
        hall::theHallEventMgr->sendUiHandler(E::EVENT_IAP_PLUGIN_CALL_BACK,
                                             {core::Value(code), core::Value(""), core::Value(plugins.front().get())});
    }
    // The newest order is made and the channel asked to pay answers code.
    void result(int64_t code, const std::string& message = "") {
        engine::HttpReply made;
        made.status = 200;
        made.body = R"({"IsSuccess":true,"OrderId":"o-1"})";
        s.hall().http().completeNewest(made);
        s.tick();
        for (auto& p : plugins)
            if (p->callback && !p->paid.empty()) {
                p->answer(static_cast<int>(code), message);
                break;
            }
        s.tick();
    }
    size_t mallBuys(int64_t id) {
        size_t n = 0;
        for (const auto& r : s.runtime().backend().requests())
            n += r.name == "SendBuyMallItem" && r.text().find("(" + std::to_string(id) + ",") != std::string::npos;
        return n;
    }
    void pendingBuy() {
        hall::theHallDataMgr->CustomReward = core::Value(core::Json{{"id", 3001}, {"name", "头像框1天"}, {"image", "x.png"}});
        hall::theHallDataMgr->RewardCount = 2;
    }
    template <class T>
    T* find() {
        for (const auto& child : s.scene()->getChildren())
            if (auto* d = dynamic_cast<T*>(child.get())) return d;
        return nullptr;
    }
};

const core::Json kPack = {{"id", 3}, {"name", "700V币"}, {"price", 68}, {"adds", "20"}};

TEST(PurchaseRules, APaymentResultShowsItsTextOrTheMessage) {
    struct Case {
        int64_t code;
        std::optional<std::string> message;
        P::PayOutcome outcome;
        std::string_view text;
    };
    using O = P::PayOutcome;
    const std::string_view failed = S::STRING_FAILED_TO_GET_DATA;
    const Case cases[] = {
        {0, std::nullopt, O::Success, ""},      {0, "", O::Success, ""},       {0, "ok", O::Success, ""},
        {8, std::nullopt, O::NowPaying, S::STRING_PAY_NOW_PAYING},             {8, "x", O::NowPaying, S::STRING_PAY_NOW_PAYING},
        {1, std::nullopt, O::Failure, failed},  {1, "", O::Failure, S::STRING_PAY_FAIL},       {1, "余额不足", O::Failure, "余额不足"},
        {2, std::nullopt, O::Failure, failed},  {2, "", O::Failure, S::STRING_PAY_CANCEL},     {2, "取消", O::Failure, "取消"},
        {4, std::nullopt, O::Failure, failed},  {4, "", O::Failure, S::STRING_PAY_NETWORK_ERROR}, {4, "断网", O::Failure, "断网"},
        {5, std::nullopt, O::Failure, failed},  {5, "", O::Failure, S::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE},
        {5, "缺", O::Failure, "缺"},
        // An unknown code has no text of its own: the box is never empty.
        {77, std::nullopt, O::Failure, failed}, {77, "", O::Failure, failed},  {77, "渠道说明", O::Failure, "渠道说明"},
    };
    for (const auto& c : cases) {
        const auto v = P::payResultView(c.code, c.message ? core::Value(*c.message) : core::Value());
        EXPECT_EQ(v.outcome, c.outcome) << c.code << " " << c.message.value_or("(none)");
        if (c.outcome != O::Success) {
            EXPECT_EQ(v.text, c.text) << c.code << " " << c.message.value_or("(none)");
        }
    }
    // The first-recharge pack toasts the code's text, an unknown code's message;
    // a result without a message is a data failure, a known code's too.
    EXPECT_EQ(P::firstRechargeFailureText(2, core::Value("x")), S::STRING_PAY_CANCEL);
    EXPECT_EQ(P::firstRechargeFailureText(2, core::Value()), S::STRING_FAILED_TO_GET_DATA);
    EXPECT_EQ(P::firstRechargeFailureText(77, core::Value("渠道说明")), "渠道说明");
    EXPECT_EQ(P::firstRechargeFailureText(77, core::Value()), S::STRING_FAILED_TO_GET_DATA);
}

TEST(RechargePayLayer, APaymentResultShowsAToastOrABoxAndAFailureLeavesNoPendingBuy) {
    for (int64_t code : {0, 1, 2, 4, 5, 8, 77}) {
        for (std::string message : {"", "渠道说明"}) {
            Shop shop;
            shop.pendingBuy();
            auto picker = hall::RechargePayLayer::create(kPack, true, true);  // a top-up's picker
            shop.s.scene()->addChild(picker);
            shop.s.advance(0.3);
            ASSERT_TRUE(shop.s.tap("channel_btn"));
            ASSERT_TRUE(picker->paying());
            shop.result(code, message);
            shop.s.advance(0.1);
            const std::string what = std::to_string(code) + " " + message;
            const auto view = P::payResultView(code, core::Value(message));
            if (code == 0) {
                EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_PAY_SUCCESS)}) << what;
                EXPECT_TRUE(hall::hasPendingBuy()) << what << ": bought after the payment";
                shop.s.advance(0.5);
                EXPECT_EQ(shop.s.runtime().lastRequest(), "SendBuyMallItem(3001, 2, 0)") << what;
            } else if (code == 8) {
                EXPECT_EQ(shop.boxes(), std::vector<std::string>{std::string(S::STRING_PAY_NOW_PAYING)}) << what;
                EXPECT_TRUE(hall::hasPendingBuy()) << what << ": still paying";
            } else {
                EXPECT_EQ(shop.boxes(), std::vector<std::string>{view.text}) << what;
                EXPECT_FALSE(hall::hasPendingBuy()) << what << ": a later payment buys nothing";
                EXPECT_FALSE(picker->paying()) << what;
            }
        }
    }
}

TEST(RechargePayLayer, ChannelsZeroOneAndTwoAndADoubleTapMakesOneOrder) {
    for (int channels : {0, 1, 2}) {
        Shop shop(channels);
        auto picker = hall::RechargePayLayer::create(kPack);
        shop.s.scene()->addChild(picker);
        shop.s.advance(0.3);
        EXPECT_EQ(shop.s.text("name_text"), "700V币") << "68 × 10 + 20";
        auto* list = engine::layout::seekWidget<engine::ui::ListView>(picker.get(), "channel_list");
        EXPECT_EQ(list->getItemCount(), channels == 2 ? 2u : 0u) << channels;
        EXPECT_EQ(shop.orders(), channels == 1 ? 1u : 0u) << channels << ": one channel pays at once";
        if (channels == 2) {
            ASSERT_TRUE(shop.s.tap("channel_btn"));
            ASSERT_TRUE(shop.s.tap("channel_btn"));
            EXPECT_EQ(shop.orders(), 1u) << "the second tap waits for the first order";
        }
    }
}

TEST(RechargePayLayer, AnOrderWhoseReplyIsLostLeavesNoPendingBuyAndTakesTapsAgain) {
    Shop shop;
    shop.pendingBuy();
    auto picker = hall::RechargePayLayer::create(kPack, true, true);
    shop.s.scene()->addChild(picker);
    shop.s.advance(0.3);
    ASSERT_TRUE(shop.s.tap("channel_btn"));
    ASSERT_TRUE(shop.s.hall().http().completeNewest(engine::HttpReply::failure(engine::HttpError::Timeout, "lost")));
    shop.s.advance(0.1);
    EXPECT_FALSE(hall::hasPendingBuy()) << "a later payment buys nothing";
    EXPECT_FALSE(picker->paying());
    ASSERT_TRUE(shop.s.tap("channel_btn"));
    EXPECT_EQ(shop.orders(), 2u) << "a new order may start";
}

TEST(RechargePayLayer, TheShopShowsItsPickersResultAndAPackBuysNoPendingItem) {
    Shop shop;
    shop.pendingBuy();  // left by an offer the player never paid
    auto shopLayer = hall::NewShopLayer::create(hall::NewShopLayer::kGold);
    shop.s.scene()->addChild(shopLayer);
    shop.s.advance(0.3);
    ASSERT_TRUE(shop.s.tap("gold_3"));
    shop.s.advance(0.3);
    ASSERT_TRUE(shop.s.tap("channel_btn"));
    shop.result(0);
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_PAY_SUCCESS)}) << "one toast: the shop's";
    shop.s.advance(0.6);
    EXPECT_EQ(shop.mallBuys(3001), 0u) << "the pack buys only itself";
    bool reward = false, picker = false;
    for (const auto& c : shopLayer->getChildren()) {
        reward |= dynamic_cast<hall::ReceiveRewardsLayer*>(c.get()) != nullptr;
        picker |= dynamic_cast<hall::RechargePayLayer*>(c.get()) != nullptr;
    }
    EXPECT_TRUE(reward) << "the pack's reward pop-up";
    EXPECT_FALSE(picker) << "the picker is gone";
}

// A V币 top-up offered when an item is too dear, paid at once with the only
// channel: its own result buys the item (or, failed, drops it), and the next
// pack bought in the shop buys only itself.
TEST(NewShopLayer, ATopUpPaidAtOnceBuysItsItemAndTheNextPackOnlyItself) {
    for (int64_t paid : {int64_t{0}, int64_t{1}}) {
        SCOPED_TRACE(paid);
        Shop shop(1);
        shop.s.runtime().rt().myself().setGold(10);
        auto shopLayer = hall::NewShopLayer::create(hall::NewShopLayer::kBattery);
        shop.s.scene()->addChild(shopLayer);
        shop.s.advance(0.3);
        ASSERT_TRUE(shop.s.tap("battery_4001"));
        shop.s.advance(0.3);
        hall::DetailsLayer* details = nullptr;
        for (const auto& c : shopLayer->getChildren())
            if (auto* d = dynamic_cast<hall::DetailsLayer*>(c.get())) details = d;
        ASSERT_TRUE(details);
        shop.s.runtime().tap(engine::layout::seekWidget<engine::Node>(details, "buy_btn"));
        ASSERT_EQ(shop.mallBuys(4001), 1u);
        shop.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(runtime::MALL_BUY_ERR_GOLD_NOT_ENOUGH));
        shop.s.advance(0.3);
        ASSERT_EQ(shop.boxes().size(), 1u) << "the top-up is offered";
        shop.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        ASSERT_EQ(shop.orders(), 1u) << "paid at once";
        shop.result(paid);
        if (paid == 0) {
            EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_PAY_SUCCESS)});
            EXPECT_EQ(shop.mallBuys(4001), 2u) << "the item is bought after its top-up";
            shop.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(runtime::MALL_BUY_ERR_SUCCESS));
            shop.s.tick();
            EXPECT_EQ(shop.s.runtime().waitingLayer(), nullptr);
        } else {
            EXPECT_EQ(shop.mallBuys(4001), 1u);
            EXPECT_EQ(shop.boxes().size(), 1u) << "the failure is shown";
            shop.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        }
        EXPECT_FALSE(hall::hasPendingBuy());
        shop.s.advance(4);
        ASSERT_TRUE(shop.s.tap("shop_btn_gold"));
        ASSERT_TRUE(shop.s.tap("gold_1"));
        shop.result(0);
        shop.s.advance(1);
        EXPECT_EQ(shop.mallBuys(4001), paid == 0 ? 2u : 1u) << "the next pack buys nothing else";
    }
}

TEST(NewShopLayer, PagesButtonsAndTheToolsPagesPrices) {
    Shop shop;
    auto& objects = shop.s.runtime().rt().objectMgr();
    auto horn = core::make<runtime::ItemPrototype>();
    horn->itemId = 3, horn->name = "小喇叭", horn->onsale = true, horn->price = 2000, horn->activityPrice = 1000;
    horn->activityTimeRange = core::make<runtime::TimeRange>(0, 1);  // ended long ago
    auto card = core::make<runtime::ItemPrototype>();
    card->itemId = 27, card->name = "改名卡", card->onsale = true, card->price = 50000;
    objects.addItemPrototype(horn);
    objects.addItemPrototype(card);
    auto layer = hall::NewShopLayer::create();
    shop.s.scene()->addChild(layer);
    shop.s.advance(0.3);
    ASSERT_TRUE(layer->shownEntry());
    EXPECT_EQ(core::jsonInt(core::member(*layer->shownEntry(), "shopId")), 1) << "new() shows page 1";
    EXPECT_GT(layer->pageList(1)->getChildrenCount(), 0u);
    shop.s.tap("shop_btn_wealth");
    EXPECT_EQ(core::jsonInt(core::member(*layer->shownEntry(), "shopId")), 1) << "the selected button does nothing";
    ASSERT_TRUE(shop.s.tap("shop_btn_tool"));
    EXPECT_EQ(layer->pageList(1)->getChildrenCount(), 0u) << "the other pages are emptied";
    EXPECT_EQ(layer->pageList(2)->getChildrenCount(), 2u);
    auto* hornEntry = layer->pageList(2)->getChildByName("tool_3");
    ASSERT_TRUE(hornEntry);
    EXPECT_EQ(engine::layout::seekWidget<engine::ui::Text>(hornEntry, "price_text")->getString(), "2000")
        << "a special price whose range has ended";
    EXPECT_FALSE(engine::layout::seekWidget<engine::Node>(hornEntry, "cheap_img")->isVisible());
    EXPECT_EQ(engine::layout::seekWidget<engine::ui::Text>(layer->pageList(2)->getChildByName("tool_27"), "price_text")
                  ->getString(),
              "5.00万");
    layer->showShopLayer(9);
    EXPECT_EQ(layer->shownEntry(), nullptr) << "an unknown page shows none";
    for (int page = 0; page < 4; ++page) EXPECT_EQ(layer->pageList(page)->getChildrenCount(), 0u);
}

TEST(NewShopLayer, NoChannelToastsAndADirectPaymentTakesItsOwnResultOnly) {
    {
        Shop shop(0);
        shop.s.scene()->addChild(hall::NewShopLayer::create(hall::NewShopLayer::kGold));
        shop.s.advance(0.3);
        ASSERT_TRUE(shop.s.tap("gold_1"));
        EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_FAILED_TO_GET_DATA)});
    }
    Shop shop(1);
    shop.s.scene()->addChild(hall::NewShopLayer::create(hall::NewShopLayer::kGold));
    shop.s.advance(0.3);
    shop.othersResult(1);  // a payment the shop did not start
    EXPECT_TRUE(shop.boxes().empty());
    ASSERT_TRUE(shop.s.tap("gold_1"));
    ASSERT_TRUE(shop.s.tap("gold_1"));
    EXPECT_EQ(shop.orders(), 1u) << "one payment at a time";
    shop.result(2);
    EXPECT_EQ(shop.boxes(), std::vector<std::string>{std::string(S::STRING_PAY_CANCEL)});
}

TEST(DetailsLayer, TheCountStaysWithin1And99AndTheHeadFrameTextsFollowIt) {
    struct Step {
        int plus, minus;
        int64_t count;
        bool canPlus, canMinus;
    } steps[] = {{0, 0, 1, true, false}, {1, 0, 2, true, true}, {96, 0, 98, true, true}, {1, 0, 99, false, true},
                 {5, 0, 99, false, true}, {0, 98, 1, true, false}, {0, 3, 1, true, false}};
    hall::purchase::BuyCount count;
    for (const auto& st : steps) {
        for (int i = 0; i < st.plus; ++i) count.plus();
        for (int i = 0; i < st.minus; ++i) count.minus();
        EXPECT_EQ(count.value(), st.count);
        EXPECT_EQ(count.canPlus(), st.canPlus) << st.count;
        EXPECT_EQ(count.canMinus(), st.canMinus) << st.count;
    }
    const std::pair<int64_t, const char*> times[] = {{72, "头像框3天"}, {36, "头像框1天12小时"}, {12, "头像框12小时"},
                                                     {25, "头像框1天1小时"}, {24, "头像框1天"}};
    for (const auto& [hours, text] : times) EXPECT_EQ(P::headFrameTime(hours), text) << hours;

    Shop shop;
    const core::Json frame = {{"id", 3001}, {"name", "头像框"}, {"price", 6}, {"hours", 12}, {"image", "x.png"}};
    shop.s.scene()->addChild(hall::DetailsLayer::create(core::Value(frame), "wealth"));
    shop.s.advance(0.3);
    EXPECT_EQ(shop.s.text("price_text"), "6" + std::string(S::STRING_SCORE_TYPE_GOLD));
    ASSERT_TRUE(shop.s.tap("plus_btn"));
    EXPECT_EQ(shop.s.text("name_text"), "头像框1天");
    EXPECT_EQ(shop.s.text("text_text"), "购买后赠送12000金蛋，头像框可在背包中点击装备按钮替换");
    ASSERT_TRUE(shop.s.tap("minus_btn"));
    EXPECT_EQ(shop.s.text("name_text"), "头像框12小时");
    // At one the minus button is disabled and shows a picture of its own, its
    // sign on it, rather than its normal face shaded into grey.
    auto* minus = shop.s.stage().find<engine::ui::Button>("minus_btn");
    ASSERT_TRUE(minus);
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_NE(minus->getCurrentImage(), minus->getNormalFile());
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(minus->getCurrentImage())) << minus->getCurrentImage();
}

TEST(DetailsLayer, MallAnswersCloseItAndTheCannonsSetTheirFlags) {
    struct Case {
        int64_t imageId;
        int64_t result;
        bool metal, street;
    } cases[] = {{41094, 0, true, false}, {41095, 0, false, true}, {41094, 1, false, false}, {500, 0, false, false}};
    for (const auto& c : cases) {
        Shop shop;
        hall::theConfigMgr->_isShowMetalSlug = hall::theConfigMgr->_isShowStreetFighter = false;
        const core::Json cannon = {{"id", 4001}, {"name", "炮台"}, {"price", 68}, {"imageId", c.imageId}};
        auto dialog = hall::DetailsLayer::create(core::Value(cannon), "battery");
        shop.s.scene()->addChild(dialog);
        shop.s.advance(0.3);
        shop.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(0));
        EXPECT_TRUE(dialog->getParent()) << "an answer it did not ask for";
        ASSERT_TRUE(shop.s.tap("buy_btn"));
        EXPECT_EQ(shop.s.runtime().lastRequest(), "SendBuyMallItem(4001, 1, 0)");
        shop.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, core::Value(c.result));
        shop.s.advance(0.5);
        EXPECT_EQ(hall::theConfigMgr->_isShowMetalSlug, c.metal) << c.imageId;
        EXPECT_EQ(hall::theConfigMgr->_isShowStreetFighter, c.street) << c.imageId;
        EXPECT_FALSE(dialog->getParent()) << "every mall answer closes it";
    }
}

TEST(DetailsLayer, ItemAnswersOfAToolAndOfThePropsDialog) {
    namespace R = runtime;
    struct Case {
        int64_t result;
        std::string_view toast;
        bool detailsStays, propsStays;
    } cases[] = {
        {R::BUY_ITEM_ERR_SUCCESS, S::STRING_ITEM_BUY_PROPS_SUCCESS, false, true},
        {R::BUY_ITEM_ERR_CANT_FIND, S::STRING_ITEM_NO_FIND, true, false},
        {R::BUY_ITEM_ERR_NOT_ENOUGH_MONEY, "", true, true},
        {R::BUY_ITEM_ERR_WEALTH_LOCKED, S::STRING_DEPOSIT_WEALTH_ERR_LOCKED, true, false},
        {R::BUY_ITEM_ERR_DENYED, S::STRING_ITEM_BUY_PROPS_FAIL, true, false},
        {42, "", true, false},
    };
    for (const auto& c : cases) {
        for (bool props : {false, true}) {
            Shop shop;
            auto horn = core::make<runtime::ItemPrototype>();
            horn->itemId = 3, horn->name = "小喇叭", horn->price = 2000, horn->onsale = true;
            core::RefPtr<hall::DetailsLayer> dialog = props ? core::RefPtr<hall::DetailsLayer>(hall::PropDetailsLayer::create(horn.get()))
                                                            : hall::DetailsLayer::create(core::Value(horn), "tool");
            shop.s.scene()->addChild(dialog);
            shop.s.advance(0.3);
            ASSERT_TRUE(shop.s.tap("plus_btn"));
            ASSERT_TRUE(shop.s.tap("buy_btn"));
            EXPECT_EQ(shop.s.runtime().lastRequest(), "SendBuyItemPacket(3, 2, false)");
            shop.s.runtime().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_ITEM, core::Value(c.result));
            shop.s.advance(0.5);
            const std::string what = std::to_string(c.result) + (props ? " props" : " details");
            if (!c.toast.empty()) {
                EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(c.toast)}) << what;
            }
            if (c.result == R::BUY_ITEM_ERR_NOT_ENOUGH_MONEY) {
                EXPECT_EQ(shop.boxes(), std::vector<std::string>{std::string(props ? S::STRING_GOLD_NOT_ENOUGH_RECHARGE
                                                                                   : S::STRING_WEALTH_NOT_ENOUGH_RECHARGE)})
                    << what;
            }
            EXPECT_EQ(dialog->getParent() != nullptr, props ? c.propsStays : c.detailsStays) << what;
            if (props && c.result == R::BUY_ITEM_ERR_NOT_ENOUGH_MONEY) {
                // Open under its box until the player answers it.
                shop.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
                shop.s.advance(0.5);
                EXPECT_FALSE(dialog->getParent()) << what;
            } else if (props && c.propsStays) {
                EXPECT_EQ(dialog->count(), 2) << "the same purchase can be sent again";
            }
        }
    }
}

TEST(PropDetailsLayer, TheBigHornNeeds300000AndWeChatLoginsOnAndroidBuyNoRenameCard) {
    struct Case {
        int64_t item, wealth;
        bool android, weChat;
        std::string_view refusal;
    } cases[] = {
        {2, 299999, false, false, S::STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN},
        {2, 300000, false, false, ""},
        {27, 0, true, true, S::STRING_WECHAT_USER_BUY_RENAME_CARD},
        {27, 0, false, true, ""},
        {27, 0, true, false, ""},
        {3, 0, true, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hall::PropDetailsLayer::checkBeforeSending(c.item, c.wealth, c.android, c.weChat), c.refusal)
            << c.item << " " << c.wealth;
    Shop shop;
    shop.s.runtime().rt().myself().setWealth(299999);
    auto horn = core::make<runtime::ItemPrototype>();
    horn->itemId = 2, horn->name = "大喇叭", horn->price = 20000;
    shop.s.scene()->addChild(hall::PropDetailsLayer::create(horn.get()));
    shop.s.advance(0.3);
    const std::string before = shop.s.runtime().lastRequest();
    ASSERT_TRUE(shop.s.tap("buy_btn"));
    EXPECT_EQ(shop.s.runtime().lastRequest(), before) << "nothing is sent";
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN)});
}

TEST(PurchaseRules, ThePresentsInputIsCheckedStrictly) {
    // The sender is 10001 and holds 10; one present carries at most 8 (sort).
    struct Case {
        const char *receiver, *amount;
        std::string_view message;
        int64_t held = 10;
    } cases[] = {
        {"", "1", S::STRING_ID_CANNOT_NULL},
        {"abc", "1", S::STRING_USER_NOT_EXIT_INPUT_AGAIN},
        {"0", "1", S::STRING_USER_NOT_EXIT_INPUT_AGAIN},
        {"2.5", "1", S::STRING_USER_NOT_EXIT_INPUT_AGAIN},
        {" 10002", "1", S::STRING_USER_NOT_EXIT_INPUT_AGAIN},
        {"10001", "1", S::STRING_CANNOT_PRESENT_TO_SELF},
        {"abc", "0", S::STRING_NOTINPUT_OR_ILLEGAL},  // the amount's message replaces the receiver's
        {"10002", "", S::STRING_NOTINPUT_OR_ILLEGAL},
        {"10002", "2.5", S::STRING_NOTINPUT_OR_ILLEGAL},
        {"10002", "1e3", S::STRING_NOTINPUT_OR_ILLEGAL},
        {"10002", "11", S::STRING_COUNT_NOT_ENOUGH},  // above held and above sort: held first
        {"10002", "9", S::STRING_PRESENT_HIGHNUM},
        {"10002", "8", ""},                           // equal to sort
        {"10002", "6", "", 6},                        // equal to held
        {"10002", "7", S::STRING_COUNT_NOT_ENOUGH, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::presentInputError(c.receiver, c.amount, 10001, c.held, 8), c.message)
            << "'" << c.receiver << "' '" << c.amount << "' held " << c.held;
}

// The one list both the recharge props tab and the shop's tools page show:
// the prototypes on sale in the table's order, the rename card left out only
// when asked.
TEST(PurchaseRules, TheItemsOnSaleAreThoseMarkedSoAndTheRenameCardGoesOnlyWhenAsked) {
    auto prototype = [](int64_t id, bool onsale) {
        auto p = core::make<runtime::ItemPrototype>();
        p->itemId = id, p->onsale = onsale;
        return p;
    };
    const P::PrototypeTable table = {{27, prototype(hall::HallConstants::ITEM_RENAME_CARD, true)},
                                     {2, prototype(2, true)},
                                     {3, prototype(3, false)},
                                     {5, nullptr},
                                     {41631, prototype(41631, true)}};
    struct Case {
        const char* what;
        const P::PrototypeTable* items;
        bool hideRenameCard;
        std::vector<int64_t> listed;
    };
    const P::PrototypeTable none;
    const Case cases[] = {
        {"all on sale, in the table's order", &table, false, {2, 27, 41631}},
        {"the rename card left out", &table, true, {2, 41631}},
        {"an empty table", &none, true, {}},
    };
    for (const auto& c : cases) {
        std::vector<int64_t> ids;
        for (const auto* item : P::itemsOnSale(*c.items, c.hideRenameCard)) ids.push_back(item->itemId);
        EXPECT_EQ(ids, c.listed) << c.what;
    }
}

TEST(PurchaseRules, TheBonusBadgeCutsItsDigits) {
    const std::pair<core::Json, P::BonusBadge> cases[] = {
        {800, {"800", ""}},
        {"0", {"0", ""}},
        {1500, {"1.5", "images/Recharge3/blue_qian.png"}},
        {20000, {"2", "images/Recharge3/blue_wan.png"}},
        {123456, {"12.3", "images/Recharge3/blue_wan.png"}},
        {99999999, {"9999.9", "images/Recharge3/blue_wan.png"}},
        {123456789, {"1.2", "images/Recharge3/blue_yi.png"}},
        {"1500", {"1.5", "images/Recharge3/blue_qian.png"}},
    };
    for (const auto& [amount, badge] : cases) EXPECT_EQ(P::bonusBadge(amount), badge) << amount.dump();
}

TEST(RechargePayLayer2, TheDesktopOrderIsEncodedSignedAndOnlyAllowedPagesOpen) {
    EXPECT_EQ(hall::RechargePayLayer2::orderForm(10001, "k&y=1", {{"id", 3}}, 7, "a b", "Weixin"),
              "Uid=10001&Key=k%26y%3D1&RechargeId=3&AppId=7&Channel=a+b&Platform=Weixin");
    hall::RechargePayLayer2::admitLocalPayPages("http://127.0.0.1:4567");
    EXPECT_TRUE(hall::RechargePayLayer2::isPayPage("http://127.0.0.1:4567/recharge/pay?OrderId=L1"));
    EXPECT_FALSE(hall::RechargePayLayer2::isPayPage("http://127.0.0.1:4567@evil.example/x"));
    EXPECT_FALSE(hall::RechargePayLayer2::isPayPage("http://pay.example/x")) << "not https";
    hall::RechargePayLayer2::admitLocalPayPages("");
    EXPECT_FALSE(hall::RechargePayLayer2::isPayPage("http://127.0.0.1:4567/recharge/pay"));

    Shop shop(0, engine::Application::Platform::OS_WINDOWS);
    shop.s.runtime().rt().configMgr().setUrl(hall::ConfigUrlIndex::CONFIG_URL_RECHARGE, "https://pay.vexo.local/recharge/");
    auto dialog = hall::RechargePayLayer2::create(kPack);
    shop.s.scene()->addChild(dialog);
    shop.s.advance(0.3);
    ASSERT_TRUE(shop.s.tap("channel_btn"));
    ASSERT_TRUE(shop.s.tap("channel_btn"));
    size_t posts = 0;
    for (const auto& r : shop.s.hall().http().sent()) posts += r.url.find("/recharge/") != std::string::npos;
    EXPECT_EQ(posts, 1u) << "a second tap while the order is in flight is ignored";
    dialog->handleCreateOrder(true, {{"IsSuccess", true}, {"Url", "http://elsewhere.example/pay"}});
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_FAILED_TO_GET_DATA)}) << "not an allowed page";
}

}  // namespace

namespace {

// A pack card is one control: its buy button only shows the price and takes
// no touch, and a tap on it lands on the card, which buys the pack.
TEST(NewShopLayer, APackCardsBuyButtonIsItsFaceAndATapOnItBuys) {
    struct Case {
        const char* panel;
        bool shop;
    } cases[] = {{"gold_panel", true}, {"recharge_panel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        Shop shop(1);
        core::RefPtr<engine::Node> layer;
        if (c.shop) layer = hall::NewShopLayer::create(hall::NewShopLayer::kGold);
        else layer = hall::RechargeLayer::create();
        shop.s.scene()->addChild(layer);
        shop.s.advance(0.3);
        auto* page = engine::layout::seekWidget<engine::Node>(layer.get(), c.panel);
        auto* list = engine::layout::seekWidget<engine::ui::ScrollView>(page, "item_list");
        ASSERT_FALSE(list->getChildren().empty());
        for (const auto& card : list->getChildren()) {
            auto* face = engine::layout::seekWidget<engine::ui::Widget>(card.get(), "buy_btn");
            EXPECT_FALSE(face->isTouchEnabled()) << card->getName();
        }
        auto* face = engine::layout::seekWidget<engine::Node>(list->getChildren().front().get(), "buy_btn");
        shop.s.stage().tap(engine::test::Stage::centreOf(*face));
        EXPECT_EQ(shop.orders(), 1u) << "the tap on the price buys the pack, once";
    }
}

TEST(RechargeLayer, TabsBadgesAndBalancesAndWhichPaymentItShows) {
    for (bool diamondsHidden : {false, true}) {
        Shop shop(1);
        shop.s.runtime().rt().configMgr().setSwitchOptions(diamondsHidden ? hall::HallConstants::SWITCH_OPT_DIAMOND_HIDE : 0);
        auto layer = hall::RechargeLayer::create();
        shop.s.scene()->addChild(layer);
        shop.s.advance(0.3);
        auto* bar = engine::layout::seekWidget<engine::Node>(layer.get(), "tab_bar_img");
        auto* label = engine::layout::seekWidget<engine::Node>(layer.get(), "recharge_tab");
        EXPECT_EQ(bar->getContentSize().width, label->getContentSize().width * (diamondsHidden ? 2 : 3) + 22);
        EXPECT_EQ(shop.s.isShown("diamond_balance"), !diamondsHidden);
    }
    Shop shop(1);
    auto layer = hall::RechargeLayer::create();
    shop.s.scene()->addChild(layer);
    shop.s.advance(0.3);
    // extraCount2 "0": no badge on the recharge tab, a "0" badge on the diamond tab.
    auto firstBadge = [&](const char* panel) {
        auto* page = engine::layout::seekWidget<engine::Node>(layer.get(), panel);
        auto* list = engine::layout::seekWidget<engine::ui::ScrollView>(page, "item_list");
        return engine::layout::seekWidget<engine::Node>(list->getChildren().front().get(), "bonus_img")->isVisible();
    };
    EXPECT_FALSE(firstBadge("recharge_panel")) << "the first pack's \"0\" bonus";
    layer->showWithDiamond();
    EXPECT_TRUE(firstBadge("diamond_panel")) << "the diamond tab shows \"0\"";
    // One update that changed wealth and diamonds refreshes both.
    auto& me = shop.s.runtime().rt().myself();
    me.setWealth(12345);
    me.setDiamond(67);
    me.markUpdated({runtime::USER_FIELD_WEALTH, runtime::USER_FIELD_DIAMOND});
    hall::theHallEventMgr->sendUiHandler(E::EVENT_USER_UPDATE);
    EXPECT_EQ(shop.s.text("wealth_text"), "12345");
    EXPECT_EQ(shop.s.text("diamond_text"), "67");
    // A single channel pays at once: the toast, no reward pop-up.
    layer->showWithRecharge();
    layer->onRechargeBtnClick(hall::theConfigMgr->getRechargeJson().front());
    EXPECT_EQ(shop.orders(), 1u);
    shop.result(0, "");
    shop.s.advance(1);
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_PAY_SUCCESS)});
    EXPECT_EQ(shop.find<hall::ReceiveRewardsLayer>(), nullptr);
}

// A payment's result reaches the screen that paid, through its picker too
// (even one closed before the result): another screen's result, heard by the
// hub while the screen's own order is under way, is not taken for its own.
TEST(PayScreens, EachPayerTakesItsOwnPaymentsResultAndNotAnotherScreens) {
    auto rewardOn = [](engine::Node* layer) {
        for (const auto& c : layer->getChildren())
            if (dynamic_cast<hall::ReceiveRewardsLayer*>(c.get())) return true;
        return false;
    };
    struct Case {
        const char* what;
        int channels;
        std::function<engine::Node*(Shop&)> pay;  // opens the screen and starts its payment
        std::function<bool(Shop&, engine::Node*)> tookSuccess;
    };
    auto recharge = [](Shop& shop) {
        auto layer = hall::RechargeLayer::create();
        shop.s.scene()->addChild(layer);
        shop.s.advance(0.3);
        layer->onRechargeBtnClick(hall::theConfigMgr->getRechargeJson().front());
        return layer.get();
    };
    auto throughPicker = [recharge](bool closeIt) {
        return [recharge, closeIt](Shop& shop) {
            engine::Node* layer = recharge(shop);
            shop.s.advance(0.3);
            EXPECT_TRUE(shop.s.tap("channel_btn"));
            if (closeIt)
                for (const auto& c : layer->getChildren())
                    if (auto* picker = dynamic_cast<hall::RechargePayLayer*>(c.get())) {
                        picker->removeFromParent();
                        break;
                    }
            return layer;
        };
    };
    auto firstRecharge = [](bool picker) {
        return [picker](Shop& shop) {
            auto layer = hall::FirstRechargeLayer::create();
            shop.s.scene()->addChild(layer);
            shop.s.advance(0.3);
            EXPECT_TRUE(shop.s.tap("pay_btn"));
            if (picker) {
                shop.s.advance(0.3);
                EXPECT_TRUE(shop.s.tap("channel_btn"));
            }
            return layer.get();
        };
    };
    auto packUsed = [](Shop&, engine::Node*) { return hall::isFirstRechargeUsed(); };
    const Case cases[] = {
        {"the recharge dialog paying at once", 1, recharge,
         [](Shop& shop, engine::Node*) { return shop.toasts() == std::vector<std::string>{std::string(S::STRING_PAY_SUCCESS)}; }},
        {"the recharge dialog through its picker", 2, throughPicker(false),
         [rewardOn](Shop&, engine::Node* layer) { return rewardOn(layer); }},
        {"the recharge dialog through a picker closed before the result", 2, throughPicker(true),
         [rewardOn](Shop&, engine::Node* layer) { return rewardOn(layer); }},
        {"the first-recharge pack paying at once", 1, firstRecharge(false), packUsed},
        {"the first-recharge pack through its picker", 2, firstRecharge(true), packUsed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shop shop(c.channels);
        core::RefPtr<engine::Node> layer(c.pay(shop));
        ASSERT_EQ(shop.orders(), 1u);
        shop.othersResult(hall::HallConstants::kPaySuccess);
        shop.s.advance(1);
        EXPECT_FALSE(c.tookSuccess(shop, layer.get())) << "another screen's result";
        shop.result(hall::HallConstants::kPaySuccess);
        shop.s.advance(1);
        EXPECT_TRUE(c.tookSuccess(shop, layer.get())) << "its own result";
    }
}

TEST(FirstRechargeLayer, RewardsByKindAndAPaidPackIsMarkedForTheAccountOnly) {
    auto horn = core::make<runtime::ItemPrototype>();
    horn->itemId = 2, horn->name = "大喇叭";
    Shop shop(1);
    shop.s.runtime().rt().objectMgr().addItemPrototype(horn);
    const core::Json rewards = core::Json::parse(R"([
        {"itemType": 11, "itemCount": 10}, {"itemType": 0, "itemCount": 50000}, {"itemType": 2, "itemId": 2, "itemCount": 2},
        {"itemType": 2, "itemId": 999, "itemCount": 1}, {"itemType": 5, "itemCount": 60, "itemName": "V币"}, {"itemType": 6, "itemCount": 1}])");
    const auto list = hall::FirstRechargeLayer::rewardsOf(rewards);
    ASSERT_EQ(list.size(), 6u);
    const std::pair<std::string, std::string_view> expected[] = {
        {"images/Task3/diamond.png", S::STRING_SCORE_TYPE_DIAMOND}, {"images/Task3/wealth.png", S::STRING_SCORE_TYPE_WEALTH},
        {"items/img/002.png", "大喇叭"}, {"images/Package3/default.png", S::STRING_SCORE_TYPE_REWARD},
        {"images/Package3/default.png", "V币"}, {"images/Package3/default.png", S::STRING_SCORE_TYPE_REWARD}};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].img, expected[i].first) << i;
        EXPECT_EQ(list[i].name, expected[i].second) << i;
    }
    EXPECT_FALSE(hall::isFirstRechargeUsed());
    auto layer = hall::FirstRechargeLayer::create();
    shop.s.scene()->addChild(layer);
    shop.s.advance(0.3);
    ASSERT_TRUE(shop.s.tap("pay_btn"));
    EXPECT_EQ(shop.orders(), 1u) << "one channel: the pack is paid at once";
    shop.result(77, "渠道说明");
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{"渠道说明"}) << "an unknown code shows its message";
    ASSERT_TRUE(shop.s.tap("pay_btn"));
    shop.result(0, "");
    shop.s.advance(1);
    EXPECT_TRUE(hall::isFirstRechargeUsed());
    EXPECT_FALSE(layer->getParent());
    shop.s.runtime().rt().myself().setId(10002);
    EXPECT_FALSE(hall::isFirstRechargeUsed()) << "another account of the device may still buy it";
}

TEST(PresentItemLayer, AConfirmedPresentIsSentOnceAndItsAnswerClosesTheDialog) {
    Shop shop;
    shop.s.runtime().rt().myself().setNickname("小明");
    auto horn = core::make<runtime::ItemPrototype>();
    horn->itemId = 2, horn->name = "大喇叭", horn->sort = 5;
    auto layer = hall::PresentItemLayer::create(horn.get(), 7);
    shop.s.scene()->addChild(layer);
    shop.s.advance(0.3);
    EXPECT_EQ(shop.s.text("count_text"), "7");
    auto* receiver = engine::layout::seekWidget<engine::ui::EditBox>(layer.get(), "receiver_field");
    auto* amount = engine::layout::seekWidget<engine::ui::EditBox>(layer.get(), "amount_field");
    receiver->setText("10002");
    amount->setText("6");
    ASSERT_TRUE(shop.s.tap("confirm_btn"));
    EXPECT_EQ(shop.toasts(), std::vector<std::string>{std::string(S::STRING_PRESENT_HIGHNUM)});
    EXPECT_TRUE(shop.boxes().empty()) << "nothing is asked or sent";
    amount->setText("3");
    ASSERT_TRUE(shop.s.tap("confirm_btn"));
    ASSERT_EQ(shop.boxes().size(), 1u);
    EXPECT_EQ(shop.boxes()[0], "赠送3个大喇叭给玩家10002");
    shop.s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(shop.s.runtime().lastRequest().rfind("SendPresentItem(10002, 2, 3, true", 0), 0u) << shop.s.runtime().lastRequest();
    hall::theHallEventMgr->sendUiHandler(E::EVENT_PRESENT_ITEM, {core::Value(2)});
    shop.s.advance(0.5);
    EXPECT_EQ(shop.toasts().back(), S::STRING_PRESENT_ITEM_NOT_ENOUGH);
    EXPECT_FALSE(layer->getParent());
}

}  // namespace
