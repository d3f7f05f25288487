/*
 * Runs a one-field text editor whose dialog ends with the first answer from the server. The OK
 * click copies the box's text into _sent and sends it; handleReply later writes that copy, not the
 * box's current text, into the shared rank list. Close button, back key and reply all end in
 * close, which hands the root to closeOnce.
 */
#include "hall/uibehave_3/ui/account/RankEditProclaimLayer.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/usercentre/DialogEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "hall/uibehave_3/ui/prompts/WebReply.h"

namespace hall {

using engine::layout::seekWidget;

void RankEditProclaimLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    auto* frame = seekWidget<engine::Node>(_root, "bg_img");
    seekWidget<engine::ui::Widget>(frame, "close_btn")->addClickEventListener([this](core::Ref*) { close(true); });
    seekWidget<engine::ui::Widget>(frame, "ok_btn")->addClickEventListener([this](core::Ref*) { onOkBtnClick(); });
    auto* editBg = seekWidget<engine::Node>(frame, "edit_bg");
    _box = DialogEditBox::replace(seekWidget<engine::ui::TextField>(editBg, "edit_field"), editBg);
    _box->setMaxLength(kMaxLength);
    _box->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _box->setText("");
    DialogEditBox::followKeyboard(_box.get(), _root, kKeyboardLift);
}

void RankEditProclaimLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_root);
}

void RankEditProclaimLayer::onOkBtnClick() {
    _sent = _box->getText();
    // The answer may come after the dialog is gone. The weak reference does not keep the layer
    // alive, and a failed lock simply drops the answer.
    core::WeakRef<RankEditProclaimLayer> self(this);
    // The request builder encodes the text once, so "&" or "=" in a signature
    // cannot rewrite the request's other fields.
    theVexoApiRequest->requestEditSignATure(_sent, [self](bool ok, const core::Value& data) {
        if (auto layer = self.lock()) layer->handleReply(ok, data.json());
    });
}

void RankEditProclaimLayer::handleReply(bool ok, const core::Json& reply) {
    // A layer that is still alive but already closing ignores the answer: no toast, no change to
    // the shared list.
    if (isClosing()) return;
    if (replySucceeded(ok, reply)) {
        ToastLayer::show(std::string(ClientString::STRING_RANK_PROCLAIM_EDIT_SUCCESS));
        // The reference reaches the store's own pointer, so the edit shows to whoever reads the
        // list next. A list that is not loaded, or has no MySelf object, is left alone; without
        // these checks the chained [] could throw or invent a row.
        JsonPtr& list = theHallDataMgr->rankActiveList;
        if (list && list->is_object() && core::member(*list, "MySelf").is_object()) (*list)["MySelf"]["SignATure"] = _sent;
    } else {
        toastReplyMessage(reply, ClientString::STRING_RANK_PROCLAIM_EDIT_FAILED);
    }
    close(true);
}

// The back key closes without the click.
void RankEditProclaimLayer::onClose() { close(false); }

void RankEditProclaimLayer::close(bool withSound) { closeOnce(_root, withSound); }

}  // namespace hall
