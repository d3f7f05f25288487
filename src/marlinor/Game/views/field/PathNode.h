#pragma once
// One point of a fish path: a position (design space in the file, screen
// points once scaled), the swim speed there in points per second (never
// scaled) and a list of times that the file carries and nothing reads.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/scene/Geometry.h"
#include "marlinor/Game/views/field/InlineInts.h"

namespace runtime {
class ByteArchive;
}

namespace marlinor {

// A node's times: most nodes carry none or one.
using PathTimes = InlineInts<3>;

class PathNode {
public:
    // Bytes of a node record with no times: x, y, speed and the times count.
    static constexpr size_t kMinRecordBytes = 16;

    engine::Vec2 _pos;
    int32_t _speed = 0;
    PathTimes _times;

    // Reads one node record; false when the archive ran short or a count
    // cannot fit in what is left (the archive is then failed).
    bool loadFromBuffer(runtime::ByteArchive& archive);
    // Reads nodes.size() records from the front of `in`, which then starts
    // past the last one read; false when a record does not fit in what is
    // left (in then starts at that record). A path reads its tens of nodes
    // this way, in one loop bounded by the bytes alone.
    static bool loadRun(std::span<PathNode> nodes, std::span<const uint8_t>& in);
    // Writes the same record (the generator's twin, for tools and tests).
    void saveToBuffer(runtime::ByteArchive& archive) const;
    // Position and speed only: what a fish's route copy carries.
    void copy(const PathNode& from);
};

}  // namespace marlinor
