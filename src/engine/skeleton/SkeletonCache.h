#pragma once
// Skeleton data shared per key: the first node made under a key reads the
// skeleton's data file, later ones share it, until the cache is cleared at
// the end of a battle.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonNode.h"

namespace engine {

class SkeletonCache {
public:
    static SkeletonCache* getInstance();

    // A new node on the key's data (read from jsonPath's data file on first
    // use). The atlas is the drawing's, which the stand-in does not draw.
    core::RefPtr<SkeletonNode> createSkeleton(std::string_view key, std::string_view atlasPath,
                                              std::string_view jsonPath);
    bool has(std::string_view key) const { return _data.find(key) != _data.end(); }
    void clear() { _data.clear(); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> _data;
};

}  // namespace engine
