#pragma once
// The quit confirmation. OK ends the process; the close and cancel buttons
// and the back key only take the confirmation away.
#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace hall {

class CloseLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/close_layer.csb";

    static core::RefPtr<CloseLayer> create() { return DialogBase::create<CloseLayer>(); }

    void onEnter() override;
    void onCloseBtnClick();
    // The key-value storage is written out first, so the last settings and
    // login slots survive, then the process ends with status 0.
    void onOkBtnClick();

protected:
    void onCreate(const core::Args& args) override;
    // The back key: closes the confirmation (its event goes no further).
    void onClose() override { onCloseBtnClick(); }

private:
    engine::Node* _bg = nullptr;
};

}  // namespace hall
