#pragma once
// Checked steps for whole numbers beside those of JsonUtil.h: the strict read
// of a file the client writes itself or of a setting, and sums that cannot wrap.
#include <cstdint>
#include <optional>

#include "core/Json.h"

namespace core {

// A JSON integer inside [low, high]; a fraction, a text or anything else is nullopt.
std::optional<int64_t> jsonInteger(const Json& j, int64_t low = INT64_MIN, int64_t high = INT64_MAX);
// a + b, or nullopt where the sum leaves int64_t.
std::optional<int64_t> checkedAdd(int64_t a, int64_t b);

}  // namespace core
