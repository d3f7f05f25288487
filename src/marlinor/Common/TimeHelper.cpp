/*
 * Turns fixed-layout time stamps into epoch seconds, tests the clock against a range of two such
 * stamps, and splits durations into days, hours, minutes and seconds for display. The range test
 * cuts its stamps out of free text with a regular expression and passes them to the strict parser,
 * so both steps must accept a stamp. The duration text is built from the split record through a
 * number formatter. No state is kept between calls apart from one compiled expression.
 */
#include "marlinor/Common/TimeHelper.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <regex>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"

namespace marlinor {

namespace {

// The number written at 1-based characters from..to, or nothing.
std::optional<int> digitsAt(std::string_view text, size_t from, size_t to) {
    // The caller must have checked the length, since the characters are read without a bounds
    // test. "08" gives 0 * 10 + 0, then 0 * 10 + 8 = 8.
    int value = 0;
    for (size_t i = from; i <= to; ++i) {
        char c = text[i - 1];
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Plain decimal digits, a whole number without a decimal point.
std::string number(double value) {
    // The size limit keeps the cast to a 64-bit integer within range; a whole 2 becomes "2".
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<int64_t>(value));
    // to_string writes six decimals, so 3.5 arrives as "3.500000" and is trimmed to "3.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::optional<int64_t> TimeHelper::praseTimeFromString(std::string_view text) {
    // The last digit read below is character 19, so this test keeps every read inside the text.
    if (text.size() < 19) return std::nullopt;
    auto year = digitsAt(text, 1, 4), month = digitsAt(text, 6, 7), day = digitsAt(text, 9, 10);
    auto hour = digitsAt(text, 12, 13), minute = digitsAt(text, 15, 16), second = digitsAt(text, 18, 19);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
    tm.tm_year = *year - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    tm.tm_hour = *hour;
    tm.tm_min = *minute;
    tm.tm_sec = *second;
    tm.tm_isdst = -1;  // the system decides daylight saving
    // mktime reads the fields as local time and carries fields that are out of range, so month 13
    // becomes January of the next year instead of failing.
    return static_cast<int64_t>(std::mktime(&tm));
}

// Takes whole units off from the largest down: 93784.5 gives 1 day, leaving 7384.5, then 2 hours,
// leaving 184.5, then 3 minutes and 4.5 seconds.
DateRecord TimeHelper::convertSecToDate(double seconds) {
    DateRecord d;
    d.day = std::floor(seconds / 86400);
    double rest = seconds - d.day * 86400;
    d.hour = std::floor(rest / 3600);
    rest -= d.hour * 3600;
    d.min = std::floor(rest / 60);
    d.sec = rest - d.min * 60;
    return d;
}

std::string TimeHelper::convertSecToDateString(double seconds, int precision) {
    if (seconds <= 0) return "已过期";
    // Below a minute the coarser precisions would have no unit to write, so a fixed phrase stands
    // in; at precision 4 the seconds are written out.
    if (seconds <= 59 && precision < 4) return "小于1分钟";
    DateRecord d = convertSecToDate(seconds);
    std::string text;
    // Units that are zero are left out, so 3605 seconds at precision 4 reads as 1 hour and 5
    // seconds with no minutes between.
    if (d.day != 0) text += number(d.day) + "天";
    if (d.hour != 0 && precision >= 2) text += number(d.hour) + "小时";
    if (d.min != 0 && precision >= 3) text += number(d.min) + "分钟";
    if (d.sec != 0 && precision >= 4) text += number(d.sec) + "秒";
    return text;
}

bool TimeHelper::checkInTimeRange(std::string_view text) {
    static const std::regex stamp(R"(\d+-\d+-\d+ \d+:\d+:\d+)");
    std::vector<std::string> pieces;
    std::string all(text);
    for (auto it = std::sregex_iterator(all.begin(), all.end(), stamp); it != std::sregex_iterator() && pieces.size() < 2;
         ++it)
        pieces.push_back(it->str());
    if (pieces.size() < 2) {
        GC_WARN("time range 配置格式无效，请检查配置");
        return false;
    }
    auto start = praseTimeFromString(pieces[0]);
    auto end = praseTimeFromString(pieces[1]);
    // The expression allows fields of any width but the parser wants fixed ones: "2024-1-5
    // 00:00:00" is matched above, yet has 17 characters and is refused here.
    if (!start || !end) {
        GC_WARN("time range 配置格式无效，请检查配置");
        return false;
    }
    int64_t now = core::theClock().epochSeconds();
    return *start <= now && now <= *end;
}

int64_t TimeHelper::localDate(int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Each part has its own decimal places: 7 March 2024 is 20240000 + 300 + 7 = 20240307. The
    // numbers also sort in calendar order, but their difference is not a count of days.
    return (tm.tm_year + 1900) * int64_t{10000} + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

}  // namespace marlinor
