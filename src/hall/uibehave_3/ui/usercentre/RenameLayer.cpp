#include "hall/uibehave_3/ui/usercentre/RenameLayer.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/lobby/HallScene.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaSession.h"

namespace hall {

using engine::layout::seekWidget;
using engine::ui::EditBox;
namespace S = ClientString;
namespace U = ServiceString::UserDefine;

void RenameLayer::onCreate(const core::Args&) {
    auto root = loadLayout(kLayout);
    _root = root.get();
    _bg = seekWidget<engine::Node>(_root, "bg_img");
    closeOnTouchOutside(_bg, _editClose.firstStep());
    _tipText = seekWidget<engine::ui::Text>(_bg, "tip_text");
    _defaultTip = _tipText->getString();
    _diceBtn = seekWidget<engine::ui::Button>(_bg, "dice_btn");
    _diceBtn->addClickEventListener([this](core::Ref*) { onDiceBtnClick(); });
    _sureBtn = seekWidget<engine::ui::Button>(_bg, "sure_btn");
    _sureBtn->addClickEventListener([this](core::Ref*) { onRenameBtnClick(); });
    seekWidget<engine::ui::Button>(_bg, "cacel_btn")->addClickEventListener([this](core::Ref*) { onClose(); });
    auto* bg = seekWidget<engine::Node>(_bg, "nickname_bg_img");
    _nicknameBox = LoginEditBox::fromTemplate(seekWidget<engine::ui::TextField>(bg, "nickname_textfield"), bg);
    _nicknameBox->setMaxLength(kNicknameLength);
    _nicknameBox->setInputMode(EditBox::InputMode::SINGLE_LINE);
    _nicknameBox->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    riseWhileEditing(_nicknameBox.get(), _root, kIosRise, [this] { editBoxReturn(); });
}

void RenameLayer::onEnter() {
    DialogBase::onEnter();
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_MODIFY_NICKNAME, this, [this](const core::Args& v) {
        handleModifyNickName(v.empty() ? U::MODIFY_NICKNAME_ERR_FAILED : static_cast<int>(core::arg(v, 0).toInt()));
    });
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_RANDOM_NICK_NAME, this, [this](const core::Args& v) {
        onRandomNickName(core::arg(v, 0).toBool(), core::arg(v, 1));
    });
    showEnterAnimation(_bg);
}

void RenameLayer::editBoxReturn() {
    _editClose.editBoxReturn();
    if (auto error = account::nicknameError(_nicknameBox->getText())) {
        _tipText->setString(std::string(*error));
        _sureBtn->setEnabled(false);
        return;
    }
    _tipText->setString(_defaultTip);
    _sureBtn->setEnabled(true);
}

void RenameLayer::onDiceBtnClick() {
    _diceBtn->setEnabled(false);
    _sureBtn->setEnabled(false);
    theVexoApiRequest->requestRandomNickName();
}

void RenameLayer::onRandomNickName(bool ok, const core::Value& body) {
    _diceBtn->setEnabled(true);
    _sureBtn->setEnabled(true);
    const std::string text = body.isNil() ? std::string() : body.toText();
    if (ok && !text.empty()) {
        _nicknameBox->setText(text);
        return;
    }
    ToastLayer::show(std::string(S::STRING_CONNECT_FAILED));
}

void RenameLayer::onRenameBtnClick() {
    if (account::isWeixinLogin()) {
        runtime::MessageBoxLayer::show(std::string(S::STRING_GUEST_CANT_BUY_PROP_TIP));
        return;
    }
    const std::string nickname = _nicknameBox->getText();
    if (nickname.empty()) {
        _tipText->setString(std::string(S::STRING_INPUT_NICKNAME));
        return;
    }
    if (_renaming) return;
    _renaming = true;
    runtime::thePlazaSession->SendModifyNickname(nickname);
}

void RenameLayer::handleModifyNickName(int code) {
    _renaming = false;
    switch (code) {
        case U::MODIFY_NICKNAME_ERR_SUCCESS: {
            runtime::theAnalyticsMgr->LogEvent("rename_success", "rename_layer", 0);
            core::RefPtr<RenameLayer> hold(this);
            removeFromParent();
            ToastLayer::show(std::string(S::MODIFY_NICKNAME_ERR_SUCCESS));
            return;
        }
        case U::MODIFY_NICKNAME_ERR_NO_ITEM:
            _tipText->setString(std::string(*account::nicknameResultTip(code)));
            runtime::MessageBoxLayer::show(std::string(S::STRING_GET_NICKNAME_CARD), runtime::MSGBOX_TYPE_OK_CANCEL,
                                           [](runtime::MessageBoxLayer* box) {
                                               if (box->getResult() != runtime::MSGBOX_RESULT_OK || !runtime::theObjectMgr)
                                                   return;
                                               auto* card = runtime::theObjectMgr->FindItemPrototype(HallConstants::ITEM_RENAME_CARD);
                                               showOnRunningScene(HallScene::createScreen(
                                                   "DetailsLayer", {core::Value(), core::Value(card), core::Value("tool")}));
                                           });
            return;
        default:
            if (auto tip = account::nicknameResultTip(code)) _tipText->setString(std::string(*tip));
            return;
    }
}

void RenameLayer::onClose() { closeOnce(_bg, false); }

}  // namespace hall
