/*
 * Turns a skeleton's data file into SkeletonData and answers from it how long an animation lasts
 * and which part of the sheet to show. load derives the file's path and passes its text to parse,
 * which checks each section by itself, so a bad one falls back to its default while the others
 * still count. durationOf and sheetFrame only read the result, which lets many nodes share one
 * object.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
// A duration beyond an hour is a broken file, not an animation.
constexpr double kMaxDuration = 3600;

// A sheet is at most this many frames of this many pixels a side.
constexpr int kMaxSheetFrames = 64;
constexpr double kMaxFrameSide = 4096;

// Zero is a valid length. An absent member is no number, so it fails here like a malformed one.
bool validDuration(const core::Json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0 && j.get<double>() <= kMaxDuration;
}

// Both ends are included. The type is tested before the conversion, and a value written as 2.0 is
// refused because the parser holds it as a real.
bool wholeIn(const core::Json& j, int low, int high) {
    return j.is_number_integer() && j.get<int64_t>() >= low && j.get<int64_t>() <= high;
}

// The folder part of a path, with its trailing '/', or "".
std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// "sheet": {"file", "frame": [w, h], "rows": {name: {"row", "frames"}}}; the file is beside the data file.
bool parseSheet(const core::Json& j, std::string_view source, SkeletonData::Sheet& out) {
    const core::Json& file = core::member(j, "file");
    const core::Json& frame = core::member(j, "frame");
    const core::Json& rows = core::member(j, "rows");
    // The ".." test is a plain substring search, so a name such as "a..b.png" is refused as well.
    if (!file.is_string() || file.get<std::string>().empty() || file.get<std::string>().find("..") != std::string::npos ||
        !frame.is_array() || frame.size() != 2 || !rows.is_object())
        return false;
    for (const auto& side : frame)
        if (!side.is_number() || !(side.get<double>() > 0) || side.get<double>() > kMaxFrameSide) return false;
    // Built in a local and moved to out only once every row has passed; a bad row therefore leaves
    // out as it was, with no half-filled sheet.
    SkeletonData::Sheet sheet;
    // With source "x/x.anim.json" and file "x.png" this gives "x/x.png".
    sheet.file = folderOf(source) + file.get<std::string>();
    sheet.frame = {frame[0].get<double>(), frame[1].get<double>()};
    for (const auto& [name, row] : rows.items()) {
        const core::Json& r = core::member(row, "row");
        const core::Json& n = core::member(row, "frames");
        // Rows count from 0. At least one frame is required because sheetFrame clamps its index to
        // frames - 1, which must not drop below 0.
        if (!wholeIn(r, 0, kMaxSheetFrames) || !wholeIn(n, 1, kMaxSheetFrames)) return false;
        sheet.rows[name] = {int(r.get<int64_t>()), int(n.get<int64_t>())};
    }
    out = std::move(sheet);
    return true;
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
    // A path without the ending just gets the suffix: "x/x" also becomes "x/x.anim.json".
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
        // Set for an empty object too, so "animations": {} means that no name can be played. An
        // entry dropped below for its bad duration is likewise unknown afterwards.
        data.listed = true;
        for (const auto& [name, d] : anims.items()) {
            if (validDuration(d)) data.durations[name] = d.get<double>();
            else GC_WARN("skeleton data: {} has a bad duration for \"{}\"", source, name);
        }
    }
    const core::Json& sheet = core::member(*doc, "sheet");
    if (!core::isAbsent(sheet) && !parseSheet(sheet, source, data.sheet))
        GC_WARN("skeleton data: {} has a bad sheet", source);
    return data;
}

std::optional<Rect> SkeletonData::sheetFrame(std::string_view animation, double time, double duration) const {
    if (sheet.file.empty() || sheet.rows.empty()) return std::nullopt;
    auto it = sheet.rows.find(animation);
    // The first row is the one with the lowest row number, not the first in the map, which sorts
    // by name. The check for empty rows above makes the result valid to dereference.
    if (it == sheet.rows.end())
        it = std::min_element(sheet.rows.begin(), sheet.rows.end(),
                              [](const auto& a, const auto& b) { return a.second.row < b.second.row; });
    const Sheet::Row& shown = it->second;
    // A time at or past the end (a finished, unlooped play) rests on the last frame.
    const double f = duration <= 0 ? 0 : time >= duration ? 1 : std::max(time, 0.0) / duration;
    // With 4 frames and a duration of 2, time 1.2 gives f = 0.6 and 2.4, so frame 2. At the end f
    // is 1 and gives 4, which the clamp brings back to 3.
    const int index = std::clamp(static_cast<int>(f * shown.frames), 0, shown.frames - 1);
    return Rect{index * sheet.frame.width, shown.row * sheet.frame.height, sheet.frame.width, sheet.frame.height};
}

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view jsonPath) {
    const std::string file = dataPathFor(jsonPath);
    // A skeleton without a data file is an ordinary case: it gets the defaults with listed false,
    // and nothing is logged.
    if (!theFileUtils().isFileExist(file)) return std::make_shared<const SkeletonData>();
    return std::make_shared<const SkeletonData>(parse(theFileUtils().getStringFromFile(file), file));
}

}  // namespace engine
