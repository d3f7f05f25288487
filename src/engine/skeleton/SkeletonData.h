#pragma once
// What the skeleton stand-in knows of one skeleton: its bounds at rest and
// how long each animation lasts. Read from a small file beside the skeleton's
// own files (format: docs/skeleton-data.md); without one, every animation
// lasts kDefaultDuration and the bounds are a kDefaultSide square on the origin.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Geometry.h"

namespace engine {

struct SkeletonData {
    static constexpr double kDefaultDuration = 1.0;
    static constexpr double kDefaultSide = 100.0;

    Rect bounds{-kDefaultSide / 2, -kDefaultSide / 2, kDefaultSide, kDefaultSide};
    double defaultDuration = kDefaultDuration;
    // When a file lists animations, only those exist; without a file every
    // name plays for the default duration.
    bool listed = false;
    std::map<std::string, double, std::less<>> durations;

    // The pictures the desktop draws it with: a sheet of equal frames, a row
    // per animation ("sheet" in the file; no file: nothing drawn).
    struct Sheet {
        std::string file;  // through the search paths
        Size frame;        // pixels of one frame
        struct Row {
            int row = 0;
            int frames = 1;
        };
        std::map<std::string, Row, std::less<>> rows;
    };
    Sheet sheet;
    // The sheet's part (pixels, y down) that shows `animation` at `time`
    // seconds into one play of `duration` (the last frame from its end on);
    // nothing without a sheet. An animation without a row of its own shows
    // the first row.
    std::optional<Rect> sheetFrame(std::string_view animation, double time, double duration) const;

    // The animation's length, or nothing when the skeleton has no such animation.
    std::optional<double> durationOf(std::string_view animation) const;

    // The data file of a skeleton: its ".json" path with ".json" replaced by
    // ".anim.json" ("x/x.json" -> "x/x.anim.json").
    static std::string dataPathFor(std::string_view jsonPath);
    // Parses the file's text; a malformed file gives the defaults and a log line.
    static SkeletonData parse(std::string_view text, std::string_view source);
    // Reads the data file of jsonPath through the search paths.
    static std::shared_ptr<const SkeletonData> load(std::string_view jsonPath);
};

}  // namespace engine
