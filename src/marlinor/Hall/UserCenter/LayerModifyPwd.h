#pragma once
// The lobby's login-password change: old, new and new-again boxes (at most 18
// characters, hidden), the checks in their order with a toast each, then the
// plaza's password request under the waiting layer. Opened by the user
// centre's btnModifyPwd ("LayerModifyPwd").
#include <string>

#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
}

namespace marlinor {

class LayerModifyPwd : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerModifyPwd.csb";
    static constexpr int kPwdLength = 18;
    static constexpr const char* kPage = "modify_pwd_layer";

    LayerModifyPwd() : LayerBase({kCsbFile, {0, 0, 0, 0}, false, true}) {}

    // The answer to this dialog's change to the typed password.
    void onModifyPassword(int code, const std::string& typed);

protected:
    void initUI(const core::Args& args) override;

private:
    void onBtnSave();

    engine::ui::EditBox* _old = nullptr;
    engine::ui::EditBox* _new = nullptr;
    engine::ui::EditBox* _again = nullptr;
};

}  // namespace marlinor
