// The picture captcha over the login dialog and the account chooser: the
// picture and check replies, the count-down handed to the dialog, the order of
// the listed accounts and the logins a choice makes.
#include "engine/image/Base64.h"
#include "engine/image/Image.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/LoginStore.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/login/AccountListLayer.h"
#include "hall/uibehave_3/ui/login/LoginLayer.h"
#include "hall/uibehave_3/ui/login/LoginVerifyLayer.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/ui/LoginFixture.h"

namespace hall::test {
namespace {

using Strings = std::vector<std::string>;

// The text is a PNG of the given size in base64, the form in which the picture reply carries its
// image in Base64Str.
std::string pictureText(int w, int h) {
    auto image = engine::Image::create(w, h);
    return engine::base64Encode(image->encodePNG());
}

class LoginVerifyLayerTest : public LoginFixture {
protected:
    // The captcha as the get-code button opens it over the login dialog.
    LoginVerifyLayer* openCaptcha() {
        showLoginScene(true);
        auto dialog = DialogBase::create<LoginLayer>();
        engine::Director::getInstance()->getRunningScene()->addChild(dialog);
        // A plain pointer is enough here because the running scene now holds the dialog after the
        // local reference ends. It is valid only while the dialog stays in that scene.
        _dialog = dialog.get();
        auto captcha = DialogBase::create<LoginVerifyLayer>(engine::Color4B{0, 0, 0, 0});
        captcha->setTelNum("13800138000");
        dialog->addChild(captcha);
        harness.advance(0.3);
        return captcha.get();
    }
    // Being open means being a child of the dialog. A captcha that is closing still counts until
    // it is removed, so the tests advance 0.3 seconds before they ask.
    bool captchaOpen() {
        for (const auto& child : _dialog->getChildren())
            if (dynamic_cast<LoginVerifyLayer*>(child.get())) return true;
        return false;
    }
    // The size matters to the scale checks: 40 by 16 at scales 2 and 2.4 gives 80 by 38.4 on the
    // screen.
    std::string picture = pictureText(40, 16);
    LoginLayer* _dialog = nullptr;
};

TEST_F(LoginVerifyLayerTest, OpeningAsksForAPictureBehindItsOwnWaitingIndicator) {
    auto* captcha = openCaptcha();
    ASSERT_EQ(http->sent().size(), 1u);
    EXPECT_NE(http->sent()[0].url.find("/v2/Login/ArithmeticValidateCode"), std::string::npos);
    EXPECT_NE(http->sent()[0].url.find("Tel=13800138000"), std::string::npos);
    EXPECT_TRUE(captcha->isWaiting());
    // The raw string ends inside the JSON value, just after its opening quote. The picture text
    // follows, and the last piece closes the quote and the object.
    send(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true,
         (R"({"IsSuccess":true,"Base64Str":")" + picture + "\"}").c_str());
    EXPECT_FALSE(captcha->isWaiting());
    ASSERT_NE(captcha->verifySprite(), nullptr);
    EXPECT_DOUBLE_EQ(captcha->verifySprite()->getScaleX(), 2);
    EXPECT_DOUBLE_EQ(captcha->verifySprite()->getScaleY(), 2.4);
    EXPECT_EQ(captcha->verifySprite()->getPosition(), stage.find("verify_code_img")->getPosition());
}

TEST_F(LoginVerifyLayerTest, TwoRefreshesShowOnlyTheLatestPicture) {
    auto* captcha = openCaptcha();
    const std::string reply = R"({"IsSuccess":true,"Base64Str":")" + picture + "\"}";
    send(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, reply.c_str());
    ASSERT_TRUE(stage.tap("refresh_btn"));
    send(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, reply.c_str());
    // The sprites are counted in the panel itself, because verifySprite() would look right even if
    // the first picture were still lying under the second.
    int pictures = 0;
    for (const auto& child : stage.find("bg_panel")->getChildren())
        if (dynamic_cast<engine::Sprite*>(child.get())) ++pictures;
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(captcha->verifySprite()->getParent(), stage.find("bg_panel"));
}

TEST_F(LoginVerifyLayerTest, PictureFailureClosesOnlyWithAMessage) {
    openCaptcha();
    // An empty picture without a message changes nothing: no toast, and the captcha stays. The
    // second reply differs only in its Message, which is shown and closes the captcha.
    send(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, R"({"IsSuccess":true,"Base64Str":""})");
    harness.advance(0.3);
    EXPECT_TRUE(captchaOpen());
    EXPECT_TRUE(toasts.empty());
    send(HallEventType::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE, true, R"({"IsSuccess":true,"Base64Str":"","Message":"请稍后再试"})");
    harness.advance(0.3);
    EXPECT_EQ(toasts, (Strings{"请稍后再试"}));
    EXPECT_FALSE(captchaOpen());
}

TEST_F(LoginVerifyLayerTest, AcceptedAnswerClosesAndStartsTheDialogsCountdownAtNinety) {
    auto* captcha = openCaptcha();
    captcha->answerBox()->setText("");  // an empty answer is sent too
    ASSERT_TRUE(stage.tap("submit_btn"));
    EXPECT_NE(http->sent().back().url.find("CheckArithmeticValidateCode"), std::string::npos);
    // The ampersand right after the equals sign proves that the value is empty; an answer of 12
    // would read ValidateCode=12&. A request without a body fails this check instead of throwing.
    EXPECT_NE(http->sent().back().body.value_or("").find("ValidateCode=&"), std::string::npos);
    send(HallEventType::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, true, R"({"IsSuccess":true})");
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(_dialog->isCountingDown());
    // The number is read before any time is advanced, so it is the starting value and not one
    // already counted down.
    EXPECT_EQ(stage.text("num"), "90");
    harness.advance(0.3);
    EXPECT_FALSE(captchaOpen());
}

TEST_F(LoginVerifyLayerTest, WrongAnswerToastsAndAsksForANewPicture) {
    auto* captcha = openCaptcha();
    captcha->answerBox()->setText("12");
    // A refusal shows the server's Message when there is one, and the client's own failure text
    // when the field is missing.
    const struct {
        const char* reply;
        std::string toast;
    } cases[] = {
        {R"({"IsSuccess":false,"Message":"答案错误"})", "答案错误"},
        {R"({"IsSuccess":false})", std::string(ClientString::STRING_GET_SMS_VERIFY_CODE_FAILED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        toasts.clear();
        // The count is taken anew for each refusal, so before + 1 proves that exactly one new
        // picture request followed it.
        const size_t before = http->sent().size();
        send(HallEventType::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, true, c.reply);
        EXPECT_EQ(toasts, Strings{c.toast});
        ASSERT_EQ(http->sent().size(), before + 1);
        EXPECT_NE(http->sent().back().url.find("/v2/Login/ArithmeticValidateCode"), std::string::npos);
        EXPECT_EQ(captcha->answerBox()->getText(), "");
        EXPECT_FALSE(_dialog->isCountingDown());
    }
    harness.advance(0.3);
    EXPECT_TRUE(captchaOpen());
}

TEST_F(LoginVerifyLayerTest, LateReplyAfterClosingIsDropped) {
    openCaptcha();
    ASSERT_TRUE(stage.tap("close_btn"));
    harness.advance(0.3);
    ASSERT_FALSE(captchaOpen());
    // The reply is a success and carries a message, so if it were still handled it would leave a
    // toast or a running count-down. The dialog is still in the scene and can be asked.
    send(HallEventType::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE, true, R"({"IsSuccess":true,"Message":"ok"})");
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(_dialog->isCountingDown());
}

class AccountListLayerTest : public LoginFixture {
protected:
    // A token opens the chooser in phone mode, and std::nullopt opens it in guest mode. The
    // returned pointer belongs to the scene and is of no use once the chooser has closed, which is
    // why the empty-list test ignores it.
    AccountListLayer* openChooser(const char* entries, std::optional<std::string> token) {
        showLoginScene(true);
        // The accounts reach the chooser through theHallDataMgr, not as an argument, so the list
        // is set before the chooser is created.
        theHallDataMgr->accountList = std::make_shared<core::Json>(nlohmann::ordered_json::parse(entries));
        auto chooser = AccountListLayer::createWithData(std::move(token));
        chooser->setSmsMobileLoginInfo("13800138000");
        engine::Director::getInstance()->getRunningScene()->addChild(chooser);
        harness.advance(0.3);
        // Whatever was recorded while opening is dropped, so requests() later holds just the calls
        // that a choice makes.
        backend().clearRequests();
        return chooser.get();
    }
    // Accounts 1 and 3 have LoginRight 1 and account 2 has 0, so the one that may not log in
    // stands between the others and the sorting shows.
    static constexpr const char* kThree =
        R"([{"UserId":1,"NickName":"A","SerialId":"SA","LoginRight":1},)"
        R"({"UserId":2,"NickName":"B","SerialId":"SB","LoginRight":0},)"
        R"({"UserId":3,"NickName":"C","SerialId":"SC","LoginRight":1}])";
};

// A and C may log in and are listed in reverse, C before A; B follows and is disabled. The tag of
// the first item is 3, the UserId of C.
TEST_F(AccountListLayerTest, AccountsThatMayLogInComeFirstInReverseThenTheOthersDisabled) {
    openChooser(kThree, std::nullopt);
    auto* list = stage.find<engine::ui::ListView>("account_list");
    ASSERT_EQ(list->getItemCount(), 3u);
    Strings names;
    std::vector<bool> enabled;
    for (auto* item : list->getItems()) {
        names.push_back(engine::layout::seekWidget<engine::ui::Text>(item, "item_text")->getString());
        enabled.push_back(item->isEnabled());
    }
    EXPECT_EQ(names, (Strings{"C", "A", "B"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(list->getItem(0)->getTag(), 3);
}

TEST_F(AccountListLayerTest, AnEmptyListClosesTheChooser) {
    openChooser("[]", std::nullopt);
    harness.advance(0.3);
    EXPECT_TRUE(harness.dialogs().empty());
}

TEST_F(AccountListLayerTest, PhoneModeChoiceSetsTheCredentialsBeforeConnecting) {
    openChooser(kThree, std::string("tok-9"));
    auto* list = stage.find<engine::ui::ListView>("account_list");
    // Item 1 is A, with UserId 1. The whole call list is compared in order, so connectPlaza must
    // come last, after the user, token, phone number and login type are set.
    harness.tap(engine::test::Stage::centreOf(*list->getItem(1)));  // A
    EXPECT_EQ(requests(), (Strings{"setUserId(1)", "setAccessToken(\"tok-9\")", "setLoginMobilephoneNum(\"13800138000\")",
                                   "setLoginType(3)", "connectPlaza(3)"}));
    EXPECT_EQ(harness.dialogs().size(), 1u);  // stays for another choice
}

TEST_F(AccountListLayerTest, GuestModeChoiceKeepsTheSerialAndConnectsAsGuest) {
    openChooser(kThree, std::nullopt);
    auto* list = stage.find<engine::ui::ListView>("account_list");
    harness.tap(engine::test::Stage::centreOf(*list->getItem(0)));  // C
    // Item 0 is C, so its serial SC goes to the backend before connecting and is kept in
    // LoginStore as well. No user id or token is set in this mode.
    EXPECT_EQ(requests(), (Strings{"setLoginType(0)", "setGuestSerial(\"SC\")", "connectPlaza(0)"}));
    EXPECT_EQ(LoginStore::guestSerial(), "SC");
    // Without this the calls from choosing C would still be listed, and the tap on the disabled B
    // could not be seen to do nothing.
    backend().clearRequests();
    harness.tap(engine::test::Stage::centreOf(*list->getItem(2)));  // B, disabled
    EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace hall::test
