/*
 * Asks for the bank password, sends the login and leaves when the answer comes. onCreate builds
 * the dialog with the login button off; onEnter registers both answer handlers before it asks
 * whether a bank password is set up, and a yes turns the button on. A click, or a remembered
 * password once the enter transition is over, goes through sendLogin. A successful answer updates
 * the password kept with the account, and success or failure alike removes the dialog.
 */
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;

namespace {
bool rememberOn() { return theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD); }
}  // namespace

// Static, so it touches no dialog: whatever a cancel must do beyond resetting the bank session
// comes in through cancelled, which may be empty. A waiting layer that ends with another result
// does nothing here.
void BankLoginLayer::sendLogin(const std::string& password, std::function<void()> cancelled) {
    runtime::WaitingLayer::show(true, true, 0, [cancelled](runtime::WaitingLayer* layer) {
        if (layer->getResult() != runtime::WAITINGLAYER_RESULT_CANCEL) return;
        BankSession::get().loginCancelled();
        if (cancelled) cancelled();
    });
    // The session gets the password before the request goes out, so it is already recorded when
    // the answer arrives.
    BankSession::get().loginSent(password);
    runtime::thePlazaSession->SendLoginBank(password, ServiceString::UserDefine::BANK_VERIFY_TYPE_PWD);
}

void BankLoginLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg, _editClose.firstStep());
    seekWidget<engine::ui::Button>(_bg, "back_btn")->addClickEventListener([this](core::Ref*) { onClose(); });

    auto* pwdBg = seekWidget<engine::Node>(_bg, "pwd_bg");
    _pwdBox = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(pwdBg, "bank_pwd_textfield"), pwdBg);
    _pwdBox->setMaxLength(kPwdMaxLength);
    _pwdBox->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    _pwdBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _pwdBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DEFAULT);
    _pwdBox->registerScriptEditBoxHandler([this](const std::string& event, engine::ui::EditBox*) {
        if (event == "return") editBoxReturn();
    });

    _loginBtn = seekWidget<engine::ui::Button>(_bg, "login_btn");
    _loginBtn->addClickEventListener([this](core::Ref*) { onLoginBtnClickEvent(); });
    // Off until handleIsInitBankPwdOpcode hears that a password is set up; if none is, the player
    // only gets the toast and the button stays off.
    _loginBtn->setEnabled(false);

    _recordCBox = seekWidget<engine::ui::CheckBox>(_bg, "record_pwd_cbox");
    _recordCBox->setSelected(rememberOn());
    _recordCBox->addEventListener([this](core::Ref*, engine::ui::CheckBox::EventType type) {
        onPwdRecordCBoxClickEvent(type == engine::ui::CheckBox::EventType::SELECTED);
    });
    if (rememberOn()) _pwdBox->setText(runtime::theMyself->GetBankPasswd());
}

void BankLoginLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_CHECK_BANK_PASS_INIT, this,
                                       [this](const core::Args& v) { handleIsInitBankPwdOpcode(core::arg(v, 0).toBool()); });
    // An answer that carries no code is read as a failed login.
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_LOGIN_BANK, this, [this](const core::Args& v) {
        handleLoginBankOpcode(core::arg(v, 0).toInt(ServiceString::UserDefine::LOGIN_BANK_ERR_FAILED));
    });
    runtime::thePlazaSession->SendCheckBankPassInit(runtime::theMyself->GetId());
    showEnterAnimation(_bg);
}

void BankLoginLayer::onEnterTransitionFinish() {
    // A remembered password logs in at once, without waiting for the set-up answer.
    if (rememberOn() && !runtime::theMyself->GetBankPasswd().empty()) onLoginBtnClickEvent();
}

void BankLoginLayer::handleIsInitBankPwdOpcode(bool inited) {
    if (inited)
        _loginBtn->setEnabled(true);
    else
        ToastLayer::show(std::string(ClientString::STRING_INIT_BANK_PWD));
}

void BankLoginLayer::onLoginBtnClickEvent() {
    // The cancel can arrive after the dialog has gone, so the callback holds a weak reference and
    // closes only a dialog that still exists.
    core::WeakRef<BankLoginLayer> self(this);
    sendLogin(_pwdBox->getText(), [self] {
        if (auto dialog = self.lock()) dialog->onClose();
    });
}

void BankLoginLayer::onPwdRecordCBoxClickEvent(bool selected) {
    theConfigMgr->WriteUserBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD, selected);
}

void BankLoginLayer::handleLoginBankOpcode(int64_t code) {
    if (code == ServiceString::UserDefine::LOGIN_BANK_ERR_SUCCESS) {
        // Only a remembered password is kept with the account; the bank session
        // holds the typed one in memory for the withdrawals either way.
        const std::string keep = _recordCBox->isSelected() ? _pwdBox->getText() : std::string();
        // Saves the account only on a change. With "abc" stored and the box unticked, keep is
        // empty, so the stored password is cleared and saved; with "abc" typed again and the box
        // ticked, nothing is written.
        if (keep != runtime::theMyself->GetBankPasswd()) {
            runtime::theMyself->SetBankPasswd(keep);
            runtime::thePlazaController->saveAccount();
        }
    }
    // Removal from the parent may drop the last other reference; hold keeps the object alive until
    // this method returns.
    core::RefPtr<BankLoginLayer> hold(this);
    removeFromParent();
}

void BankLoginLayer::onClose() {
    if (!beginClose(false)) return;
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall
