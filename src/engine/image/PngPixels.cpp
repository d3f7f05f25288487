#include "engine/image/PngPixels.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/image/Image.h"

namespace engine {

// libpng's reader over the file's bytes. libpng reports an error by a long
// jump back to the setjmp of the call that met it, so nothing between holds
// an object with a destructor.
struct PngPixels::Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;

    Reader(const uint8_t* d, size_t n) : data(d), size(n) {}
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    static void readBytes(png_structp png, png_bytep out, size_t n) {
        auto* self = static_cast<Reader*>(png_get_io_ptr(png));
        if (n > self->size - self->at) png_error(png, "the file ends inside the picture");
        std::memcpy(out, self->data + self->at, n);
        self->at += n;
    }
    static void onError(png_structp png, png_const_charp message) {
        static_cast<Reader*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
};

PngPixels::PngPixels(std::unique_ptr<Reader> reader) : _reader(std::move(reader)) {}

PngPixels::~PngPixels() = default;

std::unique_ptr<PngPixels> PngPixels::open(const uint8_t* data, size_t size) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return nullptr;
    auto reader = std::make_unique<Reader>(data, size);
    reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader.get(), Reader::onError, Reader::onWarning);
    if (!reader->png) return nullptr;
    reader->info = png_create_info_struct(reader->png);
    if (!reader->info) return nullptr;
    std::unique_ptr<PngPixels> self(new PngPixels(std::move(reader)));
    png_structp png = self->_reader->png;
    png_infop info = self->_reader->info;
    if (setjmp(png_jmpbuf(png))) return nullptr;
    png_set_read_fn(png, self->_reader.get(), Reader::readBytes);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(Image::kMaxSide) || h > static_cast<png_uint_32>(Image::kMaxSide))
        return nullptr;
    if (interlace != PNG_INTERLACE_NONE) return nullptr;
    // The general reader turns these into its sRGB output; here there is nothing to turn.
    if (png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP)) return nullptr;
    const bool palette = colour == PNG_COLOR_TYPE_PALETTE && depth <= 8;
    const bool rgba = colour == PNG_COLOR_TYPE_RGB_ALPHA && depth == 8;
    if (!palette && !rgba) return nullptr;
    self->_width = static_cast<int>(w);
    self->_height = static_cast<int>(h);
    self->_palette = palette;
    if (palette) {
        png_colorp entries = nullptr;
        int count = 0;
        png_bytep alpha = nullptr;
        int alphas = 0;
        png_get_PLTE(png, info, &entries, &count);
        if (!png_get_tRNS(png, info, &alpha, &alphas, nullptr)) alphas = 0;
        // An index past the palette shows opaque black, as libpng's own expansion has it.
        for (auto& c : self->_colours) c = {0, 0, 0, 255};
        for (int i = 0; i < count && i < 256; ++i) self->_colours[i] = {entries[i].red, entries[i].green, entries[i].blue, 255};
        self->_opaque = true;
        for (int i = 0; i < alphas && i < 256; ++i) {
            self->_colours[i][3] = alpha[i];
            if (alpha[i] != 255) self->_opaque = false;
        }
        if (depth < 8) png_set_packing(png);  // one index a byte
    }
    png_read_update_info(png, info);
    return self;
}

namespace {

// What one read needs, in one place: the function that holds the setjmp
// keeps nothing of its own across it.
struct RowJob {
    uint8_t* first;
    size_t pitch;
    size_t width;
    int height;
    bool palette;
    bool inPlace;
    const uint32_t* table;
    uint8_t* row;
    PngPixels::Layout layout;
};

// One row of indices through the table. The pointers do not overlap, which
// lets the compiler keep them in registers instead of reloading them after
// every store of a pixel.
void expand(uint8_t* __restrict out, const uint8_t* __restrict indices, const uint32_t* __restrict table, size_t n) {
    for (size_t x = 0; x < n; ++x) {
        const uint32_t v = table[indices[x]];
        std::memcpy(out + 4 * x, &v, 4);
    }
}

void readRows(png_structp png, const RowJob& job) {
    for (int y = 0; y < job.height; ++y) {
        uint8_t* out = job.first + static_cast<size_t>(y) * job.pitch;
        if (job.inPlace) {
            png_read_row(png, out, nullptr);
            continue;
        }
        png_read_row(png, job.row, nullptr);
        if (job.palette) {
            expand(out, job.row, job.table, job.width);
        } else {
            const PngPixels::Layout l = job.layout;
            for (size_t x = 0; x < job.width; ++x) {
                const uint8_t* p = &job.row[4 * x];
                uint32_t v = uint32_t(p[0]) << l.r | uint32_t(p[1]) << l.g | uint32_t(p[2]) << l.b;
                if (l.a >= 0) v |= uint32_t(p[3]) << l.a;
                std::memcpy(out + 4 * x, &v, 4);
            }
        }
    }
}

// False when libpng met an error on the way.
bool readGuarded(png_structp png, const RowJob* job) {
    if (setjmp(png_jmpbuf(png))) return false;
    readRows(png, *job);
    return true;
}

}  // namespace

bool PngPixels::read(void* pixels, size_t pitch, Layout layout) {
    // The table: each palette entry as the caller's pixel.
    std::array<uint32_t, 256> table{};
    if (_palette)
        for (size_t i = 0; i < table.size(); ++i) {
            const auto& c = _colours[i];
            table[i] = uint32_t(c[0]) << layout.r | uint32_t(c[1]) << layout.g | uint32_t(c[2]) << layout.b;
            if (layout.a >= 0) table[i] |= uint32_t(c[3]) << layout.a;
        }
    const size_t w = static_cast<size_t>(_width);
    // An RGBA row is already the caller's pixels when its bytes lie in the file's order.
    const bool inPlace = !_palette && std::endian::native == std::endian::little && layout.r == 0 && layout.g == 8 &&
                         layout.b == 16 && layout.a == 24;
    std::vector<uint8_t> row(inPlace ? 0 : w * (_palette ? 1 : 4));
    const RowJob job{static_cast<uint8_t*>(pixels), pitch, w, _height, _palette, inPlace, table.data(), row.data(), layout};
    if (readGuarded(_reader->png, &job)) return true;
    GC_WARN("Image: damaged PNG picture ({} bytes): {}", _reader->size, _reader->error);
    return false;
}

}  // namespace engine
