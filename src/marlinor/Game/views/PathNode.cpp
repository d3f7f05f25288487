#include "marlinor/Game/views/PathNode.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/game/ByteArchive.h"

namespace marlinor {

PathTimes::PathTimes(std::initializer_list<int32_t> values) { assign({values.begin(), values.size()}); }

PathTimes::PathTimes(PathTimes&& other) noexcept
    : _inline(other._inline), _size(std::exchange(other._size, 0)), _heap(std::move(other._heap)) {}

PathTimes& PathTimes::operator=(const PathTimes& other) {
    if (this != &other) assign(other.span());
    return *this;
}

PathTimes& PathTimes::operator=(PathTimes&& other) noexcept {
    if (this != &other) {
        _inline = other._inline;
        _size = std::exchange(other._size, 0);
        _heap = std::move(other._heap);
    }
    return *this;
}

std::span<int32_t> PathTimes::resizeOnHeap(size_t n) {
    _heap.reset();
    if (n > kInline) _heap = std::make_unique<int32_t[]>(n);
    _size = static_cast<uint32_t>(n);
    int32_t* at = _heap ? _heap.get() : _inline.data();
    std::fill(at, at + n, 0);
    return {at, n};
}

void PathTimes::assign(std::span<const int32_t> values) {
    if (values.data() == data()) return;
    auto to = resize(values.size());
    std::copy(values.begin(), values.end(), to.begin());
}

bool operator==(const PathTimes& a, const PathTimes& b) { return std::ranges::equal(a.span(), b.span()); }

bool PathNode::loadFromBuffer(runtime::ByteArchive& archive) {
    // x, y, speed and the times count: one bounded read for the fixed part.
    int32_t head[4];
    if (!archive.ReadInt32Run(head)) return false;
    _pos = engine::Vec2{static_cast<double>(head[0]), static_cast<double>(head[1])};
    _speed = head[2];
    const auto count = static_cast<uint32_t>(head[3]);
    if (count == 0) {
        _times.clear();
        return true;
    }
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
