// The bag and the present dialog as a player meets them: what the cells and
// the detail panel show for the user's items, the action button in the lobby
// and in a battle, equip answers landing on the cell that asked, the web
// prizes and their redeeming, and the present's input checks and results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/webview/WebView.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/mgrs/HallRuntimeBridge.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "hall/uibehave_3/ui/shop/WechatLayers.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Bag/LayerBag.h"
#include "marlinor/Hall/Bag/LayerPresentItem.h"
#include "marlinor/Hall/Bag/NodeBagItem.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/AristocratInfo.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "runtime/PlazaSession.h"
#include "runtime/UserItem.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using Event = runtime::PlazaSessionEventType;
namespace E = hall::HallEventType;

constexpr int64_t kRedPacket = 41030;
constexpr int64_t kHorn = 2;
// The two frames compete for one place: equipping the second takes the mark off the first.
constexpr int64_t kHeadFrame = 41601;
constexpr int64_t kOtherFrame = 41602;

class LayerBagTest : public test::LobbyFixture {
protected:
    // The present tests rely on both values: 10001 typed as receiver is a gift to oneself, and the
    // nickname appears in the mail text.
    LayerBagTest() {
        me().setId(10001);
        me().setNickname("小鱼");
        stage.scene();
    }
    // expiresIn counts seconds from now: -5 is an item that ran out five seconds ago, while 0 is
    // stored as 0 and not as the present time. A second call for the same id replaces the count,
    // as when 123 red packets become 250.
    void own(int64_t id, int64_t count, int64_t expiresIn = 0) {
        auto item = core::make<runtime::UserItem>();
        item->id = id;
        item->count = count;
        item->timeExpired = expiresIn ? core::theClock().epochSeconds() + expiresIn : 0;
        me().setItem(item);
    }
    // The bag is owned by the scene once this returns, so the pointer is good until the bag is
    // removed from its parent. Type 0 is the bag of the lobby, where the action button may show.
    LayerBag* open(int bagType = 0) {
        auto bag = LayerBase::create<LayerBag>({int64_t{bagType}});
        stage.scene()->addChild(bag.get());
        bag->show();
        stage.tick();
        return bag.get();
    }
    // Joins address and body so that a search finds an id wherever the request carries it. At
    // least one request must have been sent, as back() has no answer for an empty list.
    std::string lastWeb() {
        const auto& sent = stage.hall().http().sent().back();
        return sent.url + " " + sent.body.value_or("");
    }
    // The named text must exist below root, since the result is used at once; check a cell for
    // null before asking for its label.
    static std::string label(engine::Node* root, const char* name) {
        return Utility::seekChildByName<engine::ui::Text>(root, name)->getString();
    }
};

TEST_F(LayerBagTest, CellsShowTheOwnedItemsInTheFormOfTheirRow) {
    // The red packet row shows its count in tenths, so 123 reads x12.3, while the horn's 4 reads
    // x4.
    own(kRedPacket, 123);
    own(kHorn, 4);
    LayerBag* bag = open();
    NodeBagItem* packet = bag->cellOf(kRedPacket);
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(label(packet, "numAmount"), "x12.3");
    EXPECT_EQ(label(bag->cellOf(kHorn), "numAmount"), "x4");
    EXPECT_EQ(bag->cellOf(41026), nullptr) << "a row that is never listed";
    // The bag lists what the player holds: no cell with x0.
    for (int64_t notHeld : {int64_t{41631}, int64_t{41626}, int64_t{27}, int64_t{1818}})
        EXPECT_EQ(bag->cellOf(notHeld), nullptr) << notHeld << " is not held";

    // The event carries only the id, so the new count has to be in the user record before it is
    // sent. The cell pointer taken earlier is used again on purpose: the cell is updated in place,
    // and as it is also the selected one, the detail panel follows with 25.0.
    own(kRedPacket, 250);
    hall::theHallEventMgr->sendUiHandler(E::EVENT_ITEM_UPDATE, {kRedPacket});
    EXPECT_EQ(label(packet, "numAmount"), "x25.0");
    EXPECT_EQ(bag->selectedCell(), packet);
    EXPECT_EQ(label(bag, "numItemAmount"), "25.0");
}

TEST_F(LayerBagTest, ARecordIsRefreshedFromTheUserRecord) {
    // One row of the bag's configuration together with the user's holding and the server time it
    // is refreshed against; listed is the value beShowInBag must have afterwards.
    struct Case {
        const char* what;
        std::string record;
        int64_t count, expiresIn;  // count 0: not held
        std::string serverTime;
        bool listed;
        const char* sent;  // the request the refresh sends, or none
    };
    // Only the tail of a record: the case that uses it adds the braces and the id, which keeps the
    // slot and the kind apart from the item.
    const std::string frame = R"("kind": "headFrame", "itemType": "clockType", "slotId": 41602, "totalStatus": {})";
    // Several cases differ in one thing only. With none held, 501 is dropped but 504 stays,
    // because its row already says beShowInBag. The expired 502 is dropped only with
    // isTimeOutHide. Three of 505 are held both times: server time 2000 is past timeToHide 1000
    // and hides them, an empty server time does not. The last case is the one that must give up
    // its slot.
    const Case cases[] = {
        {"counted, held", R"({"id": 501, "itemType": "countType"})", 2, 0, "", true, nullptr},
        {"counted, none left", R"({"id": 501, "itemType": "countType"})", 0, 0, "", false, nullptr},
        {"clock, expired, hidden when out of time", R"({"id": 502, "itemType": "clockType", "isTimeOutHide": true})", 1, -5, "",
         false, nullptr},
        {"clock, expired, kept", R"({"id": 502, "itemType": "clockType"})", 1, -5, "", true, nullptr},
        {"clock that waits to be used", R"({"id": 503, "itemType": "clockType", "isNeedUse": true})", 1, 60, "", true,
         "SendUseItem(503)"},
        {"not held but listed by its row", R"({"id": 504, "itemType": "countType", "beShowInBag": true})", 0, 0, "", true,
         nullptr},
        {"past its hiding time", R"({"id": 505, "itemType": "countType", "timeToHide": 1000})", 3, 0, "2000", false, nullptr},
        {"hiding time, server time unknown", R"({"id": 505, "itemType": "countType", "timeToHide": 1000})", 3, 0, "", true,
         nullptr},
        {"equipped frame out of time", "{\"id\": 41603, " + frame + "}", 1, -5, "", true, "SendEquipSlotUnwield(41602)"},
    };
    // Here 41602 is the slot and 41603 the item in it, although kOtherFrame uses 41602 as an item
    // id. Only the last record has the id 41603.
    runtime::theAppDelegateBase->setEquipped(41602, 41603);
    // The server time is shared by the whole program, so it is put back after the loop.
    const std::string serverTime = hall::ServerTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::Json record = *core::parseJson(c.record);
        // Ids 501, 502 and 505 occur twice, and an item left from the case before would decide the
        // next one.
        me().removeItem(core::jsonInt(record["id"]));
        if (c.count) own(core::jsonInt(record["id"]), c.count, c.expiresIn);
        hall::ServerTime = c.serverTime;
        // Cleared after the item is set up, so what is heard next comes from the refresh alone.
        rt().backend().clearRequests();
        LayerBag::refreshItemRecord(record);
        EXPECT_EQ(core::jsonTruthy(record["beShowInBag"]), c.listed);
        const auto sent = heard();
        // A case with a request only asks that it is among those sent; a case without one allows
        // no request at all.
        if (c.sent) EXPECT_TRUE(has(sent, c.sent));
        else EXPECT_TRUE(sent.empty());
    }
    hall::ServerTime = serverTime;
}

TEST_F(LayerBagTest, TheActionButtonShowsOnlyInTheLobbyAndForRowsThatHaveOne) {
    own(kHorn, 1);
    own(41610, 3);  // a skill row that hides the button
    // The horn's button depends on the bag type alone, shown for 0 and hidden for 1. Row 41610
    // hides it in both, so the row's own rule also wins in the lobby.
    for (int type : {0, 1}) {
        LayerBag* bag = open(type);
        bag->showItemDetail(bag->cellOf(kHorn));
        EXPECT_EQ(bag->actionButton()->isVisible(), type == 0) << "bag type " << type;
        bag->showItemDetail(bag->cellOf(41610));
        EXPECT_FALSE(bag->actionButton()->isVisible()) << "bag type " << type;
        // The second bag then opens on a scene that no longer holds the first.
        bag->removeFromParent();
    }
}

TEST_F(LayerBagTest, AHeldPresentItemOffersTheGiftAndItsButtonOpensThePresentDialog) {
    registerBagLayers();  // the give action as the lobby registers it, for this test only
    // A destructor does the removal because a failing ASSERT returns from the test early, and the
    // registries are shared with the tests that follow.
    struct Unregister {
        ~Unregister() {
            lobbyLayers().remove("LayerBag");
            ClientLogic::modules().remove("marlinor/Hall/Bag/LayerBag");
            lobbyActions().remove(LayerBag::kShowAction);
            lobbyActions().remove(LayerPresentItem::kShowAction);
        }
    } unregister;
    own(41631, 3);
    own(41626, 1);
    LayerBag* bag = open();
    for (int64_t id : {int64_t{41631}, int64_t{41626}}) {
        NodeBagItem* cell = bag->cellOf(id);
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_EQ(cell->statusKey(), "toPresent") << id;
    }
    bag->showItemDetail(bag->cellOf(41631));
    // Showing the detail must not open the dialog by itself; that is left to the button.
    EXPECT_EQ(firstOnScene<LayerPresentItem>(), nullptr);
    // Collects the log from here on, so that a dialog that fails to open reports the reason with
    // the assertion.
    test::LogLines log;
    bag->onActionButton();
    stage.tick();
    auto* present = firstOnScene<LayerPresentItem>();
    ASSERT_NE(present, nullptr) << testing::PrintToString(log.lines);
    EXPECT_EQ(label(present, "textName"), "幸运宝石");
}

TEST_F(LayerBagTest, AnExpiredEquippedFrameIsTakenOffAndOffersTheRenewal) {
    own(kHeadFrame, 1, -60);
    runtime::theAppDelegateBase->setEquipped(BagConfig::kHeadFrameSlot, kHeadFrame);
    // The frame is put on before this, so the request to take it off can only come from opening
    // the bag.
    rt().backend().clearRequests();
    LayerBag* bag = open();
    EXPECT_TRUE(has(heard(), "SendEquipSlotUnwield(" + std::to_string(BagConfig::kHeadFrameSlot) + ")"));
    NodeBagItem* cell = bag->cellOf(kHeadFrame);
    // Running out does not cost the frame its cell, because the renewal is offered there.
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->statusKey(), "toRenew");
    bag->showItemDetail(cell);
    EXPECT_EQ(label(bag, "texItemExpireTime"), "剩余时间:已过期");
}

TEST_F(LayerBagTest, AnEquipAnswerLandsOnTheCellThatAskedEvenAfterTheSelectionMoved) {
    own(kHeadFrame, 1, 3600);
    own(kOtherFrame, 1, 3600);
    own(kHorn, 1);
    LayerBag* bag = open();
    NodeBagItem* frame = bag->cellOf(kHeadFrame);
    bag->showItemDetail(frame);
    rt().backend().clearRequests();
    bag->onActionButton();
    EXPECT_TRUE(has(heard(), "SendEquipSlotEquip(" + std::to_string(BagConfig::kHeadFrameSlot) + ", " +
                                 std::to_string(kHeadFrame) + ")"));
    // The selection moves away while the request is still open. The answer holds just a result
    // code and no item, so the bag has to remember which cell asked; using the selected cell would
    // mark the horn as equipped.
    bag->showItemDetail(bag->cellOf(kHorn));
    hall::theHallEventMgr->sendUiHandler(E::EVENT_EQUIP_SLOT_EQUIP, {int64_t{0}});
    EXPECT_TRUE(core::jsonTruthy(frame->getItemInfo()["isEquiped"]));
    EXPECT_EQ(frame->statusKey(), "toUnequip");
    // The answer also brings the selection back to the cell that asked.
    EXPECT_EQ(bag->selectedCell(), frame);

    // Equipping the other frame takes the mark off the first; an answer nobody asked for changes nothing.
    bag->showItemDetail(bag->cellOf(kOtherFrame));
    bag->onActionButton();
    hall::theHallEventMgr->sendUiHandler(E::EVENT_EQUIP_SLOT_EQUIP, {int64_t{0}});
    EXPECT_FALSE(core::jsonTruthy(frame->getItemInfo()["isEquiped"]));
    hall::theHallEventMgr->sendUiHandler(E::EVENT_EQUIP_SLOT_UNWIELD, {int64_t{0}});
    // Checks two things at once: the second equip answer marked this cell, and the unasked answer
    // about taking off left the mark alone.
    EXPECT_TRUE(core::jsonTruthy(bag->cellOf(kOtherFrame)->getItemInfo()["isEquiped"]));
}

TEST_F(LayerBagTest, WebPrizesBecomeCellsAndTheLastVoucherRedeemedRemovesItsCell) {
    own(kHorn, 1);
    LayerBag* bag = open();
    // The prizes arrive after the bag is open and join the cells already there. Prizes 801 and 802
    // share one cell, hence x2. Prize 804 has the same template 34 but type 3, and counting it
    // would give x3. Prize 901 gets a cell of its own under template 40.
    answerWeb(R"({"IsSuccess": true, "Items": [
        {"PrizeType": 5, "PrizeTemplateId": 40, "PrizeId": 901},
        {"PrizeType": 7, "PrizeTemplateId": 34, "PrizeId": 801},
        {"PrizeType": 7, "PrizeTemplateId": 34, "PrizeId": 802},
        {"PrizeType": 7, "PrizeTemplateId": 999, "PrizeId": 803},
        {"PrizeType": 3, "PrizeTemplateId": 34, "PrizeId": 804}]})");
    NodeBagItem* packets = bag->cellOf(34);
    ASSERT_NE(packets, nullptr);
    EXPECT_EQ(label(packets, "numAmount"), "x2");
    EXPECT_EQ(bag->cellOf(999), nullptr) << "a template the exchange table has not got";
    NodeBagItem* fare = bag->cellOf(40);
    ASSERT_NE(fare, nullptr);

    bag->showItemDetail(fare);
    bag->onActionButton();
    EXPECT_NE(lastWeb().find("901"), std::string::npos);
    answerWeb(R"({"IsSuccess": true, "Message": ""})");
    // Prize 901 was the only one of its template, so the cell goes with it and fare must not be
    // used after this. The selection cannot stay on a removed cell and moves to the first.
    EXPECT_EQ(bag->cellOf(40), nullptr);
    EXPECT_EQ(bag->selectedCell(), bag->cells().front());
    // An empty message in a successful reply gives the bag's own text; the refusal below shows the
    // server's message instead.
    EXPECT_EQ(toasts().back(), "兑换成功！");

    bag->showItemDetail(packets);
    bag->onActionButton();
    EXPECT_NE(lastWeb().find("802"), std::string::npos) << "the last prize id";
    answerWeb(R"({"IsSuccess": false, "Message": "库存不足"})");
    EXPECT_EQ(toasts().back(), "库存不足");
    // A refused prize is not used up: both 801 and 802 remain.
    EXPECT_EQ(bag->prizeIds(34).size(), 2u);
}

// The payout link is never lost: Windows shows the hall's QR code of it; a
// desktop without a messaging app to share to opens it in the web view,
// whose page pays the packet out.
TEST_F(LayerBagTest, ARedPacketPayoutShowsItsLinkAsAQRCodeOnWindowsAndOpensItOnTheDesktop) {
    using P = engine::Application::Platform;
    auto* app = engine::Application::getInstance();
    const auto platform = app->getTargetPlatform();
    // The list of hosts belongs to the WebView class and not to one view, so it is emptied again
    // at the end of the test.
    engine::ui::WebView::setAllowedHosts({"pay.example"});
    for (P target : {P::OS_WINDOWS, P::OS_LINUX}) {
        SCOPED_TRACE(target == P::OS_WINDOWS ? "Windows" : "Linux");
        // This is a copy of the child list, so removing children does not disturb the loop.
        // Without the clearing, the QR layer of the Windows pass would still be found in the Linux
        // pass, which expects none.
        const auto children = stage.scene()->getChildren();
        for (const auto& child : children) child->removeFromParent();
        app->setTargetPlatform(target);
        LayerBag* bag = open();
        answerWeb(R"({"IsSuccess": true, "Items": [{"PrizeType": 7, "PrizeTemplateId": 34, "PrizeId": 801}]})");
        ASSERT_NE(bag->cellOf(34), nullptr);
        bag->showItemDetail(bag->cellOf(34));
        bag->onActionButton();
        // Unlike a plain success, this reply brings a link. The prize is not taken off the count
        // for it, which the Windows branch checks.
        answerWeb(R"({"IsSuccess": true, "Message": "", "RedirectUrl": "https://pay.example/r/801", "PrizeTemplateId": 34})");
        // The reply has been handled by now, so the real platform is put back before the
        // assertions on the layers, which may leave the test early.
        app->setTargetPlatform(platform);
        auto* qr = firstOnScene<hall::WechatQRCodeLayer>();
        auto* web = firstOnScene<hall::WebViewLayer>();
        if (target == P::OS_WINDOWS) {
            ASSERT_NE(qr, nullptr) << "the payout link is not lost";
            EXPECT_NE(qr->code(), nullptr) << "the code of the reply's link";
            EXPECT_EQ(bag->prizeIds(34).size(), 1u) << "the counts stay";
        } else {
            EXPECT_EQ(qr, nullptr);
            ASSERT_NE(web, nullptr) << "the payout link is not lost";
            EXPECT_EQ(web->webView()->loadingUrl(), "https://pay.example/r/801");
        }
    }
    engine::ui::WebView::setAllowedHosts({});
}

TEST_F(LayerBagTest, ClickingTheSelectedCellAgainDoesNothing) {
    own(kHorn, 1);
    own(27, 1);
    LayerBag* bag = open();
    NodeBagItem* first = bag->selectedCell();
    ASSERT_NE(first, nullptr);
    // Which of the two cells is selected on opening is not assumed; the other one is worked out
    // from it.
    NodeBagItem* other = bag->cellOf(27) == first ? bag->cellOf(kHorn) : bag->cellOf(27);
    first->onClick();
    EXPECT_EQ(bag->selectedCell(), first);
    other->onClick();
    EXPECT_EQ(bag->selectedCell(), other);
    // The selection moves rather than grows: the cell that had it must give it up.
    EXPECT_FALSE(first->isSelected());
}

// ---- the present ----

class LayerPresentItemTest : public LayerBagTest {
protected:
    // The items are handed out before the dialog is made, so it opens with an owned count of 5.
    LayerPresentItem* openPresent(int64_t id = 41631) {
        own(id, 5);
        return LayerPresentItem::showByItemId(id);
    }
};

TEST_F(LayerPresentItemTest, BadInputGetsItsToastAndSendsNothing) {
    struct Case {
        const char* receiver;
        const char* amount;
        const char* toast;
    };
    LayerPresentItem* dialog = openPresent();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ownedCount(), 5);
    // Each pair has one bad field and one good one, so the toast tells which check caught it. Text
    // that is no number counts as an empty receiver, and an empty amount counts as zero.
    for (const Case& c : {Case{"10001", "1", "您无法赠送道具给自己！"}, Case{"", "1", "接受人id不可为0或空"},
                          Case{"abc", "1", "接受人id不可为0或空"}, Case{"20002", "0", "赠送数量必须大于0"},
                          Case{"20002", "-1", "赠送数量必须大于0"}, Case{"20002", "", "赠送数量必须大于0"}}) {
        dialog->playerIdBox()->setText(c.receiver);
        dialog->amountBox()->setText(c.amount);
        rt().backend().clearRequests();
        dialog->onConfirm();
        EXPECT_EQ(toasts().back(), c.toast) << c.receiver << "/" << c.amount;
        EXPECT_TRUE(heard().empty());
    }
    // An id that belongs to no known item gives null and no dialog, so callers must check the
    // result.
    EXPECT_EQ(LayerPresentItem::showByItemId(424242), nullptr);
}

TEST_F(LayerPresentItemTest, ConfirmedPresentSendsTheMailAndTheResultDecidesWhatFollows) {
    EXPECT_EQ(LayerPresentItem::confirmText("幸运宝石", 3, "20002"), "是否赠送幸运宝石3个给id为20002的用户？");
    LayerPresentItem* dialog = openPresent();
    dialog->playerIdBox()->setText("20002");
    dialog->amountBox()->setText("3");
    rt().backend().clearRequests();
    dialog->onConfirm();
    // Confirming first asks the question tested above; OK is the answer that lets the present go
    // out.
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_TRUE(has(heard(), "SendPresentItem(20002, 41631, 3, true, \"玩家邮件\", \"玩家小鱼为你送来了3个幸运宝石\")"));

    // Code 2 means too few items. It ends the pending present but leaves the dialog open for
    // another try.
    rt().plazaRaises(Event::EVENT_PRESENT_ITEM, int64_t{2});
    stage.tick();
    EXPECT_EQ(toasts().back(), "赠送物品数量不够！");
    EXPECT_TRUE(dialog->isVisible());

    // A result with no present pending is not this dialog's; after it has gone the hub still forwards results.
    const size_t before = toasts().size();
    // The toasts are counted because the last one would still be the old text. A success code
    // arriving now must add none, which shows that the refusal before it closed the request.
    rt().plazaRaises(Event::EVENT_PRESENT_ITEM, int64_t{0});
    stage.tick();
    EXPECT_EQ(toasts().size(), before);

    // The receiver and the amount are still in their boxes, so the same present can be sent again
    // without typing.
    dialog->onConfirm();
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    rt().plazaRaises(Event::EVENT_PRESENT_ITEM, int64_t{0});
    stage.tick();
    EXPECT_EQ(toasts().back(), "赠送成功！");
    stage.advance(0.5);
    int heardByHub = 0;
    // The listener is only the key under which the handler is registered and later removed. The
    // handler writes to a local counter, so it must be removed before the test ends.
    core::RefPtr<core::Ref> listener = core::make<core::Ref>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_PRESENT_ITEM, listener.get(), [&](const core::Args&) { ++heardByHub; });
    rt().plazaRaises(Event::EVENT_PRESENT_ITEM, int64_t{0});
    stage.tick();
    EXPECT_EQ(heardByHub, 1);
    hall::theHallEventMgr->removeUiHandler(listener.get());
}

TEST_F(LayerPresentItemTest, RefusalsOfferTheVipDialogOrTheShopAndKeepTheDialogOpen) {
    struct Case {
        int64_t code;
        bool frozen;
        const char* box;    // the yes/no question, or none
        const char* toast;  // else the toast
        const char* yesOpens;
    };
    std::vector<std::string> openedActions;
    // Both actions are replaced by ones that note their name and first argument, such as
    // "LayerShop.showWithPageId 1", so the test sees what would open without opening it.
    for (const char* name : {kShowVipLayer, kShowShopPage})
        lobbyActions().add(name, [&openedActions, name](const core::Args& a) {
            openedActions.push_back(std::string(name) + (a.empty() ? "" : " " + a[0].toText()));
            return true;
        });
    // Code 3 has two meanings: with frozen privileges it leads to the shop's page 1, otherwise to
    // the VIP dialog. Code 4 also leads there, while 5 and 1 ask nothing and only show a toast.
    const Case cases[] = {
        {3, true, "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。", nullptr, "LayerShop.showWithPageId 1"},
        {3, false, "贵族2级开启赠送功能，是否升级贵族？", nullptr, "LayerVip.showLayer"},
        {4, false, "本次赠送超过每日赠送上限，升级贵族可提升上限数量，是否升级贵族？", nullptr, "LayerVip.showLayer"},
        {5, false, nullptr, "该物品不能赠送！", nullptr},
        {1, false, nullptr, "赠送失败，请检查输入ID是否输入正确！", nullptr},
    };
    LayerPresentItem* dialog = openPresent();
    dialog->playerIdBox()->setText("20002");
    dialog->amountBox()->setText("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        vip(1, c.frozen);
        // Emptied for each case, since the comparison below wants exactly one action and would
        // fail on one left from before.
        openedActions.clear();
        dialog->onConfirm();
        rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        rt().plazaRaises(Event::EVENT_PRESENT_ITEM, c.code);
        // The scene runs on for a moment before the box is read, and again after the tap before
        // the action is looked for.
        stage.advance(0.35);
        if (c.box) {
            EXPECT_EQ(stage.stage().text("text_msg"), c.box);
            stage.tap("btn_yes");
            stage.advance(0.35);
            EXPECT_EQ(openedActions, std::vector<std::string>{c.yesOpens});
        } else {
            EXPECT_EQ(toasts().back(), c.toast);
        }
        // The next case needs this too, as it confirms the same dialog with the same input.
        EXPECT_TRUE(dialog->isVisible());
    }
    // The recording actions refer to a local list and must not outlive it.
    for (const char* name : {kShowVipLayer, kShowShopPage}) lobbyActions().remove(name);
}

}  // namespace
}  // namespace marlinor
