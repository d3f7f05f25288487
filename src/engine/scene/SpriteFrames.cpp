/*
 * Holds one process-wide lookup that setLookup replaces; it is built on first use, so callers need
 * no set-up order.
 */
#include "engine/scene/SpriteFrames.h"

namespace engine {

namespace {
SpriteFrames::Lookup& installed() {
    static SpriteFrames::Lookup l;
    return l;
}
}  // namespace

void SpriteFrames::setLookup(Lookup lookup) { installed() = std::move(lookup); }
bool SpriteFrames::hasLookup() { return static_cast<bool>(installed()); }

// An empty name never reaches the lookup.
std::optional<SpriteFrameInfo> SpriteFrames::find(const std::string& frameName) {
    if (frameName.empty() || !installed()) return std::nullopt;
    return installed()(frameName);
}

}  // namespace engine
