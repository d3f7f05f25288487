#pragma once
// Changes the login password of an account that is not a guest: the old
// password, the new one twice, checked before anything is sent; the plaza
// answers with a result code. Opened by the user centre's account button
// (as its child) while the user is not a guest.
#include <string>

#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/AccountInput.h"

namespace hall {

class ModifyPwdLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/modify_pwd_ui";
    static constexpr const char* kPage = "modify_pwd_layer";
    static constexpr int kPwdLength = 18;

    static core::RefPtr<ModifyPwdLayer> create() { return DialogBase::create<ModifyPwdLayer>(); }

    void onEnter() override;

    void onSaveBtnClickEvent();
    void onModifyPwdCallback(int code);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    core::RefPtr<engine::ui::EditBox> _oldBox, _newBox, _againBox;
    EditCloseFlag _editClose;
    bool _savePressed = false;
    std::string _newPwd;  // of the request under way
};

}  // namespace hall
