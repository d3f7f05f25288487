/*
 * Shows an editable greeting and sends it with the friend request to the player whose id initData
 * took from the first argument. The label holds the greeting, and the edit box holds text only
 * while the player types.
 */
#include "marlinor/Hall/Friends/LayerAddFriend.h"

#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "runtime/Myself.h"
#include "runtime/PlazaSession.h"

namespace marlinor {

using namespace engine;

void LayerAddFriend::initData(const core::Args& args) { _playerId = core::arg(args, 0).toInt(); }

void LayerAddFriend::initUI(const core::Args&) {
    Node* root = _rootNode.get();
    auto* label = Utility::seekChildByName<ui::Text>(root, "textGreeting");
    label->setString("你好啊，我是" + runtime::theMyself->GetNickname());
    auto* field = Utility::seekChildByName<ui::TextField>(root, "textFieldGreeting");
    _box = Utility::replaceTextFieldByEditBox(field, 20, static_cast<int>(ui::EditBox::InputMode::ANY),
                                              static_cast<int>(ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE));
    _box->setName("editGreeting");
    // The text moves between the two so that it is never drawn twice: "began" hands it to the box
    // and empties the label, "return" hands it back.
    _box->registerScriptEditBoxHandler([label](const std::string& event, ui::EditBox* box) {
        if (event == "began") {
            box->setText(label->getString());
            label->setString("");
        } else if (event == "return") {
            label->setString(box->getText());
            box->setText("");
        }
    });
    auto click = [] { GameSoundMgr::playEffect(Utility::kClickSound); };
    Utility::addClickEventForChild(root, "btnCancel", [this, click] {
        click();
        hide();
    });
    Utility::addClickEventForChild(root, "btnConfirm", [this, click, label] {
        click();
        // The request takes the label's text, so an edit counts once "return" has copied it back.
        // The toast follows at once, without waiting for an answer.
        runtime::thePlazaSession->SendAddFriend(_playerId, label->getString());
        hall::screenServices().toast("已向对方发送申请");
        hide();
    });
}

}  // namespace marlinor
