/*
 * Keeps one shared lookup function and answers size queries through it, with nullopt for an empty
 * path or while no function is installed.
 */
#include "engine/scene/ImageSizes.h"

namespace engine {

namespace {
ImageSizes::Lookup& lookup() {
    static ImageSizes::Lookup l;
    return l;
}
}  // namespace

void ImageSizes::setLookup(Lookup l) { lookup() = std::move(l); }

std::optional<Size> ImageSizes::sizeOf(const std::string& path) {
    if (path.empty() || !lookup()) return std::nullopt;
    return lookup()(path);
}

}  // namespace engine
