#pragma once
// A picture in memory: 8-bit RGBA pixels, rows top to bottom. Decoded from
// PNG bytes (captcha pictures from web replies, files) and encoded to PNG
// (captures of a node tree saved in the writable folder).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Ref.h"

namespace engine {

class Image : public core::Ref {
public:
    using Data = std::vector<uint8_t>;

    // Pictures larger than this on either side are refused: the bytes may
    // come from outside, and a tiny file can claim a huge picture.
    static constexpr int kMaxSide = 4096;

    // A fully transparent picture; nothing for a side <= 0 or above kMaxSide.
    static core::RefPtr<Image> create(int width, int height);
    // Nothing, with one log line, when the bytes are not a whole PNG file
    // or the picture is too large.
    static core::RefPtr<Image> decodePNG(const uint8_t* data, size_t size);
    static core::RefPtr<Image> decodePNG(const Data& data) { return decodePNG(data.data(), data.size()); }
    static core::RefPtr<Image> decodePNG(std::string_view bytes);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width * height * 4 bytes, R, G, B, A.
    const Data& getData() const { return _pixels; }
    Data& data() { return _pixels; }

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    Pixel pixelAt(int x, int y) const;
    void setPixel(int x, int y, Pixel p);

    // The PNG file's bytes; empty (and one log line) if encoding fails.
    Data encodePNG() const;
    // Encodes and writes through FileUtils' atomic write (a relative path
    // lies in the writable folder).
    bool saveToFile(std::string_view path) const;

private:
    int _width = 0;
    int _height = 0;
    Data _pixels;
};

}  // namespace engine
