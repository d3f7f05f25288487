// The fishing shop, its payment dialog and its item purchase dialog, driven
// as a player drives them: pages of boards, prices, counts, the payment
// results and which screen takes a result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/Config/ShopConfig.h"
#include "marlinor/Hall/Shop/LayerPay.h"
#include "marlinor/Hall/Shop/LayerShop.h"
#include "marlinor/Hall/Shop/LayerShopItemDetail.h"
#include "marlinor/Hall/Shop/NodeShop.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/RecordingPlugins.h"
#include "runtime/MessageBoxLayer.h"
#include "../LobbyFixture.h"
#include "support/hall/PhonePayments.h"
#include "support/hall/WebApiOn.h"

namespace marlinor::test {
namespace {

using engine::Node;

template <class T>
std::vector<T*> onScene(Node* scene) {
    std::vector<T*> found;
    for (const auto& c : scene->getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

class Shop : public LobbyFixture {
protected:
    Shop() {
        LayerShop::registerActions();
        LayerPay::registerAction();
        LayerShopItemDetail::registerAction();
        lobby();
    }
    // One payment plug-in per name, as the login gives them.
    void channels(const std::vector<std::string>& names) {
        rt().rt().configMgr().setAppVerified(true);
        for (const auto& name : names) plugins.push_back(hall::test::offerPaymentPlugin(rt().rt(), name));
    }
    const core::Json& table(const char* list) { return core::member(*SunvaleConfig::getInstance()->ShopConfig(), list); }
    std::vector<runtime::MessageBoxLayer*> boxes() { return onScene<runtime::MessageBoxLayer>(stage.scene()); }
    // The newest payment's order made, then the plug-in asked to pay answers code.
    void payResult(int code) {
        ASSERT_TRUE(hall::test::makePaymentOrder(stage.hall().http()));
        stage.tick();
        hall::test::answerPayment(plugins, code);
        stage.advance(1.1);
    }
    // Another payment's result, as the hub tells every screen.
    void othersResult(const core::Args& values) {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, values);
        stage.advance(1.1);
    }

    hall::test::WebApiOn web{rt()};
    std::vector<core::RefPtr<runtime::RecordingPaymentPlugin>> plugins;
};

TEST_F(Shop, PagesOpenByNumberInBoardsOfFour) {
    ASSERT_TRUE(runLobbyAction(kShowShopPage));
    auto shops = onScene<LayerShop>(stage.scene());
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->currentPage(), 2) << "the default page";

    // The V币 page: 7 packs make a board of four and one of three.
    ASSERT_TRUE(shops[0]->showPage(1));
    std::vector<int> counts;
    for (const auto& child : shops[0]->scrollView()->getInnerContainer()->getChildren())
        if (auto* board = dynamic_cast<NodeShopBoard*>(child.get())) counts.push_back(board->count());
    EXPECT_EQ(counts, (std::vector<int>{4, 3}));

    // A page the table has none of shows nothing and takes no touches.
    auto layer = LayerBase::create<LayerShop>();
    stage.scene()->addChild(layer.get());
    EXPECT_FALSE(layer->showPage(4));
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->currentPage(), 0);
}

TEST_F(Shop, ItemPricesAreShortenedFromTenThousand) {
    const std::pair<int64_t, const char*> cases[] = {{200, "200"}, {9999, "9999"}, {10000, "1万"}, {100000, "10万"}, {125000, "12万"}};
    for (const auto& [price, text] : cases) EXPECT_EQ(NodeShopItem::priceText(price), text) << price;
}

TEST_F(Shop, TheItemDialogCountsFromOneToNinetyNine) {
    const core::Json& trumpet = table("ItemConfig")[0];
    auto* detail = LayerShopItemDetail::showItem(trumpet);
    ASSERT_NE(detail, nullptr);
    stage.advance(0.4);
    EXPECT_EQ(stage.stage().text("numBuyCount"), "1");
    EXPECT_FALSE(stage.stage().find<engine::ui::Widget>("btnDec")->isEnabled());
    const std::pair<int64_t, int64_t> cases[] = {{0, 1}, {3, 3}, {99, 99}, {150, 99}};
    for (const auto& [asked, held] : cases) {
        detail->setCount(asked);
        EXPECT_EQ(detail->count(), held) << asked;
    }
    EXPECT_FALSE(stage.stage().find<engine::ui::Widget>("btnInc")->isEnabled());
    detail->setCount(3);
    EXPECT_EQ(stage.stage().text("textItemName"), "大喇叭x3");
    EXPECT_EQ(stage.stage().text("textPrice"), "30000金蛋");
}

TEST_F(Shop, AWealthPurchaseShortOfWealthOffersTheShopAndTakesOnlyItsOwnResult) {
    namespace R = NeritServiceString::BuyItemResult;
    auto* detail = LayerShopItemDetail::showItem(table("ItemConfig")[0]);
    stage.advance(0.4);
    // Another screen's purchase result, while this dialog has none pending, is not its.
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_ITEM, R::BUY_ITEM_ERR_SUCCESS);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_TRUE(onScene<LayerShowReward>(stage.scene()).empty());

    ASSERT_TRUE(stage.tap("btnBuy"));
    EXPECT_TRUE(has(heard(), "SendBuyItemPacket(2, 1, false)"));
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_ITEM, R::BUY_ITEM_ERR_NOT_ENOUGH_MONEY);
    auto list = boxes();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->getText(), "您的金蛋不足，是否马上补充？");
    EXPECT_TRUE(detail->isVisible()) << "the dialog waits for the answer";
}

TEST_F(Shop, OneChannelPaysAtOnceAndTheResultTableDecidesWhatStays) {
    namespace H = hall::HallConstants;
    channels({"LocalPay"});
    const core::Json& pack = table("GoldConfig")[0];
    struct Case {
        int code;
        const char* text;  // null: the goods are shown and the dialog goes
    };
    const std::string failed(hall::ClientString::STRING_FAILED_TO_GET_DATA);
    const Case cases[] = {{H::kPayFail, "支付失败"},      {H::kPayCancel, "支付取消"},  {H::kPayTimeOut, "支付超时"},
                          {H::kPayNetworkError, "网络错误"}, {H::kPayNowPaying, "正在进行中"}, {5, nullptr},
                          {6, nullptr},                     {7, nullptr},              {9, nullptr},
                          {42, nullptr},                    {H::kPaySuccess, nullptr}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        for (auto* b : boxes()) b->removeFromParent();
        LayerPay* pay = LayerPay::startPay(pack);
        ASSERT_NE(pay, nullptr);
        stage.advance(0.4);
        EXPECT_FALSE(pay->isVisible()) << "one channel is never shown";
        payResult(k.code);
        if (k.code == H::kPaySuccess) {
            EXPECT_EQ(onScene<LayerShowReward>(stage.scene()).size(), 1u);
            stage.advance(0.5);
            EXPECT_EQ(LayerPay::instance(), nullptr) << "a paid dialog goes";
            continue;
        }
        auto list = boxes();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->getText(), k.text ? std::string(k.text) : failed);
        EXPECT_EQ(LayerPay::instance(), pay) << "a failed payment keeps the dialog for another try";
    }
}

// The hub's result of another payment, or one without its code, is not the
// dialog's: it shows nothing and stays for its own; a purchase result
// without its code shows no goods.
TEST_F(Shop, AResultNotItsOwnOrWithoutItsCodeGivesNoGoods) {
    channels({"LocalPay"});
    LayerPay* pay = LayerPay::startPay(table("GoldConfig")[0]);
    stage.advance(0.4);
    for (const core::Args& values : {core::Args{}, core::Args{hall::HallConstants::kPaySuccess, "", core::Value()}}) {
        othersResult(values);
        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(onScene<LayerShowReward>(stage.scene()).empty());
        EXPECT_EQ(LayerPay::instance(), pay);
    }
    payResult(hall::HallConstants::kPaySuccess);
    EXPECT_EQ(onScene<LayerShowReward>(stage.scene()).size(), 1u) << "its own result still comes";
    for (auto* r : onScene<LayerShowReward>(stage.scene())) r->removeFromParent();
    stage.advance(0.5);

    LayerShopItemDetail::showItem(table("ItemConfig")[2]);
    stage.advance(0.4);
    ASSERT_TRUE(stage.tap("btnBuy"));
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL);
    stage.advance(0.5);
    EXPECT_TRUE(onScene<LayerShowReward>(stage.scene()).empty());
}

TEST_F(Shop, TwoOpenScreensAndOneResultGiveOnePopUp) {
    namespace R = NeritServiceString::MallBuyResult;
    // Two purchase dialogs open; only the one whose purchase is pending takes the result.
    auto* first = LayerShopItemDetail::showItem(table("ItemConfig")[2]);
    auto* second = LayerShopItemDetail::showItem(table("ItemConfig")[3]);
    stage.advance(0.4);
    second->setCount(2);
    ASSERT_TRUE(stage.tap("btnBuy"));  // the one on top
    EXPECT_EQ(rt().lastRequest(), "SendBuyMallItem(" + std::to_string(core::jsonInt(table("ItemConfig")[3]["buyId"])) + ", 2, 0)");
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    stage.advance(0.1);
    EXPECT_EQ(onScene<LayerShowReward>(stage.scene()).size(), 1u);
    EXPECT_TRUE(first->isVisible());
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    stage.advance(0.1);
    EXPECT_EQ(onScene<LayerShowReward>(stage.scene()).size(), 1u) << "the other dialog bought nothing";
}

// A purchase's answer is the first after its buy: a second tap while one is
// on its way buys nothing, so one answer gives one pop-up.
TEST_F(Shop, ASecondTapWhileAPurchaseAwaitsItsAnswerBuysNothing) {
    namespace R = NeritServiceString::MallBuyResult;
    LayerShopItemDetail::showItem(table("ItemConfig")[3]);
    stage.advance(0.4);
    rt().backend().clearRequests();
    ASSERT_TRUE(stage.tap("btnBuy"));
    ASSERT_TRUE(stage.tap("btnBuy"));
    EXPECT_EQ(rt().backend().requestsNamed("SendBuyMallItem").size(), 1u);
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, R::MALL_BUY_ERR_SUCCESS);
    stage.advance(0.1);
    EXPECT_EQ(onScene<LayerShowReward>(stage.scene()).size(), 1u);
}

}  // namespace
}  // namespace marlinor::test
