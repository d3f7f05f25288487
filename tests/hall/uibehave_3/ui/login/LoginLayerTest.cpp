// The login dialog as the player uses it: pages by switch options, the saved
// password behind the mask, the phone-number check, the SMS count-down on the
// manual clock, the SMS and token replies, and the phone slots.
#include <tuple>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/login/AccountListLayer.h"
#include "hall/uibehave_3/ui/login/LoginLayer.h"
#include "hall/uibehave_3/ui/login/LoginVerifyLayer.h"
#include "runtime/PlazaController.h"
#include "hall/uibehave_3/ui/LoginFixture.h"

namespace hall::test {
namespace {

using Strings = std::vector<std::string>;

class LoginLayerTest : public LoginFixture {
protected:
    // The dialog over the login scene, its pop-in over.
    LoginLayer* openDialog() {
        showLoginScene(true);
        auto dialog = DialogBase::create<LoginLayer>();
        engine::Director::getInstance()->getRunningScene()->addChild(dialog);
        harness.advance(0.3);
        backend().clearRequests();
        // The local reference ends here and the running scene keeps the dialog, so the pointer is
        // good only while the dialog stays in that scene. Another openDialog shows the login scene
        // again first, so a pointer from an earlier call must not be used after it.
        return dialog.get();
    }
    // Goes through keyboard, text and return as a player does. The phone box depends on these
    // steps: opening the keyboard empties it and drops its token, and return looks up the token of
    // the number typed.
    void type(engine::ui::EditBox* box, const std::string& text) {
        box->openKeyboard();
        box->insertText(text);
        box->pressReturn();
    }
    std::string md5(const std::string& text) { return runtime::thePlazaController->getUserPassword(text); }
};

// A number passes with eleven digits of which the first is 1. The failing rows each break one
// part: ten digits, a leading 2, a letter, twelve digits. An empty text gets a message of its own,
// and a good number gets none.
TEST_F(LoginLayerTest, PhoneNumberCheck) {
    bindHall();
    const std::string invalid(ClientString::STRING_MOBILE_NUM_INVALID);
    const struct {
        const char* text;
        bool passes;
        std::string toast;
    } cases[] = {
        {"13800138000", true, ""},       {"1380013800", false, invalid},  {"23800138000", false, invalid},
        {"1380013800a", false, invalid}, {"138001380001", false, invalid}, {"", false, std::string(ClientString::STRING_USER_INFO_PHONE_EMPTY)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        toasts.clear();
        EXPECT_EQ(LoginLayer::checkMobileNumber(c.text), c.passes);
        EXPECT_EQ(toasts, c.toast.empty() ? Strings{} : Strings{c.toast});
    }
}

// The number and the button change at different moments: the display reads 90 at the start, 89
// after one second and 0 after ninety with the button still locked, and the ninety-first second
// hides the number and enables the button. Starting the timer also puts the cursor in the SMS box.
TEST_F(LoginLayerTest, SmsCountdownShowsNinetyAndFreesTheButtonAfterNinetyOneSeconds) {
    auto* dialog = openDialog();
    auto* button = stage.find<engine::ui::Button>("get_sms_verify_code_btn");
    dialog->startTimer();
    EXPECT_EQ(stage.text("num"), "90");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(dialog->smsBox()->isEditing());
    harness.advance(1.0);
    EXPECT_EQ(stage.text("num"), "89");
    harness.advance(89.0);
    EXPECT_EQ(stage.text("num"), "0");
    EXPECT_FALSE(button->isEnabled());
    harness.advance(1.0);
    EXPECT_FALSE(stage.find("num")->isVisible());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(dialog->isCountingDown());
}

TEST_F(LoginLayerTest, PagesAndTabsFollowTheSwitchOptions) {
    const struct {
        const char* name;
        int64_t switches;
        bool tabs;
        double titleY;
        const char* page;
        const char* mobileTab;
    } cases[] = {
        {"both kinds", 0, true, 437.41, "account_login_panel", "right_login_btn"},
        {"mobile on the left", HallConstants::SWITCH_OPT_MOBILE_LOGIN_LEFT, true, 437.41, "mobile_login_panel",
         "left_login_btn"},
        {"account hidden", HallConstants::SWITCH_OPT_ACCOUNT_LOGIN_HIDE, false, 357.41, "mobile_login_panel", nullptr},
        {"mobile hidden", HallConstants::SWITCH_OPT_MOBILE_LOGIN_HIDE, false, 357.41, "account_login_panel", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The options are set before the dialog is opened, as its pages and tabs are checked right
        // after that. Without tabs the title sits 80 lower, at 357.41 in place of 437.41.
        native().setSwitchOptions(static_cast<uint32_t>(c.switches));
        openDialog();
        EXPECT_EQ(stage.isShown("left_login_btn"), c.tabs);
        EXPECT_EQ(stage.isShown("right_ornament"), c.tabs);
        EXPECT_DOUBLE_EQ(stage.find("title")->getPositionY(), c.titleY);
        EXPECT_TRUE(stage.isShown(c.page));
        // Rows without tabs have no tab to check. With switches 0 the account page shows and the
        // mobile tab on the right is enabled; with mobile on the left its page shows and its tab
        // is disabled.
        if (c.mobileTab) {
            // The tab of the page shown is disabled; the other one leads to its page.
            EXPECT_EQ(stage.find<engine::ui::Button>(c.mobileTab)->isEnabled(),
                      std::string(c.page) != "mobile_login_panel");
        }
    }
}

TEST_F(LoginLayerTest, AccountDropDownListsAccountsWithASavedPassword) {
    for (auto [id, name, digest] : {std::tuple{1, "Ann", "p1"}, std::tuple{2, "Bob", ""}, std::tuple{3, "Cid", "p3"}}) {
        runtime::AccountRecord a;
        a.userId = id;
        a.userName = name;
        a.userPasswd = digest;
        native().SaveAccount(a);
    }
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("more_btn"));
    auto* list = stage.find<engine::ui::ScrollView>("account_scrollView");
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 2u);
    dialog->onItemClick("Ann");
    EXPECT_EQ(dialog->nameBox()->getText(), "Ann");
    // The mask has seven asterisks although the stored text p1 has two characters, so its length
    // is not taken from the account.
    EXPECT_EQ(dialog->pwdBox()->getText(), "*******");
    EXPECT_FALSE(list->isVisible());
    dialog->onDeleteBtnClick("Ann");
    EXPECT_FALSE(native().FindAccount(int64_t{1}));
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);
}

TEST_F(LoginLayerTest, BothLoginKindsHiddenClosesTheDialogRightAfterItIsBuilt) {
    native().setSwitchOptions(static_cast<uint32_t>(HallConstants::SWITCH_OPT_ACCOUNT_LOGIN_HIDE |
                                                    HallConstants::SWITCH_OPT_MOBILE_LOGIN_HIDE));
    showLoginScene(true);
    // openDialog is not used here, because it would return a pointer to a dialog that has closed
    // itself by then.
    engine::Director::getInstance()->getRunningScene()->addChild(DialogBase::create<LoginLayer>());
    harness.advance(0.3);
    EXPECT_TRUE(harness.dialogs().empty());
}

TEST_F(LoginLayerTest, SavedPasswordStaysBehindTheMaskAndATypedOneIsSentConverted) {
    runtime::AccountRecord saved;
    saved.userId = 42;
    saved.userName = "Dora";
    saved.userPasswd = "d1g35t";
    native().SaveAccount(saved);
    auto* dialog = openDialog();
    EXPECT_EQ(dialog->nameBox()->getText(), "Dora");
    EXPECT_EQ(dialog->pwdBox()->getText(), "*******");

    struct {
        const char* name;
        std::optional<std::string> typed;  // nothing: the mask left standing
        std::string sent;
    } cases[] = {
        {"mask left standing", std::nullopt, "d1g35t"},
        {"a new password", std::string("s3cret!"), md5("s3cret!")},
        // A password that happens to read like the mask is the player's own.
        {"typed seven asterisks", std::string("*******"), md5("*******")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->updateAccountChange(saved);
        if (c.typed) {
            // The box is emptied first so that the new text is not added to the mask. The last row
            // types the mask's own characters and still expects them converted, so comparing the
            // text of the box with the mask would not be enough to tell the cases apart.
            dialog->pwdBox()->setText("");
            type(dialog->pwdBox(), *c.typed);
        }
        backend().clearRequests();
        ASSERT_TRUE(stage.tap("login_btn"));
        // The comparison fixes order as well as content: name, password and login type have to be
        // set before login and connectPlaza go out. The saved digest is sent as it is, a typed
        // password in converted form.
        EXPECT_EQ(requests(), (Strings{"setUserName(\"Dora\")", "setUserPwd(\"" + c.sent + "\")", "setLoginType(1)",
                                       "login()", "connectPlaza(1)"}));
        runtime::WaitingLayer::show(false);
    }
}

// A refused password is the runtime's to report; the dialog keeps what was
// typed, and the player can cancel the wait and log in again.
TEST_F(LoginLayerTest, AfterARefusedLoginTheWaitCancelsAndTheFormLogsInAgain) {
    auto* dialog = openDialog();
    type(dialog->nameBox(), "dora");
    type(dialog->pwdBox(), "wrong");
    ASSERT_TRUE(stage.tap("login_btn"));
    ASSERT_NE(harness.runtime().waitingLayer(), nullptr);
    EXPECT_TRUE(harness.runtime().waitingLayer()->isCancelable());
    // The back key goes to the waiting layer first: the wait ends, but the dialog stays open with
    // the name still in its box.
    harness.pressBack();
    EXPECT_EQ(harness.runtime().waitingLayer(), nullptr);
    EXPECT_EQ(harness.dialogs().size(), 1u);
    EXPECT_EQ(dialog->nameBox()->getText(), "dora");
    backend().clearRequests();
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_EQ(requests(), (Strings{"setUserName(\"dora\")", "setUserPwd(\"" + md5("wrong") + "\")", "setLoginType(1)",
                                   "login()", "connectPlaza(1)"}));
}

// The name is checked before the password, and one tap gives one message. With both empty the name
// alone is complained of; with the name filled in the password follows, and neither tap sends a
// request.
TEST_F(LoginLayerTest, EmptyNameOrPasswordToastsAndSendsNothing) {
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("login_btn"));
    type(dialog->nameBox(), "dora");
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_EQ(toasts, (Strings{"账号不能为空！", "密码不能为空！"}));
    EXPECT_TRUE(requests().empty());
}

// One reply and what must come of it. ok says whether the request itself went through, while
// IsSuccess inside reply says whether the code was accepted, so a row can be ok and still be
// refused. The slot is filled even when the chooser opens, before an account is picked.
struct SmsReplyCase {
    const char* name;
    bool ok;
    const char* reply;
    Strings toasts;
    Strings plaza;
    bool chooser;
    int64_t slot;  // the slot that holds the number afterwards (0: none)
};

TEST_F(LoginLayerTest, SmsReplyCases) {
    const std::string failed(ClientString::STRING_GET_ACCOUNT_LIST_FAILED);
    const SmsReplyCase cases[] = {
        {"failed request", false, "{}", {failed}, {}, false, 0},
        {"refused code", true, R"({"IsSuccess":false,"Message":"验证码错误"})", {"验证码错误"}, {}, false, 0},
        {"no bound account", true, R"({"IsSuccess":true,"UserInfos":[],"Token":"t"})",
         {std::string(ClientString::STRING_MOBILE_PHONE_NO_BIND)}, {}, false, 0},
        {"one account logs in at once", true, R"({"IsSuccess":true,"Token":"tok-1","UserInfos":[{"UserId":77,"LoginRight":1}]})",
         {},
         {"setUserId(77)", "setAccessToken(\"tok-1\")", "setLoginMobilephoneNum(\"13800138000\")", "setLoginType(3)",
          "connectPlaza(3)"},
         false, 1},
        {"two accounts open the chooser", true,
         R"({"IsSuccess":true,"Token":"tok-2","UserInfos":[{"UserId":77,"LoginRight":1},{"UserId":78,"LoginRight":1}]})",
         {}, {}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // Rows that succeed save the number with its token. Setting the count to 0 forgets those
        // slots; with a token at hand the first login tap would take the token path instead of
        // showing the SMS page.
        engine::UserDefault::getInstance()->setIntegerForKey("mobile-count", 0);
        auto* dialog = openDialog();
        ASSERT_TRUE(stage.tap("right_login_btn"));
        type(dialog->phoneBox(), "13800138000");
        ASSERT_TRUE(stage.tap("login_btn"));  // no token: the SMS page
        EXPECT_TRUE(stage.isShown("mobile_login_verify_panel"));
        EXPECT_EQ(stage.text("mobile_num"), "验证码已发送至13800138000，请注意查收");
        // The count-down has to be running before the reply, or the checks at the end would not
        // show that the reply stops it and frees the button.
        dialog->startTimer();
        type(dialog->smsBox(), "4321");
        ASSERT_TRUE(stage.tap("login_btn"));
        EXPECT_NE(http->sent().back().body.value_or("").find("ValidateCode=4321"), std::string::npos);
        backend().clearRequests();
        send(HallEventType::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE, c.ok, c.reply);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(requests(), c.plaza);
        bool chooser = false;
        for (const auto& child : dialog->getChildren()) chooser = chooser || dynamic_cast<AccountListLayer*>(child.get());
        EXPECT_EQ(chooser, c.chooser);
        EXPECT_EQ(LoginStore::findMobileSlot("13800138000"), c.slot);
        if (c.slot) {
            EXPECT_EQ(LoginStore::lastMobileLogin(), c.slot);
        }
        // The player may ask for a new code at once.
        EXPECT_TRUE(stage.find<engine::ui::Button>("get_sms_verify_code_btn")->isEnabled());
        EXPECT_FALSE(dialog->isCountingDown());
        EXPECT_EQ(harness.runtime().waitingLayer(), nullptr);
    }
}

TEST_F(LoginLayerTest, RefusedTokenEmptiesTheSlotAndLeadsToTheSmsPage) {
    LoginStore::setMobileSlot(1, "13800138000", "old-token");
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    EXPECT_EQ(dialog->phoneBox()->getText(), "13800138000");
    EXPECT_EQ(dialog->_mobileToken, "old-token");
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_NE(http->sent().back().url.find("/v2/Login/SmsToken"), std::string::npos);
    send(HallEventType::EVENT_LOGIN_GET_USERIDS_WITH_TOKEN, true, R"({"IsSuccess":false,"Message":"token expired"})");
    // A refused token is not reported to the player: the message in the reply is not shown, and
    // the dialog goes on to the SMS page for the same number.
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(LoginStore::mobileNumber(1), "");
    EXPECT_EQ(LoginStore::mobileToken(1), "");
    // Emptying a slot clears its number and token but leaves the count at 1, since slots are
    // addressed by number and the others must keep their places.
    EXPECT_EQ(LoginStore::mobileCount(), 1);
    EXPECT_EQ(dialog->_mobileToken, "");
    EXPECT_TRUE(stage.isShown("mobile_login_verify_panel"));
    EXPECT_EQ(stage.text("mobile_num"), "验证码已发送至13800138000，请注意查收");
}

TEST_F(LoginLayerTest, AcceptedTokenLogsInWithTheSavedToken) {
    LoginStore::setMobileSlot(1, "13800138000", "good-token");
    openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    ASSERT_TRUE(stage.tap("login_btn"));
    // The reply carries no token, so the one passed to setAccessToken must be the one saved in
    // slot 1.
    send(HallEventType::EVENT_LOGIN_GET_USERIDS_WITH_TOKEN, true, R"({"IsSuccess":true,"UserInfos":[{"UserId":9,"LoginRight":1}]})");
    EXPECT_EQ(requests(), (Strings{"setUserId(9)", "setAccessToken(\"good-token\")", "setLoginMobilephoneNum(\"13800138000\")",
                                   "setLoginType(3)", "connectPlaza(3)"}));
}

TEST_F(LoginLayerTest, PhoneSlotsFillTheFirstFreeSlotKeepTheirCountAndHoldOneNumberOnce) {
    bindHall();
    EXPECT_EQ(LoginStore::storeMobile("13800000001", "t1"), 1);
    EXPECT_EQ(LoginStore::storeMobile("13800000002", "t2"), 2);
    EXPECT_EQ(LoginStore::storeMobile("13800000003", "t3"), 3);
    LoginStore::emptyMobile("13800000002");
    EXPECT_EQ(LoginStore::mobileCount(), 3);
    // Slots 1 to 3 were filled and slot 2 has been emptied, so the fourth number goes into 2 and
    // not into a new slot 4, and the count stays 3.
    EXPECT_EQ(LoginStore::storeMobile("13800000004", "t4"), 2);
    // A number already saved keeps its slot and takes the new token, so no
    // stale slot with the old token stays behind.
    EXPECT_EQ(LoginStore::storeMobile("13800000001", "t1-new"), 1);
    EXPECT_EQ(LoginStore::mobileToken(1), "t1-new");
    EXPECT_EQ(LoginStore::mobileCount(), 3);
    // The tokens are secrets; the key-value storage holds numbers and counts only.
    engine::UserDefault::getInstance()->flush();
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("mobile-token-" + std::to_string(i)));
    EXPECT_EQ(harness.runtime().credentials().get("mobile-token-2"), "t4");
}

TEST_F(LoginLayerTest, DropDownListsSavedNumbersAndDeletingOneEmptiesItsSlot) {
    LoginStore::setMobileSlot(1, "13800000001", "t1");
    LoginStore::setMobileSlot(2, "", "");
    LoginStore::setMobileSlot(3, "13800000003", "t3");
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    ASSERT_TRUE(stage.tap("more_mobile_btn"));
    auto* list = stage.find<engine::ui::ScrollView>("mobile_scrollView");
    ASSERT_EQ(list->getInnerContainer()->getChildrenCount(), 2u);
    // The arguments are slot numbers, not rows of the list. Slot 2 is empty and left out, so slot
    // 3 is the second row of two.
    dialog->onMobileItemClick(3);
    EXPECT_EQ(dialog->phoneBox()->getText(), "13800000003");
    EXPECT_EQ(dialog->_mobileToken, "t3");
    EXPECT_FALSE(list->isVisible());
    dialog->onDeleteMobileBtnClick(1);
    EXPECT_EQ(LoginStore::mobileNumber(1), "");
    EXPECT_EQ(LoginStore::mobileCount(), 3);
}

TEST_F(LoginLayerTest, PhoneBoxStartsFromTheLastSlotAndTypingANumberTakesItsToken) {
    const struct {
        const char* name;
        bool slots;
        std::optional<int64_t> last;
        std::string box, token;
    } cases[] = {
        {"no slot in use", false, std::nullopt, "", ""},
        {"last slot absent: slot 1", true, std::nullopt, "13800000001", "t1"},
        {"last slot named", true, 3, "13800000003", "t3"},
        {"last slot emptied", true, 2, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a hall bound anew. The key-value storage is not reset with it, so
        // the last slot and the count are put back by hand; otherwise the slots of one row would
        // show up in the next.
        HallInit::teardown();
        engine::UserDefault::getInstance()->deleteValueForKey("last-mobile-login");
        engine::UserDefault::getInstance()->setIntegerForKey("mobile-count", 0);
        bindHall();
        if (c.slots) {
            LoginStore::setMobileSlot(1, "13800000001", "t1");
            LoginStore::setMobileSlot(2, "", "");
            LoginStore::setMobileSlot(3, "13800000003", "t3");
        }
        // With no last slot stored, slot 1 is taken. A stored slot is taken as it is: slot 2 is
        // empty, so the box stays empty and does not fall back to slot 1 or 3.
        if (c.last) LoginStore::setLastMobileLogin(*c.last);
        auto* dialog = openDialog();
        EXPECT_EQ(dialog->phoneBox()->getText(), c.box);
        EXPECT_EQ(dialog->_mobileToken, c.token);
    }
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    type(dialog->phoneBox(), "13800000003");
    EXPECT_EQ(dialog->_mobileToken, "t3");
    dialog->phoneBox()->openKeyboard();  // editing again starts from an empty box without a token
    EXPECT_EQ(dialog->phoneBox()->getText(), "");
    EXPECT_EQ(dialog->_mobileToken, "");
    // The keyboard is already open, so the text goes in directly; calling type would open it a
    // second time. A number that no slot holds ends with no token.
    dialog->phoneBox()->insertText("13900000000");
    dialog->phoneBox()->pressReturn();
    EXPECT_EQ(dialog->_mobileToken, "");
}

TEST_F(LoginLayerTest, SmsLoginSendsTheCodeBoxAsTypedEvenEmpty) {
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    type(dialog->phoneBox(), "13800138000");
    ASSERT_TRUE(stage.tap("login_btn"));
    // The first tap leads from the number to the SMS page, and this one sends the login with
    // nothing typed. ValidateCode=& shows that the field is still in the body, with an empty
    // value.
    ASSERT_TRUE(stage.tap("login_btn"));
    EXPECT_NE(http->sent().back().url.find("/v2/Login/SmsValidateCode"), std::string::npos);
    EXPECT_NE(http->sent().back().body.value_or("").find("ValidateCode=&"), std::string::npos);
    EXPECT_NE(harness.runtime().waitingLayer(), nullptr);
}

TEST_F(LoginLayerTest, GetCodeOpensTheCaptchaOnlyForAGoodNumber) {
    auto* dialog = openDialog();
    ASSERT_TRUE(stage.tap("right_login_btn"));
    type(dialog->phoneBox(), "12345");
    dialog->getSmsVerifyCodeBtnClick();
    // A bad number gives two messages in this order, first the one from the number check itself
    // and then the one for the code request.
    EXPECT_EQ(toasts, (Strings{std::string(ClientString::STRING_MOBILE_NUM_INVALID),
                               std::string(ClientString::STRING_LOGIN_MOBILE_NUMBER_ERROR)}));
    dialog->phoneBox()->setText("13800138000");
    dialog->getSmsVerifyCodeBtnClick();
    bool found = false;
    for (const auto& child : dialog->getChildren())
        if (auto* c = dynamic_cast<LoginVerifyLayer*>(child.get())) {
            found = true;
            EXPECT_EQ(c->_telNum, "13800138000");
            // The captcha has taken over the number but is still fully transparent, as it is read
            // before the clock has moved.
            EXPECT_EQ(c->getOpacity(), 0);
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace hall::test
