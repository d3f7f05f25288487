#pragma once
// The rank plug-in's own helpers, as far as its panels use them: the face
// clipped by the round mask in a widget's place and the online time as hours
// and minutes.
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace hall::vexoPluginRank {

class Utility {
public:
    static constexpr const char* kFaceMask = "images/Face/mask.png";

    // Adds to the widget's parent a clipping node whose stencil is the mask
    // (scaled, on the widget's position, alpha threshold 0.5) holding the image
    // at the mask's size; hides the widget.
    static void clipAndSetImg(engine::Node* widget, const std::string& imagePath, const std::string& maskPath,
                              double scale);
    // "H小时 M分钟" with at least one whole hour, else "M分钟".
    static std::string formatTime(int64_t seconds);
};

}  // namespace hall::vexoPluginRank
