#pragma once
// A list of Int32 read from the path file that keeps up to N values in
// itself and takes a heap block only past that. The path file holds tens of
// thousands of such short lists (a node's times), so reading it makes no
// allocation per list.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

namespace marlinor {

template <size_t N>
class InlineInts {
public:
    InlineInts() = default;
    InlineInts(std::initializer_list<int32_t> values) { assign({values.begin(), values.size()}); }
    InlineInts(const InlineInts& other) { assign(other.span()); }
    InlineInts(InlineInts&& other) noexcept
        : _inline(other._inline), _size(std::exchange(other._size, 0)), _heap(std::move(other._heap)) {}
    InlineInts& operator=(const InlineInts& other) {
        if (this != &other) assign(other.span());
        return *this;
    }
    InlineInts& operator=(InlineInts&& other) noexcept {
        if (this != &other) {
            _inline = other._inline;
            _size = std::exchange(other._size, 0);
            _heap = std::move(other._heap);
        }
        return *this;
    }

    // Holds n zeros; the returned run is where they live, for filling.
    std::span<int32_t> resize(size_t n) {
        _heap.reset();
        if (n > N) _heap = std::make_unique<int32_t[]>(n);
        else _inline = {};
        _size = static_cast<uint32_t>(n);
        return {_heap ? _heap.get() : _inline.data(), n};
    }
    void clear() { resize(0); }

    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::span<const int32_t> span() const { return {data(), _size}; }
    const int32_t* begin() const { return data(); }
    const int32_t* end() const { return data() + _size; }
    friend bool operator==(const InlineInts& a, const InlineInts& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    const int32_t* data() const { return _heap ? _heap.get() : _inline.data(); }
    void assign(std::span<const int32_t> values) {
        auto to = resize(values.size());
        std::copy(values.begin(), values.end(), to.begin());
    }

    std::array<int32_t, N> _inline{};
    uint32_t _size = 0;
    std::unique_ptr<int32_t[]> _heap;  // only past N
};

}  // namespace marlinor
