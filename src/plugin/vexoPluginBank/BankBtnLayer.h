#pragma once
// The bank button: the bank through the remembered bank password, else the bank login.
#include "plugin/PluginButton.h"

namespace hall {

class BankBtnLayer : public PluginButton {
public:
    static constexpr const char* kLayout = "plugin/ui/bottom_normal_ui.csb";
    static constexpr const char* kPicture = "plugin/vexoPluginBank/res/bank_btn.png";

    static core::RefPtr<BankBtnLayer> create();
    void onBankBtnClick();
};

}  // namespace hall
