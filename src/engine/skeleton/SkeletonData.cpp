#include "engine/skeleton/SkeletonData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// A duration beyond an hour is a broken file, not an animation.
constexpr double kMaxDuration = 3600;

bool validDuration(const core::Json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0 && j.get<double>() <= kMaxDuration;
}
}  // namespace

std::optional<double> SkeletonData::durationOf(std::string_view animation) const {
    auto it = durations.find(animation);
    if (it != durations.end()) return it->second;
    if (listed) return std::nullopt;
    return defaultDuration;
}

std::string SkeletonData::dataPathFor(std::string_view jsonPath) {
    std::string p(jsonPath);
    if (p.size() >= 5 && p.compare(p.size() - 5, 5, ".json") == 0) p.resize(p.size() - 5);
    return p + ".anim.json";
}

SkeletonData SkeletonData::parse(std::string_view text, std::string_view source) {
    SkeletonData data;
    const auto doc = core::parseJson(text);
    if (!doc || !doc->is_object()) {
        GC_WARN("skeleton data: {} is not a skeleton data file", source);
        return data;
    }
    const core::Json& b = core::member(*doc, "bounds");
    if (b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const core::Json& v) { return v.is_number(); })) {
        const Rect r{b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
        if (r.size.width >= 0 && r.size.height >= 0) data.bounds = r;
    } else if (!core::isAbsent(b)) {
        GC_WARN("skeleton data: {} has bad bounds", source);
    }
    if (validDuration(core::member(*doc, "defaultDuration"))) data.defaultDuration = (*doc)["defaultDuration"].get<double>();
    const core::Json& anims = core::member(*doc, "animations");
    if (anims.is_object()) {
        data.listed = true;
        for (const auto& [name, d] : anims.items()) {
            if (validDuration(d)) data.durations[name] = d.get<double>();
            else GC_WARN("skeleton data: {} has a bad duration for \"{}\"", source, name);
        }
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view jsonPath) {
    const std::string file = dataPathFor(jsonPath);
    if (!theFileUtils().isFileExist(file)) return std::make_shared<const SkeletonData>();
    return std::make_shared<const SkeletonData>(parse(theFileUtils().getStringFromFile(file), file));
}

}  // namespace engine
