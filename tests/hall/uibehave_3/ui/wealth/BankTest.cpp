// The bank: the slider and step arithmetic, the password-change checks, the
// dialog's answers as the player sees them, and the bank login with and
// without a remembered password.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../HallAppStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "hall/uibehave_3/ui/wealth/BankLayer.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "hall/uibehave_3/core/BankMath.h"
#include "runtime/PlazaSession.h"

namespace {

using hall::bank::Split;
using hall::test::HallAppStage;
using PE = runtime::PlazaSessionEventType;
namespace S = hall::ClientString;

// Up to a total of 100000 the slider takes a plain percentage: 37 points of 1000 give 370. Above
// that the total is first cut to whole ten-thousands, then the percentage is taken and rounded
// down: 1234567 holds 123 of them, 99 points of 123 are 121.77, so 1210000 goes to the hand, not
// 1220000. At 100 points the odd rest comes along as well, giving the full 1234567.
TEST(BankMath, TheSliderMovesInWholeTenThousandsAboveOneHundredThousand) {
    struct Case {
        int64_t total;
        int position;
        int64_t wealth;
    };
    // 100000 and 100001 stand on the two sides of the limit. At 37 points the first gives 37000;
    // the second gives 30000, because 37 points of 10 ten-thousands are 3.7, cut to 3.
    const Case cases[] = {
        {1000, 0, 0},          {1000, 37, 370},          {1000, 50, 500},         {1000, 99, 990},
        {1000, 100, 1000},     {100000, 37, 37000},      {100000, 99, 99000},     {100001, 37, 30000},
        {1234567, 0, 0},       {1234567, 37, 450000},    {1234567, 50, 610000},   {1234567, 99, 1210000},
        {1234567, 100, 1234567}, {0, 50, 0},
    };
    for (const auto& c : cases) {
        const Split s = hall::bank::slide(c.total, c.position);
        EXPECT_EQ(s.wealth, c.wealth) << c.total << " at " << c.position;
        // What rounding keeps from the hand has to stay in the bank, or moving the slider would
        // create or lose money. The position comes back as it was given, so it does not follow the
        // rounded amount.
        EXPECT_EQ(s.wealth + s.bankWealth, c.total);
        EXPECT_EQ(s.position, c.position);
    }
}

// The side that gives the money decides the step. If it holds more than 10000, exactly 10000 moves
// and the position is worked out from the new amounts. Otherwise the position moves 10 points and
// the amounts follow from it: 33 goes to 43, and 43 percent of 15000 is 6450.
TEST(BankMath, PlusAndMinusStepTenThousandOrTenPointsAroundTheThreshold) {
    struct Case {
        const char* what;
        Split (*step)(const Split&);
        Split now, after;
    };
    // The splits are written as hand, bank, position. A position worked out from amounts is
    // rounded down: 15000 of 15001 gives 99, because 1 is still in the bank, and 1 of 15001 gives
    // 0. A minus at 0 points stays at 0.
    const Case cases[] = {
        {"+ with 10000 in the bank moves 10 points", hall::bank::add, {5000, 10000, 33}, {6450, 8550, 43}},
        {"+ with 10001 in the bank moves 10000", hall::bank::add, {5000, 10001, 33}, {15000, 1, 99}},
        {"+ at 89 points goes to 99", hall::bank::add, {1000, 5000, 89}, {5940, 60, 99}},
        {"+ at 90 points takes everything", hall::bank::add, {1000, 5000, 90}, {6000, 0, 100}},
        {"- with 10000 in hand moves 10 points", hall::bank::cut, {10000, 5000, 66}, {8400, 6600, 56}},
        {"- with 10001 in hand moves 10000", hall::bank::cut, {10001, 5000, 66}, {1, 15000, 0}},
        {"- at 11 points goes to 1", hall::bank::cut, {3000, 5000, 11}, {80, 7920, 1}},
        {"- at 10 points puts everything in the bank", hall::bank::cut, {3000, 5000, 10}, {0, 8000, 0}},
        {"+ with nothing at all moves no amount", hall::bank::add, {0, 0, 0}, {0, 0, 10}},
        {"- with nothing at all moves no amount", hall::bank::cut, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.step(c.now), c.after) << c.what;
    EXPECT_EQ(hall::bank::reset(0, 500), (Split{0, 500, 0}));
    EXPECT_EQ(hall::bank::reset(500, 0), (Split{500, 0, 100}));
    // Two of three is 66.67 percent, cut to 66. The two lines above fix the ends: an empty hand
    // stands at 0, an empty bank at 100.
    EXPECT_EQ(hall::bank::reset(2, 1), (Split{2, 1, 66}));
}

// Several rows break more than one rule, and the expected text shows which rule is tested first.
// Empty fields come before the length, and "short" with "other" reports the length although the
// two also differ. An accepted change returns no value rather than an empty text.
TEST(BankMath, APasswordChangeBreaksItsFirstRuleInOrder) {
    struct Case {
        const char *oldPwd, *newPwd, *again;
        std::optional<std::string_view> error;
    };
    // The accepted lengths run from 6 to 18: "abc_12" and "New_pwd_18_chars_x" pass at the two
    // ends, while 5 and 19 characters are refused. Letters, digits and the underscore pass; a
    // space does not.
    const Case cases[] = {
        {"", "", "", S::STRING_ENTER_OLD_PWD},
        {"old_pwd", "", "", S::STRING_ENTER_NEW_PWD},
        {"old_pwd", "new_pwd1", "", S::STRING_ENTER_NEW_PWD_AGAIN},
        {"old_pwd", "short", "other", S::STRING_PWD_LENGTH_RANGE},  // the length before the repetition
        {"old_pwd", "a123456789012345678", "a123456789012345678", S::STRING_PWD_LENGTH_RANGE},
        {"old_pwd", "new_pwd1", "new_pwd2", S::STRING_TWO_PWD_NOT_SAME},
        {"old_pwd", "old_pwd", "old_pwd", S::STRING_NEW_OLD_PWD_MUST_NOT_SAME},
        {"old_pwd", "new pwd1", "new pwd1", S::STRING_WRONG_PWD_CHAR},
        {"old_pwd", "密码密码密码", "密码密码密码", S::STRING_WRONG_PWD_CHAR},  // six characters, not ASCII
        {"old_pwd", "New_pwd_18_chars_x", "New_pwd_18_chars_x", std::nullopt},
        {"old_pwd", "abc_12", "abc_12", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hall::bank::passwordChangeError(c.oldPwd, c.newPwd, c.again), c.error) << c.newPwd;
}

// A logged-in player with an open bank (as the hub opens it after a login).
struct Bank {
    HallAppStage s;
    core::RefPtr<engine::Node> parent = core::make<engine::Node>();
    // Held weakly so that the scene tree owns the bank once the constructor is done. lock() giving
    // null then tells a test that the bank has really gone, not just been hidden.
    core::WeakRef<hall::BankLayer> layer;

    // Logs the player in with the hand's amount, writes the remember setting for that user, and
    // opens the bank with its balance passed in. The bank login dialog is skipped, so a test that
    // needs a session password has to set it itself.
    Bank(int64_t hand, int64_t inBank, bool remember = false,
         HallAppStage::Platform platform = HallAppStage::Platform::OS_LINUX)
        : s(platform) {
        support::LoginUser user;
        user.wealth = hand;
        s.runtime().plazaAnswersLoginSuccess(user);
        s.tick();
        hall::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, remember);
        s.scene()->addChild(parent);
        auto bank = hall::BankLayer::create();
        bank->setBankWealth(inBank);
        layer = bank;
        parent->addChild(bank);
        s.advance(0.3);
        // Drops what the login and the opening sent, so that the requests a test sees come from
        // its own taps. The check for no request at all depends on this.
        backend().clearRequests();
    }
    support::ScriptedBackend& backend() { return s.runtime().backend(); }
    // Raises the plaza event and runs one tick, so the caller can look at the result straight
    // away. No animation time passes beyond that tick.
    void answer(PE event, int64_t code) {
        s.runtime().plazaRaises(event, code);
        s.tick();
    }
    // Gives an empty text when no toast is set. The message stays until it is replaced or reset,
    // so a test that expects silence must clear it first.
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
    // Joins the names of the visible buttons in a fixed order. Comparing with a single name
    // therefore also proves that the other two are hidden.
    std::string shown() {
        std::string out;
        for (const char* b : {"deposit_btn", "withdraw_btn", "cancel_btn"})
            if (s.isShown(b)) out += std::string(out.empty() ? "" : " ") + b;
        return out;
    }
    // The cancel button's look is read from the image file of its label. A label that is not on
    // the stage counts as not OK.
    bool okLook() {
        auto* label = s.stage().find<engine::ui::ImageView>("cancel_label_img");
        return label && label->getRenderFile() == hall::BankLayer::kOkLabelImage;
    }
    // The box must already be in the stage's tree, since the result of the search is used
    // directly.
    void typeInto(const char* box, const std::string& text) {
        s.stage().find<engine::ui::EditBox>(box)->setText(text);
    }
};

// The amounts on the dialog are a target; the confirmed balance is kept apart from it. Moving
// 10000 from 50000 and 20000 shows 40000 and 30000. A refusal leaves that target and the deposit
// button standing, so the player can send again, while a success makes the target the confirmed
// balance.
TEST(BankLayer, DepositAnswersToastAndOnlySuccessConfirmsTheNewBalance) {
    struct Case {
        int64_t code;
        std::string_view toast;
    };
    // -1 and the unlisted 42 share the general failure text, so an unknown code still tells the
    // player something.
    const Case cases[] = {
        {0, S::STRING_DEPOSIT_WEALTH_ERR_SUCCESS},
        {11, S::STRING_DEPOSIT_WEALTH_ERR_LOCKED},
        {9, S::STRING_DEPOSIT_WEALTH_ERR_NOTENOUGH},
        {-1, S::STRING_DEPOSIT_WEALTH_ERR_FAILED},
        {42, S::STRING_DEPOSIT_WEALTH_ERR_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Bank b(50000, 20000);
        EXPECT_EQ(b.shown(), "cancel_btn") << "nothing to move yet";
        ASSERT_TRUE(b.s.tap("cut_btn"));
        EXPECT_EQ(b.s.text("hand_wealth_text"), "40000");
        EXPECT_EQ(b.s.text("bank_wealth_text"), "30000");
        EXPECT_EQ(b.shown(), "deposit_btn");
        ASSERT_TRUE(b.s.tap("deposit_btn"));
        // The request carries the difference between the confirmed hand and the shown one, 50000 -
        // 40000, not a balance.
        EXPECT_EQ(b.backend().lastRequest(), "SendDepositWealth(10000)");
        if (c.code == 0) b.s.runtime().rt().myself().setWealth(40000);  // the runtime's update comes first
        b.answer(PE::EVENT_DEPOSIT_WEALTH, c.code);
        EXPECT_EQ(b.toast(), c.toast);
        EXPECT_EQ(b.s.text("bank_wealth_text"), "30000") << "the target stays as it was";
        EXPECT_EQ(b.shown(), c.code == 0 ? "cancel_btn" : "deposit_btn");
        EXPECT_EQ(b.okLook(), c.code == 0);
        // Back to what is confirmed: a success holds 30000 in the bank, a refusal still 20000.
        ASSERT_TRUE(b.s.tap("reset_btn"));
        EXPECT_EQ(b.s.text("bank_wealth_text"), c.code == 0 ? "30000" : "20000");
        EXPECT_TRUE(b.okLook()) << "once something was sent, cancel turns to OK at the next refresh with nothing to move";
    }
}

// The codes have their own meaning for withdrawals: 9 is a lack of money for a deposit but a wrong
// verify code here. Code 7 is left out of the table because it closes the bank, which another test
// covers.
TEST(BankLayer, WithdrawAnswersToastAndSendTheSessionsPassword) {
    struct Case {
        int64_t code;
        std::string_view toast;
    };
    const Case cases[] = {
        {0, S::WITHDRAW_WEALTH_ERR_SUCCESS},
        {15, S::STRING_WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT},
        {8, S::STRING_WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH},
        {9, S::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG},
        {10, S::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED},
        {11, S::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG},
        {12, S::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED},
        {-1, S::STRING_WITHDRAW_WEALTH_ERR_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Bank b(5000, 200000);
        // Stands in for the login dialog, which would have put the typed password here. The
        // request below proves that the bank reads it from the session and not from the account,
        // where none is stored.
        hall::BankSession::get().setPassword("typed_pwd");
        ASSERT_TRUE(b.s.tap("add_btn"));
        EXPECT_EQ(b.s.text("hand_wealth_text"), "15000");
        EXPECT_EQ(b.shown(), "withdraw_btn");
        ASSERT_TRUE(b.s.tap("withdraw_btn"));
        EXPECT_EQ(b.backend().lastRequest(), "SendWithdrawWealth(\"typed_pwd\", 10000, 0)");
        if (c.code == 0) b.s.runtime().rt().myself().setWealth(15000);
        b.answer(PE::EVENT_WITHDRAW_WEALTH, c.code);
        EXPECT_EQ(b.toast(), c.toast);
        EXPECT_EQ(b.shown(), c.code == 0 ? "cancel_btn" : "withdraw_btn");
        EXPECT_TRUE(b.layer.lock()) << "only a wrong password ends the bank";
    }
}

// The plaza answers deposits and withdraws in the order they were sent: an
// answer to another screen's request sent before the bank's is that screen's
// (the bank shows nothing for it), the next one is the bank's; the hub hears both.
TEST(BankLayer, TheBankTakesTheAnswerToItsOwnRequestNotAnEarlierOneOfAnotherScreen) {
    struct Case {
        const char* name;
        PE event;
        const char* button;
        const char* tap;
        // Sends the other screen's request of 1 and hands its answer to the given function. It has
        // to run before the bank's own tap, because the order of sending decides who gets which
        // answer.
        std::function<void(std::function<void(const core::Args&)>)> sendOther;
        std::string_view toast;
        int64_t handAfter;
    };
    const Case cases[] = {
        {"deposit", PE::EVENT_DEPOSIT_WEALTH, "deposit_btn", "cut_btn",
         [](auto answer) { runtime::thePlazaSession->SendDepositWealth(1, std::move(answer)); },
         S::STRING_DEPOSIT_WEALTH_ERR_SUCCESS, 40000},
        {"withdraw", PE::EVENT_WITHDRAW_WEALTH, "withdraw_btn", "add_btn",
         [](auto answer) { runtime::thePlazaSession->SendWithdrawWealth("other_pwd", 1, 0, std::move(answer)); },
         S::WITHDRAW_WEALTH_ERR_SUCCESS, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank b(50000, 200000);
        hall::BankSession::get().setPassword("typed_pwd");
        // Separate counters for the two ways an answer travels: other counts the answers handed to
        // the request's own function, hub those broadcast as hall events.
        int other = 0, hub = 0;
        auto listener = core::make<core::Ref>();
        const int hubEvent = c.event == PE::EVENT_DEPOSIT_WEALTH ? hall::HallEventType::EVENT_DEPOSIT_WEALTH
                                                                 : hall::HallEventType::EVENT_WITHDRAW_WEALTH;
        hall::theHallEventMgr->registerUiHandler(hubEvent, listener.get(), [&](const core::Args&) { ++hub; });
        c.sendOther([&](const core::Args&) { ++other; });
        ASSERT_TRUE(b.s.tap(c.tap));
        ASSERT_TRUE(b.s.tap(c.button));
        // Clears an earlier toast, so that the empty text after the first answer proves the bank
        // said nothing. That answer is a refusal with code 9, which the bank would have shown had
        // it taken it as its own.
        hall::theHallDataMgr->toastMsg.reset();
        b.answer(c.event, 9);
        EXPECT_EQ(other, 1);
        EXPECT_EQ(b.toast(), "") << "the other screen's answer";
        EXPECT_EQ(b.shown(), c.button);
        b.s.runtime().rt().myself().setWealth(c.handAfter);  // the runtime's update comes first
        b.answer(c.event, 0);
        // Still 1: the function given with the first request is not called for the second answer.
        EXPECT_EQ(other, 1);
        EXPECT_EQ(b.toast(), c.toast);
        EXPECT_EQ(b.shown(), "cancel_btn");
        EXPECT_EQ(hub, 2) << "the hub hears every answer";
        // The handler refers to local counters, so it must be removed before they go out of scope
        // at the end of the round.
        hall::theHallEventMgr->removeUiHandler(listener.get());
    }
}

// Remembering is on and the stale password is held in both places, the account and the bank
// session. Both have to be emptied when the plaza answers 7.
TEST(BankLayer, AWrongPasswordWithdrawalReplacesTheBankWithALoginOnTheSameParent) {
    Bank b(5000, 200000, true);
    b.s.runtime().rt().myself().SetBankPasswd("stale_pwd");
    hall::BankSession::get().setPassword("stale_pwd");
    ASSERT_TRUE(b.s.tap("add_btn"));
    ASSERT_TRUE(b.s.tap("withdraw_btn"));
    b.answer(PE::EVENT_WITHDRAW_WEALTH, 7);
    EXPECT_FALSE(b.layer.lock()) << "removed at once, without the close animation";
    ASSERT_EQ(b.parent->getChildrenCount(), 1u);
    // The login takes the bank's place under the same parent; with one child counted above,
    // nothing of the bank is left beside it.
    EXPECT_NE(dynamic_cast<hall::BankLoginLayer*>(b.parent->getChildren()[0].get()), nullptr);
    // With remembering on, a stored password is sent as soon as the login opens. Had this one
    // stayed, the new login would send the refused password again by itself.
    EXPECT_EQ(b.s.runtime().rt().myself().GetBankPasswd(), "");
    EXPECT_EQ(hall::BankSession::get().password(), "") << "the bank session ended with the bank";
    EXPECT_EQ(b.toast(), S::STRING_WITHDRAW_BANK_PWD_ERROR);
}

// A change is finished only by the plaza's answer. Until code 0 arrives, the stored password, the
// session's password and the typed text stay as they were; on success the new password goes to the
// session, and to the account only if remembering is on.
TEST(BankLayer, PasswordChangeAnswers) {
    struct Case {
        int64_t code;
        bool remember;
        std::string_view toast;
        std::string storedAfter;
    };
    // The two rows with code 0 differ in the remember setting alone: the account holds "new_pwd1"
    // in one and stays empty in the other.
    const Case cases[] = {
        {0, true, S::STRING_MODEFY_BANK_PWD_SUCCESS, "new_pwd1"},
        {0, false, S::STRING_MODEFY_BANK_PWD_SUCCESS, ""},
        {15, true, S::STRING_MODIFY_BANK_PWD_ERR_UNINIT, "old_pwd"},
        {7, true, S::STRING_MODIFY_BANK_PWD_ERR_INCORRECT, "old_pwd"},
        {-1, true, S::STRING_MODIFY_BANK_PWD_ERR_FAILED, "old_pwd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Bank b(5000, 5000, c.remember);
        b.s.runtime().rt().myself().SetBankPasswd(c.remember ? "old_pwd" : "");
        hall::BankSession::get().setPassword("old_pwd");
        ASSERT_TRUE(b.s.tap("modify_pwd_label"));
        EXPECT_TRUE(b.s.isShown("pwd_panel"));
        b.typeInto("old_pwd_textfield", "old_pwd");
        b.typeInto("new_pwd_textfield", "new_pwd1");
        b.typeInto("again_pwd_textfield", "new_pwd1");
        ASSERT_TRUE(b.s.tap("modify_confirm_btn"));
        EXPECT_EQ(b.backend().lastRequest(), "SendModifyBankPass(\"old_pwd\", \"new_pwd1\")");
        b.answer(PE::EVENT_MODIFY_BANK_PASS, c.code);
        EXPECT_EQ(b.toast(), c.toast);
        EXPECT_EQ(b.s.runtime().rt().myself().GetBankPasswd(), c.storedAfter);
        EXPECT_EQ(hall::BankSession::get().password(), c.code == 0 ? "new_pwd1" : "old_pwd")
            << "withdrawals go on with the password the bank now has";
        // Success leads back to the amounts and empties the box; a refusal keeps the password
        // panel with its text, so the player can correct it.
        EXPECT_EQ(b.s.isShown("wealth_panel"), c.code == 0);
        EXPECT_EQ(b.s.stage().find<engine::ui::EditBox>("new_pwd_textfield")->getText(), c.code == 0 ? "" : "new_pwd1");
    }
}

// Linux runs the same steps as a counter-check: there the layout must not move at all, while on
// the iPhone it rises by 80 and comes back after the return key.
TEST(BankLayer, OnIosTheLayoutRisesWhileTheRepeatBoxEdits) {
    for (auto platform : {HallAppStage::Platform::OS_IPHONE, HallAppStage::Platform::OS_LINUX}) {
        Bank b(5000, 5000, false, platform);
        const bool ios = platform == HallAppStage::Platform::OS_IPHONE;
        ASSERT_TRUE(b.s.tap("modify_pwd_label"));
        auto* root = b.layer.lock()->getChildren()[0].get();
        // Taken after the password panel is open and before the keyboard, so the comparisons
        // measure the keyboard's effect alone.
        const double y = root->getPositionY();
        auto* box = b.s.stage().find<engine::ui::EditBox>("again_pwd_textfield");
        box->openKeyboard();
        b.s.advance(0.2);
        EXPECT_DOUBLE_EQ(root->getPositionY(), y + (ios ? 80 : 0));
        box->pressReturn();
        b.s.advance(0.2);
        EXPECT_DOUBLE_EQ(root->getPositionY(), y);
        b.s.stage().tap(engine::Vec2{20, 20});
        b.s.advance(0.3);
        EXPECT_TRUE(b.layer.lock()) << "the tap after the return key only dismissed the keyboard";
    }
}

// The input breaks both the length and the repetition rule, and the toast names the length, the
// same order passwordChangeError keeps. The check comes before sending, so no request leaves.
TEST(BankLayer, APasswordChangeRefusedOnInputSendsNothing) {
    Bank b(5000, 5000);
    ASSERT_TRUE(b.s.tap("modify_pwd_label"));
    b.typeInto("old_pwd_textfield", "old_pwd");
    b.typeInto("new_pwd_textfield", "short");
    b.typeInto("again_pwd_textfield", "other");
    ASSERT_TRUE(b.s.tap("modify_confirm_btn"));
    EXPECT_TRUE(b.backend().requests().empty());
    EXPECT_EQ(b.toast(), S::STRING_PWD_LENGTH_RANGE);
}

// The bank login over the real hub, which opens the real bank.
struct Login {
    HallAppStage s;
    // Prepares the setting and the stored password but does not open the dialog, since the dialog
    // acts on both as it opens. After the requests are cleared, requests() lists what the opening
    // itself sends.
    explicit Login(bool remember, const std::string& stored = "") {
        support::LoginUser user;
        user.userId = 4242;
        user.wealth = 5000;
        s.runtime().plazaAnswersLoginSuccess(user);
        s.tick();
        hall::theConfigMgr->WriteUserBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, remember);
        s.runtime().rt().myself().SetBankPasswd(stored);
        s.runtime().backend().clearRequests();
    }
    void open() {
        hall::openOnRunningScene("BankLoginLayer");
        s.advance(0.3);
    }
    std::vector<std::string> requests() { return s.runtime().backend().requestTexts(); }
    // Looks through the scene's direct children and gives null when there is no bank, which the
    // tests read as closed or not opened. login() works in the same way.
    hall::BankLayer* bank() {
        for (const auto& child : s.scene()->getChildren())
            if (auto* b = dynamic_cast<hall::BankLayer*>(child.get())) return b;
        return nullptr;
    }
    hall::BankLoginLayer* login() {
        for (const auto& child : s.scene()->getChildren())
            if (auto* l = dynamic_cast<hall::BankLoginLayer*>(child.get())) return l;
        return nullptr;
    }
};

// Follows one typed password through its whole life: from the box to the login request, into the
// session, from there into the withdrawal, and gone when the bank closes. The account's stored
// password stays empty throughout.
TEST(BankLoginLayer, WithoutRememberingTheTypedPasswordIsHeldForTheBankSessionOnly) {
    Login l(false);
    l.open();
    EXPECT_EQ(l.requests(), std::vector<std::string>{"SendCheckBankPassInit(4242)"});
    auto* login = l.s.stage().find<engine::ui::Button>("login_btn");
    EXPECT_FALSE(login->isEnabled());
    // The button waits for this answer; until then it is disabled.
    l.s.runtime().plazaRaises(PE::EVENT_CHECK_BANK_PASS_INIT, true);
    l.s.tick();
    EXPECT_TRUE(login->isEnabled());
    l.s.stage().find<engine::ui::EditBox>("bank_pwd_textfield")->setText("typed_pwd");
    ASSERT_TRUE(l.s.tap("login_btn"));
    EXPECT_EQ(l.s.runtime().lastRequest(), "SendLoginBank(\"typed_pwd\", 0)");
    // The code 0 comes first, then the bank's balance. With 200000 there, the plus button moves a
    // whole 10000, which the withdrawal below sends.
    l.s.runtime().plazaRaises(PE::EVENT_LOGIN_BANK, 0, 200000);
    l.s.advance(0.3);
    EXPECT_EQ(l.login(), nullptr);
    ASSERT_NE(l.bank(), nullptr);
    EXPECT_EQ(l.s.runtime().rt().myself().GetBankPasswd(), "") << "nothing is kept with the account";
    ASSERT_TRUE(l.s.tap("add_btn"));
    ASSERT_TRUE(l.s.tap("withdraw_btn"));
    EXPECT_EQ(l.s.runtime().lastRequest(), "SendWithdrawWealth(\"typed_pwd\", 10000, 0)");
    l.s.runtime().plazaRaises(PE::EVENT_WITHDRAW_WEALTH, 0);
    l.s.tick();
    ASSERT_TRUE(l.s.tap("close_btn"));
    l.s.advance(0.3);
    EXPECT_EQ(l.bank(), nullptr);
    EXPECT_EQ(hall::BankSession::get().password(), "") << "wiped when the bank closed";
}

// Opening alone sends both requests, with no tap and no typing. After the login the password is
// held twice, with the account for the next time and in the session for withdrawals.
TEST(BankLoginLayer, ARememberedPasswordLogsInAtOnceAndIsKeptWithTheAccount) {
    Login l(true, "kept_pwd");
    l.open();
    EXPECT_EQ(l.requests(), (std::vector<std::string>{"SendCheckBankPassInit(4242)", "SendLoginBank(\"kept_pwd\", 0)"}))
        << "sent before the set-up answer, the login button still disabled";
    l.s.runtime().plazaRaises(PE::EVENT_LOGIN_BANK, 0, 100);
    l.s.advance(0.3);
    ASSERT_NE(l.bank(), nullptr);
    EXPECT_EQ(l.s.runtime().rt().myself().GetBankPasswd(), "kept_pwd");
    EXPECT_EQ(hall::BankSession::get().password(), "kept_pwd");
}

// No login is sent or answered here, so the setting can only have been written by the tap on the
// box.
TEST(BankLoginLayer, ClearingTheRememberBoxWritesTheSettingAtOnce) {
    Login l(true, "");
    l.open();
    auto* box = l.s.stage().find<engine::ui::CheckBox>("record_pwd_cbox");
    ASSERT_TRUE(box->isSelected());
    ASSERT_TRUE(l.s.tap("record_pwd_cbox"));
    EXPECT_FALSE(hall::theConfigMgr->GetBoolConfig(hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD));
}

TEST(BankLoginLayer, ALoginAnsweredAfterTheWaitWasCancelledOpensNoBank) {
    Login l(false);
    l.open();
    l.s.runtime().plazaRaises(PE::EVENT_CHECK_BANK_PASS_INIT, true);
    l.s.tick();
    ASSERT_TRUE(l.s.tap("login_btn"));
    ASSERT_NE(l.s.runtime().waitingLayer(), nullptr);
    l.s.pressBack();  // cancels the waiting layer
    l.s.advance(0.3);
    EXPECT_EQ(l.login(), nullptr) << "cancelling the wait closes the login";
    // The answer is a success and comes after the dialog has gone. It must be dropped, or a bank
    // would open that the player had already backed out of.
    l.s.runtime().plazaRaises(PE::EVENT_LOGIN_BANK, 0, 100);
    l.s.advance(0.3);
    EXPECT_EQ(l.bank(), nullptr);
}

// Both taps hit the same point outside the dialog, so the keyboard alone makes the difference: the
// first tap is used up by it, the second closes the login.
TEST(BankLoginLayer, ATapAfterTheReturnKeyOnlyDismissesTheKeyboard) {
    Login l(false);
    l.open();
    auto* box = l.s.stage().find<engine::ui::EditBox>("bank_pwd_textfield");
    box->openKeyboard();
    box->pressReturn();
    l.s.stage().tap(engine::Vec2{20, 20});
    l.s.advance(0.3);
    EXPECT_NE(l.login(), nullptr);
    l.s.stage().tap(engine::Vec2{20, 20});
    l.s.advance(0.3);
    EXPECT_EQ(l.login(), nullptr);
}

}  // namespace
