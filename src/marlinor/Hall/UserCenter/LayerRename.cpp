/*
 * Changes the nickname, typed or drawn at random, and shows the outcome in a tip line. Finished
 * edits are checked in editBoxReturn, which sets the tip and enables or disables the confirm
 * button. The dice button asks the web API for a name, the confirm button sends the box's text to
 * the plaza session, and results come in as the two hall events registered in onEnter. Success
 * removes the dialog; a result code with a known text changes the tip.
 */
#include "marlinor/Hall/UserCenter/LayerRename.h"

#include "core/JsonUtil.h"
#include "engine/platform/Application.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/UserCenter/AccountBox.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using namespace engine;
namespace S = hall::ClientString;
namespace U = NeritServiceString::UserDefine;

void LayerRename::initUI(const core::Args&) {
    Node* root = getRootNode();
    _textTip = Utility::seekChildByName(root, "textTip");
    // The layout's own text is kept so that editBoxReturn can put it back once a name passes. If
    // the node is not a text, the default stays empty.
    if (auto* tip = dynamic_cast<ui::Text*>(_textTip)) _defaultTip = tip->getString();
    _btnDice = Utility::addClickEventForChild(root, "btnDice", [this] { onBtnDice(); });
    _btnSure = Utility::addClickEventForChild(root, "btnSure", [this] { onBtnSure(); });
    _box = accountBox(Utility::seekChildByName(root, "imgNickNameBg"), "textfieldNickName", kNicknameLength,
                      ui::EditBox::InputMode::SINGLE_LINE, ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    hall::riseWhileEditing(_box, root, kIosRise, [this] { editBoxReturn(); });
}

void LayerRename::onEnter() {
    LayerBase::onEnter();
    Utility::registerHallEvent(hall::HallEventType::EVENT_MODIFY_NICKNAME, this, [this](const core::Args& v) {
        // An event without arguments is taken as a failed rename, so onModifyNickname gets a code
        // in either case.
        onModifyNickname(v.empty() ? U::MODIFY_NICKNAME_ERR_FAILED : static_cast<int>(core::arg(v, 0).toInt(-1)));
    });
    Utility::registerHallEvent(hall::HallEventType::EVENT_RANDOM_NICK_NAME, this,
                               [this](const core::Args& v) { onRandomNickname(core::arg(v, 0).toBool(), core::arg(v, 1)); });
}

void LayerRename::setTip(const std::string& text) { Utility::setLabelText(_textTip, text); }

void LayerRename::editBoxReturn() {
    if (auto error = hall::account::nicknameError(_box->getText())) {
        setTip(std::string(*error));
        // A name that breaks a rule cannot be sent until a later edit passes or a random-name
        // answer enables the button again.
        _btnSure->setEnabled(false);
        return;
    }
    setTip(_defaultTip);
    _btnSure->setEnabled(true);
}

void LayerRename::onBtnDice() {
    // Both buttons are off while the request runs, so there is no second draw and no rename with a
    // name about to be replaced. onRandomNickname turns them on again.
    _btnDice->setEnabled(false);
    _btnSure->setEnabled(false);
    hall::theVexoApiRequest->requestRandomNickName();
}

void LayerRename::onRandomNickname(bool ok, const core::Value& body) {
    // Done before the result is looked at, since a failure would otherwise leave both buttons
    // disabled.
    _btnDice->setEnabled(true);
    _btnSure->setEnabled(true);
    // A nil body becomes an empty name, which is handled as a failure even when ok is true.
    const std::string name = body.isNil() ? std::string() : body.toText();
    if (ok && !name.empty()) {
        _box->setText(name);
        return;
    }
    hall::screenServices().toast(std::string(S::STRING_CONNECT_FAILED));
}

void LayerRename::onBtnSure() {
    const bool windows = Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS;
    // On Windows the login kind is not asked; on other platforms a WeChat login gets a message box
    // and no rename.
    if (!windows && hall::account::isWeixinLogin()) {
        runtime::MessageBoxLayer::show(std::string(S::STRING_GUEST_CANT_BUY_PROP_TIP));
        return;
    }
    const std::string nickname = _box->getText();
    // A box that was never edited has not been through editBoxReturn, so empty text is caught
    // here.
    if (nickname.empty()) {
        setTip(std::string(S::STRING_INPUT_NICKNAME));
        return;
    }
    runtime::thePlazaSession->SendModifyNickname(nickname);
}

void LayerRename::onModifyNickname(int code) {
    if (code == U::MODIFY_NICKNAME_ERR_SUCCESS) {
        runtime::theAnalyticsMgr->LogEvent("rename_success", "rename_layer", 0);
        // Removal may release the last reference, so this one holds the layer until the method
        // ends.
        core::RefPtr<LayerRename> hold(this);
        removeFromParent();
        hall::screenServices().toast(std::string(S::MODIFY_NICKNAME_ERR_SUCCESS));
        return;
    }
    // A code without a tip text ends here, leaving the dialog and its tip as they were.
    auto tip = hall::account::nicknameResultTip(code);
    if (!tip) return;
    setTip(std::string(*tip));
    if (code != U::MODIFY_NICKNAME_ERR_NO_ITEM) return;
    // The rename card is the second row of the shop's item table.
    runtime::MessageBoxLayer::show(std::string(S::STRING_GET_NICKNAME_CARD), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [](runtime::MessageBoxLayer* box) {
                                       // The callback captures nothing from the dialog, and it
                                       // checks the config when the box is answered, not when it
                                       // is shown.
                                       if (box->getResult() != runtime::MSGBOX_RESULT_OK || !theSunvaleConfig) return;
                                       auto shop = theSunvaleConfig->ShopConfig();
                                       // The conditional yields a temporary, which the const
                                       // reference keeps alive to the end of the callback.
                                       const core::Json& rows = shop ? core::member(*shop, "ItemConfig") : core::Json();
                                       // rows[1] needs two entries: with one row, or with
                                       // ItemConfig missing, OK opens nothing.
                                       if (!rows.is_array() || rows.size() < 2) return;
                                       runLobbyAction(kShowShopItemDetail, {core::Value(rows[1])});
                                   });
}

}  // namespace marlinor
