#pragma once
// Picture files for the cache tests: a real PNG of a given size and the
// header of a JPEG, written into a scratch resource folder.
#include <cstdint>
#include <string>

#include "../platform/ScratchFolder.h"
#include "engine/image/Image.h"

namespace enginetest {

inline std::string pngBytes(int w, int h) {
    const auto png = engine::Image::create(w, h)->encodePNG();
    return std::string(png.begin(), png.end());
}

// Start of image, an APP0 segment, then a baseline frame header of w by h.
inline std::string jpegBytes(int w, int h) {
    const unsigned char bytes[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                                   0xFF, 0xC0, 0x00, 0x11, 0x08, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w),
                                   0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace enginetest
