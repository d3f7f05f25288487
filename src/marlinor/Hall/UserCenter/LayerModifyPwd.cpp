/*
 * Sends a password change and acts on its result code. onBtnSave checks the three boxes and sends
 * the old and new text, and the reply callback turns the answer into a code for onModifyPassword.
 * Success updates the kept login password and removes the dialog, while a failure leaves it open
 * for another try.
 */
#include "marlinor/Hall/UserCenter/LayerModifyPwd.h"

#include "engine/ui/EditBox.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/UserCenter/AccountBox.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/WaitingLayer.h"

namespace marlinor {

using namespace engine;
namespace S = hall::ClientString;
namespace U = NeritServiceString::UserDefine;

void LayerModifyPwd::initUI(const core::Args&) {
    Node* root = getRootNode();
    Node* bg = Utility::seekChildByName(root, "bg_img");
    const auto mode = ui::EditBox::InputMode::SINGLE_LINE;
    const auto hidden = ui::EditBox::InputFlag::PASSWORD;
    _old = accountBox(Utility::seekChildByName(bg, "old_pwd_img"), "old_pwd_textfield", kPwdLength, mode, hidden);
    _new = accountBox(Utility::seekChildByName(bg, "new_pwd_img"), "new_pwd_textfield", kPwdLength, mode, hidden);
    _again = accountBox(Utility::seekChildByName(bg, "reinput_pwd_img"), "reinput_pwd_textfield", kPwdLength, mode, hidden);
    hall::riseWhileEditing(_new, root, 30, {});
    hall::riseWhileEditing(_again, root, 120, {});
    Utility::addClickEventForChild(bg, "save_btn", [this] { onBtnSave(); });
}

void LayerModifyPwd::onBtnSave() {
    runtime::theAnalyticsMgr->LogEvent("modify_pwd_btn_clicked", kPage, 0);
    // The check yields either an error text or nothing; on an error no request is sent and the
    // waiting layer is not shown.
    if (auto error = hall::account::modifyPwdError(_old->getText(), _new->getText(), _again->getText())) {
        hall::screenServices().toast(std::string(*error));
        return;
    }
    runtime::WaitingLayer::show(true);
    // The new password is copied into the callback, because the box can change before the answer
    // comes. An answer without arguments counts as MODIFY_PWD_ERR_FAILED.
    runtime::thePlazaSession->SendModifyPassword(
        _old->getText(), _new->getText(),
        hall::askerReply<const core::Args&>(this, [this, typed = _new->getText()](const core::Args& v) {
            onModifyPassword(v.empty() ? U::MODIFY_PWD_ERR_FAILED : static_cast<int>(core::arg(v, 0).toInt(-1)), typed);
        }));
}

void LayerModifyPwd::onModifyPassword(int code, const std::string& typed) {
    runtime::WaitingLayer::show(false);
    // Logged under the same event name as the press, but with the result, and before the switch so
    // that every code is recorded.
    runtime::theAnalyticsMgr->LogEvent("modify_pwd_btn_clicked", {{"result", std::to_string(code)}}, kPage, 0);
    switch (code) {
        case U::MODIFY_PWD_ERR_SUCCESS: {
            // What is kept is the form getUserPassword makes of the typed text, and only on
            // success, so a refused change leaves the kept password alone.
            hall::account::keepLoginPassword(runtime::thePlazaController->getUserPassword(typed));
            // Leaving the parent may drop the last reference; this one keeps the object alive
            // until the method returns.
            core::RefPtr<LayerModifyPwd> hold(this);
            removeFromParent();
            hall::screenServices().toast(std::string(S::STRING_MODIFY_PWD_SUCCESS));
            return;
        }
        case U::MODIFY_PWD_ERR_INCORRECT: hall::screenServices().toast(std::string(S::STRING_MODIFY_PWD_ERR_INCORRECT)); return;
        case U::MODIFY_PWD_ERR_FAILED: hall::screenServices().toast(std::string(S::STRING_MODIFY_PWD_ERR_FAILED)); return;
        // Other codes end without a toast; the waiting layer is already hidden and the dialog
        // stays open.
        default: return;
    }
}

}  // namespace marlinor
