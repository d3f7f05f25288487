#include "engine/image/Image.h"

#include <png.h>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

core::RefPtr<Image> Image::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto image = core::make<Image>();
    image->_width = width;
    image->_height = height;
    image->_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return image;
}

core::RefPtr<Image> Image::decodePNG(std::string_view bytes) {
    return decodePNG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

core::RefPtr<Image> Image::decodePNG(const uint8_t* data, size_t size) {
    if (!data || size == 0) {
        GC_WARN("Image: no picture data");
        return nullptr;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        GC_WARN("Image: not a PNG picture ({} bytes): {}", size, png.message);
        png_image_free(&png);
        return nullptr;
    }
    if (png.width == 0 || png.height == 0 || png.width > static_cast<png_uint_32>(kMaxSide) ||
        png.height > static_cast<png_uint_32>(kMaxSide)) {
        GC_WARN("Image: picture of {}x{} refused", png.width, png.height);
        png_image_free(&png);
        return nullptr;
    }
    png.format = PNG_FORMAT_RGBA;
    auto image = create(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image->_pixels.data(), 0, nullptr)) {
        GC_WARN("Image: damaged PNG picture ({} bytes): {}", size, png.message);
        png_image_free(&png);
        return nullptr;
    }
    // The simplified reader stops at the last picture row; a file cut inside
    // the rows fails above, so what is here is whole.
    return image;
}

Image::Pixel Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Pixel px) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    p[0] = px.r;
    p[1] = px.g;
    p[2] = px.b;
    p[3] = px.a;
}

Image::Data Image::encodePNG() const {
    if (_width <= 0 || _height <= 0) {
        GC_WARN("Image: an empty picture cannot be encoded");
        return {};
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_width);
    png.height = static_cast<png_uint_32>(_height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(png, size, 0, _pixels.data(), 0, nullptr)) {
        GC_WARN("Image: PNG encoding failed: {}", png.message);
        png_image_free(&png);
        return {};
    }
    Data out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, _pixels.data(), 0, nullptr)) {
        GC_WARN("Image: PNG encoding failed: {}", png.message);
        png_image_free(&png);
        return {};
    }
    out.resize(size);
    return out;
}

bool Image::saveToFile(std::string_view path) const {
    Data png = encodePNG();
    if (png.empty()) return false;
    return theFileUtils().writeDataToFile(png, path);
}

}  // namespace engine
