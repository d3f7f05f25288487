/*
 * Takes a phone number and its SMS code either to a binding request or back to the opener. initUI
 * builds the boxes and buttons and, when it is given a callback, switches the mode through _type
 * and _callback. Asking for a code starts the count-down, and saving picks the path by the mode.
 * The answers arrive as API events, whose handlers are registered from onEnter to onExit. A
 * successful binding updates the shared hall data, tells the lobby by event and hides the dialog.
 */
#include "marlinor/Hall/UserCenter/LayerBindMobile.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Text.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/UserCenter/AccountBox.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace S = hall::ClientString;

void LayerBindMobile::initUI(const core::Args& args) {
    Node* root = getRootNode();
    _numberBox = accountBox(Utility::seekChildByName(root, "textFieldMobileNum")->getParent(), "textFieldMobileNum", kBoxLength);
    _codeBox = accountBox(Utility::seekChildByName(root, "textFieldVerifyCode")->getParent(), "textFieldVerifyCode", kBoxLength);
    hall::riseWhileEditing(_numberBox, root, 0, [this] { onNumberReturn(); });
    hall::riseWhileEditing(_codeBox, root, 40, {});
    _btnObtain = Utility::addClickEventForChild(root, "btnObtain", [this] { onBtnObtain(_btnObtain); });
    _btnReobtain = Utility::addClickEventForChild(root, "btnReobtain", [this] { onBtnObtain(_btnReobtain); });
    _btnObtain->setEnabled(false);
    _btnReobtain->setVisible(false);
    _timer = Utility::seekChildByName(root, "timer");
    _timer->setVisible(false);
    Utility::addClickEventForChild(root, "btnSave", [this] { onBtnSave(); });
    // Opened for a second check (the sign-in's phone days): the code and the
    // bound number go back to the opener instead of binding.
    if (auto* check = core::arg(args, 0).as<PhoneCheckCallback>()) {
        // This has to come after the boxes and buttons are set, because showDefalutMobile writes
        // to _numberBox and _btnObtain. The argument gives only a raw pointer, so the lambda takes
        // a reference of its own, which lasts as long as _callback holds it.
        setTwiceCheck();
        showDefalutMobile([keep = core::RefPtr<PhoneCheckCallback>(check)](const std::string& code,
                                                                          const std::string& number) { (*keep)(code, number); },
                          kTypeRecheck);
    }
}

void LayerBindMobile::setTwiceCheck() {
    if (auto* title = Utility::seekChildByName<ui::ImageView>(getRootNode(), "title")) title->loadTexture(kTwiceTitle);
}

void LayerBindMobile::showDefalutMobile(Recheck callback, int type) {
    _callback = std::move(callback);
    _type = type;
    // The number is only a placeholder, not the box's text; number() gets the bound one from the
    // user's data.
    _numberBox->setPlaceHolder(hall::theHallDataMgr->mobilePhone.value_or(""));
    _numberBox->setTouchEnabled(false);
    // With touch off, no editing ends in this box, so onNumberReturn would not enable the button
    // that initUI disabled.
    _btnObtain->setEnabled(true);
}

// The bound number when the user has one, else the typed one.
std::string LayerBindMobile::number() const {
    // Being bound is not enough by itself: when getMobileInfo has no number to give, the typed
    // text is used.
    if (runtime::theMyself->IsBindMobile())
        if (auto bound = Utility::getMobileInfo(false)) return *bound;
    return _numberBox->getText();
}

void LayerBindMobile::onNumberReturn() {
    // Only the length is tested here; which characters are allowed is left to
    // toastMobileNumberError when a button is pressed.
    if (_numberBox->getText().size() == 11) {
        // While the count-down runs both buttons are hidden, so a finished edit changes neither of
        // them.
        if (_btnObtain->isVisible() && !_btnObtain->isEnabled())
            _btnObtain->setEnabled(true);
        else if (_btnReobtain->isVisible() && !_btnReobtain->isEnabled())
            _btnReobtain->setEnabled(true);
    } else if (_btnReobtain->isVisible()) {
        _btnReobtain->setEnabled(false);
    }
}

void LayerBindMobile::onBtnObtain(ui::Widget* pressed) {
    const std::string tel = number();
    // A refused number returns before anything has changed: the button stays, no count-down starts
    // and nothing is sent.
    if (toastMobileNumberError(tel)) return;
    pressed->setVisible(false);
    startResendCountdown(_countdown, this, _timer, _btnReobtain);
    runtime::WaitingLayer::show(true);
    // The type goes with the number: 1 for a binding, 2 for the re-check.
    theSunvaleApiEventMgr->requestSMS(tel, core::Value(int64_t{_type}));
}

void LayerBindMobile::onSms(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    if (!ok) return;
    // The comparison is strict: a missing IsSucceed, a 1 or the text "true" all count as a
    // failure. The count-down started by the press goes on in that case.
    if (core::member(reply, "IsSucceed") != core::Json(true))
        hall::screenServices().toast(hall::account::messageOr(reply, S::STRING_FAILED_TO_GET_DATA));
}

void LayerBindMobile::onBtnSave() {
    const std::string tel = number();
    if (toastMobileNumberError(tel)) return;
    const std::string code = _codeBox->getText();
    if (code.empty()) {
        hall::screenServices().toast(std::string(S::STRING_ENTER_VERIFYCODE));
        return;
    }
    runtime::WaitingLayer::show(true);
    // Without a callback the re-check type alone does not divert the code; it then goes out as a
    // binding.
    if (_type == kTypeRecheck && _callback) {
        _callback(code, tel);
        return;
    }
    theSunvaleApiEventMgr->requestBindMobile(code, tel);
}

void LayerBindMobile::onBindMobile(bool ok, const core::Json& reply) {
    runtime::WaitingLayer::show(false);
    if (!ok) return;
    if (!hall::account::replySucceeded(ok, reply)) {
        const std::string message = core::jsonText(core::member(reply, "Message"));
        // This one message is replaced by the log-in text; other failures show the reply's own
        // message or the general one.
        if (message == S::STRING_USER_INFO_SESSIONKEY)
            hall::screenServices().toast(std::string(S::STRING_USER_INFO_LOGIN));
        else
            hall::screenServices().toast(hall::account::messageOr(reply, S::STRING_FAILED_TO_GET_DATA));
        return;
    }
    const std::string full = _numberBox->getText();
    auto* data = hall::theHallDataMgr;
    // The full number is in place while the event is triggered; the masked form replaces it at the
    // end of this method.
    data->mobilePhone = full;
    Utility::triggerHallEvent(hall::HallEventType::EVENT_BINDED_MOBILE);
    const std::string text = core::replaceAll(std::string(S::STRING_BIND_MOBILE_SUCCEED), "$MobileNumber$", full);
    // The box outlives this dialog, which hides below, so its callback captures nothing of the
    // layer.
    runtime::MessageBoxLayer::show(text, runtime::MSGBOX_TYPE_OK, [](runtime::MessageBoxLayer* box) {
        if (box->getResult() == runtime::MSGBOX_RESULT_OK)
            Utility::triggerHallEvent(hall::HallEventType::EVENT_BINGD_MOBILE_SUCCESS);
    });
    hall::theVexoApiRequest->requestGetReliefWealthInfo();
    // Every character but the first three and the last four is masked.
    std::string masked = full;
    // With 11 characters i runs from 3 to 6, so 12345678901 becomes 123****8901. Text of seven
    // characters or fewer stays as it is, and adding 4 to i rather than taking it from the size
    // keeps the unsigned arithmetic from wrapping on short text.
    for (size_t i = 3; i + 4 < masked.size(); ++i) masked[i] = '*';
    data->mobilePhone = masked;
    hide();
}

void LayerBindMobile::onEnter() {
    LayerBase::onEnter();
    // The handlers hold a weak reference, so an answer that comes after the layer is gone does
    // nothing.
    core::WeakRef<LayerBindMobile> self(this);
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_SMS, this, [self](bool ok, const core::Value& r) {
        if (auto layer = self.lock()) layer->onSms(ok, r.json());
    });
    theSunvaleApiEventMgr->registEventHandler(ApiEventMgr::EVENT_REQUEST_BIND_MOBILE, this, [self](bool ok, const core::Value& r) {
        if (auto layer = self.lock()) layer->onBindMobile(ok, r.json());
    });
}

void LayerBindMobile::onExit() {
    // The count-down works on this layer and its nodes, so it stops before the layer leaves the
    // scene.
    _countdown.stop();
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_SMS, this);
    theSunvaleApiEventMgr->removeEventHandler(ApiEventMgr::EVENT_REQUEST_BIND_MOBILE, this);
    LayerBase::onExit();
}

}  // namespace marlinor
