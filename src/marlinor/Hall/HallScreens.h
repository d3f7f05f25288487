#pragma once
// Screens of the hall that the lobby opens (the game-box dialogs, the match
// list, the game-box hall): made by name, with creation values, from the
// hall's client logic's layer table or else its screen registry. An unknown
// name makes nothing.
#include <string_view>

#include "core/Ref.h"
#include "core/Value.h"
#include "engine/scene/Node.h"

namespace marlinor {

core::RefPtr<engine::Node> createHallScreen(std::string_view name, const core::Args& args = {});
// Adds the screen made by name to the running scene; false when none was made.
bool showHallScreen(std::string_view name, const core::Args& args = {});

}  // namespace marlinor
