#include "runtime/QRImage.h"

#include <qrencode.h>

#include <string>

#include "core/Log.h"

namespace runtime {

core::RefPtr<QRImage> QRImage::encode(std::string_view text, int scale) {
    std::string copy(text);
    QRcode* code = QRcode_encodeString8bit(copy.c_str(), 0, QR_ECLEVEL_M);
    if (!code) {
        GC_WARN("QR code for a text of {} bytes could not be made", text.size());
        return nullptr;
    }
    auto image = core::make<QRImage>();
    image->_width = code->width;
    image->_scale = scale > 0 ? scale : 1;
    image->_bits.resize(static_cast<size_t>(code->width * code->width));
    for (size_t i = 0; i < image->_bits.size(); ++i) image->_bits[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
    return image;
}

}  // namespace runtime
