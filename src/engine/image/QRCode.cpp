/*
 * Turns a text into a square grid of modules with libqrencode and draws that grid as a picture.
 * Encoding stores one flag a module, row by row, and drawing looks each pixel's module up through
 * the bounds-checked accessor.
 */
#include "engine/image/QRCode.h"

#include <qrencode.h>

#include <string>

#include "core/Log.h"

namespace engine {

std::optional<QRCode> QRCode::encode(std::string_view text) {
    std::string copy(text);
    // The text goes to libqrencode as a C string, which would end at an embedded NUL and encode
    // only the part before it.
    if (copy.empty() || copy.find('\0') != std::string::npos) {
        GC_WARN("QRCode: no text to encode");
        return std::nullopt;
    }
    QRcode* code = QRcode_encodeString8bit(copy.c_str(), 0, QR_ECLEVEL_M);
    if (!code) {
        // The text itself is not logged: payout links are claims for money.
        GC_WARN("QRCode: a text of {} bytes could not be encoded", text.size());
        return std::nullopt;
    }
    QRCode qr;
    qr._width = code->width;
    qr._bits.resize(static_cast<size_t>(code->width) * static_cast<size_t>(code->width));
    // The lowest bit of each libqrencode byte is the module's colour, 1 for dark.
    for (size_t i = 0; i < qr._bits.size(); ++i) qr._bits[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
    return qr;
}

bool QRCode::dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _width) return false;
    return _bits[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

core::RefPtr<Image> QRCode::toImage(int scale) const {
    if (scale < 1) scale = 1;
    // Dividing the limit keeps the product from overflowing an int.
    if (_width <= 0 || _width > Image::kMaxSide / scale) {
        GC_WARN("QRCode: a picture of {} modules at scale {} is too large", _width, scale);
        return nullptr;
    }
    auto image = Image::create(_width * scale, _width * scale);
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x) {
            // Integer division maps pixels to modules: at scale 4, pixels 4 to 7 all show module
            // 1.
            uint8_t v = dark(x / scale, y / scale) ? 0 : 255;
            image->setPixel(x, y, {v, v, v, 255});
        }
    return image;
}

}  // namespace engine
