#pragma once
// The bank login: asks for the bank password before the bank opens. It only
// sends the login; the hub opens the bank on a successful answer and this
// dialog then removes itself, whatever the answer.
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/AccountInput.h"

namespace hall {

class BankLoginLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/bank_login_layer";
    static constexpr int kPwdMaxLength = 18;

    static core::RefPtr<BankLoginLayer> create() { return DialogBase::create<BankLoginLayer>(); }

    // Sends the bank login with the password as it is, showing the cancellable
    // waiting layer; a cancel calls cancelled. The bank button logs in this way
    // with the remembered password.
    static void sendLogin(const std::string& password, std::function<void()> cancelled = {});

    void onEnter() override;

    void onLoginBtnClickEvent();
    void onPwdRecordCBoxClickEvent(bool selected);
    void handleIsInitBankPwdOpcode(bool inited);
    void handleLoginBankOpcode(int64_t code);
    void editBoxReturn() { _editClose.editBoxReturn(); }

protected:
    void onCreate(const core::Args& args) override;
    void onEnterTransitionFinish() override;
    void onClose() override;

private:
    engine::Node* _bg = nullptr;
    engine::ui::Button* _loginBtn = nullptr;
    engine::ui::CheckBox* _recordCBox = nullptr;
    core::RefPtr<engine::ui::EditBox> _pwdBox;
    EditCloseFlag _editClose;
};

}  // namespace hall
