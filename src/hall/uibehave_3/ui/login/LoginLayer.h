#pragma once
// The login dialog of the login scene: an account page (name, password, the
// saved accounts), a phone page (number, the saved numbers) and the SMS page
// reached from it (the code and the get-code button with its count-down).
// An account login hands name and password to the plaza controller; a phone
// login asks the web API for the accounts bound to the number, with the
// number's saved token or, without one, with an SMS code that the picture
// captcha unlocks. One account logs in at once, several open the chooser.
#include <optional>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "runtime/AccountRecord.h"

namespace hall {

class LoginLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/login_layer.csb";
    static constexpr int kCountdownSeconds = 90;
    static constexpr const char* kForgetPasswordPath = "/security/index?site=0";

    void onEnter() override;
    void onExit() override;

    void accountLoginPageClick();
    void mobileLoginPageClick();
    void onLoginBtnClick();
    void accountLogin();

    void updateAccountChange(const std::optional<runtime::AccountRecord>& account);
    void setUserName(const std::string& name);
    std::string getUserName() const;
    void setUserPwd(const std::string& password);
    std::string getUserPwd();
    void updateAccountList();
    void onMoreAccBtnClick();
    void onItemClick(const std::string& userName);
    void onDeleteBtnClick(const std::string& userName);
    void editBoxReturn();
    void onForgetPassBtnClick();

    void updateMobileChange(const std::string& number);
    void updateMobileList();
    void onMoreMobileBtnClick();
    void onMobileItemClick(int64_t slot);
    void onDeleteMobileBtnClick(int64_t slot);
    void mobileEditBoxReturn();
    // Toasts the reason when the text is no phone number.
    static bool checkMobileNumber(const std::string& text);

    void getSmsVerifyCodeBtnClick();
    void startTimer();
    void mobileLogin();
    void onCheckSmsVerifyCodeCallback(bool ok, const core::Value& reply);
    void mobileAutoLogin();
    void onGetUserIdsCallback(bool ok, const core::Value& reply);
    void openAccountUserList(const core::Json& entries, const std::string& token);
    void saveMobileLoginInfo(const std::string& token);
    void deleteMobileLoginInfo();
    void setLatLooginMobileNumber();

    // What the player sees and types.
    engine::ui::EditBox* nameBox() const { return _nameBox.get(); }
    engine::ui::EditBox* pwdBox() const { return _pwdBox.get(); }
    engine::ui::EditBox* phoneBox() const { return _phoneBox.get(); }
    engine::ui::EditBox* smsBox() const { return _smsBox.get(); }
    bool isCountingDown() const { return _countdown.has_value(); }

    std::string _mobileToken;
    std::string _mobileNum;

protected:
    void onCreate(const core::Args& args) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onClose() override;

private:
    void buildEditBoxes();
    void stopTimer();
    // On iOS the keyboard covers the lower half: the dialog moves up while a box is edited.
    void moveForKeyboard(double dy);
    void showTabImages(bool accountPage);

    engine::Node* _bg = nullptr;
    engine::Node* _title = nullptr;
    engine::ui::Button* _accountTab = nullptr;
    engine::ui::Button* _mobileTab = nullptr;
    engine::Node* _leftOrnament = nullptr;
    engine::Node* _rightOrnament = nullptr;
    engine::Node* _accountPanel = nullptr;
    engine::Node* _mobilePanel = nullptr;
    engine::Node* _verifyPanel = nullptr;
    engine::ui::ScrollView* _accountList = nullptr;
    engine::ui::ScrollView* _mobileList = nullptr;
    engine::ui::Button* _getCodeBtn = nullptr;
    engine::ui::Text* _countdownLabel = nullptr;
    core::RefPtr<engine::ui::Widget> _accountItem;
    core::RefPtr<engine::ui::Widget> _mobileItem;
    core::RefPtr<engine::ui::EditBox> _nameBox, _pwdBox, _phoneBox, _smsBox;
    MaskedPassword _pwd;
    std::optional<int> _countdown;
    bool _closeAtOnce = false;
};

}  // namespace hall
