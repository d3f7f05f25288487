#pragma once
// Where a sprite-frame name is found: the picture file that holds it and its
// place there. The sprite-frame cache installs the lookup; with none
// installed (headless tests) no frame is known and sprites made from a frame
// name keep the name and a zero size.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Geometry.h"

namespace engine {

struct SpriteFrameInfo {
    std::string textureFile;  // the atlas picture
    Rect rect;                // the frame's place in it, in points
    bool rotated = false;     // stored turned by 90 degrees in the atlas
    Vec2 offset;              // of the trimmed picture from the original's centre
    Size originalSize;        // before trimming: the size a sprite takes
};

class SpriteFrames {
public:
    using Lookup = std::function<std::optional<SpriteFrameInfo>(const std::string& frameName)>;
    static void setLookup(Lookup lookup);
    static bool hasLookup();
    static std::optional<SpriteFrameInfo> find(const std::string& frameName);
};

}  // namespace engine
