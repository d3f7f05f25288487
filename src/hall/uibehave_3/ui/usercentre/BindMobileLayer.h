#pragma once
// Binds a mobile number to the logged-in account: the number, an SMS code
// asked for with a 30-second re-send count-down, and the bind request.
// Opened by the user centre's bind button (as its child), by the lottery
// and prize screens (registry name "BindMobileLayer", on the running scene)
// and by the backpack's phone-credit exchange in its exchange variant.
#include <functional>
#include <string>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "hall/uibehave_3/core/DialogBase.h"
#include "hall/uibehave_3/core/AccountInput.h"

namespace hall {

class BindMobileLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/bind_mobile_ui";
    static constexpr const char* kExchangeTitle = "images/Exchange/confirm_exchange_title.png";
    static constexpr int kNumberLength = 11, kCodeLength = 11;
    static constexpr double kIosRise = 40;

    static core::RefPtr<BindMobileLayer> create() { return DialogBase::create<BindMobileLayer>(); }

    // The prize exchange's variant: the tip shown, the exchange title. bound,
    // when given, is the exchange's own answer: it runs once the player has
    // confirmed the binding's success box, after the hub's
    // EVENT_BINGD_MOBILE_SUCCESS that every screen hears.
    void showWithExchange(std::function<void()> bound = {});

    void onEnter() override;
    void onExit() override;

    void onMobileNumReturn();
    void onGetVerifyBtnClick(engine::ui::Button* tapped);
    void onSMSCallback(bool ok, const core::Value& reply);
    void onSaveBtnClick();
    void onBindCallback(bool ok, const core::Value& reply, const std::string& number);

    engine::ui::EditBox* numberBox() const { return _numberBox.get(); }
    engine::ui::EditBox* codeBox() const { return _codeBox.get(); }
    bool isCountingDown() const { return _countdown.running(); }

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    engine::Node* _root = nullptr;
    engine::Node* _bg = nullptr;
    engine::ui::Button* _obtainBtn = nullptr;
    engine::ui::Button* _reobtainBtn = nullptr;
    engine::ui::Button* _timerBtn = nullptr;
    engine::ui::Text* _tipText = nullptr;
    core::RefPtr<engine::ui::EditBox> _numberBox, _codeBox;
    ResendCountdown _countdown;
    EditCloseFlag _editClose;
    std::function<void()> _bound;
};

}  // namespace hall
