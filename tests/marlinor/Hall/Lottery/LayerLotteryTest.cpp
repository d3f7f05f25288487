// The lucky-bag wheel: draws left from the login info, the two-line toast
// with none, the spin that brings the won sector to the pointer, the prize
// shown when the wheel stops or the dialog closes first, a refused draw, and
// the winners list that repeats a short list to ten rows and more, and the
// ways to earn draws, each row leading where its link says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Lottery/LayerLottery.h"
#include "marlinor/Hall/Lottery/PanelLotteryRecord.h"
#include "marlinor/Hall/Task/LayerQuest.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using engine::Node;

// Opens the lottery dialog through the lobby's registry, plays the web service by answering its
// requests by hand, and moves the stage clock to see what the wheel, the prize and the lists do. A
// draw runs in a fixed order: the login info gives the draws left, the button sends a request, the
// answer names the prize and starts the turn, and the prize dialog follows when the wheel stops or
// the dialog is hidden. Answers go to the newest request, so each must be given before another
// request is caused. The global API object is swapped for one owned by the test and put back
// afterwards.
class LayerLotteryTest : public test::LobbyFixture {
protected:
    LayerLotteryTest() {
        me().setId(10001);
        registerLotteryLayers();
        stage.scene();
        hall::theVexoApiRequest = api.get();  // made after the fixture set the web API's address
    }
    // Runs before the members are destroyed, so the global pointer never refers to a freed api
    // object.
    ~LayerLotteryTest() override { hall::theVexoApiRequest = bound; }
    // The cast is unchecked and relies on the constructor having registered the class under this
    // name. The first answer a test gives after this call is the one that holds the draws left.
    LayerLottery* open() {
        auto* layer = static_cast<LayerLottery*>(openLobbyLayer("LayerLottery"));
        stage.tick();
        return layer;
    }
    // The raw angle, which grows by whole turns; callers reduce it by 360 before they compare.
    double wheelRotation(LayerLottery* l) { return Utility::seekChildByName(l, "imgWheelInner")->getRotation(); }
    // Initialised before the constructor body replaces the global, so it keeps the earlier pointer
    // for the destructor.
    hall::VexoApiRequest* bound = hall::theVexoApiRequest;
    std::unique_ptr<hall::VexoApiRequest> api = std::make_unique<hall::VexoApiRequest>();
};

TEST_F(LayerLotteryTest, PrizeSectorsComeToThePointer) {
    // 828 is two whole turns and 108 degrees. The next check gives 108 again with kFastTurn added,
    // so the fast part is made of whole turns and does not shift the sector.
    EXPECT_DOUBLE_EQ(LayerLottery::slowTurn(8, 0), 828);
    EXPECT_DOUBLE_EQ(std::fmod(LayerLottery::kFastTurn + LayerLottery::slowTurn(8, 0), 360), 108);
    // Ten sectors of 36 degrees. Sector k is at the pointer when the final angle plus (k - 1) * 36
    // makes whole turns: for sector 8, 108 + 252 = 360. The rest angles stand for a wheel left
    // turned by an earlier draw, one of them between two sectors.
    for (int k = 1; k <= 10; ++k)
        for (double rest : {0.0, 108.0, 250.5}) {
            const double end = std::fmod(rest + LayerLottery::kFastTurn + LayerLottery::slowTurn(k, rest), 360);
            EXPECT_NEAR(std::fmod(end + (k - 1) * 36, 360), 0, 1e-9) << "sector " << k << " from " << rest;
        }
}

TEST_F(LayerLotteryTest, WithoutDrawsTheButtonToastsAndAsksNothing) {
    auto* lottery = open();
    // The two draws belong to lottery 3. The dialog counts those of lottery 47, used in the other
    // tests, so none are left here.
    answerWeb(R"({"IsSuccess": true, "Lottery": [{"Id": 3, "Count": 2}]})");
    EXPECT_EQ(lottery->lotteryCount(), 0);
    lottery->onBtnLottery();
    EXPECT_EQ(toasts().back(), "您当前没有抽奖机会,无法抽奖,\r\n请点击\"如何获取\"按钮查看获取途径!");
    EXPECT_EQ(lotteryDraws(), 0u);
}

TEST_F(LayerLotteryTest, ADrawSpinsToItsPrizeAndShowsItWhenTheWheelStops) {
    std::vector<int64_t> tips;
    core::RefPtr<Node> listener = core::make<Node>();
    stage.scene()->addChild(listener.get());
    // The handler writes into the local tips by reference, which is why the listener leaves the
    // scene at the end of the test.
    GameEvents::addEvent(GameEvents::ShowLotteryTip.id, listener.get(), [&](Node*, engine::EventCustom* e) {
        tips.push_back(core::jsonInt(core::member(e->getUserData().json(), "tipCount")));
    });
    auto* lottery = open();
    answerWeb(R"({"IsSuccess": true, "Lottery": [{"Id": 47, "Count": 2}]})");
    EXPECT_EQ(lottery->lotteryCount(), 2);
    lottery->onBtnLottery();
    EXPECT_EQ(lotteryDraws(), 1u);
    EXPECT_TRUE(lottery->drawing());
    // Item 383 lies in sector 8, so the wheel, starting from 0, must come to rest at 108. The
    // draws left are taken from Opportunities and passed on as tipCount.
    answerWeb(R"({"IsSuccess": true, "Opportunities": 1, "ItemId": 383})");
    EXPECT_EQ(tips.back(), 1);
    // Together the two advances bracket the stop: after 4 s the wheel still turns, and after 5.2 s
    // it stands and the prize is up.
    stage.advance(4);
    EXPECT_EQ(firstOnScene<LayerShowReward>(), nullptr) << "still turning";
    stage.advance(1.2);
    EXPECT_NEAR(std::fmod(wheelRotation(lottery), 360), 108, 1e-6);
    EXPECT_NE(firstOnScene<LayerShowReward>(), nullptr);
    EXPECT_FALSE(lottery->drawing());
    listener->removeFromParent();
}

TEST_F(LayerLotteryTest, AnUnknownPrizeStopsOnThanksAndARefusalReenablesTheButton) {
    auto* lottery = open();
    answerWeb(R"({"IsSuccess": true, "Lottery": [{"Id": 47, "Count": 3}]})");
    lottery->onBtnLottery();
    // A refusal costs no draw: the count stays at 3, the service's own message is the toast, and
    // drawing() is false again, so the next press is accepted.
    answerWeb(R"({"IsSuccess": false, "Message": "今日抽奖次数已用完"})");
    EXPECT_EQ(toasts().back(), "今日抽奖次数已用完");
    EXPECT_FALSE(lottery->drawing());
    EXPECT_EQ(lottery->lotteryCount(), 3);

    lottery->onBtnLottery();
    // An item the wheel does not know stops at angle 0, which is sector 1, and brings no prize
    // dialog.
    answerWeb(R"({"IsSuccess": true, "Opportunities": 2, "ItemId": 999})");
    stage.advance(5.5);
    EXPECT_NEAR(std::fmod(wheelRotation(lottery), 360), 0, 1e-6);
    EXPECT_EQ(firstOnScene<LayerShowReward>(), nullptr);
}

TEST_F(LayerLotteryTest, ClosingWhileTheWheelTurnsShowsThePrizeAtOnce) {
    auto* lottery = open();
    answerWeb(R"({"IsSuccess": true, "Lottery": [{"Id": 47, "Count": 1}]})");
    lottery->onBtnLottery();
    answerWeb(R"({"IsSuccess": true, "Opportunities": 0, "ItemId": 379})");
    stage.advance(1);
    lottery->hide();
    // Only 1.4 s have passed since the answer, while an undisturbed wheel still turns after 4 s,
    // so the prize here comes from the closing.
    stage.advance(0.4);
    EXPECT_NE(firstOnScene<LayerShowReward>(), nullptr);
}

TEST_F(LayerLotteryTest, AShortWinnersListRepeatsAndRollsUp) {
    // The list is repeated whole until it has at least ten rows: 3 winners need four rounds and
    // give 12, while 14 are enough as they are.
    EXPECT_EQ(PanelLotteryRecord::rowCount(1), 10u);
    EXPECT_EQ(PanelLotteryRecord::rowCount(2), 10u);
    EXPECT_EQ(PanelLotteryRecord::rowCount(3), 12u);
    EXPECT_EQ(PanelLotteryRecord::rowCount(14), 14u);
    auto* lottery = open();
    auto* panel = dynamic_cast<PanelLotteryRecord*>(Utility::seekChildByName(lottery, "panelLotteryRecord"));
    ASSERT_NE(panel, nullptr);
    panel->showRecords(true, *core::parseJson(R"({"IsSuccess": true, "Records": [
        {"Nickname": "甲", "ItemName": "500金蛋"}, {"Nickname": "乙", "ItemName": "黑铁弹头"}]})"));
    auto* list = panel->list();
    ASSERT_EQ(list->getItems().size(), 10u);
    // Looks up the front row at each call, because the front row changes when the list rolls.
    auto firstName = [&] { return Utility::seekChildByName<engine::ui::Text>(list->getItems().front(), "textUserName")->getString(); };
    EXPECT_EQ(firstName(), "甲");
    // Long enough for the 2 s wait and the roll, yet short of a second roll. With two names taking
    // turns, a second step would bring the first name back and hide the move.
    stage.advance(2.6);
    EXPECT_EQ(firstName(), "乙") << "one row up after 2 s";
    EXPECT_EQ(list->getItems().size(), 10u);
}

TEST_F(LayerLotteryTest, TheWaysDialogListsItsRowsAndGoOpensTheQuests) {
    task::registerTaskLayers();  // the quest dialog as the lobby registers it, for this test only
    // A destructor does the clean-up so that it also runs when an ASSERT leaves the test early.
    // The names are taken out of both registries, the lobby's layers and the client modules.
    struct Unregister {
        ~Unregister() {
            for (const char* name : {"LayerQuest", "LayerTask"}) {
                lobbyLayers().remove(name);
                ClientLogic::modules().remove(std::string("marlinor/Hall/Task/") + name);
            }
        }
    } unregister;
    auto* lottery = open();
    ASSERT_TRUE(stage.tap("btnWayToGetLuckBag"));
    stage.advance(0.5);
    auto* view = Utility::seekChildByName<engine::ui::ScrollView>(lottery, "scrollViewWays");
    ASSERT_NE(view, nullptr);
    std::vector<std::string> rows;
    // Children without a textTitle are not rows and are passed over.
    for (const auto& row : view->getChildren())
        if (auto* title = Utility::seekChildByName<engine::ui::Text>(row.get(), "textTitle"))
            rows.push_back(title->getString() + "/" + Utility::seekChildByName<engine::ui::Text>(row.get(), "textDetail")->getString());
    EXPECT_EQ(rows, (std::vector<std::string>{"完成任务/完成任务获得福袋"}));
    // Shows that no quest dialog is open yet, so the one found after the tap was opened by the
    // row's button.
    EXPECT_EQ(stage.stage().find<task::LayerQuest>("LayerQuest"), nullptr);
    // Collects log lines from here on, to be printed if the quest dialog does not open.
    test::LogLines log;
    ASSERT_TRUE(stage.tap("btnGo"));
    stage.advance(0.5);
    EXPECT_NE(stage.stage().find<task::LayerQuest>("LayerQuest"), nullptr) << testing::PrintToString(log.lines);
}

}  // namespace
}  // namespace marlinor
