#pragma once
// The VIP levels, rows keyed by the level ("0" to "10"). The table's length
// is the number of levels after 0 (the top level).
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class VipConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    // Levels 1, 2, ... present without a gap; level 0 is not counted.
    static int64_t length(const core::Json& table);
    // The row of a level; null when the table has none.
    static const core::Json* row(const core::Json& table, int64_t level);
};

}  // namespace marlinor
