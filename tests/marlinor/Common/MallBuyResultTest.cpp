// What the player sees after a mall purchase, by result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "support/marlinor/FishStage.h"

using marlinor::Utility;
namespace R = marlinor::NeritServiceString::MallBuyResult;

namespace {

// Returns the last direct child of the wanted type, or null. The loop runs on after a match,
// because with several boxes in the scene the latest one is wanted.
template <class T>
T* top(engine::Scene* scene) {
    T* found = nullptr;
    for (const auto& c : scene->getChildren())
        if (auto* t = dynamic_cast<T*>(c.get())) found = t;
    return found;
}

// Stands in for the pay and VIP screens with actions that only note their name and argument, so a
// test can tell what a button would have opened.
struct MallBuyResultTest : ::testing::Test {
    marlinor::test::FishStage s;
    std::vector<std::string> opened;
    void SetUp() override {
        s.scene();
        marlinor::lobbyActions().add(Utility::kStartPay, [this](const core::Args& a) {
            opened.push_back("pay " + a[0].toText());
            return true;
        });
        marlinor::lobbyActions().add(marlinor::kShowVipLayer, [this](const core::Args&) {
            opened.push_back("vip");
            return true;
        });
        // Offers one row, for a shortfall of 1 to 1000. A shortfall of 70 gives the price 10 and
        // the payload "row 10"; zero, less, or more than 1000 gives no offer.
        Utility::setFixedGoldOfferLookup([](int64_t shortfall) -> std::optional<Utility::GoldOffer> {
            if (shortfall <= 0 || shortfall > 1000) return std::nullopt;
            return Utility::GoldOffer{10, core::Value("row 10")};
        });
    }
    // The registry and the lookup outlive the fixture, and the two actions hold a pointer to it.
    // They have to be taken out before the fixture is destroyed, or a later purchase would call
    // into a dead object.
    void TearDown() override {
        marlinor::lobbyActions().remove(Utility::kStartPay);
        marlinor::lobbyActions().remove(marlinor::kShowVipLayer);
        Utility::setFixedGoldOfferLookup(nullptr);
        s.scene()->removeAllChildren();
    }
    void vipLevel(int64_t level) {
        auto info = core::make<runtime::AristocratInfo>();
        info->level = level;
        runtime::theMyself->setOptionalOperations(false, true, false);
        runtime::theMyself->setAristocratInfo(1, info);
    }
};

}  // namespace

// The player has 30 and the price is 100, so the text names a shortfall of 70. Cancel must open
// nothing.
TEST_F(MallBuyResultTest, ShortOfVCoinsOffersTheCoveringRechargeAndPaysOnOk) {
    runtime::theMyself->setGold(30);
    Utility::excuteMallBuyResult(R::MALL_BUY_ERR_GOLD_NOT_ENOUGH, 100);
    auto* box = top<runtime::MessageBoxLayer>(s.scene());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "本次购买缺少70V币，是否支付10元充值100V币后自动购买？");
    EXPECT_EQ(box->getType(), runtime::MSGBOX_TYPE_OK_CANCEL);
    box->onCancel();
    s.tick();
    EXPECT_TRUE(opened.empty());

    // The first box has been answered, so the same result is run again for a fresh one. This time
    // OK passes the offer's payload on to the pay action as it came, which gives "pay row 10".
    Utility::excuteMallBuyResult(R::MALL_BUY_ERR_GOLD_NOT_ENOUGH, 100);
    top<runtime::MessageBoxLayer>(s.scene())->onOk();
    s.tick();
    EXPECT_EQ(opened, std::vector<std::string>{"pay row 10"});
}

TEST_F(MallBuyResultTest, AristocratLimitsAndFreeze) {
    // Levels 5 and 6 sit on the two sides of the limit: below 6 the text suggests an upgrade and
    // yes opens the VIP screen, while at 6 yes only closes the box.
    const struct {
        const char* name;
        int result;
        int64_t vip;
        const char* text;
        const char* yesOpens;
    } cases[] = {
        {"limit at VIP 6", R::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT, 6, "您今日购买次数已达上限，请明日再来。", nullptr},
        {"limit below VIP 6", R::MALL_BUY_ERR_ARISTOCRAT_BUY_LIMIT, 5,
         "您今日购买次数已达上限，升级贵族等级每日可获得额外购买次数，是否前往升级贵族等级？", "vip"},
        {"privileges frozen", R::MALL_BUY_ERR_ARISTOCRAT_PRIV_FROZEN, 3,
         "因您长期未获得贵族点，贵族特权暂被冻结，充值任意金额后即可解冻。", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        vipLevel(c.vip);
        Utility::excuteMallBuyResult(c.result, 100);
        s.advance(0.35);
        EXPECT_EQ(s.stage().text("text_msg"), c.text);
        s.tap("btn_yes");
        s.advance(0.35);
        EXPECT_EQ(opened, c.yesOpens ? std::vector<std::string>{c.yesOpens} : std::vector<std::string>{});
        // A box still open would make the next case's box be dropped, so each case has to end with
        // none.
        EXPECT_EQ(marlinor::MsgBoxLayer::openCount(), 0);
    }
}

TEST_F(MallBuyResultTest, SuccessCallsBackAndOtherResultsShowTheirText) {
    int done = 0;
    // The callback runs inside the call itself, so the count is 1 without any tick.
    Utility::excuteMallBuyResult(R::MALL_BUY_ERR_SUCCESS, 100, [&] { ++done; });
    EXPECT_EQ(done, 1);
    // The callback is handed over again but must not run: this result only puts up a toast.
    Utility::excuteMallBuyResult(R::MALL_BUY_ERR_WEALTH_NOT_ENOUGH, 100, [&] { ++done; });
    EXPECT_EQ(done, 1);
    auto* toast = top<hall::ToastLayer>(s.scene());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "金蛋不足");
}
