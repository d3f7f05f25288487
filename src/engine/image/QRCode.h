#pragma once
// QR codes made from a text (payout links shown for scanning): the square of
// modules, and a picture of it with each module `scale` pixels wide.
#include <optional>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "engine/image/Image.h"

namespace engine {

class QRCode {
public:
    // Nothing (and one log line) when the text cannot be encoded.
    static std::optional<QRCode> encode(std::string_view text);

    int modules() const { return _width; }
    bool dark(int x, int y) const;

    // Black modules on white, with no margin: the picture is modules * scale
    // pixels wide (scale below 1 counts as 1). Nothing when that would be
    // larger than an Image may be.
    core::RefPtr<Image> toImage(int scale) const;

private:
    int _width = 0;
    std::vector<bool> _bits;
};

}  // namespace engine
