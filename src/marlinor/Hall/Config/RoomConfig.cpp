/*
 * Vets the room list and picks a room by wealth.
 */
#include "marlinor/Hall/Config/RoomConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

bool RoomConfig::check(const core::Json& table, std::string& why) {
    return TableSchema::rows(table, "Roomes", {{"minWealth", TableSchema::Kind::Int}}, why);
}

int64_t RoomConfig::findFixedRoomByWealth(const core::Json& table, int64_t wealth) {
    int64_t found = 1;
    int64_t place = 0;
    for (const auto& room : core::member(table, "Roomes")) {
        ++place;
        // The walk relies on ascending minimums. With 0, 1000, 5000, a wealth of 1000 gives place
        // 2 and 999 gives place 1; a room listed after a dearer one would not be reached.
        if (core::jsonInt(core::member(room, "minWealth")) > wealth) break;
        found = place;
    }
    return found;
}

}  // namespace marlinor
