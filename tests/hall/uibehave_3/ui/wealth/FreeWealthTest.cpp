// The free-wealth dialogs: what the relief dialog shows for each status, the
// fortune cat's reels, the money box's full flag and prompt, and the prize
// wheel's stop angle and its refusal to draw again by itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../HallAppStage.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/FortuneCatLayer.h"
#include "hall/uibehave_3/ui/wealth/FortuneCatReels.h"
#include "hall/uibehave_3/ui/wealth/LotteryLayer.h"
#include "hall/uibehave_3/ui/wealth/LotteryWheel.h"
#include "hall/uibehave_3/ui/wealth/MoneyBoxLayer.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/wealth/ReliefLayer.h"

namespace {

using hall::ReliefView;
using namespace hall::test;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;

// The status alone decides the view, so the function is tested without a dialog. An unknown status
// such as 4 and a missing one both give no view, which is not the same as a view with everything
// off.
TEST(ReliefLayer, EachStatusShowsItsPanelsAndButtons) {
    struct Case {
        std::optional<int64_t> status;
        std::optional<ReliefView> view;
    };
    // Starts from a default view and switches on the fields named by their member pointers. As
    // whole views are compared, a field that is not named must keep its default value.
    auto view = [](std::initializer_list<bool ReliefView::*> on, std::string_view texture = {}) {
        ReliefView v;
        for (auto field : on) v.*field = true;
        v.noReliefTexture = texture;
        return v;
    };
    using V = ReliefView;
    const Case cases[] = {
        {0, view({&V::amount, &V::count, &V::claim})},
        {1, view({&V::count, &V::countAtImage, &V::shop})},
        {2, view({&V::noReliefImage, &V::shop})},
        {3, view({&V::noReliefImage, &V::shop}, hall::ReliefLayer::kNoReliefTexture3)},
        {4, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // A missing status is printed as -1 in the failure text.
    for (const auto& c : cases) EXPECT_EQ(hall::reliefViewOf(c.status), c.view) << c.status.value_or(-1);
}

// The dialog draws its figures from the record stored in the data manager, so that record is
// filled before the dialog is created. The claim is asked for over the web API, and the reward
// appears when its reply arrives, not at the tap.
TEST(ReliefLayer, AClaimableReliefShowsItsFiguresAndAClaimShowsTheRewardThenCloses) {
    HallAppStage s;
    WebApiOn web(s);
    *hall::theHallDataMgr->reliefWealthInfo = {{"Status", 0}, {"Wealth", 2000}, {"CurrentCount", 3}, {"TotalCount", 3}};
    s.scene()->addChild(hall::ReliefLayer::create());
    s.advance(0.3);
    EXPECT_EQ(s.text("relief_wealth_text"), "2000");
    EXPECT_EQ(s.text("relief_count_text"), "3");
    EXPECT_TRUE(s.isShown("get_btn"));
    EXPECT_FALSE(s.isShown("shop_btn"));
    EXPECT_TRUE(s.isShown("money_box_btn")) << "the link file's first entry";
    EXPECT_TRUE(s.isShown("fortune_cat_btn"));
    ASSERT_TRUE(s.tap("get_btn"));
    // Exactly one request so far: opening the dialog with a filled record asks for nothing, and
    // the tap sends the claim.
    ASSERT_EQ(s.hall().http().sent().size(), 1u);
    EXPECT_NE(s.hall().http().sent()[0].url.find("/v2/Game/ReliefWealth"), std::string::npos);
    hall::test::replyEvent(E::EVENT_GET_RELIEF_WEALTH, true, R"({"IsSuccess": true, "Message": "", "Wealth": 2000})");
    s.advance(0.3);
    EXPECT_EQ(dialogOf<hall::ReliefLayer>(s.scene()), nullptr);
    EXPECT_NE(dialogOf<hall::ReceiveRewardsLayer>(s.scene()), nullptr);
}

// Status 0 would offer the claim button on another platform. On the desktop the view is changed
// but the shared record is not, so other readers still see the server's 0.
TEST(ReliefLayer, TheDesktopShowsReliefAsNotClaimableButKeepsTheServersStatus) {
    HallAppStage s(engine::Application::Platform::OS_WINDOWS);
    *hall::theHallDataMgr->reliefWealthInfo = {{"Status", 0}, {"Wealth", 2000}, {"CurrentCount", 3}};
    s.scene()->addChild(hall::ReliefLayer::create());
    s.advance(0.3);
    EXPECT_TRUE(s.isShown("no_relief_img"));
    EXPECT_FALSE(s.isShown("get_btn"));
    EXPECT_TRUE(s.isShown("shop_btn"));
    EXPECT_EQ(core::jsonInt(core::member(*hall::theHallDataMgr->reliefWealthInfo, "Status")), 0);
}

// The inner block ends the first stage before the second begins. The second has no relief record,
// and its dialog has to close without a tap or a reply.
TEST(GetReliefLayer, TheTipNamesTheAmountAndCountAndAnEmptyRecordClosesAtOnce) {
    {
        HallAppStage s;
        WebApiOn web(s);
        *hall::theHallDataMgr->reliefWealthInfo = {{"Wealth", 5000}, {"TotalCount", 3}};
        s.scene()->addChild(hall::GetReliefLayer::create());
        s.advance(0.3);
        EXPECT_EQ(s.text("tip_text"), "您的金蛋不足，可领取5000金蛋救济金（每日3次）");
        // The reply is raised directly, without tapping a claim button. A refusal shows the
        // server's own message, closes the dialog and asks for the relief record again.
        hall::test::replyEvent(E::EVENT_GET_RELIEF_WEALTH, true, R"({"IsSuccess": false, "Message": "今日已领完"})");
        s.advance(0.3);
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), "今日已领完");
        EXPECT_EQ(dialogOf<hall::GetReliefLayer>(s.scene()), nullptr);
        ASSERT_FALSE(s.hall().http().sent().empty());
        EXPECT_NE(s.hall().http().sent().back().url.find("/v2/Game/ReliefWealth"), std::string::npos)
            << "a failed claim asks for the relief information again";
    }
    HallAppStage s;
    s.scene()->addChild(hall::GetReliefLayer::create());
    s.advance(0.5);
    EXPECT_EQ(dialogOf<hall::GetReliefLayer>(s.scene()), nullptr);
}

// Reels are counted from 1. Before a draw the top row is a fixed 0 that the row below does not
// follow: reel 1 shows 0 over 3, reel 6 shows 0 over 8. After a draw the second row is the digit
// after the top one.
TEST(FortuneCatReels, BeforeTheFirstDrawTheTopRowsShowZeroAndTheRowsBelowFollowTheReel) {
    hall::FortuneCatReels reels;
    for (int k = 1; k <= hall::FortuneCatReels::kReels; ++k) {
        EXPECT_EQ(reels.row(k, 1), 0) << k;
        EXPECT_EQ(reels.row(k, 2), k + 2) << k;
        EXPECT_EQ(reels.row(k, 3), hall::FortuneCatReels::startDigit(k)) << k;
    }
}

TEST(FortuneCatReels, TheReelsStopUnitsFirstOnTheAmountsDigits) {
    // 0 and 7 need leading zeros, 999999 fills the six reels, and 1234567 has more digits than
    // there are reels, so the expected value is capped at kMaxShown.
    for (int64_t amount : {int64_t{0}, int64_t{7}, int64_t{990000}, int64_t{999999}, int64_t{1234567}}) {
        SCOPED_TRACE(amount);
        hall::FortuneCatReels reels;
        reels.start(amount);
        std::vector<int> order;
        while (reels.running()) {
            // step() returns the reels that stopped in this step as bits, reel k in bit k - 1: a
            // value of 4 means reel 3. Reel 1 holds the units.
            const unsigned stopped = reels.step();
            for (int k = 1; k <= hall::FortuneCatReels::kReels; ++k)
                if (stopped & (1u << (k - 1))) order.push_back(k);
            // Proves that the reels came to rest on their digits and not through the step limit.
            // It also ends the loop should they keep rolling.
            ASSERT_LT(reels.steps(), hall::FortuneCatReels::kMaxSteps) << "the reels never stopped by themselves";
        }
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        const int64_t shown = std::min(amount, hall::FortuneCatReels::kMaxShown);
        std::string digits;
        // Read from the highest reel down, because reel 1 is the last digit: 7 becomes "000007".
        for (int k = hall::FortuneCatReels::kReels; k >= 1; --k) digits += std::to_string(reels.shown(k));
        char expected[8];
        std::snprintf(expected, sizeof expected, "%06lld", static_cast<long long>(shown));
        EXPECT_EQ(digits, expected);
    }
}

// The cat counts as bought from the moment the request is sent, before the plaza answers. A
// refusal has to take that back, or the player could collect something that was not paid for.
TEST(FortuneCatLayer, AFailedPurchaseLeavesNothingBoughtToCollect) {
    HallAppStage s;
    auto cat = hall::FortuneCatLayer::create();
    s.scene()->addChild(cat);
    s.advance(0.3);
    ASSERT_TRUE(s.tap("buy_btn"));
    // The purchase is sent after the player confirms the message box, not by the tap on the
    // button.
    s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_TRUE(cat->bought());
    EXPECT_EQ(s.runtime().lastRequest(), "SendBuyMallItem(2212, 1, 0)");
    s.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_BUY_MALL, -1);
    s.tick();
    EXPECT_FALSE(cat->bought());
}

// Neither dialog has sent a purchase here, so the plaza's success belongs to somebody else. Both
// have to tell their own answer from a foreign one, although the event is the same.
TEST(FortuneCatLayer, AMallAnswerOfAnotherScreensPurchaseChangesNothingInTheCatOrTheBox) {
    HallAppStage s;
    WebApiOn web(s);
    hall::theHallDataMgr->gameData = std::make_shared<core::Json>(core::Json{{"saving_box_amount", 3000}});
    auto cat = hall::FortuneCatLayer::create();
    auto box = hall::MoneyBoxLayer::create();
    s.scene()->addChild(cat);
    s.scene()->addChild(box);
    s.advance(0.3);
    // Gives the box its 3000 first, so it would have something to pay out if it wrongly took the
    // answer as its own.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_UPDATE_MONEY_BOX_VALUE);
    // Counted after both dialogs are open and filled, so a later difference could come only from
    // the mall answer.
    const size_t sent = s.hall().http().sent().size();
    s.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_BUY_MALL, 0);
    s.advance(0.5);
    EXPECT_EQ(s.hall().http().sent().size(), sent) << "no cat draw is asked for";
    EXPECT_NE(dialogOf<hall::MoneyBoxLayer>(s.scene()), nullptr) << "the box was not bought";
    EXPECT_EQ(dialogOf<hall::ReceiveRewardsLayer>(s.scene()), nullptr);
}

// The reply alone starts the reels. The collect button stays disabled while they roll, so the
// reward cannot be taken before the amount is on show.
TEST(FortuneCatLayer, ADrawRollsTheReelsToTheAmountAndCollectingShowsTheReward) {
    HallAppStage s;
    auto cat = hall::FortuneCatLayer::create();
    s.scene()->addChild(cat);
    s.advance(0.3);
    hall::test::replyEvent(E::EVENT_GET_CAT_LOTTERY_REWARD, true,
          R"({"IsSuccess": true, "GiftPkgModel": [{"Count": 990000}], "Opportunities": 0})");
    auto* collect = s.stage().find<engine::ui::Button>("collect_btn");
    EXPECT_FALSE(collect->isEnabled());
    // Long enough for the six reels to stop one after another and settle.
    s.advance(20);
    EXPECT_FALSE(cat->reels().running());
    EXPECT_TRUE(collect->isEnabled());
    std::string digits;
    for (int k = 6; k >= 1; --k) {
        // Each reel has its own "row_1", so the search has to start inside the reel's node and not
        // at the stage.
        auto* top = engine::layout::seekWidget<engine::ui::Text>(s.stage().find<engine::Node>("reel_" + std::to_string(k)), "row_1");
        digits += top->getString();
        // Rolled up and bounced, the top row is back in its place; the rows below follow on.
        EXPECT_DOUBLE_EQ(top->getPosition().y, 40) << k;
        // The digits wrap round: below a 9 stands a 0, below a 0 a 1.
        EXPECT_EQ(cat->reels().row(k, 2), (cat->reels().shown(k) + 1) % 10) << k;
    }
    EXPECT_EQ(digits, "990000");
    ASSERT_TRUE(s.tap("collect_btn"));
    EXPECT_NE(dialogOf<hall::ReceiveRewardsLayer>(s.scene()), nullptr);
}

// The limit is given in thousands: 500 means 500000, and the box is full from exactly that amount.
// In the prompt both placeholders must have been replaced, by the price and by the amount.
TEST(MoneyBoxLayer, FullFromTheLimitAndThePromptNamesPriceAndAmount) {
    EXPECT_FALSE(hall::money_box::isFull(499999, 500));
    EXPECT_TRUE(hall::money_box::isFull(500000, 500));
    EXPECT_FALSE(hall::money_box::isFull(0, 500));
    const std::string prompt = hall::money_box::prompt("6", 80000);
    EXPECT_EQ(prompt.find("$d$"), std::string::npos);
    EXPECT_EQ(prompt.find("$h$"), std::string::npos);
    EXPECT_NE(prompt.find("80000"), std::string::npos);
    EXPECT_NE(prompt.find("6元"), std::string::npos);
}

// The saved amount may carry a fraction, and 1234.7 counts as 1234. A box need not be full to be
// bought, but an empty one answers the tap with a toast and opens no message box.
TEST(MoneyBoxLayer, TheSavedAmountIsRoundedDownAndAnEmptyBoxCannotBeBroken) {
    struct Case {
        double saved;
        int64_t amount;
        bool full, buyable;
    };
    const Case cases[] = {{1234.7, 1234, false, true}, {500000, 500000, true, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        HallAppStage s;
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        auto box = hall::MoneyBoxLayer::create();
        s.scene()->addChild(box);
        s.advance(0.3);
        EXPECT_EQ(s.runtime().lastRequest(), "updateGameData(410)");
        // The amount comes in two steps: the data is stored first, then the event tells the box to
        // read it. In the other order the box would read the old data.
        hall::theHallDataMgr->gameData = std::make_shared<core::Json>(core::Json{{"saving_box_amount", c.saved}});
        hall::theHallEventMgr->sendUiHandler(E::EVENT_UPDATE_MONEY_BOX_VALUE);
        EXPECT_EQ(box->amount(), c.amount);
        EXPECT_EQ(box->isFull(), c.full);
        EXPECT_EQ(s.isShown(c.full ? "full_panel" : "not_full_panel"), true);
        // Both panels have a "box_btn", so the button is searched inside the panel that is on show
        // and tapped at its centre.
        auto* view = s.stage().find(c.full ? "full_panel" : "not_full_panel");
        s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekNodeDepthFirst(view, "box_btn")));
        if (c.buyable) {
            ASSERT_NE(s.runtime().topMessageBox(), nullptr);
            s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
            EXPECT_EQ(s.runtime().lastRequest(), "SendBuyMallItem(2101, 1, 0)");
        } else {
            EXPECT_EQ(s.runtime().topMessageBox(), nullptr);
            EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_WEALTH_FAIL);
        }
    }
}

// In a room the box goes through the room's session at both ends, for reading the amount and for
// buying. The order is: store the game's data, read it after the room's answer, buy, and pay into
// the running game on the room's mall answer.
TEST(MoneyBoxLayer, InARoomTheBoxIsReadAndBoughtThroughTheRoomsSessionAndPaysIntoTheGame) {
    HallAppStage s;
    s.runtime().plazaAnswersLoginSuccess();
    s.tick();
    runtime::RoomSession* room = s.runtime().userIsInRoom(4101, 410);
    // Collects the amounts sent to the running game. A list, unlike a sum, would also show a
    // payment made twice.
    std::vector<int64_t> paidIn;
    auto listener = core::make<core::Ref>();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_HALL_ADD_GAME_WEALTH, listener.get(),
                                             [&](const core::Args& v) { paidIn.push_back(core::arg(v, 0).toInt()); });
    auto box = hall::MoneyBoxLayer::create();
    s.scene()->addChild(box);
    s.advance(0.3);
    // The room stores the game's data before the amount is read.
    EXPECT_EQ(s.runtime().lastRequest(), "SendPersistGameExtData(true)");
    // The amount is asked for only after this answer; until then the last request is still the one
    // that stores the data.
    room->dispatch(runtime::RoomSessionEventType::EVENT_PERSIST_GAME_EXT_DATA, {int64_t{0}});
    EXPECT_EQ(s.runtime().lastRequest(), "updateGameData(410)");
    hall::theHallDataMgr->gameData = std::make_shared<core::Json>(core::Json{{"saving_box_amount", 3000}});
    hall::theHallEventMgr->sendUiHandler(E::EVENT_UPDATE_MONEY_BOX_VALUE);
    auto* view = s.stage().find("not_full_panel");
    s.stage().tap(engine::test::Stage::centreOf(*engine::layout::seekNodeDepthFirst(view, "box_btn")));
    s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    const auto buys = s.runtime().backend().requestsNamed("SendBuyMallItem");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].source.lock().get(), room) << "bought on the room's session";
    // A success from the wrong session. The box must wait for the room's answer, or it would pay
    // out for a purchase it did not make.
    s.runtime().plazaRaises(runtime::PlazaSessionEventType::EVENT_BUY_MALL, 0);
    s.tick();
    EXPECT_TRUE(paidIn.empty()) << "the plaza's mall answer is another screen's purchase";
    room->dispatch(runtime::RoomSessionEventType::EVENT_BUY_MALL, {int64_t{0}});
    EXPECT_EQ(paidIn, std::vector<int64_t>{3000}) << "the broken box pays into the running game once";
    EXPECT_NE(dialogOf<hall::ReceiveRewardsLayer>(s.scene()), nullptr);
    s.advance(1);
    EXPECT_EQ(dialogOf<hall::MoneyBoxLayer>(s.scene()), nullptr);
    EXPECT_FALSE(room->HasScriptHandler(runtime::RoomSessionEventType::EVENT_BUY_MALL)) << "its room handlers go with it";
    // The handler writes to the local list, so it is removed before that list is gone.
    hall::theHallEventMgr->removeUiHandler(listener.get());
}

// Entries are counted from 1, and entry n of 8 lies at (n - 1) * 45 degrees: entry 3 at 90, entry
// 8 at 315. The wheel rests where its rotation and the entry's angle add up to whole turns, give
// or take 3 degrees; for 90 that is near 270.
TEST(LotteryWheel, EightEntriesHaveFortyFiveDegreeSectorsAndTheRunRestsOnTheEntry) {
    EXPECT_EQ(hall::wheel::sectorOf(8), 45);
    // The zero keeps an empty wheel from dividing by its number of entries.
    EXPECT_EQ(hall::wheel::sectorOf(0), 0) << "a wheel without entries";
    EXPECT_EQ(hall::wheel::stopAngle(8, 3), 90);
    EXPECT_EQ(hall::wheel::stopAngle(8, 1), 0);
    EXPECT_EQ(hall::wheel::stopAngle(8, 8), 315);
    // The starting angles include fractions, one just short of a full turn, and 36000, a hundred
    // whole turns, so the run may not rely on a start below 360.
    for (double r : {0.0, 17.3, 359.9, 1234.5, 36000.0}) {
        const auto run = hall::wheel::stopRun(r, 90);
        EXPECT_GE(run.d, 0);
        EXPECT_LT(run.d, 360);
        double off = std::fmod(run.rest + 90, 360.0);
        // Turns the remainder into a signed distance: 359 becomes -1, so resting just short of the
        // entry counts as close to it.
        if (off > 180) off -= 360;
        EXPECT_LE(std::abs(off), 3.0) << "from " << r << " the wheel rests at " << run.rest;
    }
}

struct Wheel {
    HallAppStage s;
    // Declared after the stage because it is built from it; members are also destroyed in reverse
    // order, so it goes before the stage does.
    WebApiOn web{s};
    core::RefPtr<hall::LotteryLayer> wheel;
    explicit Wheel(int64_t draws = 3) {
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        // Set after the login and before the wheel is created, so the wheel opens with the wanted
        // number of draws.
        hall::theHallDataMgr->lotteryCount = draws;
        wheel = hall::LotteryLayer::create(0);
        s.scene()->addChild(wheel);
        s.advance(0.3);
        hall::test::replyEvent(E::EVENT_LOTTERY_DRAW_RESULT, true, R"({"IsSuccess": true, "Records": []})");

    }
    // The path of a draw is also the beginning of the DrawResults path, so a plain search would
    // count both kinds of request; the second condition leaves the longer one out.
    size_t draws() {
        size_t n = 0;
        for (const auto& sent : s.hall().http().sent())
            if (sent.url.find("/v2/Lottery/DrawResult") != std::string::npos &&
                sent.url.find("DrawResults") == std::string::npos)
                ++n;
        return n;
    }
};

// The server has accepted the draw but names an entry the wheel cannot stop on. The wheel has to
// come to rest with an error and take over the server's count, 2 instead of 3. Sending again by
// itself would use up another draw.
TEST(LotteryLayer, ADrawNamingAnEntryTheWheelLacksStopsWithAnErrorAndDrawsNoMore) {
    Wheel w;
    ASSERT_TRUE(w.s.tap("draw_btn"));
    EXPECT_TRUE(w.wheel->spinning());
    EXPECT_EQ(w.draws(), 1u);
    hall::test::replyEvent(E::EVENT_LOTTERY_BTN_CLICK, true, R"({"IsSuccess": true, "ItemId": 999, "Opportunities": 2})");
    w.s.advance(1);
    EXPECT_FALSE(w.wheel->spinning());
    EXPECT_EQ(w.draws(), 1u) << "no draw is sent again by itself";
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_FAILED_TO_GET_DATA);
    EXPECT_EQ(w.wheel->drawsLeft(), 2) << "the server counted the draw";
}

// ItemId 0 is a valid answer and not an error: the wheel runs to the second entry, (2 - 1) * 45 =
// 45 degrees. A draw without a prize still counts towards the day's number kept on the device.
TEST(LotteryLayer, ANothingWonDrawRestsOnTheNotHitEntryWithoutAReward) {
    Wheel w;
    ASSERT_TRUE(w.s.tap("draw_btn"));
    hall::test::replyEvent(E::EVENT_LOTTERY_BTN_CLICK, true, R"({"IsSuccess": true, "ItemId": 0, "Opportunities": 2})");
    w.s.advance(7);
    EXPECT_FALSE(w.wheel->spinning());
    double off = std::fmod(w.s.stage().find("wheel_node")->getRotation() + 45, 360.0);
    if (off > 180) off -= 360;
    EXPECT_LE(std::abs(off), 3.0) << "the not-hit entry is the second: 45 degrees";
    EXPECT_EQ(dialogOf<hall::ReceiveRewardsLayer>(w.s.scene()), nullptr);
    EXPECT_EQ(hall::theConfigMgr->_lotteryCount, 1);
    EXPECT_EQ(hall::theConfigMgr->_lotteryTime, hall::LotteryLayer::today());
}

// The two refusals are tested apart and have different texts. In the first block no draws are
// left; in the second 3 are left, so the refusal can come only from the 10 draws already noted for
// today. In both cases no request is sent.
TEST(LotteryLayer, NoDrawsLeftOrTheDailyLimitRefusesTheDraw) {
    {
        Wheel w(0);
        ASSERT_TRUE(w.s.tap("draw_btn"));
        EXPECT_EQ(w.draws(), 0u);
        EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_NO_LOTTERY_PALY_GAME_AGAIN);
    }
    Wheel w;
    // The count is tied to its date, so today's date has to be set along with it for the 10 to
    // apply.
    hall::theConfigMgr->_lotteryTime = hall::LotteryLayer::today();
    hall::theConfigMgr->_lotteryCount = 10;
    hall::theConfigMgr->writeStringUserConfig();
    hall::theConfigMgr->writeIntUserConfig(hall::ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    ASSERT_TRUE(w.s.tap("draw_btn"));
    EXPECT_EQ(w.draws(), 0u);
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), S::STRING_NO_LOTTERY_TORROW_AGAIN);
}

// The counterpart of the limit test: 50 draws are noted for today, far more than the 10 refused
// there, yet the draw goes out because the file names no limit. A missing entry must not be read
// as a limit of zero.
TEST(LotteryLayer, AFileWithoutADailyLimitSetsNoneOnTheDevice) {
    HallAppStage s;
    WebApiOn web(s);
    s.runtime().plazaAnswersLoginSuccess();
    s.tick();
    // Removed before the wheel is created, so that the wheel does not see the limit at any time.
    hall::theConfigMgr->getLotteryJson().erase("MaxCount");
    hall::theConfigMgr->_lotteryTime = hall::LotteryLayer::today();
    hall::theConfigMgr->_lotteryCount = 50;
    hall::theConfigMgr->writeStringUserConfig();
    hall::theConfigMgr->writeIntUserConfig(hall::ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
    // One draw left, so that the refusal for having none cannot get in the way.
    hall::theHallDataMgr->lotteryCount = 1;
    auto wheel = hall::LotteryLayer::create(0);
    s.scene()->addChild(wheel);
    s.advance(0.3);
    hall::test::replyEvent(E::EVENT_LOTTERY_DRAW_RESULT, true, R"({"IsSuccess": true, "Records": []})");
    ASSERT_TRUE(s.tap("draw_btn"));
    EXPECT_TRUE(wheel->spinning());
    ASSERT_FALSE(s.hall().http().sent().empty());
    EXPECT_NE(s.hall().http().sent().back().url.find("/v2/Lottery/DrawResult"), std::string::npos);
}

}  // namespace
