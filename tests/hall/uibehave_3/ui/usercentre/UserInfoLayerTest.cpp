// The user centre as a player uses it: the profile's gender and account
// button, the backpack's cells, equipment results applied to their own
// request's cell, and the prize exchange's payout.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../../HallAppStage.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/ModifyPwdLayer.h"
#include "hall/uibehave_3/ui/usercentre/PacketPage.h"
#include "hall/uibehave_3/ui/usercentre/UpgradeAccountLayers.h"
#include "hall/uibehave_3/ui/usercentre/UserInfoLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindTipLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "runtime/ItemPrototype.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"

namespace {

using hall::test::HallAppStage;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;
using PE = runtime::PlazaSessionEventType;
// Prefix of the full addresses in this file; the tests add the path themselves.
constexpr const char* kApi = "https://api.vexo.local";
// The present moment for these tests, in seconds. Expiries are written as an offset from it, and
// the constructor sets the clock to the same value in milliseconds.
constexpr int64_t kNow = 1800000000;

// A logged-in player with a user centre that is opened on demand. Items, equipment and the bound
// number have to be set up between the construction and open(), because the page is built from
// them.
struct Centre {
    HallAppStage s;
    std::optional<hall::test::WebApiOn> web;  // after the login
    // Null until open() is called. The scene holds the layer, so this pointer is good only as long
    // as the centre is in the scene; tests that create the centre themselves leave it null.
    hall::UserInfoLayer* layer = nullptr;

    explicit Centre(int userType = runtime::UT_NORMAL, int64_t gender = 0) {
        support::LoginUser user;
        user.userType = userType;
        s.runtime().plazaAnswersLoginSuccess(user);
        s.tick();
        // The gender and the clock are set after the login and before the centre exists, so the
        // centre reads them from its first frame.
        runtime::theMyself->SetGender(gender);
        web.emplace(s);
        core::theClock().setEpochMillis(kNow * 1000);
    }

    // Makes an item in its two halves: the prototype that describes it and the player's record
    // with count and expiry. Both carry the same id, which ties them together.
    void item(int64_t id, int64_t type, int64_t count, int64_t expiry = 0, int64_t countType = 0, int64_t slot = 0) {
        auto p = core::make<runtime::ItemPrototype>();
        p->itemId = id;
        p->type = type;
        p->countType = countType;
        p->imageId = id;
        p->equipSlotId = slot;
        // Not listed on its own account: the item shows up because the player has a record of it.
        p->onBag = false;
        p->name = "item " + std::to_string(id);
        s.runtime().rt().objectMgr().addItemPrototype(p);
        auto held = core::make<runtime::UserItem>();
        held->id = id;
        held->count = count;
        held->timeExpired = expiry;
        runtime::theMyself->setItem(held);
    }
    // Page 0 is the backpack; the default, 1, opens the profile. The record of requests is cleared
    // after the pop-in, so what the page sends while it is built is not seen by tests that use
    // this helper.
    void open(int64_t page = 1) {
        auto centre = hall::UserInfoLayer::create(page);
        layer = centre.get();
        s.scene()->addChild(centre);
        s.advance(0.3);
        s.runtime().backend().clearRequests();
    }
    void plaza(PE event, int64_t code) {
        s.runtime().plazaRaises(event, code);
        s.tick();
    }
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
    // False also when no cell of that name exists, so an EXPECT_FALSE alone does not show that the
    // cell is there.
    bool equipMark(const char* cell) {
        auto* c = s.stage().find(cell);
        return c && engine::layout::seekWidget<engine::Node>(c, "item_equip")->isVisible();
    }
    // The action is told by the picture on the button, so tests compare its file name.
    std::string actionImage() { return s.stage().find<engine::ui::Button>("item_action_btn")->getNormalFile(); }
    // Sends the event straight through the hub with a success flag and the parsed reply, the two
    // arguments these handlers take. No web request is involved. The text must be valid JSON, as
    // the parse result is dereferenced unchecked.
    void sendEvent(int id, bool ok, const char* json) {
        hall::theHallEventMgr->sendUiHandler(id, {core::Value(ok), core::Value(*core::parseJson(json))});
    }
};

// Taps only change the choice; the request goes out when the centre closes. In the last row the
// player ends on the male box that was ticked from the start, and it is still sent, because the
// stored gender was unknown. Without a tap, the ticked box alone sends nothing.
TEST(UserInfoLayer, TheGenderIsSentOnceWithTheFinalChoiceWhenTheCentreLeaves) {
    const struct {
        std::vector<const char*> taps;
        std::vector<std::string> sent;
    } cases[] = {
        {{}, {}},
        {{"female_checkbox"}, {"SendModifyProfile({\"1\":2})"}},
        {{"female_checkbox", "male_checkbox"}, {"SendModifyProfile({\"1\":1})"}},
    };
    for (const auto& c : cases) {
        Centre centre;  // gender unknown: the male box is ticked
        centre.open();
        // The ticked box is the disabled one, so it can't be tapped again.
        EXPECT_FALSE(centre.s.stage().find<engine::ui::CheckBox>("male_checkbox")->isEnabled());
        for (const char* box : c.taps) ASSERT_TRUE(centre.s.tap(box));
        EXPECT_TRUE(centre.s.runtime().backend().requestTexts().empty()) << "nothing while open";
        ASSERT_TRUE(centre.s.tap("close_btn"));
        // The request belongs to the leaving, so it is read only after the closing has had time to
        // run.
        centre.s.advance(0.5);
        EXPECT_EQ(centre.s.runtime().backend().requestTexts(), c.sent);
    }
}

TEST(UserInfoLayer, CopyingTheIdPutsItOnTheClipboardAndSaysItWasCopied) {
    Centre c;
    c.open();
    ASSERT_TRUE(c.s.tap("copy_id_btn"));
    // The clipboard holds the bare number, without a label.
    EXPECT_EQ(c.s.runtime().rt().appDelegate().clipboard(), std::to_string(runtime::theMyself->GetId()));
    EXPECT_EQ(c.toast(), "复制成功");
}

TEST(UserInfoLayer, TheAccountButtonFollowsTheUserTypeAfterAnUpdate) {
    Centre c(runtime::UT_GUEST);
    c.open();
    auto* label = c.s.stage().find<engine::ui::ImageView>("label_img");
    EXPECT_EQ(label->getRenderFile(), hall::UserInfoLayer::kGuestLabel);
    // Changing the type alone does not redraw anything here; the update event is what makes the
    // centre read it again. The label found earlier is the same widget afterwards.
    runtime::theMyself->SetUserType(runtime::UT_NORMAL);
    hall::theHallEventMgr->sendUiHandler(E::EVENT_USER_UPDATE);
    EXPECT_EQ(label->getRenderFile(), hall::UserInfoLayer::kPasswordLabel);
    ASSERT_TRUE(c.s.tap("update_account_btn"));
    bool pwd = false;
    // Searches the centre's children, not the scene's, since the dialog is opened inside the
    // centre.
    for (const auto& child : c.layer->getChildren()) pwd = pwd || dynamic_cast<hall::ModifyPwdLayer*>(child.get());
    EXPECT_TRUE(pwd) << "the password dialog, as the centre's child";
}

// The account knows that a phone is bound, but the hall has no number stored. The centre first
// shows a general text, asks for the number after its pop-in and puts it in when the answer comes.
TEST(UserInfoLayer, ABoundPhoneNotYetStoredIsAskedForAfterThePopIn) {
    Centre c;
    runtime::theMyself->setBindMobile("13800138000");
    // Created by hand because open() would run through the pop-in and hide the first text.
    auto centre = hall::UserInfoLayer::create();
    c.s.scene()->addChild(centre);
    EXPECT_EQ(c.s.text("phone_text"), S::STRING_BINDED);
    c.s.advance(0.3);
    ASSERT_NE(c.s.hall().http().lastSent(std::string(kApi) + "/v2/User/UserBindMobile"), nullptr);
    c.sendEvent(E::EVENT_GET_BIND_MOBILE, true, R"({"IsSuccess": true, "MobileNum": "13800138000"})");
    EXPECT_EQ(c.s.text("phone_text"), "13800138000");
}

// Answers from the plaza name no item here, so each has to be matched to the request it belongs
// to. Three things could mislead the page: an unwield it sent by itself, a selection that moved
// on, and two frames for the same slot.
TEST(PacketPage, EachEquipResultLandsOnTheCellOfItsOwnRequest) {
    Centre c;
    c.item(2207, 6, 1, kNow + 86400, 1, 41002);
    c.item(2208, 6, 1, kNow + 86400, 1, 41002);
    // A skin worn past its time: the page takes it off by itself.
    c.item(41094, 4, 1, kNow - 60, 1, 41001);
    // Has to come before open(), as the page decides about expired equipment while it is built.
    c.s.runtime().rt().appDelegate().setEquipped(41001, 41094);
    c.open(0);
    c.sendEvent(E::EVENT_PRIZE_LIST, false, "{}");  // a failed prize list still shows the items
    ASSERT_TRUE(c.s.tap("item_2207"));
    // Sends the equip request for 2207. From here on the selection and the item of the open
    // request differ.
    ASSERT_TRUE(c.s.tap("item_action_btn"));
    ASSERT_TRUE(c.s.tap("item_2208"));  // another selected before the answer
    // Answers come in the order of the requests, and the page's unwield was sent first. Its
    // success must not be taken for that of the player's equip.
    c.plaza(PE::EVENT_EQUIP_SLOT_UNWIELD, 0);  // the page's own unwield of the skin
    EXPECT_TRUE(c.toast().empty()) << "no toast for the automatic unwield";
    c.plaza(PE::EVENT_EQUIP_SLOT_EQUIP, 0);
    // The mark goes to 2207, for which the request was made, although 2208 is selected when the
    // answer arrives.
    EXPECT_TRUE(c.equipMark("item_2207"));
    EXPECT_FALSE(c.equipMark("item_2208"));
    EXPECT_EQ(c.toast(), S::STRING_EQUIP_SUCCEED);
    // The button belongs to the selected 2208, so it must still offer to equip.
    EXPECT_EQ(c.actionImage(), "images/Package3/equip.png") << "the selected frame is not the equipped one";
}

TEST(PacketPage, AnExpiredSkinIsUnwieldedWhenThePageIsBuilt) {
    Centre c;
    c.item(41094, 4, 1, kNow - 60, 1, 41001);
    c.s.runtime().rt().appDelegate().setEquipped(41001, 41094);
    // Created by hand because open() clears the requests, and the unwield is one of those sent
    // during the build.
    auto centre = hall::UserInfoLayer::create(0);
    c.s.scene()->addChild(centre);
    // Read before any time passes: the unwield is part of building the page, not of its pop-in.
    const auto sent = c.s.runtime().backend().requestTexts();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "SendEquipSlotUnwield(41001)"), sent.end());
    c.s.advance(0.3);
    // The mark is already gone although the plaza has not answered, and the button shows the
    // picture for an item that has run out.
    EXPECT_FALSE(c.equipMark("item_41094"));
    EXPECT_EQ(c.actionImage(), "images/Package3/xufei.png");
}

TEST(PacketPage, PrizesFollowTheItemsAndTheirPagesAreCounted) {
    Centre c;
    c.item(1, 1, 2500);
    c.open(0);
    // The page waits for the prize list before it stops loading; items alone do not end it.
    EXPECT_TRUE(c.layer->packet().isLoading());
    c.sendEvent(E::EVENT_PRIZE_LIST, true, R"({"IsSuccess": true, "TotalNum": 41, "CurrentPageIndex": 1, "Items": [
        {"PrizeId": 11, "PrizeTemplateId": 1, "PrizeName": "话费", "PrizeNum": 1, "PrizeType": 5},
        {"PrizeId": 12, "PrizeTemplateId": 2, "PrizeName": "红包", "PrizeNum": 2, "PrizeType": 7},
        {"PrizeId": 13, "PrizeTemplateId": 3, "PrizeName": "实物", "PrizeNum": 1, "PrizeType": 1}]})");
    EXPECT_FALSE(c.layer->packet().isLoading());
    // 41 prizes at twenty a page make three pages.
    EXPECT_EQ(hall::theHallDataMgr->TotalPageIndex, std::optional<int64_t>(3));
    std::vector<std::string> shown;
    // Joins each cell's name with its number text, so that one comparison checks the order, the
    // split and the names. Overflow cells add _1 and _2 to the item's name. The prize of type 1
    // gets no cell, while types 5 and 7 do.
    for (const auto& cell : c.layer->packet().cells())
        shown.push_back(cell.node->getName() + " " + engine::layout::seekWidget<engine::ui::TextAtlas>(cell.node, "item_number")->getString());
    EXPECT_EQ(shown, (std::vector<std::string>{"item_1 /999", "item_1_1 /999", "item_1_2 /502", "prize_11 /1", "prize_12 /2"}));
    // This cell itself shows 502, the remainder of 2500 after two times 999.
    ASSERT_TRUE(c.s.tap("item_1_2"));
    EXPECT_EQ(c.s.text("number_image"), "2500") << "every cell of an item shows its whole count";
}

// Runs the exchange twice, refused and accepted. The payout request to /v2/CashEnvelope/Reward may
// follow only an accepted answer to the page's own exchange request.
TEST(PacketPage, ARedPacketIsPaidOutOnlyAfterItsExchangeSucceeded) {
    for (bool exchanged : {false, true}) {
        SCOPED_TRACE(exchanged);
        Centre c;
        c.open(0);
        c.sendEvent(E::EVENT_PRIZE_LIST, true, R"({"IsSuccess": true, "TotalNum": 1, "Items": [
            {"PrizeId": 12, "PrizeTemplateId": 2, "PrizeName": "红包", "PrizeNum": 2, "PrizeType": 7}]})");
        c.sendEvent(E::EVENT_PRIZE_DETAIL, true, R"({"IsSuccess": true, "PrizeNum": 2, "PrizeDetail": "1元"})");
        EXPECT_EQ(c.s.text("item_desc"), "1元");
        // The exchange takes its prize from the hall's shared PrizeId, so it must be set before
        // the button's event is sent.
        hall::theHallDataMgr->PrizeId = core::Value(int64_t{12});
        hall::theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_DETAIL_EXCHANGE_BTN_CLICKED);
        ASSERT_NE(c.s.hall().http().lastSent(std::string(kApi) + "/v2/Prize/PrizeExchange"), nullptr);
        // The same event with a success, while the page's own request is still open. It must not
        // start the payout.
        c.sendEvent(E::EVENT_PRIZE_ECHANGE, true, R"({"IsSuccess": true})");  // another screen's exchange
        EXPECT_EQ(c.s.hall().http().lastSent(std::string(kApi) + "/v2/CashEnvelope/Reward"), nullptr);
        engine::HttpReply answer;
        answer.status = 200;
        answer.body = exchanged ? R"({"IsSuccess": true})" : R"({"IsSuccess": false, "Message": "奖品数量不足"})";
        // Completes the page's own request, which is the one that counts. The tick lets a payout
        // request go out before it is looked for.
        ASSERT_TRUE(c.s.hall().http().completeWith(std::string(kApi) + "/v2/Prize/PrizeExchange", answer));
        c.s.tick();
        const bool paid = c.s.hall().http().lastSent(std::string(kApi) + "/v2/CashEnvelope/Reward") != nullptr;
        EXPECT_EQ(paid, exchanged);
        if (!exchanged) {
            // A refusal is shown in the server's words.
            EXPECT_EQ(c.toast(), "奖品数量不足");
        }
    }
}

// A phone credit of the backpack waits for the binding its own dialog makes:
// another screen's bind success goes by, the dialog's confirmed success opens
// the exchange's confirmation.
TEST(PacketPage, APhoneCreditGoesOnOnlyAfterItsOwnBinding) {
    Centre c;
    c.open(0);
    c.sendEvent(E::EVENT_PRIZE_LIST, true, R"({"IsSuccess": true, "TotalNum": 1, "Items": [
        {"PrizeId": 11, "PrizeTemplateId": 1, "PrizeName": "话费", "PrizeNum": 1, "PrizeType": 5}]})");
    // The prize is selected first, so that the detail arriving next belongs to it.
    ASSERT_TRUE(c.s.tap("prize_11"));
    c.sendEvent(E::EVENT_PRIZE_DETAIL, true, R"({"IsSuccess": true, "PrizeNum": 1, "PrizeDetail": "10元话费"})");
    hall::theHallDataMgr->PrizeId = core::Value(int64_t{11});
    // Stands for a tap on the detail's exchange button. The account has no bound phone, so the
    // binding dialog opens instead of the confirmation.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_EXCHANGE_PRIZE_DETAIL_EXCHANGE_BTN_CLICKED);
    c.s.tick();
    // This dialog is looked up in the scene, whereas the confirmation below is a child of the
    // centre.
    auto* bind = hall::test::dialogOf<hall::BindMobileLayer>(c.s.scene());
    ASSERT_NE(bind, nullptr) << "an unbound account binds first";
    // A bind success from elsewhere carries the same event id, so the page has to know its own
    // dialog and can't go by the event alone.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_BINGD_MOBILE_SUCCESS);
    c.s.tick();
    EXPECT_EQ(hall::test::dialogOf<hall::BindTipLayer>(c.layer), nullptr) << "another screen's binding";

    // Goes through the binding in the very dialog the page opened; only this one lets the exchange
    // continue to its confirmation.
    hall::test::bindInDialog(c.s, *bind);
    EXPECT_NE(hall::test::dialogOf<hall::BindTipLayer>(c.layer), nullptr);
}

}  // namespace
