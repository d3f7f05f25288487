#pragma once
// The conversions that screens apply to decoded replies and configuration:
// "absent" (missing or null), "number or numeric text" and script truthiness.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Json.h"

namespace core {

// Parses a whole text as a number ("12", " 3.5", "0x1f"); nothing else counts.
std::optional<double> parseNumber(std::string_view text);

bool isAbsent(const Json& j);
// The member `key` of an object, or a shared null when j is no object or lacks it.
const Json& member(const Json& j, std::string_view key);
// A number, or a text that holds one.
std::optional<double> jsonNumber(const Json& j);
int64_t jsonInt(const Json& j, int64_t fallback = 0);
double jsonReal(const Json& j, double fallback = 0);
// Script truthiness: only absent and false are false (0 and "" are true).
bool jsonTruthy(const Json& j);
// A text as is, a number in its shortest form, a boolean as "true"/"false", absent as fallback.
std::string jsonText(const Json& j, std::string_view fallback = "");

// Decodes text; nullopt (and no exception) when it is not JSON.
std::optional<Json> parseJson(std::string_view text);
std::string dumpJson(const Json& j);

}  // namespace core
