#include "hall/uibehave_3/ui/login/VerifyLayer.h"

#include <nlohmann/json.hpp>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::Button;
using engine::ui::EditBox;

void VerifyLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    auto frame = _picture.bindFrame(
        _root, kAnswerLength, [this] { onClose(); }, [this] { onSubmitBtnClick(); }, [this] { onRefreshBtnClick(); });
    _bg = frame.bg;
    _answer = frame.answer;
    riseWhileEditing(_answer.get(), _root, kIosRise, {});
}

void VerifyLayer::onEnter() {
    DialogBase::onEnter();
    showEnterAnimation(_root);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_GET_VERIFY_CODE, this, [this](const core::Args& v) {
        onVerifyImgCallback(core::arg(v, 0).toBool(), core::arg(v, 1));
    });
    _picture.showWaiting(true);
    theVexoApiRequest->requestGetVerifyImg();
}

void VerifyLayer::onVerifyImgCallback(bool ok, const core::Value& reply) {
    _picture.showWaiting(false);
    _picture.showReply(ok, reply.json());
}

void VerifyLayer::onRefreshBtnClick() {
    theAudioMgr->playClick();
    _picture.showWaiting(true);
    _answer->setText("");
    theVexoApiRequest->requestGetVerifyImg();
}

void VerifyLayer::onSubmitBtnClick() {
    theAudioMgr->playClick();
    // The opener sends the answer with its own request and reports the result.
    theHallEventMgr->sendUiHandler(HallEventType::EVENT_VERIFY_CODE_CALL_BACK, {_answer->getText()});
    onClose();
}

void VerifyLayer::onClose() { closeOnce(_root, false); }

}  // namespace hall
