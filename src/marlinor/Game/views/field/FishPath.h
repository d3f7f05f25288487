#pragma once
// One fish path of the path file: its id (the server's path index), the
// ordered nodes, nested child paths and the fields the file carries beside
// them. A fish gets a route copy: index, name, length, supported fish and
// fresh nodes (position and speed), mirrored for its direction, plus the
// server's offset in `_basePos`; a copy has no children.
//
// The lists are polymorphic-allocator vectors so that the paths the manager
// reads from the file can take every list from one arena (see
// FishPathManager); a path made without one, and any copy, uses the heap.
#include <cstdint>
#include <memory_resource>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "marlinor/Game/views/field/PathNode.h"

namespace runtime {
class ByteArchive;
}

namespace marlinor {

class FishPath {
public:
    // Bytes of a path record with an empty name and no nodes, children or fish.
    static constexpr size_t kMinRecordBytes = 26;
    // Nesting deeper than this refuses the file: real paths nest one level.
    static constexpr int kMaxDepth = 8;

    FishPath() = default;
    // A path whose lists, and its children's, are taken from `store`.
    explicit FishPath(std::pmr::memory_resource* store) : _nodeList(store), _childPathList(store), _supportFishes(store) {}

    int32_t _index = 0;
    std::string _name;
    std::pmr::vector<PathNode> _nodeList;
    std::pmr::vector<FishPath> _childPathList;
    float _length = 0;
    std::pmr::vector<int32_t> _supportFishes;
    int32_t _type = 0;
    // The server's offset for this path of a route (route copies only).
    engine::Vec2 _basePos;

    // Reads one path record and, recursively, its children. False when the
    // archive ran short, a count cannot fit in what is left, or the children
    // nest deeper than kMaxDepth below depth.
    bool loadFromBuffer(runtime::ByteArchive& archive, int depth = 0);
    void saveToBuffer(runtime::ByteArchive& archive) const;

    // Becomes a route copy of from (see above).
    void copy(const FishPath& from);
    // Mirrors the nodes in size: 0 mirrors y, 1 both axes, 2 x, any other leaves them.
    void switchPathWithDir(int dir, const engine::Size& size);
    // From the file's 1272 x 665 design space (y down) to the screen (y up),
    // children included.
    void recalcuPathWithSceneSize(const engine::Size& size);

    static constexpr double kDesignWidth = 1272;
    static constexpr double kDesignHeight = 665;
};

}  // namespace marlinor
