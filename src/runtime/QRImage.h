#pragma once
// A QR code as a square of dark and light modules, each drawn `scale` pixels wide.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Ref.h"

namespace runtime {

class QRImage : public core::Ref {
public:
    // Nothing when the text cannot be encoded.
    static core::RefPtr<QRImage> encode(std::string_view text, int scale);

    int modules() const { return _width; }
    int scale() const { return _scale; }
    int pixelSize() const { return _width * _scale; }
    bool dark(int x, int y) const { return _bits[static_cast<size_t>(y * _width + x)]; }

private:
    int _width = 0;
    int _scale = 1;
    std::vector<bool> _bits;
};

}  // namespace runtime
