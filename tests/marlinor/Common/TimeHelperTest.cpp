#include "marlinor/Common/TimeHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"

using marlinor::TimeHelper;

TEST(TimeHelper, DurationTextsAtEachPrecision) {
    const struct {
        double seconds;
        int precision;
        const char* text;
    } cases[] = {
        {0, 4, "已过期"},
        {-5, 4, "已过期"},
        {59, 4, "59秒"},
        {45, 4, "45秒"},
        {45, 3, "小于1分钟"},
        {59, 1, "小于1分钟"},
        {60, 2, ""},
        {3600, 1, ""},
        {3660, 3, "1小时1分钟"},
        {90061, 4, "1天1小时1分钟1秒"},
        {90061, 3, "1天1小时1分钟"},
        {90061, 2, "1天1小时"},
        {90061, 1, "1天"},
        {86400, 4, "1天"},
        {172800 + 59, 3, "2天"},
        {61.5, 4, "1分钟1.5秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " at " + std::to_string(c.precision));
        EXPECT_EQ(TimeHelper::convertSecToDateString(c.seconds, c.precision), c.text);
    }
    EXPECT_EQ(TimeHelper::convertSecToDateString(), "已过期");
}

TEST(TimeHelper, DateRecordKeepsTheFractionOfSeconds) {
    auto d = TimeHelper::convertSecToDate(90061.25);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 1);
    EXPECT_EQ(d.min, 1);
    EXPECT_DOUBLE_EQ(d.sec, 1.25);
}

TEST(TimeHelper, StampsAreReadByCharacterPosition) {
    auto a = TimeHelper::praseTimeFromString("2026-12-31 10:00:00");
    auto b = TimeHelper::praseTimeFromString("2026/12/31T10.00.59");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*b - *a, 59);
    EXPECT_FALSE(TimeHelper::praseTimeFromString("2026-1-31 10:00:00"));
    EXPECT_FALSE(TimeHelper::praseTimeFromString("2026-12-31 10:00"));
}

TEST(TimeHelper, TimeRangeIncludesBothEndsAndNeedsTwoStamps) {
    const char* range = "2026-12-01 00:00:00~2026-12-31 23:59:59";
    auto start = *TimeHelper::praseTimeFromString("2026-12-01 00:00:00");
    auto end = *TimeHelper::praseTimeFromString("2026-12-31 23:59:59");
    const struct {
        int64_t now;
        bool inside;
    } cases[] = {{start - 1, false}, {start, true}, {end, true}, {end + 1, false}};
    for (const auto& c : cases) {
        core::theClock().setEpochMillis(c.now * 1000);
        EXPECT_EQ(TimeHelper::checkInTimeRange(range), c.inside) << c.now - start;
    }

    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(TimeHelper::checkInTimeRange("2026-12-01 00:00:00"));
    core::setLogSink(previous);
    EXPECT_EQ(lines.size(), 1u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("time range 配置格式无效，请检查配置"), std::string::npos);
    core::theClock().useRealTime();
}
