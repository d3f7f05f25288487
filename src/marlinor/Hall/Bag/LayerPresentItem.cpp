/*
 * Opens a dialog for one bag row, checks the typed receiver and amount, asks for confirmation and
 * sends the present through the plaza session. The path runs from showByItemId through initUI to
 * onConfirm, and from the answer to onResult. The dialog closes on success or cancel and stays
 * open after a refusal. The row is copied into the dialog, so it does not lean on the config table
 * afterwards.
 */
#include "marlinor/Hall/Bag/LayerPresentItem.h"

#include <fmt/format.h>

#include "core/JsonUtil.h"
#include "core/Value.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AskerReply.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/MsgConfig.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/BagConfig.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

namespace R = NeritServiceString::PresentItemResult;
namespace ui = engine::ui;
using core::jsonText;
using core::member;

namespace {

// The whole number typed; 0 when the text is no number.
int64_t typedNumber(const std::string& text) {
    auto n = core::Value(text).number();
    return n ? static_cast<int64_t>(*n) : 0;
}

}  // namespace

// Looks up both the row and the scene before making anything, so a failure leaves nothing behind.
// The local reference ends with this call; the returned pointer relies on the scene keeping its
// child.
LayerPresentItem* LayerPresentItem::showByItemId(int64_t itemId) {
    auto* config = SunvaleConfig::getInstance();
    SunvaleConfig::Table table = config ? config->BagConfig() : nullptr;
    const core::Json* row = table ? BagConfig::findRow(*table, itemId) : nullptr;
    auto* scene = engine::Director::getInstance()->getRunningScene();
    if (!row || !scene) return nullptr;
    auto layer = LayerBase::create<LayerPresentItem>({}, *row);
    scene->addChild(layer.get());
    layer->show();
    return layer.get();
}

std::string LayerPresentItem::confirmText(const std::string& name, int64_t amount, const std::string& receiver) {
    return fmt::format("是否赠送{}{}个给id为{}的用户？", name, amount, receiver);
}

std::string LayerPresentItem::mailText(const std::string& nickname, int64_t amount, const std::string& name) {
    return fmt::format("玩家{}为你送来了{}个{}", nickname, amount, name);
}

void LayerPresentItem::initUI(const core::Args&) {
    Node* root = getRootNode();
    _owned = Utility::getItemAmount(core::jsonInt(member(_record, "id")));
    Utility::setLabelText(Utility::seekChildByName(root, "textName"), jsonText(member(_record, "name")));
    Utility::setLabelText(Utility::seekChildByName(root, "numOwnAmount"), std::to_string(_owned));
    auto* img = Utility::seekChildByName<ui::ImageView>(root, "imgItem");
    img->loadTexture(jsonText(member(_record, "image")));
    // Swaps a text field of the layout for a numeric edit box. The new box takes over the field's
    // name, so a search by that name still finds it.
    auto box = [root](const char* name) {
        auto* field = Utility::seekChildByName<ui::TextField>(root, name);
        auto* edit = Utility::replaceTextFieldByEditBox(field, kMaxLength, static_cast<int>(ui::EditBox::InputMode::NUMERIC),
                                                        static_cast<int>(ui::EditBox::InputFlag::SENSITIVE));
        edit->setName(name);
        edit->setText("");
        return edit;
    };
    _playerId = box("textFiledPlayerId");
    _amount = box("textFiledPresentAmount");
    Utility::addClickEventForChild(root, "btnConfirm", [this] {
        GameSoundMgr::playEffect(Utility::kClickSound);
        onConfirm();
    });
    Utility::addClickEventForChild(root, "btnCancel", [this] {
        GameSoundMgr::playEffect(Utility::kClickSound);
        hide();
    });
}

// The checks run in order: own id, missing receiver, then amount. Empty text or letters read as 0,
// so they end at the receiver check or, in the second box, at the amount check. Each failure shows
// a toast and leaves the input as typed.
void LayerPresentItem::onConfirm() {
    const std::string receiverText = _playerId->getText();
    const int64_t receiver = typedNumber(receiverText);
    if (receiver == runtime::theMyself->GetId()) {
        hall::screenServices().toast(kToSelf);
        return;
    }
    if (receiver == 0) {
        hall::screenServices().toast(kNoReceiver);
        return;
    }
    const int64_t amount = typedNumber(_amount->getText());
    if (amount <= 0) {
        hall::screenServices().toast(kNoAmount);
        return;
    }
    const std::string name = jsonText(member(_record, "name"));
    const int64_t itemId = core::jsonInt(member(_record, "id"));
    core::WeakRef<LayerPresentItem> self(this);
    // The question shows the parsed number, not the raw text: "007" is asked about and sent as 7.
    // The callback keeps copies of the receiver, item and amount, so what is sent is what was
    // confirmed, even if the boxes change meanwhile.
    runtime::MessageBoxLayer::show(confirmText(name, amount, std::to_string(receiver)), runtime::MSGBOX_TYPE_OK_CANCEL,
                                   [self, receiver, itemId, amount, name](runtime::MessageBoxLayer* box) {
                                       if (box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                       // The question box can outlive this dialog; if the dialog
                                       // is gone by then, nothing is sent, even on OK.
                                       auto layer = self.lock();
                                       if (!layer) return;
                                       runtime::thePlazaSession->SendPresentItem(
                                           receiver, itemId, amount, true, kMailTitle,
                                           mailText(runtime::theMyself->GetNickname(), amount, name),
                                           hall::askerCode(layer.get(), -1, [l = layer.get()](int64_t code) { l->onResult(code); }));
                                   });
}

// Only success hides the dialog. The refusals with an offer open a yes-or-no box whose action
// leads to the VIP dialog or the shop, and other codes just show their text.
void LayerPresentItem::onResult(int64_t code) {
    auto upgrade = [] { runLobbyAction(kShowVipLayer); };
    switch (code) {
        case R::SUCCESS:
            hide();
            hall::screenServices().toast(MsgConfig::text(MsgConfig::PresentResultMsg(), R::SUCCESS).value_or(""));
            return;
        case R::NO_RIGHT:
            // Frozen rights are told apart from a level that is too low, because the first offer
            // leads to the shop and the second to the VIP upgrade.
            if (Utility::getSelfVipInfo().isFrozen)
                MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kFrozenOffer, [] { runLobbyAction(kShowShopPage, {int64_t{1}}); });
            else
                MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kVipOffer, upgrade);
            return;
        case R::REACH_LIMIT:
            MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, kLimitOffer, upgrade);
            return;
        default:
            // A code without an entry in the message table gives an empty text instead of failing.
            hall::screenServices().toast(MsgConfig::text(MsgConfig::PresentResultMsg(), static_cast<int>(code)).value_or(""));
    }
}

}  // namespace marlinor
