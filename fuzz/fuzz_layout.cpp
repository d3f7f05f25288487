// Layouts over any text: a node tree (perhaps of placeholders) and a
// timeline, never a crash; a tree that was built writes out to JSON.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/JsonUtil.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    auto json = core::parseJson(fuzz::text(data, size));
    if (!json) return 0;
    auto node = engine::layout::LayoutLoader::createNodeFromJson(*json, "fuzz.json");
    auto timeline = engine::layout::LayoutLoader::createTimelineFromJson(*json, "fuzz.json");
    if (node) engine::layout::LayoutLoader::toJson(*node, timeline.get());
    return 0;
}
