#pragma once
// The relief dialog's links (`Links`: image and the module name of the dialog
// opened) and the daily relief claims per VIP level (`vipInfo`, keyed by the
// level, each with `getCount`). `isShowRelief` is made when the table is
// built: false on the platforms that the table's `excludePlatformes` marks.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class ReliefConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    static void build(core::Json& table);
    // The claims a day at that level; 0 for a level the table lacks.
    static int64_t getCount(const core::Json& table, int64_t vipLevel);
};

}  // namespace marlinor
