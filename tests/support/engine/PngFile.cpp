/*
 * Turns pixels held in memory into the bytes of a PNG with libpng. encode() checks the pixel
 * count, sets the header and any palette, then hands over one pointer a row, while append collects
 * the bytes libpng produces. Chunk settings must precede png_write_info; packing and byte swapping
 * are set after it and before the rows.
 */
#include "PngFile.h"

#include <png.h>

#include <stdexcept>

namespace engine::test {

namespace {

// The io pointer is the one given to png_set_write_fn, here encode()'s output vector.
void append(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void flush(png_structp) {}

int channels(PngFile::Kind kind) {
    switch (kind) {
        case PngFile::Kind::Rgba: return 4;
        case PngFile::Kind::Rgb: return 3;
        default: return 1;
    }
}

int colourType(PngFile::Kind kind) {
    switch (kind) {
        case PngFile::Kind::Palette: return PNG_COLOR_TYPE_PALETTE;
        case PngFile::Kind::Rgba: return PNG_COLOR_TYPE_RGB_ALPHA;
        case PngFile::Kind::Rgb: return PNG_COLOR_TYPE_RGB;
        default: return PNG_COLOR_TYPE_GRAY;
    }
}

}  // namespace

std::vector<uint8_t> PngFile::encode() const {
    // A sample takes two bytes above 8 bits and one otherwise, so a 16-bit Rgb row of 3 pixels
    // needs 3 * 3 * 2 = 18.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels(kind)) * (bitDepth > 8 ? 2 : 1);
    if (pixels.size() != rowBytes * static_cast<size_t>(height)) throw std::invalid_argument("PngFile: wrong pixel count");
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PngFile: libpng refused the picture");
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colourType(kind), interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The fixed-point form counts in units of 1/100000, so 55556 stands for 1/1.8.
    if (gamma) png_set_gAMA_fixed(png, info, 55556);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const auto& c : palette) {
        colours.push_back({c[0], c[1], c[2]});
        alphas.push_back(c[3]);
    }
    if (kind == Kind::Palette) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // tRNS runs to the last entry that is not opaque.
        size_t n = alphas.size();
        while (n > 0 && alphas[n - 1] == 255) --n;
        // Alphas 255, 128, 255 write two entries, as a reader takes palette entries beyond the
        // chunk as opaque; with every alpha 255 no chunk is written.
        if (n > 0) png_set_tRNS(png, info, alphas.data(), static_cast<int>(n), nullptr);
    }
    png_write_info(png, info);
    // pixels holds one index a byte; packing makes libpng squeeze them, four to a byte at 2 bits.
    if (kind == Kind::Palette && bitDepth < 8) png_set_packing(png);
    if (bitDepth > 8) png_set_swap(png);  // rows are given as host-order 16-bit values
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y) rows.push_back(const_cast<png_bytep>(pixels.data()) + rowBytes * static_cast<size_t>(y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace engine::test
