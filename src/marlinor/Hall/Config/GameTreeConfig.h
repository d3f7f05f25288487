#pragma once
// The VIP gate of the game tree: `gates`, rows of `gameId` and the highest
// VIP `level` that may open that game's node.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"

namespace marlinor {

class GameTreeConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    // True when a node is given, its game id is a gate's and the own VIP
    // level is at most that gate's level; false otherwise (no node too).
    static bool isVaildVipLevel(const core::Json& table, std::optional<int64_t> nodeGameId);
};

}  // namespace marlinor
