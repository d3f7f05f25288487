#pragma once
// The invite-code dialog (class "InvateCodeLayer"): one field and one save
// button that binds the typed code once; after a successful bind the shared
// store marks the code as bound and the Recommend button hears of it through
// the hub (EVENT_INVITE_CODE_BOUND).
//
// Reached from: the Recommend plug-in button (registry name "InviteCodeLayer").
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class InviteCodeLayer : public DialogBase {
public:
    static constexpr const char* kClassName = "InvateCodeLayer";
    static constexpr const char* kLayout = "ui/ui_3/invite_code_layer";
    static constexpr double kKeyboardLift = 150;

    static core::RefPtr<InviteCodeLayer> create() { return DialogBase::create<InviteCodeLayer>(); }

    void onEnter() override;
    void onSaveBtnClick();
    void handleBind(bool ok, const core::Json& reply);
    engine::ui::EditBox* editBox() const { return _box.get(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _frame = nullptr;
    core::RefPtr<engine::ui::EditBox> _box;
    // Set by the keyboard's return: the next touch only clears it.
    EditCloseFlag _editClose;
};

}  // namespace hall
