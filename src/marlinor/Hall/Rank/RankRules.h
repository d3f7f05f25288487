#pragma once
// The pure rules of the lobby's ranking panels: how the list grows page by
// page, and how a catch-fish score is written.
#include <cstdint>
#include <optional>
#include <string>

namespace marlinor::rank {

// Five rows at first, five more at each scroll to the bottom, up to the
// total (the reply's TotalCount, or the catch-fish panel's 20), never past
// the records delivered.
class RankPaging {
public:
    static constexpr int kPage = 5;
    static constexpr int kShowCount = 4;  // rows in view at once

    struct Page {
        int from = 0;  // index of the first record added
        int to = 0;    // rows shown after the page
        // Set when the page reached its target: where the list jumps, in
        // percent, so the rows that were at the bottom stay in view.
        std::optional<double> jumpPercent;
    };

    // The rows the first page shows of the records.
    int firstPage(int records);
    // The page a scroll to the bottom adds; nothing once the total is shown.
    std::optional<Page> nextPage(int total, int records);
    int shown() const { return _current; }

private:
    int _current = 0;
    int _new = 0;
};

// A score as the panels write it, with the unit that follows it.
struct Score {
    enum class Unit { None, TenThousand, HundredMillion };
    std::string text;
    Unit unit = Unit::None;
};
// Below 10000: the score; below 10^8: whole ten-thousands; from 10^8: whole
// hundred-millions, then "/" and at most two digits of the fraction (cut).
Score scoreOf(int64_t score);

}  // namespace marlinor::rank
