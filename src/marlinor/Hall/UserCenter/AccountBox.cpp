/*
 * Helpers for account dialogs: one swaps a layout's text field for an edit box, one runs the
 * resend timer's display, and one checks a mobile number and shows what is wrong with it. They
 * keep no state of their own; the countdown object and the nodes belong to the caller.
 */
#include "marlinor/Hall/UserCenter/AccountBox.h"

#include <string>

#include "engine/ui/TextField.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/core/AccountInput.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

engine::ui::EditBox* accountBox(engine::Node* parent, std::string_view field, int maxLength,
                                engine::ui::EditBox::InputMode mode, std::optional<engine::ui::EditBox::InputFlag> flag) {
    auto* text = Utility::seekChildByName<engine::ui::TextField>(parent, field);
    std::optional<int> inputFlag;
    // Without a flag the optional stays empty, which leaves the choice of input flag to the
    // replacement helper.
    if (flag) inputFlag = static_cast<int>(*flag);
    auto* box = Utility::replaceTextFieldByEditBox(text, maxLength, static_cast<int>(mode), inputFlag);
    if (!box) {
        // The layout lacks the field (the strict lookup has reported it): an
        // empty box of the same rules keeps the dialog working.
        auto fresh = engine::ui::EditBox::create({1, 1});
        fresh->setMaxLength(maxLength);
        parent->addChild(fresh.get());
        box = fresh.get();
    }
    // The box takes the field's name, so a later lookup by that name finds the box.
    box->setName(std::string(field));
    return box;
}

// Shows the timer at once and swaps it for the reobtain node when the countdown ends. Hiding
// reobtain beforehand is up to the caller. The callbacks hold plain node pointers, so timer and
// reobtain must live as long as the countdown can call back.
void startResendCountdown(hall::ResendCountdown& countdown, engine::Node* owner, engine::Node* timer,
                          engine::Node* reobtain) {
    timer->setVisible(true);
    auto* num = Utility::seekChildByName(timer, "numTimer");
    countdown.start(
        owner, [num](int seconds) { Utility::setLabelText(num, std::to_string(seconds)); },
        [timer, reobtain] {
            timer->setVisible(false);
            reobtain->setVisible(true);
        });
}

// Returns true when the number is wrong, not when it is valid, so a caller stops on true; the
// toast has then been shown already.
bool toastMobileNumberError(const std::string& number) {
    auto error = hall::account::mobileNumberError(number);
    if (error) hall::screenServices().toast(std::string(*error));
    return error.has_value();
}

}  // namespace marlinor
