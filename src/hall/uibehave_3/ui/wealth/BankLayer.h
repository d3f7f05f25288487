#pragma once
// The bank: moves wealth between the hand and the bank (the wealth tab) and
// changes the bank password (the password tab). Only the hub opens it, after a
// successful bank login, with the balance of the login's answer.
//
// The dialog keeps its own figures: the confirmed balance, and the target
// split that the player sets up; hand + bank stays the total throughout.
#include "core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/ui/wealth/BankLoginLayer.h"
#include "hall/uibehave_3/core/BankMath.h"

namespace hall {

class BankLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/bank_layer";
    static constexpr const char* kOkBtnImage = "images/Common3/btn_2.png";
    static constexpr const char* kOkLabelImage = "images/Common3/ok.png";
    static constexpr int kPwdMaxLength = 18;
    static constexpr double kResultToastSeconds = 1;
    static constexpr double kPwdToastSeconds = 3;
    static constexpr double kShift = 80, kShiftSeconds = 0.1;

    static core::RefPtr<BankLayer> create() { return DialogBase::create<BankLayer>(); }

    void setBankWealth(int64_t bankWealth);

    void onEnter() override;
    void onExit() override;

    void onAccessWealthLabelClickEvent();
    void onModifyPwdLabelClickEvent();
    void onResetBtnClickEvent();
    void onSliderNumEvent(int position);
    void onAddBtnClickEvent();
    void onCutBtnClickEvent();
    void onDepositBtnClickEvent();
    void onWithdrawBtnClickEvent();
    void onModifyPwdClickEvent();
    void handleDepositBankOpcode(int64_t code);
    void handleWithdrawBankOpcode(int64_t code);
    void handleModifyPwdOpcode(int64_t code);
    void updateUiInfo(bool force = false);

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    core::RefPtr<engine::ui::EditBox> passwordBox(const char* name);
    int64_t total() const;
    void apply(const bank::Split& split);
    void logResult(std::string_view eventId, int64_t code);

    engine::Node* _bg = nullptr;
    engine::Node* _wealthPanel = nullptr;
    engine::Node* _pwdPanel = nullptr;
    engine::Node* _wealthLight = nullptr;
    engine::Node* _pwdLight = nullptr;
    engine::ui::Text* _handText = nullptr;
    engine::ui::Text* _bankText = nullptr;
    engine::ui::Slider* _slider = nullptr;
    engine::ui::Button* _depositBtn = nullptr;
    engine::ui::Button* _withdrawBtn = nullptr;
    engine::ui::Button* _cancelBtn = nullptr;
    engine::ui::ImageView* _cancelLabel = nullptr;
    core::RefPtr<engine::ui::EditBox> _oldPwdBox, _newPwdBox, _againPwdBox;

    int64_t _myWealth = 0;
    int64_t _wealth = 0;
    int64_t _bankWealth = 0;
    int _sldPercent = 0;
    bool _bBankOperate = false;
    bool _bModifyOperate = false;
    bool _bOkCancel = false;
    EditCloseFlag _editClose;
};

}  // namespace hall
