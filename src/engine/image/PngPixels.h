#pragma once
// Reads a PNG file's pixels straight into 32-bit pixels in memory the caller
// owns (a texture's own pixels), in the channel order the caller names, with
// no picture-sized buffer between. A palette picture (nearly every shipped
// one) is read as its indices a row at a time and expanded through a table
// of its colours already laid out as the caller's pixels: a load and a store
// a pixel, where the general reader expands to RGBA and the texture copies
// that again.
//
// It reads the plain kinds only: palette pictures of up to 8 bits and 8-bit
// RGBA pictures, not interlaced, with no colour-space chunk (gamma,
// chromaticities, ICC profile) to apply. For anything else open() gives
// nothing and the caller uses Image::decodePNG, which reads every kind; for
// the kinds read here both give the same pixels.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class PngPixels {
public:
    // Where each channel lies in a 32-bit pixel, as a bit shift; alpha < 0
    // for a layout without one (its byte is left 0).
    struct Layout {
        int r = 0, g = 8, b = 16, a = 24;
    };

    // Nothing when the bytes are not a PNG of a kind read here, or the
    // picture is larger than Image::kMaxSide on a side. Logs nothing: the
    // caller's general reader says what is wrong with a bad file.
    static std::unique_ptr<PngPixels> open(const uint8_t* data, size_t size);
    ~PngPixels();
    PngPixels(const PngPixels&) = delete;
    PngPixels& operator=(const PngPixels&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // Every pixel is fully opaque (a palette with no transparent entry).
    bool opaque() const { return _opaque; }

    // Writes height() rows of width() pixels, pitch bytes apart, from pixels
    // on. Once only. False, with one log line, when the pixel data is
    // damaged or cut short (the rows then hold what was read).
    bool read(void* pixels, size_t pitch, Layout layout);

private:
    struct Reader;
    explicit PngPixels(std::unique_ptr<Reader> reader);

    std::unique_ptr<Reader> _reader;
    int _width = 0;
    int _height = 0;
    bool _palette = false;
    bool _opaque = false;
    // The palette's colours as red, green, blue, alpha (255 beyond the file's
    // transparency entries, opaque black beyond its palette).
    std::array<std::array<uint8_t, 4>, 256> _colours{};
};

}  // namespace engine
