#pragma once
// The rank plug-in's own helpers, as far as its panels use them: the face
// clipped by the round mask in a widget's place, the online time as hours and
// minutes, and the growth of a ranking list by five rows at a time.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Node.h"

namespace hall::vexoPluginRank {

class Utility {
public:
    static constexpr const char* kFaceMask = "images/Face/mask.png";

    // Adds to the widget's parent a clipping node whose stencil is the mask
    // (scaled, on the widget's position, alpha threshold 0.5) holding the image
    // at the mask's size; hides the widget.
    static void clipAndSetImg(engine::Node* widget, const std::string& imagePath, const std::string& maskPath,
                              double scale);
    // "H小时 M分钟" with at least one whole hour, else "M分钟".
    static std::string formatTime(int64_t seconds);
};

// How many rows a ranking list shows: five at first, then five more at each
// scroll to the bottom, never past TotalCount or the records there are.
class RankPaging {
public:
    static constexpr int kStep = 5;

    struct Page {
        int from = 0;                       // rows shown before (0-based index of the first new record)
        int to = 0;                         // rows shown after
        std::optional<double> jumpPercent;  // where the list jumps, when the page was filled
    };

    // The first rows for the records there are.
    int firstRows(int records);
    // The next page at a scroll to the bottom; nothing when TotalCount is reached.
    std::optional<Page> next(int totalCount, int records);
    int shown() const { return _shown; }

private:
    int _shown = 0;
    int _target = 0;
};

}  // namespace hall::vexoPluginRank
