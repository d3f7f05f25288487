#pragma once
// The Zeph edition's login form: account name and password with a remember
// switch, and buttons that open the runtime's web dialogs (register, QQ login,
// password reset, home site) or the quit confirmation. A saved account fills
// the form with its name and, when its password was remembered, the mask.
#include <optional>
#include <string>

#include "core/Ref.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "runtime/AccountRecord.h"

namespace hall::zeph {

class LoginLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/zeph/LoginUI.csb";
    static constexpr engine::Color4B kFontColor{0, 0, 0, 255};

    void onEnter() override;
    // The back key passes on to the scene (which asks to quit): closing the
    // form would leave the player a login scene with no way to log in.
    void onKeyBack(engine::Event*) override {}

    void onPlazaInitFinished();
    void accountLogin();
    void onRegister();
    void onQQLogin();
    void onForgetPassBtnClick();
    void onHomeSite();
    void onExitGameBtn();
    // From the check box (its event type: 0 selected) or, with no type, from the label button.
    void onRememberPwd(core::Ref* sender, std::optional<int> eventType);

    void updateAccountChange(const std::optional<runtime::AccountRecord>& account);
    void setUserName(const std::string& name);
    std::string getUserName() const;
    void setUserPwd(const std::string& password);
    std::string getUserPwd();

    engine::ui::EditBox* nameBox() const { return _nameBox.get(); }
    engine::ui::EditBox* pwdBox() const { return _pwdBox.get(); }
    engine::ui::CheckBox* rememberCheck() const { return _remember; }

    bool _rememberPwd = false;

protected:
    void onCreate(const core::Args& args) override;

private:
    void loadUI();
    void moveForKeyboard(double dy);

    engine::Node* _root = nullptr;
    engine::ui::CheckBox* _remember = nullptr;
    core::RefPtr<engine::ui::EditBox> _nameBox, _pwdBox;
    MaskedPassword _pwd;
};

}  // namespace hall::zeph
