// The red-packet centre as a player meets it: the balance in yuan, the tabs,
// record pages asked one at a time at the bottom, the shop's grid, the
// balance check in whole items, and the exchange's answer routed by the
// configured good's giveWay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/ui/ScrollView.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/RedPkg/LayerExchangeDetail.h"
#include "marlinor/Hall/RedPkg/LayerRedPkg.h"
#include "marlinor/Hall/RedPkg/PanelExchange.h"
#include "marlinor/Hall/RedPkg/RedPkgLayers.h"
#include "marlinor/Common/NeritServiceString.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Quest.h"
#include "runtime/UserItem.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

class RedPkg : public test::LobbyFixture {
protected:
    // The centre is opened by its name, so its layers are registered before any test calls
    // centre().
    RedPkg() {
        me().setId(10001);
        registerRedPkgLayers();
        stage.scene();
    }
    // `count` is in whole items, ten to the yuan: 13 items are 1.3 yuan.
    void redPackets(int64_t count) {
        auto item = core::make<runtime::UserItem>();
        item->id = 41030;
        item->count = count;
        me().setItem(item);
    }
    // Pages are 1 for the tasks, 2 for the exchange and 3 for the records. The result is null when
    // no LayerRedPkg was opened, and 0.4 s pass before it is handed back.
    LayerRedPkg* centre(int page) {
        auto* layer = dynamic_cast<LayerRedPkg*>(openLobbyLayer("LayerRedPkg", {core::Value(int64_t{page})}));
        stage.advance(0.4);
        return layer;
    }
    // Searches the scene's direct children and no deeper, in their order. The result is a list of
    // its own, so a caller may remove what it found while looping over it.
    template <class T>
    std::vector<T*> onScene() {
        std::vector<T*> found;
        for (const auto& child : stage.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) found.push_back(t);
        return found;
    }
    // Gives the text of the last toast in the scene's order, or an empty string when there is
    // none, so "no toast" can be compared like any other text.
    std::string toast() {
        auto toasts = onScene<hall::ToastLayer>();
        return toasts.empty() ? "" : toasts.back()->text();
    }
    // `total` counts the records of all pages, `count` those on this one. PrizeStatus alternates
    // from 0, so the first row is one with status 0.
    static std::string records(int64_t page, int64_t total, int64_t count) {
        core::Json items = core::Json::array();
        for (int64_t i = 0; i < count; ++i)
            items.push_back({{"PrizeName", "1元话费"}, {"PrizeExchangeTime", 1767225600}, {"PrizeStatus", i % 2}});
        return core::Json{{"IsSuccess", true}, {"CurrentPageIndex", page}, {"TotalNum", total}, {"Items", items}}.dump();
    }
};

TEST_F(RedPkg, TheTaskPageListsTheRedPacketQuestsInTheLobbysQuestPanel) {
    // One quest of the red-packet category and one of category 0, with ids made from the category
    // to keep them apart. They are set before centre() because the task page is built on entry.
    for (int64_t category : {int64_t{NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_RED}, int64_t{0}}) {
        auto q = core::make<runtime::Quest>();
        q->id = 3100 + category;
        q->categoryId = core::Value(category);
        q->title = "quest";
        q->eventCounts = {1};
        q->reqEventCounts = {3};
        me().setQuest(q);
    }
    auto* layer = centre(1);
    ASSERT_NE(layer, nullptr);
    auto* task = dynamic_cast<PanelTask*>(layer->page(1));
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->questPanel(), nullptr) << toast();
    auto* list = stage.stage().find<engine::ui::ScrollView>("scrollviewTask");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainer()->getChildren().size(), 1u) << "only the red-packet quest has a row";
}

TEST_F(RedPkg, TheCentreShowsTheBalanceInYuanAndOpensThePageAsked) {
    redPackets(13);
    auto* layer = centre(2);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(stage.stage().text("numRedPkg"), "1.3");
    EXPECT_EQ(layer->selectedPage(), 2);
    EXPECT_TRUE(layer->page(2)->isVisible());
    EXPECT_FALSE(layer->page(1)->isVisible());
    EXPECT_EQ(toast(), PanelTask::kNoQuests) << "the task page is built on entry and finds no red-packet quest";
    // Changing the page hides the old one and gives its tab back to the player, while the new
    // page's tab is disabled.
    layer->selectPage(3);
    EXPECT_FALSE(layer->page(2)->isVisible());
    EXPECT_TRUE(stage.stage().find<engine::ui::Widget>("tab2")->isEnabled());
    EXPECT_FALSE(stage.stage().find<engine::ui::Widget>("tab3")->isEnabled()) << "the selected tab cannot be tapped";
    // An empty balance keeps its decimal place.
    EXPECT_EQ(LayerRedPkg::balanceText(0), "0.0");
}

TEST_F(RedPkg, FortyFiveRecordsComeInPagesOfTwentyAtTheBottomAndNoFourthIsAsked) {
    auto* layer = centre(3);
    auto* page = static_cast<PanelRecord*>(layer->page(3));
    ASSERT_EQ(webRequests("PrizeExchangeLogList"), 1u);
    // Reaching the bottom again while page 1 is unanswered must not send anything, or the same
    // page could be asked for twice.
    page->onScrolledToBottom();
    EXPECT_EQ(webRequests("PrizeExchangeLogList"), 1u) << "no second page while the first is under way";
    answerWeb(records(1, 45, 20));
    std::vector<size_t> rows{page->view()->getChildrenCount()};
    // Pages are asked for one by one, so the number of requests sent equals the page number. The
    // third page brings the 5 records left of 45, and rows are added below those already there.
    for (int64_t next = 2; next <= 3; ++next) {
        page->onScrolledToBottom();
        ASSERT_EQ(webRequests("PrizeExchangeLogList"), static_cast<size_t>(next));
        answerWeb(records(next, 45, next == 3 ? 5 : 20));
        rows.push_back(page->view()->getChildrenCount());
    }
    EXPECT_EQ(rows, (std::vector<size_t>{20, 40, 45}));
    // 45 records at 20 a page make three pages, so the bottom of the third asks for nothing more.
    page->onScrolledToBottom();
    EXPECT_EQ(webRequests("PrizeExchangeLogList"), 3u) << "three pages hold 45";
    EXPECT_EQ(stage.stage().text("textStatus"), "审核中");
    // Coming back to the tab starts over at page 1. The 45 old rows have to go first, or the view
    // would hold 65.
    layer->selectPage(1);
    layer->selectPage(3);
    answerWeb(records(1, 45, 20));
    EXPECT_EQ(page->view()->getChildrenCount(), 20u) << "page 1 again empties the view";
}

// The price is in yuan and the count in items, ten to the yuan: 5 yuan takes 50 items, so 49 fall
// short. 0.3 has no exact double value, so 3 items against 0.3 yuan checks that the fraction does
// not turn away a player who has just enough.
TEST_F(RedPkg, TheBalanceCheckCountsWholeItems) {
    const struct {
        int64_t count;
        double price;
        bool passes;
    } cases[] = {{50, 5, true}, {49, 5, false}, {3, 0.3, true}, {2, 0.3, false}, {0, 1, false}};
    for (const auto& c : cases) EXPECT_EQ(LayerExchangeDetail::canAfford(c.count, c.price), c.passes) << c.count << " for " << c.price;
}

TEST_F(RedPkg, TheShopGridKeepsKnownGoodsInSortOrderGreyWhenSoldOut) {
    auto* layer = centre(2);
    auto* page = static_cast<PanelExchange*>(layer->page(2));
    // The goods come out of order. 999 is not a known good and is dropped although its Sort of 0
    // would put it first; the rest follow Sort as 123, 39, 40. Good 123 is grey because its
    // StockStatus is 0, and 40 because of its daily limit, although it is in stock.
    answerWeb(R"({"IsSuccess": true, "CurrentPageIndex": 1, "TotalNum": 4, "Items": [
        {"PrizeTemplateId": 39, "Sort": 2, "StockStatus": 1, "IsDailyLimit": false},
        {"PrizeTemplateId": 999, "Sort": 0, "StockStatus": 1},
        {"PrizeTemplateId": 123, "Sort": 1, "StockStatus": 0},
        {"PrizeTemplateId": 40, "Sort": 3, "StockStatus": 1, "IsDailyLimit": true}]})");
    std::vector<std::string> names;
    std::vector<bool> soldOut;
    for (const auto& child : page->view()->getChildren()) {
        auto* item = static_cast<NodeExchangeItem*>(child.get());
        names.push_back(item->getName());
        soldOut.push_back(item->sellOut());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"exchange123", "exchange39", "exchange40"}));
    EXPECT_EQ(soldOut, (std::vector<bool>{true, false, true}));
}

TEST_F(RedPkg, AnExchangeWithoutAPhoneAsksForTheBindingBeforeTheVipLevel) {
    auto* layer = centre(2);
    answerWeb(R"({"IsSuccess": true, "CurrentPageIndex": 1, "Items": [{"PrizeTemplateId": 35, "Sort": 1, "StockStatus": 1}]})");
    auto* grid = static_cast<PanelExchange*>(layer->page(2))->view();
    // The VIP level is too low from the start, so the box about the phone shows that the phone is
    // checked first. Once a number is bound, the same button gets as far as the VIP check.
    static_cast<NodeExchangeItem*>(grid->getChildren().front().get())->onBtnBuy();
    auto boxes = onScene<runtime::MessageBoxLayer>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->getText(), NodeExchangeItem::kNeedPhone);
    me().setBindMobile("13800138000");
    static_cast<NodeExchangeItem*>(grid->getChildren().front().get())->onBtnBuy();
    boxes = onScene<runtime::MessageBoxLayer>();
    // The newest box is the one to look at, as the first has not been closed by the test.
    EXPECT_EQ(boxes.back()->getText(), NodeExchangeItem::kNeedVip) << "VIP 0 and a VIP-2 packet";
}

TEST_F(RedPkg, TheExchangeAnswerIsRoutedByTheConfiguredGiveWay) {
    // The flags left out of a case are false. A refusal with an ErrorCode opens a box, one with a
    // Message shows that as a toast, and one with neither falls back to a fixed text. For an
    // unknown good nothing is shown and the dialog stays open.
    const struct {
        const char* what;
        std::string reply;
        std::string toast;
        bool tip = false, reward = false, box = false, stays = false;
    } cases[] = {
        {"phone credit", R"({"IsSuccess": true, "PrizeTemplateId": 39})", "兑换成功！请在背包或兑换记录中查看"},
        {"a cash packet without its link", R"({"IsSuccess": true, "PrizeTemplateId": 34})", "兑换成功！请在远帆渔乐公众号中查收"},
        {"a cash packet with its link", R"({"IsSuccess": true, "PrizeTemplateId": 34, "RedirectUrl": "https://pay.example/x"})", "", true},
        {"a game item", R"({"IsSuccess": true, "PrizeTemplateId": 123})", "", false, true},
        {"an unknown good", R"({"IsSuccess": true, "PrizeTemplateId": 999})", "", false, false, false, true},
        {"refused with a code", R"({"IsSuccess": false, "ErrorCode": 7})", "", false, false, true},
        {"refused", R"({"IsSuccess": false, "Message": "库存不足"})", "库存不足"},
        {"refused without a message", R"({"IsSuccess": false})", "兑换失败"},
    };
    // 500 items are 50 yuan. Eight exchanges at 1 yuan come to 80 items, so the balance does not
    // stand in the way of any case.
    redPackets(500);
    me().setBindMobile("13800138000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What the case before has put up is cleared away first, so the checks below see this
        // case's toast, layers and box.
        for (auto* l : onScene<LayerBase>()) l->removeFromParent();
        for (auto* t : onScene<hall::ToastLayer>()) t->removeFromParent();
        for (auto* b : onScene<runtime::MessageBoxLayer>()) b->removeFromParent();
        // The dialog is always opened for good 39 while the replies name 34, 123 or 999 as well,
        // so the routing goes by the reply's PrizeTemplateId. The RefPtr keeps the dialog alive
        // after it closes, so that its parent can still be asked for.
        core::RefPtr<LayerExchangeDetail> dialog(LayerExchangeDetail::showItem(core::Json{{"exchangeId", 39}, {"price", 1.0}, {"name", "1元话费"}}));
        stage.advance(0.4);
        stage.tap("btnExchange");
        ASSERT_EQ(webRequests("ItemExchangePrize") > 0, true);
        answerWeb(c.reply);
        stage.advance(0.4);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(!onScene<WechatRedPacketTipLayer>().empty(), c.tip);
        EXPECT_EQ(!onScene<LayerShowReward>().empty(), c.reward);
        EXPECT_EQ(!onScene<runtime::MessageBoxLayer>().empty(), c.box);
        EXPECT_EQ(dialog->getParent() != nullptr, c.stays);
    }
}

TEST_F(RedPkg, ABalanceBelowThePriceIsRefusedAndSendsNothing) {
    // 49 items are 4.9 yuan, one item short of the price of 5. The refusal comes on the tap
    // itself, before any request goes out.
    redPackets(49);
    LayerExchangeDetail::showItem(core::Json{{"exchangeId", 123}, {"price", 5}, {"name", "蚩尤锤"}});
    stage.advance(0.4);
    stage.tap("btnExchange");
    EXPECT_EQ(toast(), LayerExchangeDetail::kShort);
    EXPECT_EQ(webRequests("ItemExchangePrize"), 0u);
}

TEST_F(RedPkg, TheQrDialogCoversItsPlaceholderWithThisPayoutsOwnCode) {
    const core::Json reply = {{"IsSuccess", true}, {"PrizeTemplateId", 34}, {"RedirectUrl", "https://pay.example/t/1"}};
    auto* layer = dynamic_cast<WechatQRCodeLayer*>(openLobbyLayer("WechatQRCodeLayer", {{core::Value(reply)}, {}, true, std::nullopt}));
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->code(), nullptr);
    auto* placeholder = stage.stage().find("qrcode");
    const auto& size = placeholder->getContentSize();
    // The code has a size of its own and is scaled on both axes, so it is the scaled size that has
    // to match the placeholder. With the same position as well, nothing of the placeholder shows
    // beside it.
    EXPECT_DOUBLE_EQ(layer->code()->getContentSize().width * layer->code()->getScaleX(), size.width);
    EXPECT_DOUBLE_EQ(layer->code()->getContentSize().height * layer->code()->getScaleY(), size.height);
    EXPECT_EQ(layer->code()->getPosition(), placeholder->getPosition());
}

}  // namespace
}  // namespace marlinor
