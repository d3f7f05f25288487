#pragma once
// The rank signature editor: the user types a new signature (at most 20
// characters) and sends it; the first reply, whatever it says, closes it, and
// a successful one keeps the text as the own record's SignATure.
//
// Reached from: the own-rank row of a ranking panel (its modify button).
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class RankEditProclaimLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/edit_proclaim_layer";
    static constexpr int kMaxLength = 20;
    static constexpr double kKeyboardLift = 50;

    static core::RefPtr<RankEditProclaimLayer> create() { return DialogBase::create<RankEditProclaimLayer>(); }

    void onEnter() override;
    void onOkBtnClick();
    void handleReply(bool ok, const core::Json& reply);
    engine::ui::EditBox* editBox() const { return _box.get(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void close(bool withSound);

    engine::Node* _root = nullptr;
    core::RefPtr<engine::ui::EditBox> _box;
    std::string _sent;
};

}  // namespace hall
