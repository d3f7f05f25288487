#pragma once
// The conversions that screens apply to decoded replies and configuration:
// "absent" (missing or null), "number or numeric text" and script truthiness.
#include <cstddef>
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
// The reference points into j: of a temporary it would outlive what it names.
const Json& member(const Json&& j, std::string_view key) = delete;
// A number, or a text that holds one.
std::optional<double> jsonNumber(const Json& j);
// The one checked step from outside data to a whole number: an integer, or a
// number or numeric text with no fraction, inside [low, high]; nullopt for
// anything else (1.5, "1e300", -1 where low is 0), never a wrapped or cut value.
std::optional<int64_t> jsonWhole(const Json& j, int64_t low = INT64_MIN, int64_t high = INT64_MAX);
std::optional<int64_t> parseWhole(std::string_view text, int64_t low = INT64_MIN, int64_t high = INT64_MAX);
// A lenient read for display values: a fraction is cut toward zero, out of range gives fallback.
int64_t jsonInt(const Json& j, int64_t fallback = 0);
double jsonReal(const Json& j, double fallback = 0);
// Script truthiness: only absent and false are false (0 and "" are true).
bool jsonTruthy(const Json& j);
// A text as is, a number in its shortest form, a boolean as "true"/"false", absent as fallback.
std::string jsonText(const Json& j, std::string_view fallback = "");

// Every JSON text the client reads goes through parseJson, so these bounds
// hold for settings, data files, resources, layouts and replies alike. The
// depth bound keeps a hostile text from exhausting the stack in the decoder
// or in any later recursive walk or copy of the value.
constexpr size_t kJsonMaxDepth = 200;
constexpr size_t kJsonMaxBytes = size_t{64} << 20;

// Decodes text; nullopt (and no exception) when it is not JSON, is nested
// deeper than kJsonMaxDepth or is longer than kJsonMaxBytes. error, when
// given, gets one sentence saying which.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);
std::string dumpJson(const Json& j);

}  // namespace core
