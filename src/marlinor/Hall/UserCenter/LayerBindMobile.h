#pragma once
// The lobby's phone binding: a number and an SMS code (boxes of at most 18
// characters), the 30..0 re-send count-down, and the binding request; or, in
// the re-check mode (showDefalutMobile), the code and the bound number handed
// to the caller instead. Opened by the user centre's btnBindPhone, the guest
// card's BtnPhone and a red-packet exchange without a bound phone
// ("LayerBindMobile"); the sign-in screen uses the re-check mode.
#include <functional>
#include <string>

#include "hall/uibehave_3/core/AccountInput.h"
#include "marlinor/Common/LayerBase.h"

namespace engine::ui {
class EditBox;
class Widget;
}  // namespace engine::ui

namespace marlinor {

class LayerBindMobile : public LayerBase {
public:
    static constexpr const char* kCsbFile = "marlinor/hall/ui/userCenter/layerBindMobile.csb";
    static constexpr const char* kTwiceTitle = "marlinor/hall/images/SunvaleUserInfo/text_two.png";
    static constexpr int kBoxLength = 18;
    static constexpr int kTypeBind = 1, kTypeRecheck = 2;
    using Recheck = std::function<void(const std::string& code, const std::string& number)>;

    LayerBindMobile() : LayerBase({kCsbFile, {0, 0, 0, 0}, true, true}) {}

    void setTwiceCheck();
    void showDefalutMobile(Recheck callback, int type);
    bool counting() const { return _countdown.running(); }

    void onEnter() override;
    void onExit() override;

protected:
    void initUI(const core::Args& args) override;

private:
    std::string number() const;
    void onNumberReturn();
    void onBtnObtain(engine::ui::Widget* pressed);
    void onBtnSave();
    void onSms(bool ok, const core::Json& reply);
    void onBindMobile(bool ok, const core::Json& reply);

    engine::ui::EditBox* _numberBox = nullptr;
    engine::ui::EditBox* _codeBox = nullptr;
    engine::ui::Widget* _btnObtain = nullptr;
    engine::ui::Widget* _btnReobtain = nullptr;
    engine::Node* _timer = nullptr;
    hall::ResendCountdown _countdown;
    int _type = kTypeBind;
    Recheck _callback;
};

}  // namespace marlinor
