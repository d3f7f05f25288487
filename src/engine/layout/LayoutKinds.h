#pragma once
// Inside the layout loader: reading and writing values of node objects, and
// the engine's own node kinds.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace engine::layout::detail {

// Typed reads that answer nothing for an absent key or a value of the wrong
// shape (the loader logs the latter once per file).
std::optional<double> number(const core::Json& obj, std::string_view key);
// A whole number that fits an int; a fraction or a value past it is of the wrong shape.
std::optional<int> integer(const core::Json& obj, std::string_view key);
std::optional<bool> flag(const core::Json& obj, std::string_view key);
std::optional<std::string> text(const core::Json& obj, std::string_view key);
// [x, y] or a single number for both.
std::optional<Vec2> pair(const core::Json& obj, std::string_view key);
std::optional<Color3B> color3(const core::Json& obj, std::string_view key);
std::optional<Color4B> color4(const core::Json& obj, std::string_view key);
core::Json toArray(const Vec2& v);
core::Json toArray(const Color3B& c);
core::Json toArray(const Color4B& c);

// Counts values that were present but of the wrong shape (for the log).
int badValues();
void resetBadValues();

void registerEngineKinds();

}  // namespace engine::layout::detail
