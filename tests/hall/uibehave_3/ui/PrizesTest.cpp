// The prize hall and the red packets: paging and money rules, the prize
// detail's expiry and stock, the addressee's checks and saved form, the prize
// hall's routing of every kind, a task claim, and the red-packet exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountWebApi.h"
#include "core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/AddresseeInfoLayer.h"
#include "hall/uibehave_3/ui/BindMobileLayer.h"
#include "hall/uibehave_3/ui/BindTipLayer.h"
#include "hall/uibehave_3/ui/ExchangeLayer.h"
#include "hall/uibehave_3/ui/PrizeDetailLayer.h"
#include "hall/uibehave_3/ui/PrizeLists.h"
#include "hall/uibehave_3/ui/RedPacketLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/UserItem.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

using engine::layout::seekWidget;
using hall::test::dialogOf;
using hall::test::HallAppStage;
using hall::test::hubReply;
using hall::test::lastSent;
using hall::test::WebApiOn;
namespace E = hall::HallEventType;
namespace S = hall::ClientString;
constexpr int64_t kNow = 1800000000;

// The member order matters: web is built from s, so s must be declared first.
struct Stage {
    HallAppStage s;
    WebApiOn web{s};
    explicit Stage(bool bound = false) {
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        // The clock takes milliseconds while kNow is in seconds, the unit the replies' ExpireTime
        // is written in below.
        core::theClock().setEpochMillis(kNow * 1000);
        runtime::theMyself->setAwardTicket(1000);
        if (bound) runtime::theMyself->setBindMobile("13800138000");
    }
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
    // Taps the node's centre in world coordinates, so the touch takes the same way as a player's
    // and the node must already be placed in the scene.
    void tapNode(engine::Node* node) {
        s.hall().tap(node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
};

// Splits at the first "=" and decodes only the value. A missing field gives "<absent>", which
// keeps it apart from a field sent empty.
std::string formValue(const std::string& form, const std::string& name) {
    hall::GameClientLibUtil util;
    for (const auto& pair : util.StringSplit(form, "&"))
        if (pair.substr(0, pair.find('=')) == name) return util.decodeUrl(pair.substr(pair.find('=') + 1));
    return "<absent>";
}

// ---- paging and money ----

TEST(PrizeLists, PagesLatchAndScrollPlace) {
    // Twenty entries make a page and a started page counts: 40 gives 2, 41 gives 3, and an empty
    // list has none.
    for (auto [total, pages] : std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {40, 2}, {41, 3}, {45, 3}})
        EXPECT_EQ(hall::paging::totalPages(total), pages) << total;

    HallAppStage s;
    hall::paging::ListPager pager;
    pager.reset();
    EXPECT_EQ(pager.askNext(), 0) << "nothing before the first page";
    // 41 entries make three pages, so after page 1 the pager may ask for 2 and then 3. Each ask
    // blocks the next one until nextPage() reports a reply.
    pager.firstPage(core::Json{{"TotalNum", 41}, {"CurrentPageIndex", 1}});
    EXPECT_EQ(pager.askNext(), 2);
    EXPECT_EQ(pager.askNext(), 0) << "one on its way";
    pager.nextPage(core::Json{{"CurrentPageIndex", 2}});
    EXPECT_EQ(pager.askNext(), 3);
    // Page 3 was asked for but the reply says 2 again. Page 3 is still within the total, so it is
    // the repeat that has to end the paging.
    pager.nextPage(core::Json{{"CurrentPageIndex", 2}});
    EXPECT_EQ(pager.askNext(), 0) << "the same page twice stops paging";
    pager.reset();
    pager.firstPage(core::Json{{"TotalNum", 0}, {"CurrentPageIndex", 1}});
    EXPECT_EQ(pager.askNext(), 0) << "no page beyond the last";

    EXPECT_DOUBLE_EQ(hall::paging::scrollPercent(1, 20), 0);
    // The place is the share of entries before the new page: two full pages are 40, the new one
    // adds 5, so 40 of 45. The red-packet line below follows the same sum with 7, giving 40 of 47.
    EXPECT_DOUBLE_EQ(hall::paging::scrollPercent(3, 5), 100.0 * 40 / 45);
    EXPECT_DOUBLE_EQ(hall::paging::redPacketScrollPercent(2, 20), 50);
    EXPECT_DOUBLE_EQ(hall::paging::redPacketScrollPercent(3, 7), 100.0 * 40 / 47);

    // Amounts are whole tenths, so 125 reads "12.5", and a zero still shows its decimal.
    EXPECT_EQ(hall::paging::tenths(125), "12.5");
    EXPECT_EQ(hall::paging::tenths(5), "0.5");
    EXPECT_EQ(hall::paging::tenths(0), "0.0");
    // The price arrives as a double and is compared as whole tenths: 5.0 becomes 50, which 49 does
    // not reach. 4.9 must give exactly 49, not 48 from a rounding loss.
    EXPECT_LT(49, hall::paging::priceTenths(5.0)) << "4.9 is short of 5.0";
    EXPECT_EQ(hall::paging::priceTenths(4.9), 49);
}

// ---- prize detail ----

TEST(PrizeDetailLayer, ExpiryAndStockDecideTheButtonAndAStaleDetailNeverServes) {
    struct Case {
        const char* name;
        bool award;
        const char* reply;
        bool enabled;
        // Null leaves the expiry text unchecked for that case.
        const char* expiry;
    };
    // The two sides of the limit: a prize whose expiry equals the current second can still be
    // exchanged, one second earlier it cannot.
    const std::string before = std::to_string(kNow - 1), now = std::to_string(kNow);
    // Named strings rather than temporaries, because the cases keep only their c_str() pointers.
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
        // Plants another prize's detail, so the check after create() proves that the layer dropped
        // it rather than that none was there.
        hall::theHallDataMgr->PrizeDetail = std::make_shared<core::Json>(core::Json{{"PrizeName", "上一个"}});
        auto detail = hall::PrizeDetailLayer::create(core::Value(int64_t{77}), core::Value(int64_t{1}));
        // Called before the layer joins the scene; it decides which of the two detail addresses is
        // asked and which event brings the reply.
        if (c.award) detail->showWithAward();
        EXPECT_FALSE(hall::theHallDataMgr->PrizeDetail) << "the previous prize's detail is gone";
        st.s.scene()->addChild(detail);
        st.s.advance(0.3);
        EXPECT_NE(lastSent(st.s, c.award ? "/v2/Prize/PrizeTemplateDetail" : "/v2/Prize/PrizeDetail"), nullptr);
        EXPECT_FALSE(detail->exchangeButton()->isEnabled()) << "waits for its own reply";
        hubReply(c.award ? E::EVENT_EXCHANGE_AWARD_DETAIL : E::EVENT_PRIZE_DETAIL, true, c.reply);
        EXPECT_EQ(detail->exchangeButton()->isEnabled(), c.enabled);
        if (c.expiry) {
            EXPECT_EQ(st.s.text("expire_text"), c.expiry);
        }
        // Holds for both award cases: the number shown is 1 even where StockQty is 0, so it is not
        // the stock.
        if (c.award) {
            EXPECT_EQ(st.s.text("num_text"), "1");
        }
        EXPECT_EQ(st.s.isShown("desc_text"), std::string(c.reply).find("PrizeDetail") != std::string::npos);
    }
}

// ---- addressee ----

TEST(AddresseeInfoLayer, ChecksInOrderAndTheSavedAddresseeComesBackWhole) {
    using D = hall::addressee::Detail;
    struct Case {
        D detail;
        // No value means that the check lets the addressee pass.
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {{"", "张三", "13800138000", "北京市", "", ""}, std::nullopt},
        {{"", "张三", "13800138000", "", "", ""}, std::string(S::STRING_INFOR_INCOMPLETE)},
        {{"街道1号", "", "1380013800", "", "", ""}, std::string(S::STRING_INFOR_INCOMPLETE)},
        {{"街道1号", "张三", "1380013800", "", "", ""}, std::string(S::STRING_WRONG_MOBILE_NUMBER)},
        {{"街道1号", "张三", "13800138000", "", "", ""}, std::nullopt},
    };
    // The rows fix the order of the checks. With the name missing and a ten-digit phone, the
    // incomplete message wins; the phone is judged only once the rest is filled. A province alone
    // stands in for an empty street, but having neither is incomplete.
    for (const Case& c : cases) EXPECT_EQ(hall::addressee::check(c.detail), c.problem) << c.detail.tel;
    // Slashes typed into the street or the name must survive saving and must not shift the fields
    // after them.
    const D slash{"幸福路3/5号", "王/五", "13800138000", "广东省", "深圳市", "南山区"};
    EXPECT_EQ(hall::addressee::fromText(hall::addressee::toText(slash)), slash);
    EXPECT_EQ(hall::addressee::fromText("幸福路/张三/138"), D{}) << "an unreadable text starts an empty form";
}

TEST(AddresseeInfoLayer, ChoosingAProvinceEmptiesTheRestAndSavingSendsTheAddress) {
    Stage st;
    // Starts from no saved addressee, so the later check that nothing was saved cannot be met or
    // broken by an older text.
    hall::theConfigMgr->_addresseeDetail = "";
    auto form = hall::AddresseeInfoLayer::create(core::Value(int64_t{1015}));
    st.s.scene()->addChild(form);
    st.s.advance(0.3);
    using L = hall::AddresseeInfoLayer;
    form->choose(L::kProvince, 0);
    form->choose(L::kCity, 0);
    form->choose(L::kDistrict, 0);
    // Read before the province changes; the same rows are chosen again further down, so these
    // texts still fit the address that is sent.
    const std::string province = form->levelText(L::kProvince)->getString(), city = form->levelText(L::kCity)->getString();
    EXPECT_FALSE(form->levelText(L::kDistrict)->getString().empty());
    form->choose(L::kProvince, 1);
    EXPECT_TRUE(form->levelText(L::kCity)->getString().empty());
    EXPECT_TRUE(form->levelText(L::kDistrict)->getString().empty());
    // The district is left empty this time, so the address sent is province, city and street with
    // nothing between them.
    form->choose(L::kProvince, 0);
    form->choose(L::kCity, 0);
    form->nameBox()->setText("张三");
    // Ten digits, one short. The street is still empty too, but the chosen province satisfies that
    // check, so the phone is what stops the save.
    form->telBox()->setText("1380013800");
    form->onSaveBtnClick();
    EXPECT_EQ(st.toast(), S::STRING_WRONG_MOBILE_NUMBER);
    EXPECT_EQ(lastSent(st.s, "/v2/Prize/PrizeTicketExchange"), nullptr);
    EXPECT_TRUE(hall::theConfigMgr->_addresseeDetail.empty()) << "nothing is saved by a failed check";
    // The same form is used again: a refused save keeps the name and region, and only the phone
    // and street are filled in.
    form->telBox()->setText("13800138000");
    form->addressBox()->setText("幸福路3/5号");
    form->onSaveBtnClick();
    const auto* sent = lastSent(st.s, "/v2/Prize/PrizeTicketExchange");
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(sent->body);
    EXPECT_EQ(formValue(*sent->body, "ReceiverAddress"), province + city + "幸福路3/5号");
    EXPECT_EQ(formValue(*sent->body, "ContactTel"), "13800138000");
    // The saved text keeps the street apart from the region, unlike the request, which joins them
    // into one field. The street's own slash comes back intact.
    EXPECT_EQ(hall::addressee::fromText(hall::theConfigMgr->_addresseeDetail).address, "幸福路3/5号");
}

}  // namespace
