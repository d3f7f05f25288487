/*
 * Steps a row count through a ranking list: updateRankingList sets the first page, then each
 * refreshActiveUserList call moves the count towards _newCount, the target the previous full page
 * left behind.
 */
#include "hall/common/RankPaging.h"

#include <algorithm>

namespace hall {

int RankPaging::updateRankingList(int records) {
    _currentCount = std::clamp(records, 0, kPage);
    if (_currentCount == kPage) _newCount = _currentCount + kPage;
    return _currentCount;
}

std::optional<RankPaging::Page> RankPaging::refreshActiveUserList(int totalCount, int records) {
    if (_currentCount >= totalCount) return std::nullopt;
    _newCount = std::min(_newCount, totalCount);
    Page page{_currentCount, _currentCount, std::nullopt};
    if (_currentCount < _newCount) {
        _currentCount = std::max(_currentCount, std::min(_newCount, records));
        // With kKeepBottomRows and 12 records, the second page goes from 5 to 10 rows and jumps to
        // (5 - 4) / (10 - 4) x 100, about 16.7 percent.
        if (_currentCount == _newCount) {
            _newCount = _currentCount + kPage;
            const int divisor = _currentCount - _jump.after;
            if (divisor > 0) page.jumpPercent = static_cast<double>(page.from - _jump.before) / divisor * 100.0;
        }
    }
    page.to = _currentCount;
    return page;
}

}  // namespace hall
