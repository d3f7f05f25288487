#pragma once
// The fixed battle rooms by wealth: `Roomes`, in order, each with `minWealth`.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class RoomConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    // The 1-based place of the last room (walking in order, stopping at the
    // first whose minimum is above the wealth) that the wealth reaches; 1 when none.
    static int64_t findFixedRoomByWealth(const core::Json& table, int64_t wealth);
};

}  // namespace marlinor
