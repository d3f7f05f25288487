#pragma once
// Skeletal-animation nodes of heroes, fish, the loading scene and the lottery
// pop-ups, built from one folder layout with one set of mix times. A
// skeleton named n lives in marlinor/game/images/skeleton/n/n.json and
// n.atlas; its data is read once per name and shared (the engine's skeleton
// cache, cleared when a battle ends).
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Ref.h"
#include "engine/skeleton/SkeletonNode.h"

namespace marlinor {

class SpineMgr {
public:
    static SpineMgr* getInstance();
    static void destroyInstance();

    // A new node scaled by scale, playing "stand" in a loop on track 0, with
    // the mix times of mixTimes() set in their order.
    static core::RefPtr<engine::SkeletonNode> getNodeSkeleton(std::string_view name, double scale = 1);

    static std::string jsonPath(std::string_view name);
    static std::string atlasPath(std::string_view name);
    static const std::vector<std::tuple<const char*, const char*, double>>& mixTimes();

private:
    static std::unique_ptr<SpineMgr>& instance();
};

}  // namespace marlinor
