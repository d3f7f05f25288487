/*
 * Checks the gate rows and compares the user's own VIP level with the gate of a game.
 */
#include "marlinor/Hall/Config/GameTreeConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

bool GameTreeConfig::check(const core::Json& table, std::string& why) {
    return TableSchema::rows(table, "gates", {{"gameId", TableSchema::Kind::Int}, {"level", TableSchema::Kind::Int}},
                             why);
}

bool GameTreeConfig::isVaildVipLevel(const core::Json& table, std::optional<int64_t> nodeGameId) {
    if (!nodeGameId) return false;
    // The first gate of the game decides and later duplicates are ignored. With level 3, VIP 3
    // gives true and VIP 4 false.
    for (const auto& gate : core::member(table, "gates"))
        if (core::jsonInt(core::member(gate, "gameId")) == *nodeGameId)
            return Utility::getSelfVipInfo().level <= core::jsonInt(core::member(gate, "level"));
    return false;
}

}  // namespace marlinor
