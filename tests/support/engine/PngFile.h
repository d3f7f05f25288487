#pragma once
// PNG files of the kinds pictures come in, written with libpng's own writer
// so that each chunk is exactly what a test asks for:
//
//   engine::test::PngFile f;                  // 8-bit palette, no transparency
//   f.palette = {{255, 0, 0, 255}, {0, 0, 255, 128}};
//   f.width = 3; f.height = 2;
//   f.pixels = {0, 1, 0, 1, 1, 0};            // one index a pixel
//   std::vector<uint8_t> bytes = f.encode();
#include <array>
#include <cstdint>
#include <vector>

namespace engine::test {

struct PngFile {
    enum class Kind { Palette, Rgba, Rgb, Gray };
    Kind kind = Kind::Palette;
    int width = 1;
    int height = 1;
    int bitDepth = 8;  // of a palette index, or of a channel
    bool interlaced = false;
    bool gamma = false;  // a gAMA chunk of 1/1.8
    // Palette: red, green, blue, alpha; a tRNS chunk is written when an alpha is not 255.
    std::vector<std::array<uint8_t, 4>> palette;
    // Palette: one index a pixel; otherwise the channels of each pixel in file order.
    std::vector<uint8_t> pixels;

    std::vector<uint8_t> encode() const;
};

}  // namespace engine::test
