/*
 * Puts a type gate before jsonWhole, which by itself also takes floats and numeric texts, and adds
 * through the compiler's overflow-checking builtin.
 */
#include "core/Checked.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace core {

std::optional<int64_t> jsonInteger(const Json& j, int64_t low, int64_t high) {
    if (!j.is_number_integer() && !j.is_number_unsigned()) return std::nullopt;
    return jsonWhole(j, low, high);
}

std::optional<int64_t> checkedAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

}  // namespace core
