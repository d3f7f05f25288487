#pragma once
// The names of the sounds a recording audio backend was asked to play, in order.
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"

namespace engine::test {

inline std::vector<std::string> soundsPlayed(const NullAudioBackend& audio) {
    std::vector<std::string> out;
    for (const auto& line : audio.calls()) {
        if (line.rfind("play ", 0) != 0) continue;
        size_t start = line.find(' ', 5);
        if (start == std::string::npos) continue;
        size_t end = line.find(' ', start + 1);
        out.push_back(line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    }
    return out;
}

}  // namespace engine::test
