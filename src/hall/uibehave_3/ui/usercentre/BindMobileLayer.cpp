/*
 * Binds a phone number in two requests: one sends a code by SMS, the other submits the number and
 * the code. The request button, the countdown and the repeat button take turns in one place,
 * driven by the countdown and by the length of the typed number. Replies come back through weak
 * references, since the dialog may have closed by then. A successful bind updates the shared hall
 * data, sends events and closes the dialog, leaving a message box to finish the flow.
 */
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"

#include <nlohmann/json.hpp>

#include "core/Text.h"
#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::EditBox;
namespace S = ClientString;

void BindMobileLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_bg, _editClose.firstStep());
    _tipText = seekWidget<engine::ui::Text>(_bg, "tip_text");
    _tipText->setVisible(false);
    seekWidget<Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    _obtainBtn = seekWidget<Button>(_bg, "obtain_btn");
    _obtainBtn->addClickEventListener([this](core::Ref*) { onGetVerifyBtnClick(_obtainBtn); });
    // The first request waits for a number of full length; onMobileNumReturn enables the button.
    _obtainBtn->setEnabled(false);
    _reobtainBtn = seekWidget<Button>(_bg, "reobtain_btn");
    _reobtainBtn->addClickEventListener([this](core::Ref*) { onGetVerifyBtnClick(_reobtainBtn); });
    _reobtainBtn->setVisible(false);
    _timerBtn = seekWidget<Button>(_bg, "timer_btn");
    _timerBtn->setVisible(false);
    // The timer button just displays the remaining seconds, so it never takes a tap.
    _timerBtn->setEnabled(false);
    seekWidget<Button>(_bg, "save_btn")->addClickEventListener([this](core::Ref*) { onSaveBtnClick(); });

    auto* numberBg = seekWidget<engine::Node>(_bg, "mobile_num_bg_img");
    _numberBox = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(numberBg, "mobile_num_textfield"), numberBg);
    _numberBox->setMaxLength(kNumberLength);
    _numberBox->setInputMode(EditBox::InputMode::PHONE_NUMBER);
    // Both boxes report the end of an edit to _editClose, whose first step is also given to the
    // outside-touch handler above. The number box does so through onMobileNumReturn, so that
    // method must reach its last line on each path.
    riseWhileEditing(_numberBox.get(), _root, 0, [this] { onMobileNumReturn(); });
    auto* codeBg = seekWidget<engine::Node>(_bg, "verify_code_bg_img");
    _codeBox = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(codeBg, "verify_code_textfield"), codeBg);
    _codeBox->setMaxLength(kCodeLength);
    _codeBox->setInputMode(EditBox::InputMode::NUMERIC);
    riseWhileEditing(_codeBox.get(), _root, kIosRise, [this] { _editClose.editBoxReturn(); });
}

// Call this after creation, because it uses nodes found in onCreate. The callback is kept until a
// bind succeeds and the player confirms the message box.
void BindMobileLayer::showWithExchange(std::function<void()> bound) {
    _bound = std::move(bound);
    _tipText->setVisible(true);
    auto* title = seekWidget<engine::ui::ImageView>(_bg, "title");
    title->ignoreContentAdaptWithSize(true);
    title->loadTexture(kExchangeTitle);
}

void BindMobileLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_bg);
}

void BindMobileLayer::onExit() {
    // The countdown's callbacks use this dialog through a plain pointer, so it is stopped before
    // the dialog leaves the scene.
    _countdown.stop();
    DialogBase::onExit();
}

void BindMobileLayer::onMobileNumReturn() {
    // Length is counted in characters, not bytes. While the countdown shows, both request buttons
    // are hidden and neither is changed here. The enabled state is a convenience:
    // onGetVerifyBtnClick checks the number itself.
    if (account::utf8Length(_numberBox->getText()) == static_cast<size_t>(kNumberLength)) {
        if (_obtainBtn->isVisible() && !_obtainBtn->isEnabled()) _obtainBtn->setEnabled(true);
        else if (_reobtainBtn->isVisible() && !_reobtainBtn->isEnabled()) _reobtainBtn->setEnabled(true);
    } else if (_reobtainBtn->isVisible()) {
        _reobtainBtn->setEnabled(false);
    }
    _editClose.editBoxReturn();
}

void BindMobileLayer::onGetVerifyBtnClick(Button* tapped) {
    const std::string number = _numberBox->getText();
    if (auto error = account::mobileNumberError(number)) {
        ToastLayer::show(std::string(*error));
        return;
    }
    // The tapped button is either the first or the repeat one. When the countdown ends, the repeat
    // button appears in both cases, so the first one is used at most once per dialog.
    tapped->setVisible(false);
    _timerBtn->setVisible(true);
    // The countdown starts before the request is sent and does not depend on the reply, so a
    // failed request also has to wait it out.
    _countdown.start(
        this, [this](int seconds) { _timerBtn->setTitleText(std::to_string(seconds)); },
        [this] {
            _timerBtn->setVisible(false);
            _reobtainBtn->setVisible(true);
        });
    runtime::WaitingLayer::show(true);
    core::WeakRef<BindMobileLayer> self(this);
    theVexoApiRequest->requestSMS(number, [self](bool ok, const core::Value& reply) {
        if (auto dialog = self.lock()) dialog->onSMSCallback(ok, reply);
    });
}

void BindMobileLayer::onSMSCallback(bool ok, const core::Value& reply) {
    // The waiting layer is taken down before the result is looked at, so no early return can leave
    // it up. A success shows nothing more, as the countdown is already visible.
    runtime::WaitingLayer::show(false);
    if (!ok) return;
    // The SMS reply says IsSucceed where the others say IsSuccess.
    const core::Json& data = reply.json();
    if (!core::jsonTruthy(core::member(data, "IsSucceed")))
        ToastLayer::show(account::messageOr(data, S::STRING_FAILED_TO_GET_DATA));
}

void BindMobileLayer::onSaveBtnClick() {
    const std::string number = _numberBox->getText();
    if (auto error = account::mobileNumberError(number)) {
        ToastLayer::show(std::string(*error));
        return;
    }
    const std::string code = _codeBox->getText();
    // The code is checked here only for being present; whether it is the right one comes back in
    // the reply.
    if (code.empty()) {
        ToastLayer::show(std::string(S::STRING_ENTER_VERIFYCODE));
        return;
    }
    runtime::WaitingLayer::show(true);
    core::WeakRef<BindMobileLayer> self(this);
    // The number is captured as it was sent, so editing the box during the wait cannot change
    // which number is recorded as bound.
    theVexoApiRequest->requestBindMobile(code, number, [self, number](bool ok, const core::Value& reply) {
        if (auto dialog = self.lock()) dialog->onBindCallback(ok, reply, number);
    });
}

void BindMobileLayer::onBindCallback(bool ok, const core::Value& reply, const std::string& number) {
    runtime::WaitingLayer::show(false);
    if (!ok) return;
    const core::Json& data = reply.json();
    if (!core::jsonTruthy(core::member(data, "IsSuccess"))) {
        const std::string message = core::jsonText(core::member(data, "Message"));
        // One particular server message is replaced by the login text; other messages are shown as
        // they came, with a general text to fall back on.
        ToastLayer::show(message == S::STRING_USER_INFO_SESSIONKEY ? std::string(S::STRING_USER_INFO_LOGIN)
                                                                   : account::messageOr(data, S::STRING_FAILED_TO_GET_DATA));
        return;
    }
    // The number is stored before the event goes out, so a handler that reads the shared data
    // finds the new one.
    theHallDataMgr->mobilePhone = number;
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_BINDED_MOBILE);
    // The second event and the caller's callback wait for OK in the box. The callback is copied
    // into the listener because the dialog is removed below and its member may be gone by then.
    runtime::MessageBoxLayer::show(core::replaceAll(std::string(S::STRING_BIND_MOBILE_SUCCEED), "$MobileNumber$", number),
                                   runtime::MSGBOX_TYPE_OK, [bound = _bound](runtime::MessageBoxLayer* box) {
                                       // The box outlives the dialog, and may outlive the hall.
                                       if (box->getResult() != runtime::MSGBOX_RESULT_OK || !theHallEventMgr) return;
                                       theHallEventMgr->sendUiHandler(HallEventType::EVENT_BINGD_MOBILE_SUCCESS);
                                       if (bound) bound();
                                   });
    theVexoApiRequest->requestGetReliefWealthInfo();
    // At once: the message box stays up by itself.
    core::RefPtr<BindMobileLayer> hold(this);
    removeFromParent();
}

void BindMobileLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
