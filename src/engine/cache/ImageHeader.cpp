/*
 * Finds a picture's size at fixed places in a PNG header or, failing that, by stepping through the
 * segments of a JPEG. Both readers test that the bytes are there before reading them, and both
 * send the result through checked, which turns an unusable size into nothing.
 */
#include "engine/cache/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {

// Each byte is widened first, because shifting a plain int by 24 could reach its sign bit.
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

std::optional<ImageHeader> checked(uint32_t w, uint32_t h) {
    // Compared while unsigned, so a huge value is refused before the cast could make it negative.
    if (w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide)) return std::nullopt;
    return ImageHeader{int(w), int(h)};
}

// The signature, then the IHDR chunk, which a PNG file must open with.
std::optional<ImageHeader> png(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes cover the signature (8), the chunk's length and type (4 + 4), and the width and
    // height (4 + 4).
    if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    return checked(be32(d + 16), be32(d + 20));
}

// Walks the markers up to the first start-of-frame, which holds the size.
std::optional<ImageHeader> jpeg(const uint8_t* d, size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return std::nullopt;
        const uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers carry no length field, so the walk steps over just their two bytes.
        const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
        if (standalone) {
            i += 2;
            continue;
        }
        const size_t length = be16(d + i + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but do not start a frame.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > n || length < 7) return std::nullopt;
            // The height comes before the width, after the marker, the length and one precision
            // byte.
            return checked(be16(d + i + 7), be16(d + i + 5));
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image end or scan data before any frame
        // The length counts its own two bytes but not the marker: at i = 2 a length of 16 leads to
        // 20.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    if (auto h = png(data, size)) return h;
    return jpeg(data, size);
}

}  // namespace engine
