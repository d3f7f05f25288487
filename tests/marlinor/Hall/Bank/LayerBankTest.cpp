// The fishing bank as a player meets it: the login that shows itself only
// when a password must be typed, the wealth panel's slider and step buttons,
// the battle's automatic withdraw, and the bank-login answer handed back to
// the hub when the login leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/core/BankMath.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/Bank/LayerBank.h"
#include "marlinor/Hall/Bank/LayerLoginBank.h"
#include "marlinor/Hall/Bank/PanelChangeWealth.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaSession.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using Event = runtime::PlazaSessionEventType;

// Two ways lead to the bank here: openLogin() goes through the password login as the lobby does,
// while panel() puts a LayerBank straight on the scene with a chosen hand and bank, without a
// login first.
class LayerBankTest : public test::LobbyFixture {
protected:
    // UserDefault is one shared instance, and these tests write both keys: a confirmed change
    // stores its amount and the battle test turns the automatic withdraw on. Deleting them keeps
    // one test's settings out of the next.
    LayerBankTest() {
        me().setId(10001);
        registerBankLayers();
        auto* storage = engine::UserDefault::getInstance();
        storage->deleteValueForKey(PanelChangeWealth::kAutoKey);
        storage->deleteValueForKey(PanelChangeWealth::kAutoAmountKey);
        hall::theHallDataMgr->runningScene = "hallScene";
        stage.scene();  // the running scene the openers add to
    }
    ~LayerBankTest() override { hall::theHallDataMgr->runningScene.reset(); }

    // The lobby's bank button: the login added, not shown.
    LayerLoginBank* openLogin() {
        OpenLayer how;
        how.show = false;
        auto* layer = static_cast<LayerLoginBank*>(openLobbyLayer("LayerLoginBank", how));
        stage.tick();
        return layer;
    }
    // Hand and bank are set before the layer is created, so the panel starts from them. The local
    // reference ends on return; the scene's own keeps the layer, and with it the returned pointer,
    // alive until the layer is removed.
    PanelChangeWealth* panel(int64_t hand, int64_t bank) {
        me().setWealth(hand);
        hall::theHallDataMgr->BankWealth = bank;
        auto layer = LayerBase::create<LayerBank>();
        stage.scene()->addChild(layer.get());
        layer->show();
        stage.tick();
        return layer->wealthPanel();
    }
};

// A positive change goes from bank to hand, a negative one from hand to bank. A step is 10000, cut
// to what the giving side holds. The slider sets the share of the total that ends in hand: at 50,
// 20000 and 30000 should leave 25000 in hand, so the change is 5000; at 0 the hand should be
// empty, so it is -20000.
TEST_F(LayerBankTest, SliderAndStepsSetTheChangeWithinWhatHandAndBankHold) {
    struct Case {
        const char* what;
        int64_t hand, bank;
        std::function<void(PanelChangeWealth&)> move;
        int64_t change;
    };
    const std::vector<Case> cases = {
        {"+ with 5 000 in the bank takes all of it", 20000, 5000, [](auto& p) { p.onAdd(); }, 5000},
        {"+ with more in the bank takes one step", 20000, 50000, [](auto& p) { p.onAdd(); }, 10000},
        {"+ at exactly one step left takes the rest", 20000, 10000, [](auto& p) { p.onAdd(); }, 10000},
        {"- with 3 000 in hand puts all of it in", 3000, 40000, [](auto& p) { p.onReduce(); }, -3000},
        {"- with more in hand puts one step in", 30000, 0, [](auto& p) { p.onReduce(); }, -10000},
        {"slider at 100 pends the whole bank", 20000, 30000, [](auto& p) { p.onSlider(100); }, 30000},
        {"slider at 0 pends the whole hand", 20000, 30000, [](auto& p) { p.onSlider(0); }, -20000},
        {"slider at 50 splits the total", 20000, 30000, [](auto& p) { p.onSlider(50); }, 5000},
        {"reset forgets the change", 20000, 30000, [](auto& p) { p.onAdd(); p.reset(); }, 0},
    };
    for (const auto& c : cases) {
        PanelChangeWealth* p = panel(c.hand, c.bank);
        c.move(*p);
        EXPECT_EQ(p->getChange(), c.change) << c.what;
    }
}

TEST_F(LayerBankTest, DepositAndWithdrawMoveTheAmountsOnTheirOwnAnswersOnly) {
    PanelChangeWealth* p = panel(20000, 30000);
    p->onReduce();
    // Emptied after onReduce(), so the request read below is the one onYes() sent. The pending
    // change is -10000; the deposit carries its size without the sign.
    rt().backend().clearRequests();
    p->onYes();
    EXPECT_EQ(rt().lastRequest(), "SendDepositWealth(10000)");
    // Code 0 is a success, but a deposit is pending, not a withdraw. That the hand still holds
    // 20000 also shows that onYes() moves nothing before its answer.
    rt().plazaRaises(Event::EVENT_WITHDRAW_WEALTH, 0);
    stage.tick();
    EXPECT_EQ(p->getHand(), 20000) << "a withdraw answer without a withdraw pending changes nothing";
    // The answer brings no amount, so the panel applies the one it kept: 20000 - 10000 in hand and
    // 30000 + 10000 in the bank, with the shared BankWealth following.
    rt().plazaRaises(Event::EVENT_DEPOSIT_WEALTH, 0);
    stage.tick();
    EXPECT_EQ(p->getHand(), 10000);
    EXPECT_EQ(p->getBank(), 40000);
    EXPECT_EQ(hall::theHallDataMgr->BankWealth, 40000);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"存入成功"}));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PanelChangeWealth::kAutoAmountKey), 10000);

    // The slider works on the new amounts, so 100 pends all 40000. The automatic amount is stored
    // on confirming, before the answer comes, and replaces the deposit's 10000. The answer then
    // brings the hand to 10000 + 40000.
    p->onSlider(100);
    p->onYes();
    EXPECT_EQ(rt().lastRequest(), "SendWithdrawWealth(\"\", 40000, 0)");
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(PanelChangeWealth::kAutoAmountKey), 40000);
    rt().plazaRaises(Event::EVENT_WITHDRAW_WEALTH, 0);
    stage.tick();
    EXPECT_EQ(p->getHand(), 50000);
    EXPECT_EQ(hall::theHallDataMgr->BankWealth, 0);
    EXPECT_EQ(toasts().back(), "取出成功");
}

// The plaza answers deposits in the order they were sent, naming none: the
// panel takes the answer of its own deposit, not that of another screen's
// sent before or after it, and the hub hears both.
TEST_F(LayerBankTest, ThePanelTakesTheAnswerOfItsOwnDepositWhoeverElseDeposits) {
    // Code 0 is success and 9 a failure. The hand expected is 20000 less one step of 10000 when
    // the panel's own deposit succeeds, and the untouched 20000 when it fails.
    struct Case {
        const char* what;
        bool otherFirst;
        int64_t panelCode, otherCode;
        int64_t hand;
    };
    const Case cases[] = {
        {"another's sent first fails, the panel's succeeds", true, 0, 9, 10000},
        {"another's sent first succeeds, the panel's fails", true, 9, 0, 20000},
        {"the panel's sent first succeeds, another's fails", false, 0, 9, 10000},
        {"the panel's sent first fails, another's succeeds", false, 9, 0, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int heardByHub = 0;
        auto listener = core::make<engine::Node>();
        // The handler refers to this pass's heardByHub, so it is removed at the end of the pass,
        // before that counter goes out of scope.
        hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_DEPOSIT_WEALTH, listener.get(),
                                                 [&](const core::Args&) { ++heardByHub; });
        PanelChangeWealth* p = panel(20000, 30000);
        p->onReduce();
        const size_t shown = toasts().size();
        auto others = [] { runtime::thePlazaSession->SendDepositWealth(5000); };
        if (c.otherFirst) others();
        p->onYes();
        if (!c.otherFirst) others();
        // Raised in the order of sending, which is all that tells the answers apart. In the first
        // case 9 comes before 0: the panel must let the 9 pass and take the 0, so the hand drops
        // to 10000 and the one new toast is the text for 0.
        for (int64_t code : c.otherFirst ? std::vector<int64_t>{c.otherCode, c.panelCode}
                                         : std::vector<int64_t>{c.panelCode, c.otherCode})
            rt().plazaRaises(Event::EVENT_DEPOSIT_WEALTH, code);
        stage.tick();
        EXPECT_EQ(p->getHand(), c.hand);
        ASSERT_EQ(toasts().size(), shown + 1) << "one answer is the panel's";
        EXPECT_EQ(toasts().back(), hall::bank::depositText(c.panelCode));
        EXPECT_EQ(heardByHub, 2);
        hall::theHallEventMgr->removeUiHandler(listener.get());
    }
}

// The silent login needs both the remember setting and a stored password; with either missing the
// login shows itself and asks by toast. The fourth case proves the setting counts on its own: a
// password is stored there, yet it must not be sent.
TEST_F(LayerBankTest, LoginShowsItselfOnlyWhenAPasswordMustBeTyped) {
    struct Case {
        bool remember;
        std::string stored;
        bool shown;
    };
    for (const Case& c : {Case{false, "", true}, Case{true, "", true}, Case{true, "kept_pwd", false},
                          Case{false, "kept_pwd", true}}) {
        runtime::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, c.remember);
        me().SetBankPasswd(c.stored);
        rt().backend().clearRequests();
        LayerLoginBank* login = openLogin();
        EXPECT_EQ(login->isVisible(), c.shown) << c.remember << " " << c.stored;
        EXPECT_EQ(has(heard(), "SendLoginBank(\"kept_pwd\", 0)"), !c.shown);
        if (c.shown) {
            EXPECT_EQ(toasts().back(), "请输入密码");
        }
        login->removeFromParent();
        stage.tick();
    }
}

TEST_F(LayerBankTest, TypedLoginOpensTheBankAndWithdrawsWithTheTypedPassword) {
    runtime::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, false);
    me().SetBankPasswd("");
    LayerLoginBank* login = openLogin();
    login->passwordBox()->setText("typed_pwd");
    login->onLogin();
    EXPECT_EQ(rt().lastRequest(), "SendLoginBank(\"typed_pwd\", 0)");
    // The event carries the result code, then the bank's balance. With 30000 in the bank one press
    // of + pends a full step, hence the 10000 withdrawn below.
    rt().plazaRaises(Event::EVENT_LOGIN_BANK, 0, 30000);
    stage.tick();
    auto* bank = firstOnScene<LayerBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(bank->isVisible());
    EXPECT_EQ(me().GetBankPasswd(), "") << "not remembered: the password stays out of the account";
    bank->wealthPanel()->onAdd();
    bank->wealthPanel()->onYes();
    // The account holds no password, so the request can have it only from what was typed at the
    // login.
    EXPECT_EQ(rt().lastRequest(), "SendWithdrawWealth(\"typed_pwd\", 10000, 0)");
}

TEST_F(LayerBankTest, WrongPasswordForgetsTheStoredOneAndAsksAgain) {
    runtime::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, true);
    me().SetBankPasswd("old_pwd");
    LayerLoginBank* login = openLogin();
    EXPECT_FALSE(login->isVisible());
    // A code other than 0 is a failure, so the hidden login has to come back. The refused password
    // is dropped from the account because a stored one would be sent silently again at the next
    // opening.
    rt().plazaRaises(Event::EVENT_LOGIN_BANK, 3, 500);
    stage.tick();
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(me().GetBankPasswd(), "");
    EXPECT_EQ(login->passwordBox()->getText(), "");
    EXPECT_EQ(hall::theHallDataMgr->BankWealth, 500) << "the balance follows failures too";
    EXPECT_NE(rt().topMessageBox(), nullptr);
}

// The chain runs without a touch: the action opens the login, the remembered password goes out,
// the login's answer opens the bank, and the automatic setting withdraws at once. Both layers are
// gone before the withdraw is answered, so following that answer cannot depend on either of them.
TEST_F(LayerBankTest, BattleAutomaticWithdrawClosesTheBankAndStillFollowsTheAnswer) {
    hall::theHallDataMgr->runningScene = "gameScene";
    engine::UserDefault::getInstance()->setBoolForKey(PanelChangeWealth::kAutoKey, true);
    runtime::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, true);
    me().SetBankPasswd("kept_pwd");
    me().setWealth(0);
    std::vector<std::string> tips;
    std::vector<int64_t> added;
    auto tipPanel = core::make<engine::Node>();
    stage.scene()->addChild(tipPanel.get());
    GameEvents::addEvent(GameEvents::ShowTip.id, tipPanel.get(), [&](engine::Node*, engine::EventCustom* e) {
        tips.push_back(e->getUserData().json()["msg"].get<std::string>());
    });
    GameEvents::addEvent(GameEvents::AddGameWealth.id, tipPanel.get(), [&](engine::Node*, engine::EventCustom* e) {
        added.push_back(e->getUserData().json()["amount"].get<int64_t>());
    });

    ASSERT_TRUE(runLobbyAction(LayerLoginBank::kShowAction, {core::Value(tipPanel)}));
    stage.tick();
    rt().plazaRaises(Event::EVENT_LOGIN_BANK, 0, 4000);
    stage.tick();
    // No amount is stored, as the fixture deleted its key; the request is held to the 4000 the
    // login answer has just reported.
    EXPECT_EQ(rt().lastRequest(), "SendWithdrawWealth(\"kept_pwd\", 4000, 0)") << "never more than the bank holds";
    stage.advance(1);
    EXPECT_EQ(firstOnScene<LayerBank>(), nullptr) << "closed without being shown";
    EXPECT_EQ(firstOnScene<LayerLoginBank>(), nullptr);
    rt().plazaRaises(Event::EVENT_WITHDRAW_WEALTH, 0);
    stage.tick();
    EXPECT_EQ(tips, (std::vector<std::string>{"银行自动取款4000金蛋"}));
    EXPECT_EQ(added, (std::vector<int64_t>{4000}));
    EXPECT_EQ(hall::theHallDataMgr->BankWealth, 0);
    EXPECT_TRUE(toasts().empty()) << "a battle shows its withdraws on the tip panel only";
}

TEST_F(LayerBankTest, LoginTakesTheBankLoginAnswerAndGivesItBackToTheHubOnExit) {
    std::vector<int64_t> heardByHub;
    auto listener = core::make<engine::Node>();
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_LOGIN_BANK, listener.get(),
                                             [&](const core::Args& v) { heardByHub.push_back(core::arg(v, 0).toInt()); });
    runtime::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, false);
    LayerLoginBank* login = openLogin();
    rt().plazaRaises(Event::EVENT_LOGIN_BANK, 4, 0);
    stage.tick();
    EXPECT_TRUE(heardByHub.empty()) << "while the login lives the answer is its own";
    login->removeFromParent();
    // The same answer again, now without a login. The hub hears exactly one, so the earlier answer
    // was taken and not merely delayed.
    rt().plazaRaises(Event::EVENT_LOGIN_BANK, 4, 0);
    stage.tick();
    EXPECT_EQ(heardByHub, (std::vector<int64_t>{4}));
    hall::theHallEventMgr->removeUiHandler(listener.get());
}

}  // namespace
}  // namespace marlinor
