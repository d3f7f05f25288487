#pragma once
// The pure rules of the lobby's ranking panels: how a catch-fish score is
// written (the list grows as hall::RankPaging says).
#include <cstdint>
#include <string>

namespace marlinor::rank {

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
