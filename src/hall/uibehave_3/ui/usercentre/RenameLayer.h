#pragma once
// Changes the nickname: typed or drawn at random from the web API, checked on
// return from the box, sent to the plaza, which takes a rename card for it.
// Opened on the running scene by the user centre's rename button and by a
// rename card used in the backpack.
#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/AccountInput.h"

namespace hall {

class RenameLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/rename_layer";
    static constexpr int kNicknameLength = 14;
    static constexpr double kIosRise = 75;

    static core::RefPtr<RenameLayer> create() { return DialogBase::create<RenameLayer>(); }

    void onEnter() override;

    void editBoxReturn();
    void onDiceBtnClick();
    void onRandomNickName(bool ok, const core::Value& body);
    void onRenameBtnClick();
    void handleModifyNickName(int code);

    engine::ui::EditBox* nicknameBox() const { return _nicknameBox.get(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _diceBtn = nullptr;
    engine::ui::Button* _sureBtn = nullptr;
    engine::ui::Text* _tipText = nullptr;
    std::string _defaultTip;
    core::RefPtr<engine::ui::EditBox> _nicknameBox;
    EditCloseFlag _editClose;
    // A confirm sent and not yet answered: a second tap sends nothing.
    bool _renaming = false;
};

}  // namespace hall
