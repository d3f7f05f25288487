// The account dialogs as a player uses them: the mobile binding's count-down
// and its bind order, the captchas, the guest upgrade, the password and
// nickname changes, and the raw values their requests carry.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../HallAppStage.h"
#include "core/JsonUtil.h"
#include "engine/image/Base64.h"
#include "engine/image/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "hall/uibehave_3/ui/usercentre/ModifyPwdLayer.h"
#include "hall/uibehave_3/ui/usercentre/RenameLayer.h"
#include "hall/uibehave_3/ui/usercentre/UpgradeAccountLayers.h"
#include "hall/uibehave_3/ui/login/VerifyLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"

namespace {

using hall::test::HallAppStage;
namespace S = hall::ClientString;
namespace E = hall::HallEventType;
using PE = runtime::PlazaSessionEventType;
// Prefix of each address the scripted transport is asked about. answer() and lastTo() add it
// themselves, so the tests pass only the path after it.
constexpr const char* kApi = "https://api.vexo.local";

// A logged-in player whose web requests go to an address the scripted transport records.
struct Account {
    // Declared before web, which is built from it: members are destroyed in reverse order, so web
    // goes first while the stage still exists.
    HallAppStage s;
    // Optional because it can't be built with the other members: the constructor body has to log
    // the player in first and only then calls emplace.
    std::optional<hall::test::WebApiOn> web;  // after the login
    std::vector<int> events;  // the hub events a test listens to, in order
    // The owner under which the tests register their hub handlers, here and in the captcha tests.
    core::RefPtr<core::Ref> listener = core::make<core::Ref>();

    // The order matters: the login is answered and ticked through, then the web address is
    // switched on, and last the backend's record is cleared. Without that clearing, requestTexts()
    // would start with whatever the login sent, and tests that count requests would count those
    // too.
    explicit Account(int userType = runtime::UT_NORMAL) {
        support::LoginUser user;
        user.userType = userType;
        s.runtime().plazaAnswersLoginSuccess(user);
        s.tick();
        web.emplace(s);
        s.runtime().backend().clearRequests();
    }

    // Call it before the step under test, since an event sent earlier leaves no trace in events.
    // The lambda keeps this, so the Account must stay where it was built.
    void listen(std::initializer_list<int> ids) {
        // Every id gets a handler of its own that carries the id, because the hub's arguments do
        // not tell the handler which event fired. The ids land in one vector, which is what lets a
        // test compare the order of different events.
        for (int id : ids)
            hall::theHallEventMgr->registerUiHandler(id, listener.get(), [this, id](const core::Args&) { events.push_back(id); });
    }
    // An empty string stands for no toast, so a test can compare without looking at the optional
    // first.
    std::string toast() { return hall::theHallDataMgr->toastMsg.value_or(""); }
    void clearToast() { hall::theHallDataMgr->toastMsg.reset(); }
    // Types into a box the way the keyboard does: began, the text, return.
    void type(const char* box, const std::string& text) {
        // ASSERT_NE needs a function returning void, which is why this helper and answer() return
        // nothing. It leaves only the helper; the streamed box name tells which lookup failed.
        auto* edit = s.stage().find<engine::ui::EditBox>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->openKeyboard();
        edit->setText(text);
        // The return is what ends the edit. The dialogs' buttons are looked at only after it, as
        // in the eleven-character test, so a bare setText would not stand for a finished entry.
        edit->pressReturn();
    }
    // The oldest request in flight to path gets this JSON reply.
    void answer(const std::string& path, const std::string& json) {
        // The reply has to be queued before complete() is called, because complete() is what
        // delivers it. The closing tick gives the dialog a frame to react, so a caller can check
        // its state straight away.
        auto& http = s.hall().http();
        http.queueJson(kApi + path, json);
        ASSERT_TRUE(http.complete(kApi + path)) << path;
        s.tick();
    }
    // Null when nothing was sent to path. Tests use that in both directions: as proof that a check
    // stopped the request, and as a guard before they read the body.
    const enginetest::ScriptedHttpTransport::Sent* lastTo(const std::string& path) {
        return s.hall().http().lastSent(kApi + path);
    }
    engine::ui::Button* button(const char* name) { return s.stage().find<engine::ui::Button>(name); }
    // Adds the dialog to the running scene and waits 0.3 s for its pop-in, so that the next tap
    // meets a settled dialog. The raw pointer it returns does not keep the dialog alive: the
    // scene's reference does, so use it only while the dialog is open.
    template <class T>
    T* open(core::RefPtr<T> dialog) {
        s.scene()->addChild(dialog);
        s.advance(0.3);
        return dialog.get();
    }
    // Looks at the scene's direct children only. A dialog opened as the child of another layer is
    // not found here.
    template <class T>
    bool isOpen() {
        for (const auto& child : s.scene()->getChildren())
            if (dynamic_cast<T*>(child.get())) return true;
        return false;
    }
    // The first message box among the scene's direct children, or null. Tests use the null to show
    // that no box was raised.
    runtime::MessageBoxLayer* messageBox() {
        for (const auto& child : s.scene()->getChildren())
            if (auto* box = dynamic_cast<runtime::MessageBoxLayer*>(child.get())) return box;
        return nullptr;
    }
};

// A real PNG of 40 by 16 pixels as base64 text, made by the engine's own encoder so that the
// captcha can decode it again. It fills the Base64Str field of a captcha reply.
std::string picture() { return engine::base64Encode(engine::Image::create(40, 16)->encodePNG()); }

// Two gates guard the request. The button counts characters only, and the digits are tested when
// it is tapped.
TEST(BindMobileLayer, TheGetCodeButtonWaitsForElevenCharactersAndTheCheckStopsABadNumber) {
    Account a;
    a.open(hall::BindMobileLayer::create());
    a.type("mobile_num_textfield", "1380013800");
    EXPECT_FALSE(a.button("obtain_btn")->isEnabled()) << "10 digits";
    // Eleven characters, the last a letter: it passes the button's length gate and is caught only
    // by the check behind the tap.
    a.type("mobile_num_textfield", "1380013800a");
    ASSERT_TRUE(a.button("obtain_btn")->isEnabled());
    ASSERT_TRUE(a.s.tap("obtain_btn"));
    EXPECT_EQ(a.toast(), S::STRING_MOBILE_NUMBER_MUST_INT);
    // The refused tap must leave no half-started state: neither the count-down button nor a
    // request to /v2/Sms.
    EXPECT_FALSE(a.s.isShown("timer_btn"));
    EXPECT_EQ(a.lastTo("/v2/Sms"), nullptr);
}

// The count-down starts with the tap, not with the reply, and a failed reply does not cut it
// short. It shows 30 at once, 0 after thirty seconds, and the button comes back one second later.
TEST(BindMobileLayer, TheCountdownShowsThirtyAtOnceAndGivesTheButtonBackOnThe31stTickAfterAFailedSms) {
    Account a;
    auto* dialog = a.open(hall::BindMobileLayer::create());
    a.type("mobile_num_textfield", "13800138000");
    ASSERT_TRUE(a.s.tap("obtain_btn"));
    EXPECT_FALSE(a.s.isShown("obtain_btn"));
    // Read before any time has passed, so the first number can't depend on a first tick of the
    // timer.
    EXPECT_EQ(a.button("timer_btn")->getTitleText(), "30");
    ASSERT_NE(a.lastTo("/v2/Sms"), nullptr);
    // This reply names its flag IsSucceed, where the other replies in these tests say IsSuccess.
    // With an empty Message the toast falls back to the general text.
    a.answer("/v2/Sms", R"({"IsSucceed": false, "Message": ""})");
    EXPECT_EQ(a.toast(), S::STRING_FAILED_TO_GET_DATA);
    // Thirty one-second steps take the title from 30 to 0. At 0 the count-down button is still the
    // one shown, so a test that stopped here would not see the change.
    a.s.advance(30.0);
    EXPECT_EQ(a.button("timer_btn")->getTitleText(), "0");
    EXPECT_TRUE(a.s.isShown("timer_btn"));
    EXPECT_FALSE(a.s.isShown("reobtain_btn"));
    // The 31st second swaps the buttons. What appears is reobtain_btn, not the obtain_btn the
    // player first tapped.
    a.s.advance(1.0);
    EXPECT_FALSE(a.s.isShown("timer_btn"));
    EXPECT_TRUE(a.s.isShown("reobtain_btn"));
    EXPECT_FALSE(dialog->isCountingDown());
}

// Two events frame the message box. The first goes out with the server's answer, the second only
// when the player confirms, so a listener to the second knows the box is gone.
TEST(BindMobileLayer, ASuccessfulBindStoresTellsShowsTheBoxAsksForReliefAndClosesBeforeTheAnswer) {
    Account a;
    a.listen({E::EVENT_BINDED_MOBILE, E::EVENT_BINGD_MOBILE_SUCCESS});
    a.open(hall::BindMobileLayer::create());
    a.type("mobile_num_textfield", "13800138000");
    a.type("verify_code_textfield", "135790");
    ASSERT_TRUE(a.s.tap("save_btn"));
    // The pointer is checked with ASSERT before the body is read; a missing request ends the test
    // here instead of dereferencing null.
    const auto* sent = a.lastTo("/v2/BindMobile");
    ASSERT_NE(sent, nullptr);
    EXPECT_NE(sent->body.value_or("").find("Code=135790"), std::string::npos);
    a.answer("/v2/BindMobile", R"({"IsSuccess": true, "Message": ""})");
    // The number stored is the one typed into the box, as the reply carries none.
    EXPECT_EQ(hall::theHallDataMgr->mobilePhone, std::optional<std::string>("13800138000"));
    // Exactly one event at this point: the comparison with the whole vector would also fail if the
    // success event came before the box was answered.
    EXPECT_EQ(a.events, std::vector<int>{E::EVENT_BINDED_MOBILE});
    ASSERT_NE(a.messageBox(), nullptr);
    EXPECT_NE(a.messageBox()->getText().find("13800138000"), std::string::npos);
    EXPECT_NE(a.lastTo("/v2/Game/ReliefWealth"), nullptr) << "the relief information asked again";
    // The dialog has already left the scene while its box is still up, so whatever btn_ok does
    // later can't count on the dialog being a child of the scene.
    EXPECT_FALSE(a.isOpen<hall::BindMobileLayer>()) << "closed before the box is answered";
    ASSERT_TRUE(a.s.tap("btn_ok"));
    EXPECT_EQ(a.events, (std::vector<int>{E::EVENT_BINDED_MOBILE, E::EVENT_BINGD_MOBILE_SUCCESS}));
}

// Whatever the refusal says, the dialog stays open for another try, no number is stored and no
// message box appears. Only the toast differs: the server's own message, the login text for an
// expired session, or the general text when there is no Message.
TEST(BindMobileLayer, ARefusedBindKeepsTheDialogAndStoresNothing) {
    // The toast is a std::string because the rows mix a plain literal with the client's string
    // constants.
    const struct {
        const char* reply;
        std::string toast;
    } cases[] = {
        {R"({"IsSuccess": false, "Message": "验证码错误"})", "验证码错误"},
        {R"({"IsSuccess": false, "Message": "会话已过期，请重新登录！"})", std::string(S::STRING_USER_INFO_LOGIN)},
        {R"({"IsSuccess": false})", std::string(S::STRING_FAILED_TO_GET_DATA)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // Built anew in each round, so that every row starts with its own login and a freshly
        // opened dialog.
        Account a;
        a.open(hall::BindMobileLayer::create());
        a.type("mobile_num_textfield", "13800138000");
        a.type("verify_code_textfield", "000000");
        ASSERT_TRUE(a.s.tap("save_btn"));
        a.answer("/v2/BindMobile", c.reply);
        EXPECT_EQ(a.toast(), c.toast);
        EXPECT_TRUE(a.isOpen<hall::BindMobileLayer>());
        EXPECT_FALSE(hall::theHallDataMgr->mobilePhone.has_value());
        EXPECT_EQ(a.messageBox(), nullptr);
    }
}

// The first tap after an edit is used up by the edit; only the next one outside the dialog closes
// it.
TEST(BindMobileLayer, TheTouchThatEndsAnEditDoesNotClose) {
    Account a;
    a.open(hall::BindMobileLayer::create());
    a.type("verify_code_textfield", "1");
    a.s.stage().tap(engine::Vec2{20, 20});
    // Waits as long as a closing takes. Without the wait, a dialog that had wrongly begun to close
    // could still be in the scene and pass the next check.
    a.s.advance(0.3);
    EXPECT_TRUE(a.isOpen<hall::BindMobileLayer>());
    a.s.stage().tap(engine::Vec2{20, 20});
    a.s.advance(0.3);
    EXPECT_FALSE(a.isOpen<hall::BindMobileLayer>());
}

TEST(VerifyLayer, ANewPictureReplacesTheOldAndASubmitHandsOnWhatWasTypedEvenEmpty) {
    Account a;
    std::vector<std::string> answers;
    // Records the first argument of each answer as text. A vector rather than a single string, so
    // that an empty answer and no answer at all can be told apart.
    hall::theHallEventMgr->registerUiHandler(E::EVENT_VERIFY_CODE_CALL_BACK, a.listener.get(),
                                             [&](const core::Args& v) { answers.push_back(core::arg(v, 0).toText()); });
    auto* captcha = a.open(hall::DialogBase::create<hall::VerifyLayer>());
    // The captcha asks for its picture on opening, without a tap, and counts as waiting until the
    // reply is in.
    EXPECT_TRUE(captcha->picture().isWaiting());
    const std::string reply = R"({"IsSuccess": true, "Base64Str": ")" + picture() + "\"}";
    a.answer("/v2/Code/ValidateCode", reply);
    EXPECT_FALSE(captcha->picture().isWaiting());
    captcha->answerBox()->setText("4321");
    // The text goes with the old picture, since an answer typed for one picture does not fit the
    // next.
    ASSERT_TRUE(a.s.tap("refresh_btn"));
    EXPECT_EQ(captcha->answerBox()->getText(), "") << "a refresh empties the box";
    a.answer("/v2/Code/ValidateCode", reply);
    // Counts the sprites that are direct children of the panel. After two successful replies there
    // must be one; two would mean that the old picture stayed under the new.
    int pictures = 0;
    for (const auto& child : a.s.stage().find("bg_panel")->getChildren())
        if (dynamic_cast<engine::Sprite*>(child.get())) ++pictures;
    EXPECT_EQ(pictures, 1);
    ASSERT_TRUE(a.s.tap("refresh_btn"));
    a.answer("/v2/Code/ValidateCode", R"({"IsSuccess": false})");
    EXPECT_NE(captcha->picture().sprite(), nullptr) << "a failed refresh keeps the picture";
    // The box is empty since the refresh, and submit still hands its text on: the captcha does not
    // judge the answer.
    ASSERT_TRUE(a.s.tap("submit_btn"));
    // One element that is an empty string, which differs from an empty vector: the answer was
    // sent, and sent once.
    EXPECT_EQ(answers, std::vector<std::string>{""});
    a.s.advance(0.3);
    EXPECT_FALSE(a.isOpen<hall::VerifyLayer>());
}

// Closes two captchas in two ways, by the button before the picture arrives and by the back key
// after a failed one. Neither may send an answer event.
TEST(VerifyLayer, ClosingSendsNoAnswerAndALateReplyIsDropped) {
    Account a;
    int answers = 0;
    hall::theHallEventMgr->registerUiHandler(E::EVENT_VERIFY_CODE_CALL_BACK, a.listener.get(),
                                             [&](const core::Args&) { ++answers; });
    a.open(hall::DialogBase::create<hall::VerifyLayer>());
    ASSERT_TRUE(a.s.tap("close_btn"));  // while the picture is on its way
    a.s.advance(0.3);
    EXPECT_FALSE(a.isOpen<hall::VerifyLayer>());
    // The reply reaches a request whose captcha has already left the scene. It has to be delivered
    // here as well, or it would still be the oldest in flight and take the reply meant for the
    // second captcha.
    a.answer("/v2/Code/ValidateCode", R"({"IsSuccess": true, "Base64Str": ")" + picture() + "\"}");
    a.open(hall::DialogBase::create<hall::VerifyLayer>());
    a.answer("/v2/Code/ValidateCode", R"({"IsSuccess": false})");
    a.s.pressBack();
    a.s.advance(0.3);
    EXPECT_FALSE(a.isOpen<hall::VerifyLayer>());
    // Counted over both closings.
    EXPECT_EQ(answers, 0);
}

// Each row stops at one rule and must send nothing. The first row breaks two rules, an empty code
// and a ten-digit number, and gets the toast for the empty field, which fixes the order of those
// two.
TEST(UpGradeAccountLayer, SavingChecksTheFieldsThenTheNumberThenThePassword) {
    const struct {
        const char *number, *code, *pwd;
        std::string_view toast;
    } cases[] = {
        {"1380013800", "", "abc123", S::STRING_ENTER_REGISTER_INFO},
        {"1380013800", "135790", "abc123", S::STRING_WRONG_MOBILE_NUMBER},
        {"13800138000", "135790", "a", S::STRING_PWD_LENGTH_RANGE},
        {"13800138000", "135790", "abc-12", S::STRING_WRONG_PWD_CHAR},
    };
    // Runs each row as a guest with a new form. The last password, abc-12, has six characters and
    // so passes the length rule; only its hyphen is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + std::string(" ") + c.pwd);
        Account a(runtime::UT_GUEST);
        a.open(hall::UpGradeAccountLayer::create());
        a.type("mobile_num_textfield", c.number);
        a.type("verify_code_textfield", c.code);
        a.type("pwd_textfield", c.pwd);
        ASSERT_TRUE(a.s.tap("save_btn"));
        EXPECT_EQ(a.toast(), c.toast);
        EXPECT_EQ(a.lastTo("/v2/user/GuestNormal"), nullptr);
    }
}

// Two dialogs work together: the form opens the captcha, the captcha's accepted answer starts the
// form's count-down, and the code typed afterwards goes out with the new password.
TEST(UpGradeAccountLayer, ACorrectCaptchaStartsTheFormsCountdownAndAnUpgradeMakesANormalAccount) {
    Account a(runtime::UT_GUEST);
    a.listen({E::EVENT_BINDED_MOBILE});
    auto* form = a.open(hall::UpGradeAccountLayer::create());
    a.type("mobile_num_textfield", "13800138000");
    ASSERT_TRUE(a.s.tap("obtain_btn"));
    // The tap opened the captcha above the form; this waits for its pop-in.
    a.s.advance(0.3);
    a.answer("/v2/Code/ValidateCode", R"({"IsSuccess": true, "Base64Str": ")" + picture() + "\"}");
    a.type("verify_code_textfield", "7");  // the captcha's box: the one on top
    ASSERT_TRUE(a.s.tap("submit_btn"));
    // The same path serves the picture and the check of the typed answer. The picture's request
    // was answered above, so this reply reaches the check.
    a.answer("/v2/Code/ValidateCode", R"({"IsSuccess": true, "Message": "验证码已发送"})");
    EXPECT_EQ(a.toast(), "验证码已发送");
    EXPECT_TRUE(form->isCountingDown());
    // Here the number runs on reobtain_btn, whereas the mobile binding's dialog has timer_btn for
    // it.
    EXPECT_EQ(a.button("reobtain_btn")->getTitleText(), "30");
    // The captcha must be gone before the next entry: both dialogs have a box of this name and the
    // lookup takes the top one, so the code would otherwise be typed into the captcha.
    a.s.advance(0.3);
    a.type("verify_code_textfield", "135790");
    a.type("pwd_textfield", "abc123");
    ASSERT_TRUE(a.s.tap("save_btn"));
    const auto* sent = a.lastTo("/v2/user/GuestNormal");
    ASSERT_NE(sent, nullptr);
    // The password travels and is stored in the form getUserPassword gives it. Taking the expected
    // value from the same function keeps the test independent of that form.
    const std::string prepared = runtime::thePlazaController->getUserPassword("abc123");
    EXPECT_NE(sent->body.value_or("").find("Password=" + prepared), std::string::npos);
    a.answer("/v2/user/GuestNormal", R"({"IsSuccess": true, "Message": "", "GiftPkgItems": [{"ItemType": 0, "ItemCount": 5000}]})");
    // The client changes its own record of the player on success: the type, the password, the bank
    // password set to its default, and the phone. No second login is needed for these to hold.
    EXPECT_EQ(runtime::theMyself->GetUserType(), runtime::UT_NORMAL);
    EXPECT_EQ(runtime::theMyself->GetPasswd(), prepared);
    EXPECT_EQ(runtime::theMyself->GetBankPasswd(), hall::HallConstants::DEFAULT_BANK_PASSWORD());
    EXPECT_EQ(hall::theHallDataMgr->mobilePhone, std::optional<std::string>("13800138000"));
    EXPECT_EQ(a.events, std::vector<int>{E::EVENT_BINDED_MOBILE});
    EXPECT_FALSE(a.isOpen<hall::UpGradeAccountLayer>());
}

// Calls the mapping directly, without a dialog. Entries keep the order of the reply, so gifts[0]
// belongs to type 11, gifts[1] to type 0, and so on.
TEST(UpGradeAccountLayer, GiftsBecomeRewardEntriesByTheirType) {
    Account a;
    const auto gifts = hall::UpGradeAccountLayer::giftRewards(*core::parseJson(R"([
        {"ItemType": 11, "ItemCount": 3}, {"ItemType": 0, "ItemCount": 5000},
        {"ItemType": 2, "ItemCount": 1, "itemId": 999},
        {"ItemType": 9, "ItemCount": 2, "ItemName": "礼包"}, {"ItemType": 9, "ItemCount": 1}])"));
    // Stops before the indexing below if an entry was dropped.
    ASSERT_EQ(gifts.size(), 5u);
    EXPECT_EQ(gifts[0].img, "images/Task3/diamond.png");
    EXPECT_EQ(gifts[0].name, S::STRING_SCORE_TYPE_DIAMOND);
    EXPECT_EQ(gifts[1].name, S::STRING_SCORE_TYPE_WEALTH);
    // Type 2 is looked up by itemId. When neither a picture nor a prototype is known for it, the
    // entry still appears, with the default picture and the general reward name.
    EXPECT_EQ(gifts[2].img, "images/Package3/default.png") << "no picture for item 999";
    EXPECT_EQ(gifts[2].name, S::STRING_SCORE_TYPE_REWARD) << "no prototype either";
    // A type with no name of its own takes ItemName from the reply; the same type without that
    // field falls back to the general reward name.
    EXPECT_EQ(gifts[3].name, "礼包");
    EXPECT_EQ(gifts[4].img, "images/Package3/default.png");
    EXPECT_EQ(gifts[4].name, S::STRING_SCORE_TYPE_REWARD);
}

TEST(ModifyPwdLayer, AWrongOldPasswordKeepsTheDialogAndASuccessKeepsTheStoredForm) {
    Account a;
    // The account is saved without a password on purpose: the field being still empty after the
    // refusal shows that a failed change wrote nothing.
    runtime::AccountRecord record;
    record.userId = runtime::theMyself->GetId();
    record.userName = "player";
    runtime::theConfigMgr->SaveAccount(record);
    a.open(hall::ModifyPwdLayer::create());
    a.type("old_pwd_textfield", "old123");
    a.type("new_pwd_textfield", "new_456");
    a.type("reinput_pwd_textfield", "new_456");
    ASSERT_TRUE(a.s.tap("save_btn"));
    // The request is made with the two passwords as typed. The prepared form appears only in what
    // is stored after a success.
    EXPECT_EQ(a.s.runtime().backend().requestTexts().back(), "SendModifyPassword(\"old123\", \"new_456\")");
    // Code 4 is the answer for a wrong old password, and code 0 further down is success.
    a.s.runtime().plazaRaises(PE::EVENT_MODIFY_PASSWORD, 4);
    a.s.tick();
    EXPECT_EQ(a.toast(), S::STRING_MODIFY_PWD_ERR_INCORRECT);
    EXPECT_TRUE(a.isOpen<hall::ModifyPwdLayer>());
    EXPECT_TRUE(runtime::theConfigMgr->FindAccount(record.userId)->userPasswd.empty());
    // Saves again without retyping: the boxes have kept their text after the refusal.
    ASSERT_TRUE(a.s.tap("save_btn"));
    a.s.runtime().plazaRaises(PE::EVENT_MODIFY_PASSWORD, 0);
    a.s.tick();
    // Both places must hold this value, the logged-in player and the saved account record. If only
    // one were changed, the two would disagree after the dialog closes.
    const std::string stored = runtime::thePlazaController->getUserPassword("new_456");
    EXPECT_EQ(runtime::theMyself->GetPasswd(), stored);
    EXPECT_EQ(runtime::theConfigMgr->FindAccount(record.userId)->userPasswd, stored);
    EXPECT_FALSE(a.isOpen<hall::ModifyPwdLayer>());
}

// What counts is whether save was pressed, not whether it worked. In the second round the boxes
// are empty and the dialog is still open for the close button, yet no cancel is logged.
TEST(ModifyPwdLayer, ClosingWithoutASaveIsLoggedAsACancel) {
    for (bool pressSave : {false, true}) {
        Account a;
        a.open(hall::ModifyPwdLayer::create());
        if (pressSave) {
            ASSERT_TRUE(a.s.tap("save_btn"));
        }
        ASSERT_TRUE(a.s.tap("close_btn"));
        bool cancelled = false;
        // Searches all logged events instead of the last one, as closing may log others too.
        for (const auto& e : runtime::theAnalyticsMgr->events()) cancelled = cancelled || e.id == "modify_pwd_cancelled";
        EXPECT_EQ(cancelled, !pressSave);
    }
}

// The plaza's result code picks the text, and -1 gets the general failure. Code 1 is left to the
// next test, because it raises a message box as well.
TEST(RenameLayer, ServerRefusalsShowInTheTipAndTheDialogStays) {
    const struct {
        int code;
        std::string_view tip;
    } cases[] = {
        {2, S::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR},
        {3, S::MODIFY_NICKNAME_ERR_TOO_LONG},
        {4, S::MODIFY_NICKNAME_ERR_EXIST},
        {-1, S::MODIFY_NICKNAME_ERR_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Account a;
        a.open(hall::RenameLayer::create());
        a.type("nickname_textfield", "深海猎手");
        ASSERT_TRUE(a.s.tap("sure_btn"));
        a.s.runtime().plazaRaises(PE::EVENT_MODIFY_NICKNAME, c.code);
        a.s.tick();
        // The reason stands in the dialog's own tip line, not in a toast.
        EXPECT_EQ(a.s.text("tip_text"), c.tip);
        EXPECT_TRUE(a.isOpen<hall::RenameLayer>());
        EXPECT_EQ(a.messageBox(), nullptr);
    }
}

TEST(RenameLayer, AConfirmUnderWaySendsNoSecondRequestAndNoCardAsksToBuyOne) {
    Account a;
    a.open(hall::RenameLayer::create());
    a.type("nickname_textfield", "深海猎手");
    ASSERT_TRUE(a.s.tap("sure_btn"));
    // The second tap comes while the first request is unanswered. It finds its button but must not
    // send again.
    ASSERT_TRUE(a.s.tap("sure_btn"));
    int sent = 0;
    // rfind with position 0 matches only at the start, so this tests the prefix. Each match adds 1
    // to the sum.
    for (const auto& r : a.s.runtime().backend().requestTexts()) sent += r.rfind("SendModifyNickname", 0) == 0;
    EXPECT_EQ(sent, 1);
    // Code 1 means that the player holds no rename card: the tip says so, and a box offers to get
    // one.
    a.s.runtime().plazaRaises(PE::EVENT_MODIFY_NICKNAME, 1);
    a.s.tick();
    EXPECT_EQ(a.s.text("tip_text"), S::MODIFY_NICKNAME_ERR_NO_ITEM);
    ASSERT_NE(a.messageBox(), nullptr);
    EXPECT_EQ(a.messageBox()->getText(), S::STRING_GET_NICKNAME_CARD);
}

// The rule runs at the return that ends each entry, and it works both ways: the space disables the
// button, the next valid name enables it again. Seven CJK characters are 14 units, the widest name
// allowed.
TEST(RenameLayer, AWidthOrSpaceOnReturnDisablesConfirm) {
    Account a;
    a.open(hall::RenameLayer::create());
    a.type("nickname_textfield", "深海 猎手");
    EXPECT_FALSE(a.button("sure_btn")->isEnabled());
    a.type("nickname_textfield", "深海猎手快乐鱼");
    EXPECT_TRUE(a.button("sure_btn")->isEnabled());
}

TEST(AccountRequests, EveryTypedValueIsEncodedOnceWhereTheRequestIsAssembled) {
    Account a;
    // Holds the characters that would break a form body, a space and one CJK character. Encoding
    // twice would show at once: & becomes %26 the first time and %2526 the second.
    const std::string raw = "a&b=c+d%e 中";
    const std::string encoded = "a%26b%3Dc%2Bd%25e%20%E4%B8%AD";
    // Calls the requests directly, with empty callbacks, so that no dialog's check can refuse the
    // odd value first. Nothing is answered; only the bodies sent are read.
    hall::theVexoApiRequest->requestSMS(raw, {});
    hall::theVexoApiRequest->requestBindMobile(raw, raw, {});
    hall::theVexoApiRequest->requestValidateCode(raw, raw, {});
    hall::theVexoApiRequest->requestGuestNormal(raw, raw, raw, {});
    // Lists, for every request, the fields that carry a typed value; each is checked by itself, so
    // one that was left unencoded is named in the failure.
    const struct {
        const char* path;
        std::vector<std::string> fields;
    } cases[] = {
        {"/v2/Sms", {"Tel="}},
        {"/v2/BindMobile", {"Code=", "Tel="}},
        {"/v2/Code/ValidateCode", {"ValidateCode=", "Tel="}},
        {"/v2/user/GuestNormal", {"UserName=", "Password=", "VerifyCode="}},
    };
    for (const auto& c : cases) {
        const auto* sent = a.lastTo(c.path);
        ASSERT_NE(sent, nullptr) << c.path;
        const std::string body = sent->body.value_or("");
        for (const auto& field : c.fields) {
            const size_t at = body.find(field);
            ASSERT_NE(at, std::string::npos) << c.path << " " << field;
            // Cuts the value between its field name and the next &. In "Code=ab&Tel=c" the name
            // Code= starts at 0 and is 5 long, the & is at 7, so 7 - 0 - 5 = 2 characters remain:
            // "ab". For the last field find returns npos and the huge count makes substr stop at
            // the end. An & inside the value can't cut it short, as it must arrive as %26.
            const std::string value = body.substr(at + field.size(), body.find('&', at) - at - field.size());
            // A space may be written as %20 or as +, both being usual in form bodies. A plus that
            // was typed can't be confused with it, because that one has to be %2B.
            EXPECT_TRUE(value == encoded || value == "a%26b%3Dc%2Bd%25e+%E4%B8%AD") << c.path << " " << field << ": " << value;
        }
    }
}

}  // namespace
