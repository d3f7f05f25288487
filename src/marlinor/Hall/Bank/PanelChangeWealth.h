#pragma once
// The bank dialog's wealth panel: a slider and step buttons set a pending
// change between hand and bank (above 0 a withdraw, below 0 a deposit), OK
// sends it. It keeps the automatic-withdraw mode and amount that the battle
// uses when the player runs dry, in the engine's key-value storage.
//
// The panel's own copies of the hand and bank wealth change only by the
// answers of its own requests: each request carries its answer to the panel
// (the other listeners still hear the hub's event). The automatic withdraw's
// answer is handled even after the bank dialog has closed: a receiver node on
// the running scene (the battle) asks for it and ends with the battle.
//
// The tip layer is the battle's tip panel (held weakly); its tips are shown
// through the fishing event that the tip panel follows.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class CheckBox;
class Slider;
}  // namespace engine::ui

namespace marlinor {

class PanelChangeWealth : public engine::Node {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/bank/panelChangeWealth.csb";
    static constexpr int64_t kStep = 10000;
    static constexpr int64_t kDefaultAutoAmount = 10000;
    static constexpr const char* kAutoKey = "is_bank_auto";
    static constexpr const char* kAutoAmountKey = "auto_wealth_eachtime";
    static constexpr const char* kPage = "bank_layer";

    static core::RefPtr<PanelChangeWealth> create();
    PanelChangeWealth();

    void reset();
    bool getIsAuto() const { return _isAuto; }
    int64_t getAutoAmount() const { return _autoAmount; }
    // The automatic withdraw: at most the bank wealth, no waiting overlay.
    void getWealthFromBank();
    // The password typed at the login; withdraws use it when none is remembered.
    void setTypedPassword(std::string password) { _typedPassword = std::move(password); }
    void setTiplayer(core::Ref* layer) { _tipLayer = core::WeakRef<core::Ref>(layer); }
    void setBtnChangePasswordEvent(std::function<void()> fn) { _onChangePassword = std::move(fn); }
    // OK with no pending change closes the whole bank dialog.
    void setCloseEvent(std::function<void()> fn) { _onClose = std::move(fn); }

    // The player's moves.
    void onSlider(int percent);
    void onAdd();
    void onReduce();
    void onYes();
    void setAuto(bool on);

    int64_t getChange() const { return _change; }
    int64_t getHand() const { return _hand; }
    int64_t getBank() const { return _bank; }

    void onWithdrawAnswer(int64_t code);
    void onDepositAnswer(int64_t code);

    // The withdraw tip: "银行取款" or, automatic, "银行自动取款", the amount and "金蛋".
    static std::string withdrawTip(int64_t amount, bool automatic);
    // The panels' waiting overlay: at the screen origin above the panel, at most one.
    static void showWaitingOn(engine::Node* panel, core::RefPtr<engine::Node>& slot, bool on);

private:
    void init();
    void display();
    void showWaiting(bool on);
    void sendWithdraw(int64_t amount, engine::Node* asker, std::function<void(int64_t code)> answered) const;

    core::RefPtr<engine::Node> _root;
    engine::Node* _numCurWealth = nullptr;
    engine::Node* _numBankWealth = nullptr;
    engine::ui::Slider* _slider = nullptr;
    engine::ui::CheckBox* _checkboxAuto = nullptr;
    core::RefPtr<engine::Node> _waiting;
    int64_t _hand = 0, _bank = 0, _change = 0;
    bool _isAuto = false;
    int64_t _autoAmount = kDefaultAutoAmount;
    core::WeakRef<core::Ref> _tipLayer;
    std::string _typedPassword;
    std::function<void()> _onChangePassword, _onClose;
};

}  // namespace marlinor
