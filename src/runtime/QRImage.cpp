/*
 * Copies an encoded QR code's modules into bits the image owns.
 */
#include "runtime/QRImage.h"

#include <string>

#include "engine/image/QRCode.h"

namespace runtime {

core::RefPtr<QRImage> QRImage::encode(std::string_view text, int scale) {
    auto code = engine::QRCode::encode(text);  // logs when the text cannot be encoded
    if (!code) return nullptr;
    auto image = core::make<QRImage>();
    image->_width = code->modules();
    // Zero or negative scales become 1, keeping pixelSize() usable.
    image->_scale = scale > 0 ? scale : 1;
    image->_bits.resize(static_cast<size_t>(image->_width * image->_width));
    // Row by row, as dark() reads it: at width 21, x=2, y=1 is index 23.
    for (int y = 0; y < image->_width; ++y)
        for (int x = 0; x < image->_width; ++x) image->_bits[static_cast<size_t>(y * image->_width + x)] = code->dark(x, y);
    return image;
}

}  // namespace runtime
