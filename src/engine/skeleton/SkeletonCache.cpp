/*
 * Looks the key up before anything is read and loads only on a miss, so a known key keeps its
 * stored data even when a later call names another jsonPath.
 */
#include "engine/skeleton/SkeletonCache.h"

namespace engine {

SkeletonCache* SkeletonCache::getInstance() {
    static SkeletonCache instance;
    return &instance;
}

core::RefPtr<SkeletonNode> SkeletonCache::createSkeleton(std::string_view key, std::string_view atlasPath,
                                                         std::string_view jsonPath) {
    (void)atlasPath;
    auto it = _data.find(key);
    if (it == _data.end()) it = _data.emplace(std::string(key), SkeletonData::load(jsonPath)).first;
    return SkeletonNode::create(it->second);
}

}  // namespace engine
