/*
 * Runs one login attempt by itself once the dialog has entered, and further ones from the login
 * button. onLogin picks the password and sends it, and onLoginAnswer either opens the bank or
 * brings this dialog up for another try. The session's login handler is taken in onEnter and
 * handed on in onExit, so answers reach this dialog only in between.
 */
#include "marlinor/Hall/Bank/LayerLoginBank.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Bank/LayerBank.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

namespace E = hall::HallEventType;
namespace U = hall::ServiceString::UserDefine;
using engine::ui::EditBox;
using LoginEvent = runtime::PlazaSessionEventType;

namespace {
constexpr int kRememberSetting = hall::ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD;
}  // namespace

void LayerLoginBank::initData(const core::Args& args) {
    if (!args.empty()) setTipLayer(args[0].object());
    // initUI fills the password box and the checkbox from this flag, so it has to be read before
    // then.
    _remember = runtime::theConfigMgr->GetBoolConfig(kRememberSetting);
}

void LayerLoginBank::initUI(const core::Args&) {
    auto* field = Utility::seekChildByName<engine::ui::TextField>(_rootNode.get(), "textfieldPassword");
    _password = Utility::replaceTextFieldByEditBox(field, kMaxLength, static_cast<int>(EditBox::InputMode::ANY),
                                                   static_cast<int>(EditBox::InputFlag::PASSWORD));
    _password->setName("textfieldPassword");  // found by the field's name, as before the swap
    if (_remember) _password->setText(runtime::theMyself->GetBankPasswd());
    _checkboxRemember = Utility::seekChildByName<engine::ui::CheckBox>(_rootNode.get(), "checkboxRemember");
    _checkboxRemember->setSelected(_remember);
    // A tick is written to the settings at once, not at login; onLoginAnswer looks at the checkbox
    // itself.
    _checkboxRemember->addEventListener([](core::Ref*, engine::ui::CheckBox::EventType type) {
        runtime::theConfigMgr->WriteUserBoolConfig(kRememberSetting, type == engine::ui::CheckBox::EventType::SELECTED);
    });
    _btnLogin = Utility::seekChildByName<engine::ui::Button>(_rootNode.get(), "btnLogin");
    // Stays disabled until the check sent in onEnter answers true; otherwise the player gets a
    // toast and the button remains off.
    _btnLogin->setEnabled(false);
    Utility::addClickEventForChild(_rootNode.get(), "btnLogin", [this] { onLogin(); });
}

// Both handlers are in place before the check is sent, so its answer cannot arrive unheard.
void LayerLoginBank::onEnter() {
    LayerBase::onEnter();
    hall::theHallEventMgr->registerUiHandler(E::EVENT_CHECK_BANK_PASS_INIT, this, [this](const core::Args& v) {
        if (core::arg(v, 0).toBool()) {
            _btnLogin->setEnabled(true);
        } else {
            hall::screenServices().toast(std::string(hall::ClientString::STRING_INIT_BANK_PWD));
        }
    });
    // The session can outlive the dialog, so the handler holds it weakly and drops an answer that
    // comes too late.
    core::WeakRef<LayerLoginBank> self(this);
    runtime::thePlazaSession->RegisterScriptHandler(LoginEvent::EVENT_LOGIN_BANK, [self](const core::Args& v) {
        if (auto layer = self.lock())
            layer->onLoginAnswer(core::arg(v, 0).toInt(U::LOGIN_BANK_ERR_FAILED), core::arg(v, 1).toInt());
    });
    runtime::thePlazaSession->SendCheckBankPassInit(runtime::theMyself->GetId());
}

// Starts the login without a tap. With a remembered password the dialog can stay hidden
// throughout; without one, the same call ends in the branch that shows it.
void LayerLoginBank::onEnterTransitionDidFinish() {
    LayerBase::onEnterTransitionDidFinish();
    onLogin();
}

void LayerLoginBank::onExit() {
    // The hub forwards bank-login answers again, in a battle as in the lobby:
    // a later answer must not fall on a handler that has gone.
    runtime::thePlazaSession->RegisterScriptHandler(LoginEvent::EVENT_LOGIN_BANK, [](const core::Args& v) {
        hall::theHallEventMgr->runtimeBridge().onLoginBank(v);
    });
    LayerBase::onExit();
}

void LayerLoginBank::onLogin() {
    std::string password;
    // The stored password wins over the box, but only if remembering was on when the dialog was
    // made and something is stored.
    if (_remember && !runtime::theMyself->GetBankPasswd().empty()) {
        password = runtime::theMyself->GetBankPasswd();
    } else {
        password = _password->getText();
        if (password.empty()) {
            hall::screenServices().toast(kEmptyPasswordTip, kEmptyPasswordSeconds);
            // No request goes out on this path, so no answer would come to take down a waiting
            // overlay.
            runtime::WaitingLayer::show(false);
            if (!isVisible()) show();
            return;
        }
    }
    runtime::thePlazaSession->SendLoginBank(password, U::BANK_VERIFY_TYPE_PWD);
    core::WeakRef<LayerLoginBank> self(this);
    runtime::WaitingLayer::show(true, true, 0, [self](runtime::WaitingLayer* waiting) {
        // Only a cancel by the player hides the login here; every other end of the wait is left to
        // onLoginAnswer.
        if (waiting->getResult() != runtime::WAITINGLAYER_RESULT_CANCEL) return;
        if (auto layer = self.lock()) layer->hide();
    });
}

void LayerLoginBank::onLoginAnswer(int64_t code, int64_t bankWealth) {
    runtime::WaitingLayer::show(false);
    // Must precede openBank: the wealth panel made there copies this value once, and
    // autoGetWealthFromBank tests it.
    hall::theHallDataMgr->BankWealth = bankWealth;
    if (code == U::LOGIN_BANK_ERR_SUCCESS) {
        const std::string typed = _password->getText();
        const std::string keep = _checkboxRemember->isSelected() ? typed : "";
        // The account is saved only when the password to keep differs from the stored one, so a
        // login with an unchanged password writes nothing.
        if (keep != runtime::theMyself->GetBankPasswd()) {
            runtime::theMyself->SetBankPasswd(keep);
            runtime::thePlazaController->saveAccount();
        }
        openBank(typed);
        hide();
        return;
    }
    if (code == U::LOGIN_BANK_ERR_PASSWORD_WRONG) {
        // Box and stored password are both overwritten, so the rejected one is not sent again at
        // the next attempt.
        _password->setText("");
        runtime::theMyself->SetBankPasswd("");
        runtime::thePlazaController->saveAccount();
        runtime::MessageBoxLayer::show(std::string(hall::ClientString::STRING_BANK_PWD_ERROR), runtime::MSGBOX_TYPE_OK);
    }
    // Reached for every code but success, so a login that began hidden becomes visible for the
    // player to try again.
    if (!isVisible()) show();
}

void LayerLoginBank::openBank(const std::string& typed) {
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto bank = LayerBase::create<LayerBank>();
    // Tip layer and password must be set before autoGetWealthFromBank, which uses both at once for
    // its request. If the tip panel has gone, this passes null and the bank reports by toast.
    bank->setTipLayer(_tipLayer.lock().get());
    bank->setTypedPassword(typed);
    scene->addChild(bank.get());
    if (hall::theHallDataMgr->runningScene == std::optional<std::string>("gameScene")) bank->autoGetWealthFromBank();
    else bank->show();
}

}  // namespace marlinor
