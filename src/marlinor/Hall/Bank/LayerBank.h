#pragma once
// The fishing bank: hosts the wealth panel and the password panel and
// switches between them; in a battle it can withdraw on its own and close at
// once. It keeps the bank password typed at the login for its own lifetime
// (the withdraws need it when the password is not remembered) and never
// stores it.
//
// LayerBank (the bank login, the battle's lobby actions and the lobby's
// bank button reach it) and LayerLoginBank register under their class names
// with registerBankLayers.
#include <string>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace marlinor {

class PanelChangePassword;
class PanelChangeWealth;

class LayerBank : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bank/layerBank.csb";

    LayerBank() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    void setTipLayer(core::Ref* layer);
    // The password typed at the login, for this dialog's withdraws.
    void setTypedPassword(const std::string& password);
    void switchToWealthPanel();
    void switchToPasswordPanel();
    void autoGetWealthFromBank();

    PanelChangeWealth* wealthPanel() const { return _wealth; }
    PanelChangePassword* passwordPanel() const { return _password; }

protected:
    void initUI(const core::Args& args) override;

private:
    PanelChangeWealth* _wealth = nullptr;
    PanelChangePassword* _password = nullptr;
};

// The bank's class names in the lobby's layer registry, and the battle's
// "LayerLoginBank.show" action.
void registerBankLayers();

}  // namespace marlinor
