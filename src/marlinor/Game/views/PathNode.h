#pragma once
// One point of a fish path: a position (design space in the file, screen
// points once scaled), the swim speed there in points per second (never
// scaled) and a list of times that the file carries and nothing reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "engine/scene/Geometry.h"

namespace runtime {
class ByteArchive;
}

namespace marlinor {

// A node's times. Most nodes carry none or one, so a short list lives in the
// node itself and only a longer one takes a heap block: a file of tens of
// thousands of nodes is read without an allocation per node.
class PathTimes {
public:
    static constexpr size_t kInline = 3;

    PathTimes() = default;
    PathTimes(std::initializer_list<int32_t> values);
    PathTimes(const PathTimes& other) { assign(other.span()); }
    PathTimes(PathTimes&& other) noexcept;
    PathTimes& operator=(const PathTimes& other);
    PathTimes& operator=(PathTimes&& other) noexcept;

    // Holds n zeros; the returned run is where they live, for filling.
    std::span<int32_t> resize(size_t n) {
        if (n <= kInline && !_heap) {
            _size = static_cast<uint32_t>(n);
            _inline = {};
            return {_inline.data(), n};
        }
        return resizeOnHeap(n);
    }
    void clear() { resize(0); }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::span<const int32_t> span() const { return {data(), _size}; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + _size; }
    friend bool operator==(const PathTimes& a, const PathTimes& b);

private:
    const int32_t* data() const { return _heap ? _heap.get() : _inline.data(); }
    void assign(std::span<const int32_t> values);
    std::span<int32_t> resizeOnHeap(size_t n);

    std::array<int32_t, kInline> _inline{};
    uint32_t _size = 0;
    std::unique_ptr<int32_t[]> _heap;  // only past kInline
};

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
    // Writes the same record (the generator's twin, for tools and tests).
    void saveToBuffer(runtime::ByteArchive& archive) const;
    // Position and speed only: what a fish's route copy carries.
    void copy(const PathNode& from);
};

}  // namespace marlinor
