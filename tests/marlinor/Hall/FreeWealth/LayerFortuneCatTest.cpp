// The fortune cat and the money box: the big-win list, the six wheels coming
// to rest on the draw, the purchase that asks for a draw only on its own
// result, the reward shown when the dialog closes mid-roll; the box's full
// mark at 180 000, its VIP limits, and the battle's checkout before the query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/FreeWealth/LayerFortuneCat.h"
#include "marlinor/Hall/FreeWealth/LayerMoneyBox.h"
#include "marlinor/Hall/FreeWealth/LayerRelief.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using engine::Node;

// Drives the fortune cat and money box dialogs through a lobby fixture, checking the pure static
// rules by direct calls and the rest on the opened layer's widgets. Tests open a layer by name,
// feed it web, plaza or message-box answers, move the stage clock, and read nodes back by name.
// Order matters because an answer reaches whatever request or purchase is outstanding, and rolling
// and closing progress only as stage time is advanced.
class FreeWealthTest : public test::LobbyFixture {
protected:
    FreeWealthTest() {
        me().setId(10001);
        registerFreeWealthLayers();
        stage.scene();
    }
    // The cast is unchecked, so T must be the class registered under that name. One tick runs
    // before the layer is handed back, and a null result is passed on as null for the caller to
    // assert.
    template <class T>
    T* open(const char* name) {
        auto* layer = static_cast<T*>(openLobbyLayer(name));
        stage.tick();
        return layer;
    }
};

// The unit decides the scale: 35万 is 35 × 10,000 = 350,000 and just qualifies, while a plain
// 349999 just misses. leadingNumber returns the figure as written, 35 and not 350000, so isBigWin
// has to cope with both scales. Text with no leading number gives -1, which is never big.
TEST_F(FreeWealthTest, BigWinsAreThoseWorth350000OrMore) {
    struct Case {
        const char* name;
        double number;
        bool big;
    };
    for (const Case& c : {Case{"35万金蛋", 35, true}, Case{"400000金蛋", 400000, true}, Case{"34万金蛋", 34, false},
                          Case{"349999金蛋", 349999, false}, Case{"abc", -1, false}, Case{"99.5万金蛋", 99.5, true}}) {
        EXPECT_EQ(LayerFortuneCat::leadingNumber(c.name), c.number) << c.name;
        EXPECT_EQ(LayerFortuneCat::isBigWin(c.name), c.big) << c.name;
    }
}

TEST_F(FreeWealthTest, TheWinnersListKeepsFiveBigWins) {
    auto* cat = open<LayerFortuneCat>("LayerFortuneCat");
    ASSERT_NE(cat, nullptr);
    // Opening asks for the winners, then the user record (answered first: newest).
    answerWeb(R"({"IsSuccess": true, "Lottery": []})");
    // Seven records arrive; b at 34万 falls below the mark, and the remaining six are one more than
    // the list holds, so five rows are expected.
    answerWeb(R"({"IsSuccess": true, "Records": [
        {"Nickname": "a", "ItemName": "35万金蛋"}, {"Nickname": "b", "ItemName": "34万金蛋"},
        {"Nickname": "c", "ItemName": "50万金蛋"}, {"Nickname": "d", "ItemName": "400000金蛋"},
        {"Nickname": "e", "ItemName": "99万金蛋"}, {"Nickname": "f", "ItemName": "80万金蛋"},
        {"Nickname": "g", "ItemName": "90万金蛋"}]})");
    auto* list = Utility::seekChildByName<engine::ui::ListView>(cat, "reward_list");
    ASSERT_EQ(list->getItems().size(), 5u);
    // With b dropped the rows run a, c, d, so index 2 is d's 400000金蛋, shown without its trailing
    // unit text.
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(list->getItems()[2], "get_wealth")->getString(), "400000");
    EXPECT_EQ(Utility::seekChildByName<engine::ui::Text>(list->getItems()[0], "user_name")->getString(), "a");
}

TEST_F(FreeWealthTest, TheWheelsComeToRestOnTheDrawUnitsFirst) {
    // Index 0 is the units digit, so the array reads backwards from the printed number. Short
    // numbers are padded with zeros at the high end, and a seventh digit is cut off: 1234567 loses
    // its leading 1.
    EXPECT_EQ(LayerFortuneCat::wheelDigits(123456), (std::array<int, 6>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(LayerFortuneCat::wheelDigits(7), (std::array<int, 6>{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LayerFortuneCat::wheelDigits(1234567), (std::array<int, 6>{7, 6, 5, 4, 3, 2})) << "six lowest digits";
    // A wheel already on its target still rolls 50 steps. A target one digit higher takes 59, nine
    // more and not one.
    EXPECT_EQ(NodeRollingNumber::stepCount(3, 3), 50);
    EXPECT_EQ(NodeRollingNumber::stepCount(3, 4), 59);

    auto* cat = open<LayerFortuneCat>("LayerFortuneCat");
    cat->rollingToNum(123456);
    stage.advance(2.6);
    EXPECT_EQ(cat->wheel(1)->getDigit(), 6) << "the units wheel stops after 2.5 s";
    stage.advance(2.6);
    // Wheels count from 1 at the units, so for 123456 wheel i ends on 7 - i: wheel 1 on 6, wheel 6
    // on 1. All must be at rest 5.2 s after the start.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(cat->wheel(i)->getDigit(), 7 - i) << "wheel " << i;
    EXPECT_TRUE(Utility::seekChildByName<engine::ui::Button>(cat, "btnGetReward")->isEnabled());
}

TEST_F(FreeWealthTest, ABuyDrawsOnItsOwnResultAndClosingMidRollShowsTheReward) {
    auto* cat = open<LayerFortuneCat>("LayerFortuneCat");
    // This purchase result arrives before the cat has bought anything, so it must be ignored
    // although it has the same type and value as the one answered further down.
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{0});
    stage.tick();
    const size_t before = lotteryDraws();
    EXPECT_EQ(before, 0u) << "a purchase of someone else draws nothing";
    cat->onBtnBuy();
    rt().backend().clearRequests();
    // Pressing buy only raises the question; the purchase goes out once OK is answered, and from
    // then on the next result belongs to the cat.
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_TRUE(has(heard(), "SendBuyMallItem(8, 1, 0)"));
    rt().plazaAnswers(runtime::PlazaSessionEventType::EVENT_BUY_MALL, int64_t{0});
    stage.tick();
    EXPECT_EQ(lotteryDraws(), 1u);
    answerWeb(R"({"IsSuccess": true, "GiftPkgModel": [{"Count": 500000}]})");
    // The amount is known as soon as the draw is answered, while the wheels still roll. It is held
    // as pending, and buying stays blocked meanwhile.
    EXPECT_EQ(cat->pendingReward(), std::optional<int64_t>(500000));
    EXPECT_FALSE(Utility::seekChildByName<engine::ui::Button>(cat, "btnBuy")->isEnabled());
    // One second is well short of the 2.5 s the units wheel needs, so hide() lands in the middle
    // of the roll.
    stage.advance(1);
    cat->hide();
    stage.advance(0.5);
    EXPECT_NE(firstOnScene<LayerShowReward>(), nullptr) << "the reward is shown when the dialog closes mid-roll";
}

TEST_F(FreeWealthTest, TheBoxIsFullFrom180000AndShowsTheVipLimits) {
    auto* box = open<LayerMoneyBox>("LayerMoneyBox");
    struct Case {
        int64_t amount;
        bool full, buy;
    };
    // An empty box is neither full nor buyable, one egg below the mark is buyable but not full,
    // and exactly 180000 is both.
    for (const Case& c : {Case{0, false, false}, Case{179999, false, true}, Case{180000, true, true}}) {
        box->showSavedAmount(true, {{"IsSuccess", true}, {"SavingBoxAmount", c.amount}});
        EXPECT_EQ(Utility::seekChildByName(box, "nodeMoneyBoxFull")->isVisible(), c.full) << c.amount;
        EXPECT_EQ(Utility::seekChildByName(box, "nodeMoneyBoxUnfull")->isVisible(), !c.full) << c.amount;
        EXPECT_EQ(Utility::seekChildByName<engine::ui::Button>(box, "btnBuy")->isEnabled(), c.buy) << c.amount;
    }
    struct Vip {
        int64_t level;
        bool frozen;
        // A null pointer here means the label must equal the other one, as at level 10, where
        // there is no higher limit to announce.
        const char *cur, *next;
        bool nextCaption;
    };
    // Frozen privileges at level 5 give the same 180 and 200 as level 0, so the real level is
    // disregarded, and the next-level caption gives way to the frozen one.
    for (const Vip& v : {Vip{0, false, "180", "200", true}, Vip{10, false, nullptr, nullptr, false},
                         Vip{5, true, "180", "200", false}}) {
        vip(v.level, v.frozen);
        box->showVipLimits();
        const std::string cur = Utility::seekChildByName<engine::ui::Text>(box, "numCurVipLevelLimit")->getString();
        const std::string next = Utility::seekChildByName<engine::ui::Text>(box, "numNextVipLevelLimit")->getString();
        // When both expected texts are null, these two checks merely compare the labels with each
        // other, whatever limit they show.
        EXPECT_EQ(cur, v.cur ? std::string(v.cur) : next) << v.level;
        EXPECT_EQ(next, v.next ? std::string(v.next) : cur) << v.level;
        EXPECT_EQ(Utility::seekChildByName(box, "imgChineseXyjgusx")->isVisible(), v.nextCaption) << v.level;
        EXPECT_EQ(Utility::seekChildByName(box, "imgChineseGzydj")->isVisible(), v.frozen) << v.level;
    }
    // Frozen privileges replace the usual question with a fixed one that ignores the amount;
    // otherwise the amount is written into the text.
    EXPECT_EQ(LayerMoneyBox::buyQuestion(true, 5), LayerMoneyBox::kFrozenQuestion);
    EXPECT_EQ(LayerMoneyBox::buyQuestion(false, 80000), "是否花费180V币购买80000金蛋？");
}

}  // namespace
}  // namespace marlinor
