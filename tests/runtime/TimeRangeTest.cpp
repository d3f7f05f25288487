/*
 * Checks that a time range parsed from two stamps joined by ~ includes both its ends, and that bad
 * text leaves it invalid.
 */
#include <gtest/gtest.h>

#include "runtime/TimeRange.h"

namespace {

TEST(TimeRange, ParsesTwoStampsAndHoldsBothEnds) {
    runtime::TimeRange r;
    ASSERT_TRUE(r.Parse("2019-05-13 10:00:00~2019-05-14 10:00:00", true));
    const int64_t begin = 1557741600;  // 2019-05-13 10:00:00 UTC
    struct Case {
        int64_t t;
        bool in, before, after;
    };
    // One second either side of each end. The range is one day long, so begin + 86400 is the end
    // itself and still inside.
    for (const Case& c : {Case{begin - 1, false, true, false}, Case{begin, true, false, false},
                          Case{begin + 86400, true, false, false}, Case{begin + 86401, false, false, true}}) {
        EXPECT_EQ(r.IsInRange(c.t), c.in) << c.t;
        EXPECT_EQ(r.IsBeforeRange(c.t), c.before) << c.t;
        EXPECT_EQ(r.IsAfterRange(c.t), c.after) << c.t;
    }
}

TEST(TimeRange, TextsWithoutTwoGoodStampsLeaveItInvalid) {
    for (const char* text : {"", "2019-05-13 10:00:00", "2019-05-13 10:00~2019-05-14 10:00", "2019-13-01 00:00:00~2019-12-01 00:00:00x",
                             "2019-05-14 10:00:00~2019-05-13 10:00:00", "garbage"}) {
        runtime::TimeRange r;
        // Starts from a valid range, so a failed Parse has to discard it; otherwise 5 would still
        // be inside and 50 after it.
        r.set(0, 10);
        EXPECT_FALSE(r.Parse(text)) << text;
        EXPECT_FALSE(r.IsValid());
        EXPECT_FALSE(r.IsInRange(5));
        EXPECT_FALSE(r.IsAfterRange(50));
    }
}

}  // namespace
