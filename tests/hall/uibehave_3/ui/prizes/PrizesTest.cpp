// The prize hall and the red packets: paging and money rules, the prize
// detail's expiry and stock, the addressee's checks and saved form, the prize
// hall's routing of every kind, a task claim, and the red-packet exchange.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../AccountWebApi.h"
#include "core/Clock.h"
#include "engine/webview/WebView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/prizes/AddresseeInfoLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/usercentre/BindTipLayer.h"
#include "hall/uibehave_3/ui/prizes/ExchangeLayer.h"
#include "hall/uibehave_3/ui/prizes/PrizeDetailLayer.h"
#include "hall/uibehave_3/ui/prizes/PrizeLists.h"
#include "hall/uibehave_3/ui/prizes/RedPacketLayer.h"
#include "hall/uibehave_3/ui/prompts/WebViewLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

using engine::layout::seekWidget;
using namespace hall::test;
namespace E = hall::HallEventType;
namespace S = hall::ClientString;
// The time is in seconds, like ExpireTime in the replies. The clock takes milliseconds, hence the
// factor of 1000 in Stage, which needs the 64-bit type.
constexpr int64_t kNow = 1800000000;

// The hall with a logged-in account, a fixed clock and 1000 award tickets; the phone number is set
// only when asked for. web is built on s, so s has to be declared first: it is then constructed
// before web and destroyed after it.
struct Stage {
    HallAppStage s;
    WebApiOn web{s};
    explicit Stage(bool bound = false) {
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        core::theClock().setEpochMillis(kNow * 1000);
        runtime::theMyself->setAwardTicket(1000);
        if (bound) runtime::theMyself->setBindMobile("13800138000");
    }
    // No toast and an empty toast both read as "" here. Tests that must prove there was none look
    // at toastMsg itself.
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
    // The centre is taken in the node's own coordinates and turned into a world point, so the tap
    // lands on the node wherever its parents stand.
    void tapNode(engine::Node* node) {
        s.hall().tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
};

std::string formValue(const std::string& form, const std::string& name) {
    // The form is split before the value is decoded, so an encoded ampersand inside an address
    // does not cut it short. A missing field gives "<absent>", which tells it apart from an empty
    // one.
    hall::GameClientLibUtil util;
    for (const auto& pair : util.StringSplit(form, "&"))
        if (pair.substr(0, pair.find('=')) == name) return util.decodeUrl(pair.substr(pair.find('=') + 1));
    return "<absent>";
}

// ---- paging and money ----

TEST(PrizeLists, PagesLatchAndScrollPlace) {
    // A page holds 20 rows and a started page counts: 40 rows make 2 pages, 41 and 45 make 3, and
    // none make 0.
    for (auto [total, pages] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {40, 2}, {41, 3}, {45, 3}})
        EXPECT_EQ(hall::paging::totalPages(total), pages) << total;

    HallAppStage s;
    hall::paging::ListPager pager;
    pager.reset();
    // askNext() gives the number of the page to request, or 0 when nothing may be requested now.
    EXPECT_EQ(pager.askNext(), 0) << "nothing before the first page";
    // 41 rows make 3 pages, so pages 2 and 3 are still to come after this one.
    pager.firstPage(core::Json{{"TotalNum", 41}, {"CurrentPageIndex", 1}});
    EXPECT_EQ(pager.askNext(), 2);
    EXPECT_EQ(pager.askNext(), 0) << "one on its way";
    pager.nextPage(core::Json{{"CurrentPageIndex", 2}});
    EXPECT_EQ(pager.askNext(), 3);
    // Page 3 was asked for, but page 2 came back again. Had the pager gone on from there, it would
    // request page 3 over and over.
    pager.nextPage(core::Json{{"CurrentPageIndex", 2}});
    EXPECT_EQ(pager.askNext(), 0) << "the same page twice stops paging";
    pager.reset();
    pager.firstPage(core::Json{{"TotalNum", 0}, {"CurrentPageIndex", 1}});
    EXPECT_EQ(pager.askNext(), 0) << "no page beyond the last";

    EXPECT_DOUBLE_EQ(hall::paging::scrollPercent(1, 20), 0);
    // Two full pages of 20 come before the 5 new rows, so the place is 40 of 45, about 88.9
    // percent. The same reckoning for the red packets below gives 40 of 47, about 85.1.
    EXPECT_DOUBLE_EQ(hall::paging::scrollPercent(3, 5), 100.0 * 40 / 45);
    EXPECT_DOUBLE_EQ(hall::paging::redPacketScrollPercent(2, 20), 50);
    EXPECT_DOUBLE_EQ(hall::paging::redPacketScrollPercent(3, 7), 100.0 * 40 / 47);

    EXPECT_EQ(hall::paging::tenths(125), "12.5");
    EXPECT_EQ(hall::paging::tenths(5), "0.5");
    EXPECT_EQ(hall::paging::tenths(0), "0.0");
    // Balances and prices are compared as whole tenths, because 4.9 has no exact value as a
    // double. A balance of 49 is less than the 50 that a price of 5.0 gives.
    EXPECT_LT(49, hall::paging::priceTenths(5.0)) << "4.9 is short of 5.0";
    EXPECT_EQ(hall::paging::priceTenths(4.9), 49);
}

// ---- prize detail ----

TEST(PrizeDetailLayer, ExpiryAndStockDecideTheButtonAndAStaleDetailNeverServes) {
    // award tells an award on offer, judged by its stock, from a prize already held, judged by its
    // expiry. A null expiry means that the text is not checked.
    struct Case {
        const char* name;
        bool award;
        const char* reply;
        bool enabled;
        const char* expiry;
    };
    const std::string before = std::to_string(kNow - 1), now = std::to_string(kNow);
    // These strings must outlive the table below, which keeps only the pointers from c_str(). They
    // differ by one second: a prize that expires exactly now can still be exchanged, and one that
    // expired a second ago cannot.
    const std::string expired = R"({"IsSuccess": true, "PrizeName": "U盘", "PrizeNum": 1, "ExpireTime": )" + before + "}";
    const std::string today = R"({"IsSuccess": true, "PrizeName": "U盘", "PrizeNum": 1, "ExpireTime": )" + now + "}";
    const Case cases[] = {
        {"no expiry", false, R"({"IsSuccess": true, "PrizeName": "U盘", "PrizeNum": 2, "PrizeDetail": "说明"})", true, "无"},
        {"expired a second ago", false, expired.c_str(), false, nullptr},
        {"expires now", false, today.c_str(), true, nullptr},
        {"out of stock", true, R"({"IsSuccess": true, "PrizeName": "杯", "StockQty": 0})", false, nullptr},
        {"one left", true, R"({"IsSuccess": true, "PrizeName": "杯", "StockQty": 1})", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage st;
        // A detail of another prize is left in the shared data on purpose. If it survived the
        // opening, the new dialog could show it or enable its button before its own reply came.
        hall::theHallDataMgr->PrizeDetail = std::make_shared<core::Json>(core::Json{{"PrizeName", "上一个"}});
        auto detail = hall::PrizeDetailLayer::create(core::Value(int64_t{77}), core::Value(int64_t{1}));
        // The award mode is chosen before the dialog enters the scene, and the request seen
        // afterwards goes to PrizeTemplateDetail instead of PrizeDetail.
        if (c.award) detail->showWithAward();
        EXPECT_FALSE(hall::theHallDataMgr->PrizeDetail) << "the previous prize's detail is gone";
        st.s.scene()->addChild(detail);
        st.s.advance(0.3);
        EXPECT_NE(lastSent(st.s, c.award ? "/v2/Prize/PrizeTemplateDetail" : "/v2/Prize/PrizeDetail"), nullptr);
        EXPECT_FALSE(detail->exchangeButton()->isEnabled()) << "waits for its own reply";
        replyEvent(c.award ? E::EVENT_EXCHANGE_AWARD_DETAIL : E::EVENT_PRIZE_DETAIL, true, c.reply);
        EXPECT_EQ(detail->exchangeButton()->isEnabled(), c.enabled);
        if (c.expiry) {
            EXPECT_EQ(st.s.text("expire_text"), c.expiry);
        }
        if (c.award) {
            // The award replies carry no PrizeNum, so the 1 does not come from the server.
            EXPECT_EQ(st.s.text("num_text"), "1");
        }
        // The description is expected only where the reply has a PrizeDetail field, which is the
        // first case alone; the key is looked for in the reply's own text.
        EXPECT_EQ(st.s.isShown("desc_text"), std::string(c.reply).find("PrizeDetail") != std::string::npos);
    }
}

// ---- addressee ----

TEST(AddresseeInfoLayer, ChecksInOrderAndTheSavedAddresseeComesBackWhole) {
    using D = hall::addressee::Detail;
    struct Case {
        D detail;
        std::optional<std::string> problem;
    };
    // The fields are address, name, phone, province, city and district. A province can take the
    // place of a street address, as the first two cases show. The third has both an empty name and
    // a ten-digit phone number, and it is the missing name that gets reported.
    const Case cases[] = {
        {{"", "张三", "13800138000", "北京市", "", ""}, std::nullopt},
        {{"", "张三", "13800138000", "", "", ""}, std::string(S::STRING_INFOR_INCOMPLETE)},
        {{"街道1号", "", "1380013800", "", "", ""}, std::string(S::STRING_INFOR_INCOMPLETE)},
        {{"街道1号", "张三", "1380013800", "", "", ""}, std::string(S::STRING_WRONG_MOBILE_NUMBER)},
        {{"街道1号", "张三", "13800138000", "", "", ""}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(hall::addressee::check(c.detail), c.problem) << c.detail.tel;
    // Both the address and the name contain a slash, so they come back equal only if the saved
    // text keeps a slash inside a value from splitting it.
    const D slash{"幸福路3/5号", "王/五", "13800138000", "广东省", "深圳市", "南山区"};
    EXPECT_EQ(hall::addressee::fromText(hall::addressee::toText(slash)), slash);
    EXPECT_EQ(hall::addressee::fromText("幸福路/张三/138"), D{}) << "an unreadable text starts an empty form";
}

TEST(AddresseeInfoLayer, ChoosingAProvinceEmptiesTheRestAndSavingSendsTheAddress) {
    Stage st;
    // The saved addressee is shared by all forms, so it is emptied first. Otherwise the form could
    // start filled, and the later check that nothing was saved would mean nothing.
    hall::theConfigMgr->_addresseeDetail = "";
    auto form = hall::AddresseeInfoLayer::create(core::Value(int64_t{1015}));
    st.s.scene()->addChild(form);
    st.s.advance(0.3);
    using L = hall::AddresseeInfoLayer;
    form->choose(L::kProvince, 0);
    form->choose(L::kCity, 0);
    form->choose(L::kDistrict, 0);
    // The texts are kept now because the next choice clears the city. Choosing entry 0 again
    // further down brings back the same names, and these form the start of the expected address.
    const std::string province = form->levelText(L::kProvince)->getString(), city = form->levelText(L::kCity)->getString();
    EXPECT_FALSE(form->levelText(L::kDistrict)->getString().empty());
    // Choosing another province must clear the two lower levels, or the form could send a city
    // that does not belong to it.
    form->choose(L::kProvince, 1);
    EXPECT_TRUE(form->levelText(L::kCity)->getString().empty());
    EXPECT_TRUE(form->levelText(L::kDistrict)->getString().empty());
    form->choose(L::kProvince, 0);
    form->choose(L::kCity, 0);
    form->nameBox()->setText("张三");
    // Ten digits are one short of a mobile number. The name is filled in, so the failure can only
    // be about the phone.
    form->telBox()->setText("1380013800");
    form->onSaveBtnClick();
    EXPECT_EQ(st.toast(), S::STRING_WRONG_MOBILE_NUMBER);
    EXPECT_EQ(lastSent(st.s, "/v2/Prize/PrizeTicketExchange"), nullptr);
    EXPECT_TRUE(hall::theConfigMgr->_addresseeDetail.empty()) << "nothing is saved by a failed check";
    form->telBox()->setText("13800138000");
    form->addressBox()->setText("幸福路3/5号");
    form->onSaveBtnClick();
    const auto* sent = lastSent(st.s, "/v2/Prize/PrizeTicketExchange");
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(sent->body);
    // No district was chosen the second time, so the address is province, city and street with
    // nothing between them.
    EXPECT_EQ(formValue(*sent->body, "ReceiverAddress"), province + city + "幸福路3/5号");
    EXPECT_EQ(formValue(*sent->body, "ContactTel"), "13800138000");
    // What is saved keeps the typed street apart from the province and city. Saving the joined
    // address would put both in front a second time when the form is sent again.
    EXPECT_EQ(hall::addressee::fromText(hall::theConfigMgr->_addresseeDetail).address, "幸福路3/5号");
}


// ---- a touch beside the panel ----

// A touch beside a prize screen's panel first closes its open tip or region
// list and keeps the screen; the next touch beside closes.
TEST(PrizeScreens, ATouchBesideClosesAnOpenTipOrListFirstThenTheScreen) {
    // One script runs over three different dialogs. make returns the common base, and it is called
    // only once the case's stage exists, since a dialog needs a running hall.
    struct Case {
        const char* name;
        std::function<core::RefPtr<hall::DialogBase>()> make;
        const char* opener;  // the button that opens the tip or the list
        const char* opened;
    };
    const Case cases[] = {
        {"prize hall", [] { return core::RefPtr<hall::DialogBase>(hall::ExchangeLayer::create()); }, "tip_btn",
         "tip_bubble"},
        {"prize detail",
         [] {
             return core::RefPtr<hall::DialogBase>(
                 hall::PrizeDetailLayer::create(core::Value(int64_t{77}), core::Value(int64_t{1})));
         },
         "tip_btn", "tip_bubble"},
        {"addressee",
         [] { return core::RefPtr<hall::DialogBase>(hall::AddresseeInfoLayer::create(core::Value(int64_t{1015}))); },
         "province_btn", "province_list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage st;
        auto dialog = c.make();
        st.s.scene()->addChild(dialog);
        st.s.advance(0.3);
        auto* panel = seekWidget<engine::Node>(dialog.get(), "bg_img");
        // A point near the corner of the screen. The line below proves that it lies outside the
        // panel, so a layout that grew over it would not turn this into a tap on the panel.
        const engine::Vec2 beside{2, 2};
        ASSERT_FALSE(panel->getWorldBoundingBox().containsPoint(beside));
        ASSERT_TRUE(st.s.tap(c.opener));
        ASSERT_TRUE(st.s.isShown(c.opened));
        st.s.hall().tap(beside);
        EXPECT_FALSE(st.s.isShown(c.opened));
        // isClosing() is asked right after the touch, without advancing time, so it shows whether
        // this very touch began the closing.
        EXPECT_FALSE(dialog->isClosing()) << "the first touch beside closes only what was open";
        st.s.hall().tap(beside);
        EXPECT_TRUE(dialog->isClosing());
    }
}

// The addressee form and the phone-credit confirmation each act on the answer
// of the delivery they sent, never on another screen's delivery the hub
// raises meanwhile; the hub still hears theirs, and so does their opener.
TEST(PrizeDelivery, EachDialogTakesItsOwnDeliveryAnswerAndTheHubStillHearsIt) {
    // send opens the dialog and leaves its request unanswered. acted then tells from what is on
    // the screen whether the dialog has taken a successful answer, because the two dialogs show it
    // differently.
    struct Case {
        const char* name;
        // Opens the dialog with the opener's answer and sends its delivery.
        std::function<core::RefPtr<hall::DialogBase>(Stage&, hall::ReplyCallback)> send;
        // What shows once the dialog acted on a successful answer.
        std::function<bool(Stage&, hall::DialogBase&)> acted;
    };
    const Case cases[] = {
        {"addressee form",
         [](Stage& st, hall::ReplyCallback opener) {
             hall::theConfigMgr->_addresseeDetail = "";
             auto form = hall::AddresseeInfoLayer::create(core::Value(int64_t{77}));
             // This makes the form deliver a prize already held: its request goes to
             // PrizeExchange, while the form in the earlier test, without this call, sends
             // PrizeTicketExchange.
             form->showWithPrize();
             form->setOpenerAnswer(std::move(opener));
             st.s.scene()->addChild(form);
             st.s.advance(0.3);
             // A province alone is enough here, because the form's check accepts an empty city and
             // district.
             form->choose(hall::AddresseeInfoLayer::kProvince, 0);
             form->nameBox()->setText("张三");
             form->telBox()->setText("13800138000");
             form->addressBox()->setText("幸福路1号");
             form->onSaveBtnClick();
             return core::RefPtr<hall::DialogBase>(form);
         },
         [](Stage& st, hall::DialogBase& d) { return st.toast() == S::STRING_EXCHANGE_SUCCEED && d.isClosing(); }},
        {"phone-credit confirmation",
         [](Stage& st, hall::ReplyCallback opener) {
             auto tip = hall::BindTipLayer::create(core::Json{{"PrizeName", "话费"}, {"PrizeNum", 1}}, core::Value(int64_t{77}));
             tip->showConfirmPanel();
             tip->setOpenerAnswer(std::move(opener));
             st.s.scene()->addChild(tip);
             st.s.advance(0.3);
             tip->onSubmitBtnClick();
             return core::RefPtr<hall::DialogBase>(tip);
         },
         [](Stage& st, hall::DialogBase&) { return st.s.isShown("success_panel"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage st(true);
        int opener = 0, hub = 0;
        // The object serves only as the key under which the handler is registered and later
        // removed.
        auto listener = core::make<core::Ref>();
        hall::theHallEventMgr->registerUiHandler(E::EVENT_PRIZE_ECHANGE, listener.get(), [&](const core::Args&) { ++hub; });
        auto dialog = c.send(st, [&](bool, const core::Value&) { ++opener; });
        ASSERT_NE(lastSent(st.s, "/v2/Prize/PrizeExchange"), nullptr);
        // This raises the event at the hub without answering the dialog's own request. The dialog
        // and its opener must both let it pass, although it is a success of the same kind.
        replyEvent(E::EVENT_PRIZE_ECHANGE, true, R"({"IsSuccess": true})");  // another screen's delivery
        st.s.tick();
        EXPECT_FALSE(c.acted(st, *dialog)) << "not its answer";
        EXPECT_EQ(opener, 0);
        // The foreign delivery was counted too, so the count starts again and the 1 below stands
        // for the dialog's own answer.
        hub = 0;
        // Now the request the dialog sent is answered. One answer has to reach three places: the
        // dialog, its opener and the hub.
        ASSERT_TRUE(webAnswer(st.s, "/v2/Prize/PrizeExchange", R"({"IsSuccess": true})"));
        EXPECT_TRUE(c.acted(st, *dialog));
        EXPECT_EQ(opener, 1);
        EXPECT_EQ(hub, 1) << "the hub still hears its answer";
        // The handler writes to hub through a reference, so it must be gone before this round of
        // the loop ends and the counter with it.
        hall::theHallEventMgr->removeUiHandler(listener.get());
    }
}

// ---- prize hall ----

struct PrizeHall : Stage {
    // The base Stage is constructed before this member, so the prize hall is created with the
    // login, the clock and the tickets already in place.
    core::RefPtr<hall::ExchangeLayer> layer = hall::ExchangeLayer::create();
    explicit PrizeHall(bool bound) : Stage(bound) {
        layer->showWithAward();
        s.scene()->addChild(layer);
        s.advance(0.3);
    }
    // Says where an exchange has led, as one word that the tables can compare. The open dialogs
    // are asked first and the requests last. The binding dialog is looked for in the scene, the
    // form and the confirmation under the prize hall.
    std::string outcome() {
        s.tick();
        if (dialogOf<hall::BindMobileLayer>(s.scene())) return "bind";
        if (dialogOf<hall::AddresseeInfoLayer>(layer.get())) return "form";
        if (dialogOf<hall::BindTipLayer>(layer.get())) return "confirm";
        if (lastSent(s, "/v2/Prize/PrizeTicketExchange") || lastSent(s, "/v2/Prize/PrizeExchange?") ||
            lastSent(s, "/v2/Prize/PrizeExchange"))
            return "sent";
        return "nothing";
    }
    // Walks the whole purchase of one award costing 10 tickets: list reply, tap on its entry,
    // detail reply with stock, exchange button, message box. A step that cannot be taken returns
    // its own text, so a failed comparison shows how far the walk got.
    std::string buyAward(int64_t kind) {
        replyEvent(E::EVENT_AWARD_TICKET_LIST, true,
                 R"({"IsSuccess": true, "TotalNum": 1, "CurrentPageIndex": 1, "Items": [{"PrizeTemplateId": 5,
                     "PrizeName": "奖品", "PrizeType": )" + std::to_string(kind) + R"(, "ExchangePrice": 10}]})");
        if (!s.tap("award_5")) return "no award";
        s.advance(0.3);
        replyEvent(E::EVENT_EXCHANGE_AWARD_DETAIL, true, R"({"IsSuccess": true, "PrizeName": "奖品", "StockQty": 3})");
        auto* detail = dialogOf<hall::PrizeDetailLayer>(layer.get());
        if (!detail) return "no detail";
        tapNode(detail->exchangeButton());
        s.tick();
        // A missing phone number opens the binding dialog in place of the message box, so it has
        // to be looked for first. With neither of them open the purchase was turned down, as
        // happens with too few tickets.
        if (dialogOf<hall::BindMobileLayer>(s.scene())) return "bind";
        if (!dialogOf<runtime::MessageBoxLayer>(s.scene())) return "nothing";
        s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        return outcome();
    }
    // The same walk for a prize already held, on the prize page. Its exchange button is followed
    // by no message box, so the outcome is read straight after the tap. The detail reply names no
    // expiry, which keeps the button enabled.
    std::string deliverPrize(int64_t kind) {
        layer->onPageBtnClick(hall::ExchangeLayer::kPrizes);
        replyEvent(E::EVENT_PRIZE_LIST, true,
                 R"({"IsSuccess": true, "TotalNum": 1, "CurrentPageIndex": 1, "Items": [{"PrizeId": 77, "PrizeTemplateId": 1,
                     "PrizeName": "奖品", "PrizeNum": 1, "PrizeType": )" + std::to_string(kind) + "}]}");
        if (!s.tap("prize_77")) return "no prize";
        s.advance(0.3);
        replyEvent(E::EVENT_PRIZE_DETAIL, true, R"({"IsSuccess": true, "PrizeId": 77, "PrizeName": "奖品", "PrizeNum": 1})");
        auto* detail = dialogOf<hall::PrizeDetailLayer>(layer.get());
        if (!detail) return "no detail";
        if (!detail->exchangeButton()->isEnabled()) return "disabled";
        tapNode(detail->exchangeButton());
        return outcome();
    }
};

TEST(ExchangeLayer, EachKindGoesItsWayForAnAwardAndAHeldPrize) {
    // An award and a held prize of one kind may go different ways. Kind 0 needs a bound phone to
    // be bought, but a held one opens the form either way. Kind 5 needs the phone in both cases,
    // and when bound a held one asks for confirmation before anything is sent. Kinds 1, 6 and 7
    // are sent at once.
    struct Case {
        int64_t kind;
        const char* awardUnbound;
        const char* awardBound;
        const char* prizeUnbound;
        const char* prizeBound;
    };
    const Case cases[] = {
        {0, "bind", "form", "form", "form"},
        {1, "sent", "sent", "sent", "sent"},
        {5, "bind", "sent", "bind", "confirm"},
        {6, "sent", "sent", "sent", "sent"},
        {7, "sent", "sent", "sent", "sent"},
    };
    for (const Case& c : cases) {
        for (bool bound : {false, true}) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + (bound ? " bound" : " unbound"));
            // Each walk gets a prize hall of its own that is gone at the end of the statement. A
            // request or dialog left by the first walk would otherwise decide the outcome of the
            // second.
            EXPECT_EQ(PrizeHall(bound).buyAward(c.kind), bound ? c.awardBound : c.awardUnbound);
            EXPECT_EQ(PrizeHall(bound).deliverPrize(c.kind), bound ? c.prizeBound : c.prizeUnbound);
        }
    }
}

// A phone credit waits for the binding its own dialog makes: another
// screen's bind success goes by, the dialog's confirmed success goes on to
// the exchange's confirmation.
TEST(ExchangeLayer, APhoneCreditGoesOnOnlyAfterItsOwnBinding) {
    PrizeHall h(false);
    // The walk stops with the binding dialog open and its request not yet answered, and the rest
    // of the test goes on from there.
    ASSERT_EQ(h.deliverPrize(5), "bind");
    // The event comes from the hub alone and not from the open dialog, so the exchange must not go
    // on to its confirmation.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_BINGD_MOBILE_SUCCESS);
    h.s.tick();
    EXPECT_EQ(dialogOf<hall::BindTipLayer>(h.layer.get()), nullptr) << "another screen's binding";
    auto* bind = dialogOf<hall::BindMobileLayer>(h.s.scene());
    ASSERT_NE(bind, nullptr);
    // The binding is now carried through in the dialog that the exchange itself opened, and this
    // is what lets the confirmation appear.
    bindInDialog(h.s, *bind);
    EXPECT_NE(dialogOf<hall::BindTipLayer>(h.layer.get()), nullptr);
}

TEST(ExchangeLayer, TicketsDecideAndOnlyTheHallsOwnAnswerActsThere) {
    PrizeHall h(true);
    // One ticket less than the price of 10. The purchase stops before the message box, so nothing
    // is sent.
    runtime::theMyself->setAwardTicket(9);
    EXPECT_EQ(h.buyAward(1), "nothing");
    EXPECT_EQ(h.toast(), S::STRING_AWARD_TICKET_NOT_ENOUGH);
    runtime::theMyself->setAwardTicket(10);
    EXPECT_EQ(h.buyAward(1), "sent") << "exactly the price is enough";
    // The earlier toast is removed, so the next check can tell no new toast from one left over.
    hall::theHallDataMgr->toastMsg.reset();
    replyEvent(E::EVENT_AWARD_TICKET_EXCHANGE, true, R"({"IsSuccess": true})");
    EXPECT_FALSE(hall::theHallDataMgr->toastMsg) << "another screen's answer while the hall's is awaited";
    engine::HttpReply refused;
    // The refusal arrives as a successful HTTP reply; only IsSuccess in the body tells that the
    // exchange failed.
    refused.status = 200;
    refused.body = R"({"IsSuccess": false, "Message": "库存不足"})";
    h.s.hall().http().completeNewest(refused);
    h.s.tick();
    EXPECT_EQ(h.toast(), "库存不足");
    hall::theHallDataMgr->toastMsg.reset();
    // The hall's request has been answered by now, so it waits for nothing, and even a success
    // event must leave no toast.
    replyEvent(E::EVENT_AWARD_TICKET_EXCHANGE, true, R"({"IsSuccess": true})");
    EXPECT_FALSE(hall::theHallDataMgr->toastMsg) << "an answer the hall did not ask for";
    runtime::theMyself->setAwardTicket(990);
    // The new count alone does not change the text. The field is marked as updated and the event
    // is sent, and the hall then shows 990.
    runtime::theMyself->markUpdated({hall::ServiceString::UpdateDefine::USER_FIELD_AWARD_TICKET});
    hall::theHallEventMgr->sendUiHandler(E::EVENT_USER_UPDATE);
    EXPECT_EQ(h.s.text("ticket_text"), "990");
}

// ---- red packets ----

core::Json task(int64_t id, int sort, int status, bool rewarded, const char* url = nullptr) {
    // A task as the server sends it. The extra braces around the event and the package item make
    // arrays of one object each. The count of 7 lies beyond the goal of 5 on purpose, and the
    // reward of 5 is in tenths, shown as 0.5.
    core::Json q = {{"QuestId", id}, {"TaskId", id}, {"Sort", sort}, {"Status", status}, {"Rewarded", rewarded},
                    {"Title", "任务" + std::to_string(id)},
                    {"Events", {{{"EventCount", 5}, {"CurrentCount", 7}}}},
                    {"Package", {{"PackageItem", {{{"PackageType", 2}, {"ItemId", 41030}, {"Param1", 5}, {"Param2", 5}}}}}}};
    if (url) q["DoQuestUrl"] = url;
    return q;
}

// The red-packet screen opened on a given tab with a given balance. The balance is an item count
// in tenths, so 125 stands for 12.5, and with 0 the account does not hold the item at all.
struct RedPackets : Stage {
    core::RefPtr<hall::RedPacketLayer> layer;
    RedPackets(int64_t tab, int64_t tenths, bool bound = true) : Stage(bound) {
        if (tenths > 0) {
            auto item = core::make<runtime::UserItem>();
            item->id = hall::redpacket::kItemId;
            item->count = tenths;
            runtime::theMyself->setItem(item);
        }
        // The layer is created here and not with its declaration, because the item has to be in
        // the account before the screen shows the balance.
        layer = hall::RedPacketLayer::create(tab);
        s.scene()->addChild(layer);
        s.advance(0.3);
    }
    // The index follows the order on the screen and not the task id. at() throws for a row that is
    // not there, instead of reading past the end.
    engine::Node* row(size_t i) { return layer->list(hall::RedPacketLayer::kTasks)->getChildren().at(i).get(); }
};

TEST(RedPacketLayer, ClaimableTasksComeFirstAndAClaimMarksItsOwnRow) {
    RedPackets r(0, 125);
    EXPECT_EQ(r.layer->balanceText()->getString(), "12.5");
    EXPECT_NE(lastSent(r.s, "/v2/UserQuests?"), nullptr);
    // Status 2 without a reward can be claimed, which holds for tasks 4, 3 and 5 with sorts 1, 2
    // and 5. Task 1 is unfinished and comes next, and task 2 is already rewarded and goes last,
    // although its sort of 3 is lower than that of task 5. The badge counts the three that can be
    // claimed.
    const core::Json list = {task(1, 4, 1, false, "rorevira://goto_game?&gameid=410"), task(2, 3, 2, true), task(3, 2, 2, false),
                             task(4, 1, 2, false), task(5, 5, 2, false)};
    hall::theHallEventMgr->sendUiHandler(E::EVENT_RESET_RED_PACKET_TASK, {core::Value(true), core::Value(list)});
    std::vector<std::string> order;
    for (const auto& child : r.layer->list(hall::RedPacketLayer::kTasks)->getChildren()) order.push_back(child->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"task_4", "task_3", "task_5", "task_1", "task_2"}));
    EXPECT_EQ(seekWidget<engine::ui::Text>(r.row(0), "progress_text")->getString(), "5/5") << "progress beyond the goal";
    EXPECT_EQ(seekWidget<engine::ui::Text>(r.row(0), "reward_text")->getString(), "0.5");
    EXPECT_EQ(seekWidget<engine::ui::Text>(r.layer->badge(), "badge_text")->getString(), "3");

    // No claim has been sent yet, so this success belongs to someone else and the badge must keep
    // its 3.
    replyEvent(E::EVENT_TASK_REWARD, true, R"({"IsSuccess": true, "Items": [{"ItemId": 41030, "ItemCount": 5}]})");
    EXPECT_EQ(seekWidget<engine::ui::Text>(r.layer->badge(), "badge_text")->getString(), "3") << "not asked here";
    // Row 1 holds task 3, which is why the request ends in /3.
    r.tapNode(seekWidget<engine::Node>(r.row(1), "action_btn"));
    ASSERT_NE(lastSent(r.s, "/v2/TaskReward/3"), nullptr);
    // The event carries no task id, so while a claim is on its way it looks just like the answer
    // to it. The row may change only when the request itself is answered.
    replyEvent(E::EVENT_TASK_REWARD, true, R"({"IsSuccess": true, "Items": [{"ItemId": 41030, "ItemCount": 5}]})");
    EXPECT_TRUE(seekWidget<engine::Node>(r.row(1), "action_btn")->isVisible()) << "another screen's claim, answered meanwhile";
    // The claim's own answer marks row 1 as done and takes one off the badge, while row 0 can
    // still be claimed.
    ASSERT_TRUE(webAnswer(r.s, "/v2/TaskReward/3", R"({"IsSuccess": true, "Items": [{"ItemId": 41030, "ItemCount": 5}]})"));
    EXPECT_FALSE(seekWidget<engine::Node>(r.row(1), "action_btn")->isVisible());
    EXPECT_TRUE(seekWidget<engine::Node>(r.row(1), "done_img")->isVisible());
    EXPECT_TRUE(seekWidget<engine::Node>(r.row(0), "action_btn")->isVisible());
    EXPECT_EQ(seekWidget<engine::ui::Text>(r.layer->badge(), "badge_text")->getString(), "2");
}

TEST(RedPacketLayer, TheBalanceIsComparedInTenthsAndARefusalShowsItsOwnMessage) {
    // The table is read inside a stage that ends with the lambda, so it does not overlap with the
    // stages made below. offer points into this table, which must therefore outlive every use of
    // it.
    const core::Json table = [] {
        HallAppStage shipped;  // the packaged files on the search paths
        return hall::redpacket::readTable();
    }();
    const core::Json* offer = hall::redpacket::entry(table, 35);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(core::member(*offer, "price"), 5.0);
    // The balance of 49 is one tenth short of 5.0. The shortage is reported with and without a
    // bound phone, so it is found before any binding is asked for.
    for (bool bound : {false, true}) {
        RedPackets r(1, 49, bound);
        auto detail = hall::RedPacketDetailLayer::create(*offer);
        r.layer->addChild(detail);
        r.s.advance(0.3);
        ASSERT_TRUE(r.s.tap("exchange_btn"));
        EXPECT_EQ(r.toast(), S::STRING_AWARD_TICKET_NOT_ENOUGH);
        EXPECT_EQ(lastSent(r.s, "/v2/Prize/ItemExchangePrize"), nullptr);
        EXPECT_EQ(detail->getParent(), r.layer.get()) << "the detail stays";
    }
    // Exactly 50 tenths pays the price of 5.0.
    RedPackets r(1, 50);
    // This reference keeps the detail alive after the layer has removed it, so its parent can
    // still be read below.
    auto detail = hall::RedPacketDetailLayer::create(*offer);
    r.layer->addChild(detail);
    r.s.advance(0.3);
    ASSERT_TRUE(r.s.tap("exchange_btn"));
    EXPECT_NE(lastSent(r.s, "/v2/Prize/ItemExchangePrize"), nullptr);
    EXPECT_EQ(detail->getParent(), nullptr) << "sent: the detail is gone";
    // The detail has closed by the time the refusal comes, so the message is shown as a toast, and
    // the shop is requested again.
    replyEvent(E::EVENT_EXCHANGE_RED_PACKET_ITEM, true, R"({"IsSuccess": false, "Message": "今日已兑完", "ErrorCode": 3})");
    EXPECT_EQ(r.toast(), "今日已兑完");
    EXPECT_NE(lastSent(r.s, "PrizeExchangeType=2"), nullptr) << "the shop's page 1 again";
}

TEST(RedPacketLayer, AFailedShopPageEndsTheWaitAndSkippedOffersStillCount) {
    RedPackets r(1, 0);
    // Opening on the shop tab has already sent a request, so the waiting indicator stands before
    // any reply comes.
    EXPECT_NE(hall::theGameClientLibUtil->waitingLayer(), nullptr);
    core::Json items = core::Json::array();
    // The first three ids, 9000 to 9002, have no row in the table; the other seventeen run through
    // 34 to 43. A full page of 20 thus shows 17 offers.
    for (int i = 0; i < 20; ++i) items.push_back({{"PrizeTemplateId", i < 3 ? 9000 + i : 34 + i % 10}, {"Sort", i}, {"StockStatus", 1}, {"IsDailyLimit", i == 3}});
    // A total of 45 makes three pages. The page counts as received although three offers were
    // skipped, so reaching the bottom asks for the next one.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_RESET_RED_PACKET_SHOP, {core::Value(true), core::Value(core::Json{
        {"IsSuccess", true}, {"TotalNum", 45}, {"CurrentPageIndex", 1}, {"Items", items}})});
    EXPECT_EQ(hall::theGameClientLibUtil->waitingLayer(), nullptr);
    EXPECT_EQ(r.layer->list(hall::RedPacketLayer::kShop)->getChildrenCount(), 17u) << "offers without a table row are skipped";
    r.layer->onListBottom(hall::RedPacketLayer::kShop);
    EXPECT_NE(hall::theGameClientLibUtil->waitingLayer(), nullptr);
    // The page failed and brings no data. If the latch stayed closed, the list could never ask for
    // this page again.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_ADD_RED_PACKET_SHOP_LIST, {core::Value(false), core::Value()});
    EXPECT_EQ(hall::theGameClientLibUtil->waitingLayer(), nullptr) << "the wait ends";
    EXPECT_EQ(r.layer->pager().latch(), hall::paging::ListPager::Latch::Open) << "the bottom may ask again";
    EXPECT_EQ(r.layer->list(hall::RedPacketLayer::kShop)->getChildrenCount(), 17u) << "what was shown stays";
}

// With nothing to share a payout link to (the desktop), the share tip's yes
// opens the link in the in-app browser: the local site's page pays it out.
TEST(RedPacketLayer, APayoutLinkOfTheLocalSiteOpensInTheBrowserWhereNothingShares) {
    const std::string site = "http://127.0.0.1:4000";
    // The local site is set for all web views and not for one stage, so the last line of the test
    // clears it again.
    engine::ui::WebView::setLocalSite(site);
    const core::Json table = [] {
        HallAppStage shipped;
        return hall::redpacket::readTable();
    }();
    RedPackets r(1, 50);
    // The screen takes its own reference with addChild. Offer 34 is read from the table, which
    // lives until the end of the test.
    auto detail = hall::RedPacketDetailLayer::create(*hall::redpacket::entry(table, 34));
    r.layer->addChild(detail);
    r.s.advance(0.3);
    ASSERT_TRUE(r.s.tap("exchange_btn"));
    // The link begins with the address set as the local site, and this is the case under test.
    const std::string link = site + "/v2/Prize/Payout/00ff";
    replyEvent(E::EVENT_EXCHANGE_RED_PACKET_ITEM, true,
             R"({"IsSuccess": true, "PrizeTemplateId": 34, "RedirectUrl": ")" + link + R"("})");
    // The reply first brings up the share tip; its yes button can be tapped only after some time
    // has passed.
    r.s.advance(0.5);
    ASSERT_TRUE(r.s.tap("yes_btn"));
    hall::WebViewLayer* browser = nullptr;
    for (const auto& child : r.s.scene()->getChildren())
        if (auto* web = dynamic_cast<hall::WebViewLayer*>(child.get())) browser = web;
    ASSERT_NE(browser, nullptr);
    // The whole call list is compared, so the browser must have loaded the link once and done
    // nothing else.
    EXPECT_EQ(browser->webView()->calls(), std::vector<std::string>{"load " + link});
    EXPECT_EQ(browser->webView()->loadingUrl(), link);
    engine::ui::WebView::setLocalSite("");
}

}  // namespace

