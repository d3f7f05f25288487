#include "hall/uibehave_3/ui/wealth/BankLayer.h"

#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/core/BankSession.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "hall/uibehave_3/core/BankMath.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
namespace U = ServiceString::UserDefine;

namespace {

constexpr const char* kPage = "bank_layer";

int64_t handWealth() { return runtime::theMyself->GetWealth(); }

}  // namespace

void BankLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_img");
    closeOnTouchOutside(_bg, _editClose.firstStep());
    auto click = [this](const char* name, void (BankLayer::*handler)()) {
        auto* button = seekWidget<engine::ui::Widget>(_bg, name);
        button->addClickEventListener([this, handler](core::Ref*) { (this->*handler)(); });
        return button;
    };
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _cancelBtn = seekWidget<engine::ui::Button>(_bg, "cancel_btn");
    _cancelBtn->addClickEventListener([this](core::Ref*) { onClose(); });
    _cancelLabel = seekWidget<engine::ui::ImageView>(_cancelBtn, "cancel_label_img");
    click("add_btn", &BankLayer::onAddBtnClickEvent);
    click("cut_btn", &BankLayer::onCutBtnClickEvent);
    click("reset_btn", &BankLayer::onResetBtnClickEvent);
    _withdrawBtn = seekWidget<engine::ui::Button>(_bg, "withdraw_btn");
    _withdrawBtn->addClickEventListener([this](core::Ref*) { onWithdrawBtnClickEvent(); });
    _depositBtn = seekWidget<engine::ui::Button>(_bg, "deposit_btn");
    _depositBtn->addClickEventListener([this](core::Ref*) { onDepositBtnClickEvent(); });
    _slider = seekWidget<engine::ui::Slider>(_bg, "wealth_slider");
    _slider->setMaxPercent(bank::kSliderMaxPercent);
    _slider->addEventListener([this](core::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) onSliderNumEvent(_slider->getPercent());
    });
    click("access_wealth_label", &BankLayer::onAccessWealthLabelClickEvent);
    click("modify_pwd_label", &BankLayer::onModifyPwdLabelClickEvent);
    click("modify_confirm_btn", &BankLayer::onModifyPwdClickEvent);
    _wealthPanel = seekWidget<engine::Node>(_bg, "wealth_panel");
    _pwdPanel = seekWidget<engine::Node>(_bg, "pwd_panel");
    _wealthLight = seekWidget<engine::Node>(_bg, "access_wealth_light");
    _pwdLight = seekWidget<engine::Node>(_bg, "modify_pwd_light");
    _handText = seekWidget<engine::ui::Text>(_wealthPanel, "hand_wealth_text");
    _bankText = seekWidget<engine::ui::Text>(_wealthPanel, "bank_wealth_text");
    onAccessWealthLabelClickEvent();
    _oldPwdBox = passwordBox("old_pwd_textfield");
    _newPwdBox = passwordBox("new_pwd_textfield");
    _againPwdBox = passwordBox("again_pwd_textfield");
    // On iOS the keyboard would cover the third box: the layout moves up while it edits.
    const auto platform = engine::Application::getInstance()->getTargetPlatform();
    if (platform == engine::Application::Platform::OS_IPHONE || platform == engine::Application::Platform::OS_IPAD) {
        _againPwdBox->registerScriptEditBoxHandler([this, root = root.get()](const std::string& event, engine::ui::EditBox*) {
            if (event == "began") root->runAction(engine::MoveBy::create(kShiftSeconds, {0, kShift}));
            if (event == "return") {
                root->runAction(engine::MoveBy::create(kShiftSeconds, {0, -kShift}));
                _editClose.editBoxReturn();
            }
        });
    }
}

core::RefPtr<engine::ui::EditBox> BankLayer::passwordBox(const char* name) {
    auto* field = seekWidget<engine::ui::TextField>(_pwdPanel, name);
    engine::Node* parent = field->getParent() ? field->getParent() : _pwdPanel;
    auto box = LoginEditBox::fromTemplate(field, parent);
    box->setMaxLength(kPwdMaxLength);
    box->setInputFlag(engine::ui::EditBox::InputFlag::PASSWORD);
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    box->registerScriptEditBoxHandler([this](const std::string& event, engine::ui::EditBox*) {
        if (event == "return") _editClose.editBoxReturn();
    });
    return box;
}

void BankLayer::setBankWealth(int64_t bankWealth) {
    _myWealth = bankWealth;
    onResetBtnClickEvent();
}

void BankLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void BankLayer::onExit() {
    // The bank session ends with the bank: the typed password goes with it.
    BankSession::get().wipe();
    DialogBase::onExit();
}

void BankLayer::onAccessWealthLabelClickEvent() {
    _wealthPanel->setVisible(true);
    _wealthLight->setVisible(true);
    _pwdPanel->setVisible(false);
    _pwdLight->setVisible(false);
}

void BankLayer::onModifyPwdLabelClickEvent() {
    _wealthPanel->setVisible(false);
    _wealthLight->setVisible(false);
    _pwdPanel->setVisible(true);
    _pwdLight->setVisible(true);
}

int64_t BankLayer::total() const { return handWealth() + _myWealth; }

void BankLayer::apply(const bank::Split& split) {
    _wealth = split.wealth;
    _bankWealth = split.bankWealth;
    _sldPercent = split.position;
    updateUiInfo();
}

void BankLayer::onResetBtnClickEvent() { apply(bank::reset(handWealth(), _myWealth)); }

void BankLayer::onSliderNumEvent(int position) { apply(bank::slide(total(), position)); }

void BankLayer::onAddBtnClickEvent() { apply(bank::add({_wealth, _bankWealth, _sldPercent})); }

void BankLayer::onCutBtnClickEvent() { apply(bank::cut({_wealth, _bankWealth, _sldPercent})); }

void BankLayer::updateUiInfo(bool force) {
    const int64_t hand = handWealth();
    if (force || _wealth == hand) {
        _depositBtn->setVisible(false);
        _withdrawBtn->setVisible(false);
        _cancelBtn->setVisible(true);
        if (_bOkCancel) {
            // Once something was sent, "cancel" becomes "OK" for the rest of the dialog.
            _cancelBtn->loadTextureNormal(kOkBtnImage);
            _cancelLabel->loadTexture(kOkLabelImage);
            _bOkCancel = false;
        }
    } else {
        _cancelBtn->setVisible(false);
        _withdrawBtn->setVisible(_wealth > hand);
        _depositBtn->setVisible(_wealth < hand);
    }
    _slider->setPercent(_sldPercent);
    _handText->setString(std::to_string(_wealth));
    _bankText->setString(std::to_string(_bankWealth));
}

void BankLayer::onDepositBtnClickEvent() {
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_DEPOSITE), kPage, 0);
    _bBankOperate = true;
    runtime::WaitingLayer::show(true);
    runtime::thePlazaSession->SendDepositWealth(
        handWealth() - _wealth, askerCode(this, U::DEPOSIT_WEALTH_ERR_FAILED, [this](int64_t code) {
            if (!isClosing()) handleDepositBankOpcode(code);
        }));
    _bOkCancel = true;
}

void BankLayer::onWithdrawBtnClickEvent() {
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_WITHDRAW), kPage, 0);
    _bBankOperate = true;
    runtime::WaitingLayer::show(true);
    runtime::thePlazaSession->SendWithdrawWealth(
        BankSession::get().password(), _myWealth - _bankWealth, U::BANK_VERIFY_TYPE_PWD,
        askerCode(this, U::WITHDRAW_WEALTH_ERR_FAILED, [this](int64_t code) {
            if (!isClosing()) handleWithdrawBankOpcode(code);
        }));
    _bOkCancel = true;
}

void BankLayer::logResult(std::string_view eventId, int64_t code) {
    runtime::theAnalyticsMgr->LogEvent(std::string(eventId), runtime::StrStrMap{{"result", std::to_string(code)}}, kPage, 0);
}

void BankLayer::handleDepositBankOpcode(int64_t code) {
    logResult(ANALYTICS_EVENT_ID_DEPOSITE, code);
    runtime::WaitingLayer::show(false);
    if (code == U::DEPOSIT_WEALTH_ERR_SUCCESS) {
        _myWealth = _bankWealth;
        updateUiInfo(true);
    }
    ToastLayer::show(std::string(bank::depositText(code)),
                     kResultToastSeconds);
}

void BankLayer::handleWithdrawBankOpcode(int64_t code) {
    logResult(ANALYTICS_EVENT_ID_WITHDRAW, code);
    runtime::WaitingLayer::show(false);
    const std::string text = std::string(bank::withdrawText(code));
    if (code == U::WITHDRAW_WEALTH_ERR_SUCCESS) {
        _myWealth = _bankWealth;
        updateUiInfo(true);
    } else if (code == U::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG) {
        // The password is asked for again, in a login dialog in the bank's place.
        core::RefPtr<BankLayer> hold(this);
        core::RefPtr<engine::Node> parent(getParent());
        removeFromParent();
        runtime::theMyself->SetBankPasswd("");
        runtime::thePlazaController->saveAccount();
        if (parent) parent->addChild(BankLoginLayer::create());
    }
    ToastLayer::show(text, kResultToastSeconds);
}

void BankLayer::onModifyPwdClickEvent() {
    runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD), kPage, 0);
    _bModifyOperate = true;
    if (auto error = bank::passwordChangeError(_oldPwdBox->getText(), _newPwdBox->getText(), _againPwdBox->getText())) {
        ToastLayer::show(std::string(*error), kPwdToastSeconds);
        return;
    }
    runtime::WaitingLayer::show(true);
    runtime::thePlazaSession->SendModifyBankPass(
        _oldPwdBox->getText(), _againPwdBox->getText(), askerCode(this, U::MODIFY_BANK_PWD_ERR_FAILED, [this](int64_t code) {
            if (!isClosing()) handleModifyPwdOpcode(code);
        }));
}

void BankLayer::handleModifyPwdOpcode(int64_t code) {
    logResult(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD, code);
    runtime::WaitingLayer::show(false);
    if (code == U::MODIFY_BANK_PWD_ERR_SUCCESS) {
        // The session goes on with the new password, so withdrawals keep working.
        BankSession::get().setPassword(_newPwdBox->getText());
        if (theConfigMgr->GetBoolConfig(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD))
            runtime::theMyself->SetBankPasswd(_newPwdBox->getText());
        runtime::thePlazaController->saveAccount();
        for (auto* box : {_oldPwdBox.get(), _newPwdBox.get(), _againPwdBox.get()}) box->setText("");
        onAccessWealthLabelClickEvent();
    }
    ToastLayer::show(std::string(bank::modifyPasswordText(code)), kPwdToastSeconds);
}

void BankLayer::onClose() {
    if (!beginClose()) return;
    if (!_bBankOperate && _wealthPanel->isVisible())
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_CLOSE_BANK_NO_OPERATE), kPage, 0);
    else if (!_bModifyOperate && _pwdPanel->isVisible())
        runtime::theAnalyticsMgr->LogEvent(std::string(ANALYTICS_EVENT_ID_MODIFY_BANK_PWD_CANCEL), kPage, 0);
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall
