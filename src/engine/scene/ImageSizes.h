#pragma once
// The pixel size of an image by its path, as far as the texture side knows
// it. Widgets that take their picture's own size ask here; headless, with no
// lookup installed, nothing is known and sizes stay as the layout gave them.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Geometry.h"

namespace engine {

class ImageSizes {
public:
    using Lookup = std::function<std::optional<Size>(const std::string& path)>;
    static void setLookup(Lookup lookup);
    static std::optional<Size> sizeOf(const std::string& path);
};

}  // namespace engine
