/*
 * Reads and writes path nodes as little-endian records of four 32-bit values followed by the
 * times. loadFromBuffer wraps loadRun for a single node and carries the consumed bytes and any
 * failure back to the archive. loadRun checks each record against the bytes left before it touches
 * the node, so a bad record leaves its node as it was.
 */
#include "marlinor/Game/views/field/PathNode.h"

#include <cmath>

#include "runtime/game/ByteArchive.h"

namespace marlinor {

bool PathNode::loadFromBuffer(runtime::ByteArchive& archive) {
    std::span<const uint8_t> in = archive.Unread();
    const size_t before = in.size();
    const bool ok = loadRun({this, 1}, in);
    archive.Skip(before - in.size());
    if (!ok) archive.Fail();
    return ok;
}

bool PathNode::loadRun(std::span<PathNode> nodes, std::span<const uint8_t>& in) {
    using runtime::ByteArchive;
    const uint8_t* p = in.data();
    size_t left = in.size();
    bool ok = true;
    for (PathNode& node : nodes) {
        // x, y, speed and the times count, then the times.
        if (left < kMinRecordBytes) {
            ok = false;
            break;
        }
        const auto count = static_cast<uint32_t>(ByteArchive::LittleInt32(p + 12));
        // Dividing the bytes left avoids the overflow that multiplying count could cause, and the
        // check above keeps the subtraction from wrapping. With 24 bytes left, (24 - 16) / 4
        // allows 2 times. A negative count reads as a huge unsigned one and fails here.
        if (count > (left - kMinRecordBytes) / sizeof(int32_t)) {
            ok = false;
            break;
        }
        node._pos = engine::Vec2{static_cast<double>(ByteArchive::LittleInt32(p)),
                                 static_cast<double>(ByteArchive::LittleInt32(p + 4))};
        node._speed = ByteArchive::LittleInt32(p + 8);
        if (count == 0) {
            node._times.clear();
        } else {
            const std::span<int32_t> times = node._times.resize(count);
            for (uint32_t i = 0; i < count; ++i)
                times[i] = ByteArchive::LittleInt32(p + kMinRecordBytes + i * sizeof(int32_t));
        }
        const size_t used = kMinRecordBytes + count * sizeof(int32_t);
        p += used;
        left -= used;
    }
    in = in.subspan(in.size() - left);
    return ok;
}

void PathNode::saveToBuffer(runtime::ByteArchive& archive) const {
    // Positions are saved as whole numbers, halves rounding away from zero: 2.5 becomes 3, so a
    // scaled position can lose its fraction.
    archive.WriteInt32(static_cast<int32_t>(std::lround(_pos.x)));
    archive.WriteInt32(static_cast<int32_t>(std::lround(_pos.y)));
    archive.WriteInt32(_speed);
    archive.WriteUInt32(static_cast<uint32_t>(_times.size()));
    for (int32_t t : _times) archive.WriteInt32(t);
}

void PathNode::copy(const PathNode& from) {
    _pos = from._pos;
    _speed = from._speed;
    // Cleared so that a reused target does not keep the times of its former point.
    _times.clear();
}

}  // namespace marlinor
