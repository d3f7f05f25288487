/*
 * Shows a user's card whose controls depend on whether the user is the player, a friend or
 * neither. open() builds the layer and puts it on the running scene; initData turns the given
 * value into a FriendUser, which the later methods consult. Edits and friend requests are sent to
 * the plaza session, and the card follows the results through hall events registered in onEnter.
 * Deleting a friend also clears the texts that the message board holds for them.
 */
#include "marlinor/Hall/Friends/LayerUserInfo.h"

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "runtime/AgentManager.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/PropertyData.h"

namespace marlinor {

using namespace engine;
namespace E = hall::HallEventType;
namespace CS = hall::ClientString;

namespace {

// Turns a missing result into an empty string so that callers can pass it straight to a label.
std::string shortName(const std::string& text, int width, int cut) {
    return hall::theGameClientLibUtil->getShortName(text, width, cut).value_or("");
}

}  // namespace

// The function is wrapped in a LobbyCallback so that it can travel as a core::Value; initData
// takes it back from argument 1.
void LayerUserInfo::open(const core::Value& user, std::function<void()> onAdd) {
    auto card = LayerBase::create<LayerUserInfo>({user, core::Value(core::make<LobbyCallback>(std::move(onAdd)))});
    Director::getInstance()->getRunningScene()->addChild(card.get());
    card->show();
}

void LayerUserInfo::initData(const core::Args& args) {
    _user = friends::FriendUser::from(core::arg(args, 0));
    if (auto* cb = core::arg(args, 1).as<LobbyCallback>()) _onAdd = cb;
}

void LayerUserInfo::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    Utility::setLabelText(Utility::seekChildByName(root, "textName"), shortName(friends::withoutReturns(_user.nickname), 12, 12));
    Utility::setLabelText(Utility::seekChildByName(root, "textId"), "ID:" + std::to_string(_user.id));
    Utility::seekChildByName<ui::ImageView>(root, "imgFace")
        ->loadTexture(runtime::theAppDelegateBase->loadFace(_user.customFace, _user.faceId));
    auto* field = Utility::seekChildByName<ui::TextField>(root, "textFieldMotto");
    _mottoBox = Utility::replaceTextFieldByEditBox(field, 20, static_cast<int>(ui::EditBox::InputMode::SINGLE_LINE));
    _mottoBox->setName("editMotto");
    // Holds the full motto as the baseline for the edit handler, while the box may show a
    // shortened form.
    _keptMotto = _user.shownMotto();
    _mottoBox->setText(_user.motto.empty() ? _keptMotto : shortName(_keptMotto, 32, 30));
    const bool self = _user.isSelf();
    Utility::seekChildByName(root, "imgPencil")->setVisible(self);
    Utility::seekChildByName(root, "btnRename")->setVisible(self);
    // Other users' cards use the same box, but only to display the motto.
    _mottoBox->setEnabled(self);
    _mottoBox->registerScriptEditBoxHandler([this](const std::string& event, ui::EditBox* box) {
        auto* pencil = Utility::seekChildByName(_rootNode.get(), "imgPencil");
        // The pencil is hidden while editing and comes back on "return", whether or not anything
        // is sent.
        if (event == "began") pencil->setVisible(false);
        if (event != "return") return;
        pencil->setVisible(true);
        // Text equal to the baseline sends no request. The baseline isn't moved here but in the
        // EVENT_USER_UPDATE handler, once the signature is reported as updated.
        if (box->getText() == _keptMotto) return;
        runtime::PropertyData profile;
        profile.SetPropertyString(runtime::USER_ATTR_SIGNATURE, box->getText());
        runtime::thePlazaSession->SendModifyProfile(profile);
    });
    showButtons();
    Utility::addClickEventForChild(root, "btnCopyId", [this] {
        runtime::theAppDelegateBase->copyToClipboard(std::to_string(_user.id));
        hall::screenServices().toast(std::string(CS::STRING_COPY_RIGHT));
    });
    Utility::addClickEventForChild(root, "btnAddFriend", [this] { onAddFriend(); });
    Utility::addClickEventForChild(root, "btnDeleteFriend", [this] { onDeleteFriend(); });
    Utility::addClickEventForChild(root, "btnRename", [this] { onRename(); });
}

// At most one of the two buttons is visible: add for a stranger, delete for a friend, none on the
// player's own card.
void LayerUserInfo::showButtons() {
    const bool other = !_user.isSelf();
    Utility::seekChildByName(_rootNode.get(), "btnAddFriend")->setVisible(other && !_user.isFriend());
    Utility::seekChildByName(_rootNode.get(), "btnDeleteFriend")->setVisible(other && _user.isFriend());
}

void LayerUserInfo::onEnter() {
    LayerBase::onEnter();
    Utility::registerHallEvent(E::EVENT_USER_UPDATE, this, [this](const core::Args&) {
        auto* me = runtime::theMyself;
        // The event covers any change to the player, so the field flag is checked before reporting
        // a motto edit as successful.
        if (_user.isSelf() && me->IsFieldUpdate(runtime::USER_FIELD_SIGNATURE)) {
            hall::screenServices().toast(std::string(CS::STRING_RANK_PROCLAIM_EDIT_SUCCESS));
            // Takes the box's text as the new baseline, so leaving the box again without a change
            // sends nothing.
            _keptMotto = _mottoBox->getText();
        }
        if (me->IsFieldUpdate(runtime::USER_FIELD_NICKNAME) && _user.isSelf())
            Utility::setLabelText(Utility::seekChildByName(_rootNode.get(), "textName"),
                                  shortName(friends::withoutReturns(me->GetNickname()), 12, 12));
    });
    Utility::registerHallEvent(E::EVENT_CONTACT_USER_UPDATE, this, [this](const core::Args&) {
        // Runs once the user counts as a friend, which swaps the add button for the delete button
        // on an open card.
        if (_user.isFriend()) showButtons();
    });
}

void LayerUserInfo::onAddFriend() {
    // The callback runs first, before the request is sent and the card is hidden.
    if (_onAdd) (*_onAdd)();
    // The request carries the player's own motto: the card's motto is the other user's.
    runtime::thePlazaSession->SendAddFriend(_user.id, runtime::theMyself->GetSignature());
    // Reports that the request was sent; no answer is awaited.
    hall::screenServices().toast("已成功发送好友申请");
    hide();
}

void LayerUserInfo::onDeleteFriend() {
    // The confirmation box can outlive the card, so the handler holds a weak reference and its own
    // copy of the id. The deletion goes ahead even if the card is gone; only hide() needs it.
    core::WeakRef<LayerUserInfo> self(this);
    const int64_t id = _user.id;
    // The nickname is put in as text, never read as a format.
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, "确定要删除好友" + _user.nickname + "吗", [self, id] {
        auto& left = hall::theHallDataMgr->contactMsgForOther;
        // Same key as the message board uses, so a friend added again later starts with an empty
        // list.
        if (left && left->is_object()) left->erase(std::to_string(id));
        runtime::thePlazaSession->SendAddRemoveContactUser(id, true);
        if (auto card = self.lock()) card->hide();
    });
}

// On Windows the platform id alone decides. Elsewhere all three must hold: a user plugin exists,
// the login was through a third platform, and the plugin is named "Weixin". A null plugin gives
// false before its name is read.
bool LayerUserInfo::isWeChatUser() {
    if (Application::getInstance()->getTargetPlatform() == Application::Platform::OS_WINDOWS)
        return runtime::thePlazaController->getPlatformId() == kWindowsWeChatPlatform;
    auto* plugin = runtime::theAgentManager->getUserPlugin();
    return plugin && runtime::thePlazaController->getLoginType() == runtime::LOGIN_T_THIRD_PLATFORM &&
           plugin->getPluginName() == "Weixin";
}

void LayerUserInfo::onRename() {
    // WeChat users get an explanation instead of the rename layer.
    if (isWeChatUser()) {
        MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_ONLY, "因为您是微信用户，无法在游戏中修改昵称。");
        return;
    }
    openLobbyLayer("LayerRename");
}

}  // namespace marlinor
