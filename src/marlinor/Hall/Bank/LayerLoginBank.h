#pragma once
// The fishing bank's login: logs into the bank with the remembered password
// when there is one, else with the one the player types, and on success opens
// the bank (in a battle, the bank's automatic withdraw). It is made hidden and
// shows itself only when the player must type a password.
//
// While it lives it owns the plaza session's bank-login answer; on exit it
// gives the answer back to the hall's hub, in the lobby and in a battle.
#include <string>

#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class Button;
class CheckBox;
class EditBox;
}  // namespace engine::ui

namespace marlinor {

class LayerLoginBank : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bank/layerLoginBank.csb";
    static constexpr const char* kShowAction = "LayerLoginBank.show";
    static constexpr const char* kEmptyPasswordTip = "请输入密码";
    static constexpr double kEmptyPasswordSeconds = 1;
    static constexpr int kMaxLength = 18;

    LayerLoginBank() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    // The battle's tip panel (creation value 0 when made by name), handed to the bank.
    void setTipLayer(core::Ref* layer) { _tipLayer = core::WeakRef<core::Ref>(layer); }
    void onLogin();
    void onLoginAnswer(int64_t code, int64_t bankWealth);

    engine::ui::EditBox* passwordBox() const { return _password; }
    engine::ui::Button* loginButton() const { return _btnLogin; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    void initData(const core::Args& args) override;
    void initUI(const core::Args& args) override;

private:
    void openBank(const std::string& typed);

    bool _remember = false;
    engine::ui::EditBox* _password = nullptr;
    engine::ui::CheckBox* _checkboxRemember = nullptr;
    engine::ui::Button* _btnLogin = nullptr;
    core::WeakRef<core::Ref> _tipLayer;
};

}  // namespace marlinor
