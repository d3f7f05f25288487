/*
 * Reads and writes a path node as 32-bit integers: four fixed values, the last of which counts the
 * times that follow.
 */
#include "marlinor/Game/views/PathNode.h"

#include <cmath>

#include "runtime/game/ByteArchive.h"

namespace marlinor {

bool PathNode::loadFromBuffer(runtime::ByteArchive& archive) {
    // x, y, speed and the times count: one bounded read for the fixed part.
    int32_t head[4];
    if (!archive.ReadInt32Run(head)) return false;
    _pos = engine::Vec2{static_cast<double>(head[0]), static_cast<double>(head[1])};
    _speed = head[2];
    // A negative count turns into a huge one, -1 into 4294967295, and fails the bound below.
    const auto count = static_cast<uint32_t>(head[3]);
    if (count == 0) {
        _times.clear();
        return true;
    }
    // Tested before resize, so a corrupt count allocates nothing: with 10 bytes left, 10 / 4 = 2,
    // and a count of 3 is refused.
    if (count > archive.remaining() / sizeof(int32_t)) return false;
    return archive.ReadInt32Run(_times.resize(count));
}

void PathNode::saveToBuffer(runtime::ByteArchive& archive) const {
    archive.WriteInt32(static_cast<int32_t>(std::lround(_pos.x)));
    archive.WriteInt32(static_cast<int32_t>(std::lround(_pos.y)));
    archive.WriteInt32(_speed);
    archive.WriteUInt32(static_cast<uint32_t>(_times.size()));
    for (int32_t t : _times) archive.WriteInt32(t);
}

void PathNode::copy(const PathNode& from) {
    _pos = from._pos;
    _speed = from._speed;
    _times.clear();
}

}  // namespace marlinor
