/*
 * Takes an invite code from the player and asks the server to bind it to the account.
 * onSaveBtnClick first consults the cached inviteCodeInfo and sends the request only if that does
 * not forbid it; handleBind then judges the reply. After a success it changes the same cached
 * info, so that a later attempt is refused without a request.
 */
#include "hall/uibehave_3/ui/account/InviteCodeLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/DialogEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"

namespace hall {

using engine::layout::seekWidget;

void InviteCodeLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _frame = seekWidget<engine::Node>(_root, "bg_img");
    seekWidget<engine::ui::Widget>(_frame, "close_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Widget>(_frame, "save_btn")->addClickEventListener([this](core::Ref*) { onSaveBtnClick(); });
    auto* page = seekWidget<engine::Node>(_frame, "page_bg");
    // The layout's text field is swapped for a DialogEditBox, so all later reads go through _box.
    _box = DialogEditBox::replace(seekWidget<engine::ui::TextField>(page, "code_textfield"), page);
    DialogEditBox::followKeyboard(_box.get(), _root, kKeyboardLift, [this] { _editClose.editBoxReturn(); });
    // The keyboard callback above and this touch handler share _editClose, so closing by touch
    // takes the state of editing into account.
    closeOnTouchOutside(_frame, _editClose.firstStep());
}

void InviteCodeLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_root);
}

void InviteCodeLayer::onSaveBtnClick() {
    const JsonPtr& check = theHallDataMgr->inviteCodeInfo;
    // Only the boolean true lets a cached answer pass: a number 1 or the text "true" is refused
    // too. With no cached object at all, the code is sent and the server decides.
    if (check && check->is_object() && core::member(*check, "IsSuccess") != core::Json(true)) {
        ToastLayer::show(replyMessageOr(*check, ClientString::STRING_BINDED_INVITE_CODE));
        return;
    }
    const std::string code = _box->getText();
    if (code.empty()) {
        ToastLayer::show(std::string(ClientString::STRING_INVITE_CODE_NULL));
        return;
    }
    theVexoApiRequest->requestBindInviteCode(
        code, askerReply<bool, const core::Value&>(
                  this, [this](bool ok, const core::Value& data) { handleBind(ok, data.json()); }));
}

void InviteCodeLayer::handleBind(bool ok, const core::Json& reply) {
    // An empty reply has no message to show, so it gets the fixed text. A refusal shows the
    // server's own message, with that text as the fallback.
    if (replyEmpty(reply)) {
        ToastLayer::show(std::string(ClientString::STRING_BIND_INVITE_CODE_FAILD));
        return;
    }
    if (!replySucceeded(true, reply)) {
        toastReplyMessage(reply, ClientString::STRING_BIND_INVITE_CODE_FAILD);
        return;
    }
    (void)ok;
    JsonPtr& check = theHallDataMgr->inviteCodeInfo;
    // Turning a cached true into false makes the check in onSaveBtnClick refuse the next attempt.
    // Message is emptied so that no old server text is shown with it.
    if (check && core::member(*check, "IsSuccess") == core::Json(true)) {
        (*check)["IsSuccess"] = false;
        (*check)["Message"] = "";
    }
    ToastLayer::show(std::string(ClientString::STRING_BIND_INVITE_CODE_SUCCESS));
    // Set before the event goes out, so its listeners already read the new state.
    theHallDataMgr->bindedInviteCode = true;
    // The Recommend button takes its hint flag down at once.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_INVITE_CODE_BOUND);
    // Kept as the last step, since leaving the parent may release this dialog and its members must
    // not be used afterwards.
    removeFromParent();
}

void InviteCodeLayer::onClose() { closeOnce(_root); }

}  // namespace hall
