#pragma once
// The item present: the player gives some of a held item to another user by
// user id; the runtime delivers it with a mail. Receiver id and amount are
// checked strictly before anything is sent (PurchaseRules' presentInputError).
//
// Opened by the user centre's bag (registry "PresentItemLayer" with
// (nothing, item prototype, count held)) on the running scene.
#include <cstdint>

#include "core/Ref.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace runtime {
class ItemPrototype;
}

namespace hall {

class PresentItemLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/present_item_layer";
    static constexpr int kIdLength = 10, kAmountLength = 7;

    static core::RefPtr<PresentItemLayer> create(runtime::ItemPrototype* item, int64_t held);

    void onConfirmBtnClick();
    void handlePresentItem(int64_t result);

    void onEnter() override;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    core::RefPtr<runtime::ItemPrototype> _item;
    int64_t _held = 0;
    bool _sent = false;
    engine::Node* _bg = nullptr;
    core::RefPtr<engine::ui::EditBox> _receiver, _amount;
};

}  // namespace hall
