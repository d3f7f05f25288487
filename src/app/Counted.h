#pragma once
// "1 frame", "2 frames": a count and its noun for the client's own messages.
#include <cstdint>
#include <string>

namespace app {

inline std::string counted(int64_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace app
