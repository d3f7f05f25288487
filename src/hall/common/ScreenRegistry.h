#pragma once
// Scenes and dialogs that one part of the hall opens by name and another part
// provides: the start-up's login scenes, the dialog classes it binds, and the
// screens that data names. An unknown name creates nothing.
#include <string_view>

#include "core/Ref.h"
#include "core/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace hall {

using ScreenRegistry = core::FactoryRegistry<core::RefPtr<engine::Node>>;

ScreenRegistry& screenRegistry();

// The scene registered under the name, or null when none is (or it is no scene).
core::RefPtr<engine::Scene> createScene(std::string_view name);

// Adds the screen registered under the name to the running scene; false (and
// a log line) when there is no running scene or no such screen.
bool openOnRunningScene(std::string_view name, int zOrder = 0);

// Adds a screen made by the caller to the running scene; false when there is
// no running scene or no screen.
bool showOnRunningScene(const core::RefPtr<engine::Node>& screen, int zOrder = 0);

}  // namespace hall
