#pragma once
// How a ranking list grows: five rows at first, five more at each scroll to
// the bottom, never past the reply's TotalCount (or a panel's own total) nor
// the records delivered. The hall's rank plug-in and the fishing lobby's
// ranking panels page the same way; they differ only in where the list jumps
// after a full page, which each gives as its Jump.
#include <optional>

namespace hall {

class RankPaging {
public:
    static constexpr int kPage = 5;

    // After a page that reached its target the list jumps vertically to
    // (rows shown before the page - before) / (rows shown now - after) x 100
    // percent; no jump when that divisor is not above 0.
    struct Jump {
        int before = 0;
        int after = 0;
    };
    // The fishing lobby's panels: four rows are in view at once, and the
    // jump keeps the rows that were at the bottom in view.
    static constexpr Jump kKeepBottomRows{4, 4};
    // The hall's rank plug-in.
    static constexpr Jump kPluginJump{3, 0};

    struct Page {
        int from = 0;  // index of the first record added
        int to = 0;    // rows shown after the page
        std::optional<double> jumpPercent;
    };

    explicit RankPaging(Jump jump) : _jump(jump) {}

    // The first page: the rows shown of the records there are.
    int updateRankingList(int records);
    // The page a scroll to the bottom adds; nothing once the total is shown.
    // Rows that run out before the target are added without a jump.
    std::optional<Page> refreshActiveUserList(int totalCount, int records);
    int currentCount() const { return _currentCount; }

private:
    Jump _jump;
    int _currentCount = 0;
    int _newCount = 0;  // the row count the next page fills to
};

}  // namespace hall
