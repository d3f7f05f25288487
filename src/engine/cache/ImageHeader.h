#pragma once
// The pixel size of a PNG or JPEG file read from its header alone, so that a
// texture record knows its size without decoding (and holding) the pixels.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct ImageHeader {
    int width = 0;
    int height = 0;
};

// Nothing when the bytes are neither format or the header is cut short or
// names a side of 0 or above kMaxImageSide.
std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size);

constexpr int kMaxImageSide = 16384;

}  // namespace engine
