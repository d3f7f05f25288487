/*
 * Reads and writes path records in one shared field order and turns the stored design-space nodes
 * into routes on the screen. Loading checks each count against the bytes left before it sizes a
 * list, and recurses for nested children. A path is meant to be scaled once with its children;
 * after that it serves as the source for copies, which are mirrored on their own and leave the
 * source as it was.
 */
#include "marlinor/Game/views/field/FishPath.h"

#include "runtime/game/ByteArchive.h"

namespace marlinor {

bool FishPath::loadFromBuffer(runtime::ByteArchive& archive, int depth) {
    _index = archive.ReadInt32();
    _name = archive.ReadString();

    uint32_t nodes = archive.ReadUInt32();
    // Dividing the bytes left, rather than multiplying the count, cannot overflow, and it stops a
    // corrupt count from causing a huge resize.
    if (archive.failed() || nodes > archive.remaining() / PathNode::kMinRecordBytes) return false;
    _nodeList.resize(nodes);
    // The nodes straight from the bytes, each bounded by what is left.
    std::span<const uint8_t> in = archive.Unread();
    const size_t before = in.size();
    const bool nodesFit = PathNode::loadRun(_nodeList, in);
    // loadRun shrinks its own span, so the archive is moved on by the bytes it consumed; the child
    // count is read from there.
    archive.Skip(before - in.size());
    if (!nodesFit) {
        archive.Fail();
        return false;
    }

    uint32_t children = archive.ReadUInt32();
    if (archive.failed() || children > archive.remaining() / kMinRecordBytes) return false;
    // The file's own paths are at depth 0, so a path at depth 8 may exist but may not have
    // children.
    if (children > 0 && depth >= kMaxDepth) return false;
    // Children take their lists from where this path's come from.
    std::pmr::memory_resource* store = _childPathList.get_allocator().resource();
    _childPathList.clear();
    _childPathList.reserve(children);
    for (uint32_t i = 0; i < children; ++i) {
        // The store is handed on by hand because FishPath declares no allocator_type, so the
        // vector would not pass its own. On false the half-read path stays in the list, and the
        // caller has to drop the whole result.
        if (!_childPathList.emplace_back(store).loadFromBuffer(archive, depth + 1)) return false;
    }

    _length = archive.ReadSingle();
    uint32_t fishes = archive.ReadUInt32();
    if (archive.failed() || fishes > archive.remaining() / sizeof(int32_t)) return false;
    _supportFishes.resize(fishes);
    archive.ReadInt32Run(_supportFishes);
    _type = archive.ReadInt32();
    // Catches a short read in the fish run or the type, neither of which is checked on its own.
    return !archive.failed();
}

// The order must stay that of loadFromBuffer. `_basePos` is not written.
void FishPath::saveToBuffer(runtime::ByteArchive& archive) const {
    archive.WriteInt32(_index);
    archive.WriteString(_name);
    archive.WriteUInt32(static_cast<uint32_t>(_nodeList.size()));
    for (const auto& node : _nodeList) node.saveToBuffer(archive);
    archive.WriteUInt32(static_cast<uint32_t>(_childPathList.size()));
    for (const auto& child : _childPathList) child.saveToBuffer(archive);
    archive.WriteSingle(_length);
    archive.WriteUInt32(static_cast<uint32_t>(_supportFishes.size()));
    for (int32_t f : _supportFishes) archive.WriteInt32(f);
    archive.WriteInt32(_type);
}

// Assigning a pmr vector keeps the target's own allocator, so a copy made on the heap does not
// take these lists from the source's arena. from must be another path, since the nodes here are
// reset before they are read.
void FishPath::copy(const FishPath& from) {
    _index = from._index;
    _name = from._name;
    _length = from._length;
    _supportFishes = from._supportFishes;
    _nodeList.assign(from._nodeList.size(), PathNode{});
    for (size_t i = 0; i < from._nodeList.size(); ++i) _nodeList[i].copy(from._nodeList[i]);
    _childPathList.clear();
    _type = 0;
    _basePos = {};
}

// In a 1000 x 500 size, a node at (100, 50) goes to (100, 450) for dir 0, (900, 450) for 1 and
// (900, 50) for 2. Children are left alone; a route copy has none.
void FishPath::switchPathWithDir(int dir, const engine::Size& size) {
    const bool mirrorX = dir == 1 || dir == 2;
    const bool mirrorY = dir == 0 || dir == 1;
    for (auto& node : _nodeList) {
        if (mirrorX) node._pos.x = size.width - node._pos.x;
        if (mirrorY) node._pos.y = size.height - node._pos.y;
    }
}

// Works in place, so a second call would scale and flip screen positions again. For a 2544 x 1330
// screen, the node (636, 133) scales to (1272, 266) and ends at (1272, 1064).
void FishPath::recalcuPathWithSceneSize(const engine::Size& size) {
    // Both axes as one pair of lanes: one multiply and one divide per node,
    // rounded exactly as axis by axis.
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    const Pair screen = {size.width, size.height};
    const Pair design = {kDesignWidth, kDesignHeight};
    for (auto& node : _nodeList) {
        const Pair scaled = Pair{node._pos.x, node._pos.y} * screen / design;
        node._pos = {scaled[0], size.height - scaled[1]};
    }
    for (auto& child : _childPathList) child.recalcuPathWithSceneSize(size);
}

}  // namespace marlinor
