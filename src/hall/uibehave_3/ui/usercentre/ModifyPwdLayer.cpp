/*
 * Collects three password entries, checks them locally and sends the change to the plaza session.
 * The answer comes back as an event whose code reaches onModifyPwdCallback, which undoes the
 * keyboard lock and waiting layer set by onSaveBtnClickEvent. _newPwd carries the new password
 * from the request to its answer, because the event brings only a code.
 */
#include "hall/uibehave_3/ui/usercentre/ModifyPwdLayer.h"

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::EditBox;
namespace S = ClientString;

namespace {

core::RefPtr<EditBox> passwordBox(engine::Node* frame, const char* image, const char* field) {
    auto* bg = seekWidget<engine::Node>(frame, image);
    auto box = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(bg, field), bg);
    box->setMaxLength(ModifyPwdLayer::kPwdLength);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    return box;
}

}  // namespace

void ModifyPwdLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    // The outside-touch check and the three boxes share _editClose, which each box informs through
    // returned when its editing ends.
    closeOnTouchOutside(_bg, _editClose.firstStep());
    seekWidget<engine::ui::Button>(_bg, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Button>(_bg, "save_btn")->addClickEventListener([this](core::Ref*) { onSaveBtnClickEvent(); });
    auto returned = [this] { _editClose.editBoxReturn(); };
    _oldBox = passwordBox(_bg, "old_pwd_img", "old_pwd_textfield");
    // The last number is the rise for each box, larger for each later one: 0, 30 and 120.
    riseWhileEditing(_oldBox.get(), _root, 0, returned);
    _newBox = passwordBox(_bg, "new_pwd_img", "new_pwd_textfield");
    riseWhileEditing(_newBox.get(), _root, 30, returned);
    _againBox = passwordBox(_bg, "reinput_pwd_img", "reinput_pwd_textfield");
    riseWhileEditing(_againBox.get(), _root, 120, returned);
}

void ModifyPwdLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MODIFY_PASSWORD, this, [this](const core::Args& v) {
        // An event without values counts as a failed change.
        onModifyPwdCallback(v.empty() ? ServiceString::UserDefine::MODIFY_PWD_ERR_FAILED : static_cast<int>(core::arg(v, 0).toInt()));
    });
    showEnterAnimation(_bg);
}

void ModifyPwdLayer::onSaveBtnClickEvent() {
    runtime::theAnalyticsMgr->LogEvent("modify_pwd_btn_clicked", kPage, 0);
    // Set before the check, so even an attempt that modifyPwdError rejects keeps onClose from
    // logging a cancellation.
    _savePressed = true;
    const std::string oldPwd = _oldBox->getText(), newPwd = _newBox->getText();
    if (auto error = account::modifyPwdError(oldPwd, newPwd, _againBox->getText())) {
        ToastLayer::show(std::string(*error));
        return;
    }
    // Locked until the answer; onModifyPwdCallback unlocks it for every code, so a failed change
    // leaves the dialog usable.
    setKeyboardEnabled(false);
    runtime::WaitingLayer::show(true);
    runtime::thePlazaSession->SendModifyPassword(oldPwd, newPwd);
    _newPwd = newPwd;
}

void ModifyPwdLayer::onModifyPwdCallback(int code) {
    runtime::WaitingLayer::show(false);
    runtime::theAnalyticsMgr->LogEvent("modify_pwd_btn_clicked", {{"result", std::to_string(code)}}, kPage, 0);
    setKeyboardEnabled(true);
    // The stored password is dropped whatever the code is. A moved-from string has an unspecified
    // value, hence the explicit clear().
    const std::string newPwd = std::move(_newPwd);
    _newPwd.clear();
    switch (code) {
        case ServiceString::UserDefine::MODIFY_PWD_ERR_SUCCESS: {
            ToastLayer::show(std::string(S::STRING_MODIFY_PWD_SUCCESS));
            account::keepLoginPassword(runtime::thePlazaController->getUserPassword(newPwd));
            // removeFromParent may release the last reference while this method is still running.
            core::RefPtr<ModifyPwdLayer> hold(this);
            removeFromParent();
            return;
        }
        case ServiceString::UserDefine::MODIFY_PWD_ERR_INCORRECT: ToastLayer::show(std::string(S::STRING_MODIFY_PWD_ERR_INCORRECT)); return;
        case ServiceString::UserDefine::MODIFY_PWD_ERR_FAILED: ToastLayer::show(std::string(S::STRING_MODIFY_PWD_ERR_FAILED)); return;
        // Any other code shows no toast and leaves the dialog open.
        default: return;
    }
}

void ModifyPwdLayer::onClose() {
    // A repeated close stops here, so the cancellation is logged at most once and the animation
    // starts only once.
    if (!beginClose()) return;
    if (!_savePressed) runtime::theAnalyticsMgr->LogEvent("modify_pwd_cancelled", kPage, 0);
    runCloseAnimationAndRemove(_bg);
}

}  // namespace hall
