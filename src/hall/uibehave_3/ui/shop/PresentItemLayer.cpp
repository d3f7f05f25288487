/*
 * Takes a receiver id and an amount for one held item, checks both, asks for confirmation and
 * sends the present. create hands the item and the held count to onCreate, which fills the widgets
 * and builds the two edit boxes. A confirm click runs the checks and opens a message box, and the
 * send happens in that box's callback. From then on _sent marks the answer as awaited, until the
 * event registered in onEnter brings the result to handlePresentItem, which clears the flag and
 * closes the dialog.
 */
#include "hall/uibehave_3/ui/shop/PresentItemLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/login/LoginEditBox.h"
#include "hall/uibehave_3/ui/shop/PurchaseRules.h"
#include "hall/uibehave_3/ui/prompts/ToastLayer.h"
#include "core/Text.h"
#include "hall/uibehave_3/ui/wealth/WealthDialogs.h"
#include "runtime/ItemPrototype.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace hall {

using engine::layout::seekWidget;
namespace S = ClientString;

// The two values travel by position, so their order here must match the indexes 0 and 1 that
// onCreate reads.
core::RefPtr<PresentItemLayer> PresentItemLayer::create(runtime::ItemPrototype* item, int64_t held) {
    return DialogBase::create<PresentItemLayer>(std::nullopt, {core::Value(item), core::Value(held)});
}

void PresentItemLayer::onCreate(const core::Args& args) {
    _item = core::arg(args, 0).as<runtime::ItemPrototype>();
    _held = core::arg(args, 1).toInt();
    auto root = loadLayout(kLayout);
    _bg = seekWidget<engine::Node>(root.get(), "bg_panel");
    for (const char* name : {"close_btn", "cancel_btn"})
        seekWidget<engine::ui::Button>(_bg, name)->addClickEventListener([this](core::Ref*) { onClose(); });
    seekWidget<engine::ui::Button>(_bg, "confirm_btn")->addClickEventListener([this](core::Ref*) { onConfirmBtnClick(); });
    if (_item) {
        seekWidget<engine::ui::ImageView>(_bg, "item_img")->loadTexture(pictureOrDefault(purchase::itemPicture(_item->imageId)));
        seekWidget<engine::ui::Text>(_bg, "name_text")->setString(_item->name);
    }
    seekWidget<engine::ui::Text>(_bg, "count_text")->setString(std::to_string(_held));
    // Builds an edit box from the layout's text field and puts it under the same parent. The
    // length caps of 10 and 7 stay below the 18 digits that presentInputError accepts.
    auto box = [this](const char* name, int length) {
        auto* field = seekWidget<engine::ui::TextField>(_bg, name);
        auto edit = LoginEditBox::fromTemplate(field, field->getParent());
        edit->setName(name);
        edit->setMaxLength(length);
        edit->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
        return edit;
    };
    _receiver = box("receiver_field", kIdLength);
    _amount = box("amount_field", kAmountLength);
}

void PresentItemLayer::onConfirmBtnClick() {
    theAudioMgr->playClick();
    // Without an item there is nothing to present, and while _sent is set an earlier present still
    // waits for its result.
    if (!_item || _sent) return;
    // Copies of the texts are checked, shown in the question and captured for the send, so later
    // edits in the fields cannot change what was confirmed.
    const std::string receiver = _receiver->getText(), amount = _amount->getText();
    const std::string message =
        purchase::presentInputError(receiver, amount, runtime::theMyself->GetId(), _held, _item->sort);
    if (!message.empty()) {
        ToastLayer::show(message);
        return;
    }
    const std::string question = core::replaceAll(
        core::replaceAll(core::replaceAll(std::string(S::STRING_PRESENT_CONTENT), "$itemnum$", amount), "$itemname$", _item->name),
        "$plauid$", receiver);
    // The box can outlive this dialog, so its callback holds a weak reference and does nothing
    // once the dialog is gone.
    core::WeakRef<PresentItemLayer> self(this);
    runtime::MessageBoxLayer::show(question, runtime::MSGBOX_TYPE_OK_CANCEL, [self, receiver, amount](runtime::MessageBoxLayer* b) {
        auto layer = self.lock();
        // _sent is tested again because it stays false while a question is open: two confirm
        // clicks could open two boxes, and the second OK must not send again.
        if (!layer || b->getResult() != runtime::MSGBOX_RESULT_OK || layer->_sent) return;
        const std::string text =
            core::replaceAll(core::replaceAll(core::replaceAll(std::string(S::STRING_PRESENT_CONTEXT), "$nickname$",
                                             runtime::theMyself->GetNickname()),
                                  "$count$", amount),
                       "$itemname$", layer->_item->name);
        // Set before the send, since handlePresentItem drops a result that arrives while the flag
        // is false.
        layer->_sent = true;
        // std::stoll cannot throw here: presentInputError let through just digit strings of at
        // most 18 characters.
        runtime::thePlazaSession->SendPresentItem(std::stoll(receiver), layer->_item->itemId, std::stoll(amount), true,
                                                  std::string(S::STRING_PRESENT_TITLE), text);
    });
}

void PresentItemLayer::handlePresentItem(int64_t result) {
    if (!_sent) return;  // a present of another screen
    _sent = false;
    switch (result) {
        case 0: ToastLayer::show(std::string(S::STRING_PRESENT_SUCCEED)); break;
        case 1: ToastLayer::show(std::string(S::STRING_PRESENT_FAILED_CHECKID)); break;
        case 2: ToastLayer::show(std::string(S::STRING_PRESENT_ITEM_NOT_ENOUGH)); break;
        case 3: ToastLayer::show(std::string(S::STRING_PRESENT_DENYED)); break;
        // An unknown result shows no toast but still closes the dialog, like the listed ones.
        default: break;
    }
    onClose();
}

void PresentItemLayer::onEnter() {
    DialogBase::onEnter();
    core::WeakRef<PresentItemLayer> self(this);
    theHallEventMgr->registerUiHandler(HallEventType::EVENT_PRESENT_ITEM, this, [self](const core::Args& v) {
        // The fallback -1 matches no case of handlePresentItem, so it ends in a close without a
        // toast.
        if (auto layer = self.lock()) layer->handlePresentItem(core::arg(v, 0).toInt(-1));
    });
    showEnterAnimation(_bg);
}

void PresentItemLayer::onClose() {
    closeOnce(_bg);
}

}  // namespace hall
