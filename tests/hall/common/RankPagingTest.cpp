// How the hall's rank plug-in and the fishing lobby's ranking panels grow
// their lists, page by page, and where each jumps after a full page.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "hall/common/RankPaging.h"

namespace {

using hall::RankPaging;

TEST(RankPaging, TheListGrowsByFiveUpToTheTotalAndTheRecordsDelivered) {
    constexpr auto plugin = RankPaging::kPluginJump;
    constexpr auto lobby = RankPaging::kKeepBottomRows;
    struct Case {
        RankPaging::Jump jump;
        int total, records;
        int first;
        std::vector<std::pair<int, std::optional<double>>> scrolls;  // rows after each scroll, jump
        bool ends;  // no page after the scrolls: the total is shown
    } cases[] = {
        {plugin, 12, 12, 5, {{10, 20.0}, {12, 700.0 / 12}}, true},
        {plugin, 3, 3, 3, {}, true},
        {plugin, 50, 12, 5, {{10, 20.0}, {12, std::nullopt}, {12, std::nullopt}}, false},
        // A short first page sets no target: later scrolls add nothing and do not jump.
        {plugin, 8, 3, 3, {{3, std::nullopt}, {3, std::nullopt}}, false},
        {lobby, 23, 23, 5, {{10, 100.0 / 6}, {15, 600.0 / 11}, {20, 1100.0 / 16}, {23, 1600.0 / 19}}, true},
        // The catch-fish panel stops at its own total of 20.
        {lobby, 20, 23, 5, {{10, 100.0 / 6}, {15, 600.0 / 11}, {20, 1100.0 / 16}}, true},
        {lobby, 30, 12, 5, {{10, 100.0 / 6}, {12, std::nullopt}, {12, std::nullopt}}, false},
        {lobby, 3, 3, 3, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "jump " << c.jump.before << "/" << c.jump.after << ", total " << c.total
                                        << ", records " << c.records);
        RankPaging paging(c.jump);
        EXPECT_EQ(paging.updateRankingList(c.records), c.first);
        int shown = c.first;
        for (const auto& [rows, jump] : c.scrolls) {
            auto page = paging.refreshActiveUserList(c.total, c.records);
            ASSERT_TRUE(page);
            EXPECT_EQ(page->from, shown);
            EXPECT_EQ(page->to, rows);
            EXPECT_EQ(paging.currentCount(), rows);
            ASSERT_EQ(page->jumpPercent.has_value(), jump.has_value()) << rows;
            if (jump) {
                EXPECT_NEAR(*page->jumpPercent, *jump, 1e-9);
            }
            shown = rows;
        }
        EXPECT_EQ(!paging.refreshActiveUserList(c.total, c.records), c.ends);
    }
}

}  // namespace
