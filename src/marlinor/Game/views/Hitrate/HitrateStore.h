#pragma once
// The hit-rate level the server last confirmed for a player, kept on the
// device per user ("sunvale_hitrate_" + user id), so that players sharing a
// device do not ask for each other's level. Earlier versions kept one
// device-wide value under "sunvale_hitrate": the first user to ask takes it
// over, and the old key is removed.
#include <cstdint>
#include <string>

namespace marlinor {

class HitrateStore {
public:
    static constexpr const char* kLegacyKey = "sunvale_hitrate";

    static std::string key(int64_t userId);
    // The stored level (0 when none).
    static int load(int64_t userId);
    static void save(int64_t userId, int level);
};

}  // namespace marlinor
