/*
 * Turns a skeleton's name into its two file paths, has the shared cache build a node from them,
 * and then applies scale, the opening animation and the mix times.
 */
#include "marlinor/Common/SpineMgr.h"

#include "engine/skeleton/SkeletonCache.h"

namespace marlinor {

std::unique_ptr<SpineMgr>& SpineMgr::instance() {
    static std::unique_ptr<SpineMgr> one;
    return one;
}

SpineMgr* SpineMgr::getInstance() {
    // Made on demand, so a call after destroyInstance builds a new object.
    if (!instance()) instance() = std::make_unique<SpineMgr>();
    return instance().get();
}

void SpineMgr::destroyInstance() { instance().reset(); }

std::string SpineMgr::jsonPath(std::string_view name) {
    return "marlinor/game/images/skeleton/" + std::string(name) + "/" + std::string(name) + ".json";
}

std::string SpineMgr::atlasPath(std::string_view name) {
    return "marlinor/game/images/skeleton/" + std::string(name) + "/" + std::string(name) + ".atlas";
}

// Each row is from, to and seconds, and holds for that direction: "stand" to "injured" mixes over
// 0.2 seconds, while "injured" to "stand" has no row here.
const std::vector<std::tuple<const char*, const char*, double>>& SpineMgr::mixTimes() {
    static const std::vector<std::tuple<const char*, const char*, double>> table = {
        {"attack", "attack", 0.2},     {"attack", "skill", 0.3},     {"stand", "skill", 0.3},
        {"stand", "injured", 0.2},     {"stand", "death", 0.2},      {"injured", "death", 0.2},
        {"attack", "injured", 0.2},    {"attack", "celebrate", 0.2}, {"stand", "celebrate", 0.2},
        {"stand", "combskill", 0.2},   {"attack", "combskill", 0.2},
    };
    return table;
}

core::RefPtr<engine::SkeletonNode> SpineMgr::getNodeSkeleton(std::string_view name, double scale) {
    auto node = engine::SkeletonCache::getInstance()->createSkeleton(name, atlasPath(name), jsonPath(name));
    // A failed build goes back as null, so callers must test the result.
    if (!node) return node;
    node->setScale(scale);
    node->setAnimation(0, "stand", true);
    for (const auto& [from, to, seconds] : mixTimes()) node->setMix(from, to, seconds);
    return node;
}

}  // namespace marlinor
