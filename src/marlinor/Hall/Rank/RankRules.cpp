#include "marlinor/Hall/Rank/RankRules.h"

#include <algorithm>

namespace marlinor::rank {

int RankPaging::firstPage(int records) {
    _current = std::clamp(records, 0, kPage);
    if (_current == kPage) _new = _current + kPage;
    return _current;
}

std::optional<RankPaging::Page> RankPaging::nextPage(int total, int records) {
    if (_current >= total) return std::nullopt;
    if (_new > total) _new = total;
    Page page{_current, _current, std::nullopt};
    const int old = _current;
    while (_current < records && _current < _new) {
        ++_current;
        if (_current == _new) {
            _new = _current + kPage;
            if (_current > kShowCount)
                page.jumpPercent = static_cast<double>(old - kShowCount) / (_current - kShowCount) * 100.0;
            break;
        }
    }
    page.to = _current;
    return page;
}

Score scoreOf(int64_t score) {
    constexpr int64_t kWan = 10'000;
    constexpr int64_t kYi = 100'000'000;
    if (score < kWan) return {std::to_string(score), Score::Unit::None};
    if (score < kYi) return {std::to_string(score / kWan), Score::Unit::TenThousand};
    std::string text = std::to_string(score / kYi);
    std::string fraction = std::to_string(score % kYi);
    fraction.insert(0, 8 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "/" + fraction.substr(0, 2);
    return {text, Score::Unit::HundredMillion};
}

}  // namespace marlinor::rank
