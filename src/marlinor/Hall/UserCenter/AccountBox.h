#pragma once
// What the lobby's account dialogs share: their edit boxes, each in the place
// of a layout's text field (Utility::replaceTextFieldByEditBox) and keeping
// the field's name, so a script or a test types into it by that name; the
// SMS count-down on the layout's timer; the number check's toast.
#include <optional>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "hall/uibehave_3/core/AccountInput.h"

namespace marlinor {

engine::ui::EditBox* accountBox(engine::Node* parent, std::string_view field, int maxLength,
                                engine::ui::EditBox::InputMode mode = engine::ui::EditBox::InputMode::SINGLE_LINE,
                                std::optional<engine::ui::EditBox::InputFlag> flag = std::nullopt);

// The SMS count-down of a dialog: timer shown with its numTimer counting 30
// to 0, then hidden and the re-send button shown.
void startResendCountdown(hall::ResendCountdown& countdown, engine::Node* owner, engine::Node* timer,
                          engine::Node* reobtain);

// A toast of the first rule a number breaks; true when it broke one.
bool toastMobileNumberError(const std::string& number);

}  // namespace marlinor
