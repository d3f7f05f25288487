#include "marlinor/Game/views/PathNode.h"

#include <cmath>

#include "runtime/game/ByteArchive.h"

namespace marlinor {

bool PathNode::loadFromBuffer(runtime::ByteArchive& archive) {
    const int32_t x = archive.ReadInt32();
    const int32_t y = archive.ReadInt32();
    _pos = engine::Vec2{static_cast<double>(x), static_cast<double>(y)};
    _speed = archive.ReadInt32();
    const uint32_t count = archive.ReadUInt32();
    if (archive.failed() || count > archive.remaining() / sizeof(int32_t)) return false;
    _times.resize(count);
    for (auto& t : _times) t = archive.ReadInt32();
    return !archive.failed();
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
