#pragma once
// Builds path files in memory for the path tests: paths made in code,
// written by the same record writer the generator mirrors.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "marlinor/Game/views/field/FishPath.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ClientPacket.h"

namespace marlinor::test {

// A path of the given index through the given (x, y, speed) nodes.
inline FishPath makePath(int32_t index, std::initializer_list<std::tuple<int, int, int>> nodes,
                         std::vector<FishPath> children = {}) {
    FishPath p;
    p._index = index;
    p._name = "path_" + std::to_string(index);
    for (auto [x, y, speed] : nodes) {
        PathNode n;
        n._pos = {static_cast<double>(x), static_cast<double>(y)};
        n._speed = speed;
        p._nodeList.push_back(n);
    }
    p._childPathList.assign(children.begin(), children.end());
    return p;
}

inline std::vector<uint8_t> pathFileBytes(const std::vector<FishPath>& paths, int32_t header = 1) {
    runtime::ClientPacket packet(0, 0, 0);
    runtime::ByteArchive archive(packet);
    archive.WriteInt32(header);
    archive.WriteUInt16(static_cast<uint16_t>(paths.size()));
    for (const auto& p : paths) p.saveToBuffer(archive);
    return packet.body();
}

}  // namespace marlinor::test
