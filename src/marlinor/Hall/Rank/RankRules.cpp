/*
 * Shortens a score to a number text and the unit to show beside it, always cutting digits off and
 * never rounding up.
 */
#include "marlinor/Hall/Rank/RankRules.h"

namespace marlinor::rank {

Score scoreOf(int64_t score) {
    constexpr int64_t kWan = 10'000;
    constexpr int64_t kYi = 100'000'000;
    if (score < kWan) return {std::to_string(score), Score::Unit::None};
    // 129,999 gives "12" with the ten-thousand unit.
    if (score < kYi) return {std::to_string(score / kWan), Score::Unit::TenThousand};
    std::string text = std::to_string(score / kYi);
    std::string fraction = std::to_string(score % kYi);
    // Padding keeps the place value: 1,203,456,789 leaves 3456789, padded to "03456789", so the
    // text is "12/03" and not "12/34".
    fraction.insert(0, 8 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "/" + fraction.substr(0, 2);
    return {text, Score::Unit::HundredMillion};
}

}  // namespace marlinor::rank
