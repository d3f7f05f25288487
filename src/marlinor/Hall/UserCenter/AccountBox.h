#pragma once
// The edit boxes of the lobby's account dialogs: each takes the place of a
// layout's text field (Utility::replaceTextFieldByEditBox) and keeps the
// field's name, so a script or a test types into it by that name.
#include <optional>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"

namespace marlinor {

engine::ui::EditBox* accountBox(engine::Node* parent, std::string_view field, int maxLength,
                                engine::ui::EditBox::InputMode mode = engine::ui::EditBox::InputMode::SINGLE_LINE,
                                std::optional<engine::ui::EditBox::InputFlag> flag = std::nullopt);

// A toast of the first rule a number breaks; true when it broke one.
bool toastMobileNumberError(const std::string& number);

}  // namespace marlinor
