/*
 * Finds two time stamps in a text and turns them into the epoch seconds of an inclusive window.
 * Parse slides readStamp along the text, then hands both results to set, which alone decides
 * whether the range is valid.
 */
#include "runtime/TimeRange.h"

#include <cctype>
#include <ctime>
#include <optional>

namespace runtime {

namespace {

// A stamp "YYYY-MM-DD hh:mm:ss" starting at text[pos], digits exactly where
// they belong; on success pos moves past it.
std::optional<std::tm> readStamp(std::string_view text, size_t& pos) {
    static constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (pos + shape.size() > text.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        char c = text[pos + i];
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = 0; i < len; ++i) v = v * 10 + (text[pos + at + i] - '0');
        return v;
    };
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so "2024-03" becomes 124 and 2.
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    tm.tm_hour = num(11, 2);
    tm.tm_min = num(14, 2);
    tm.tm_sec = num(17, 2);
    // Lets mktime work out whether daylight saving applies on that local date.
    tm.tm_isdst = -1;
    if (tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    pos += shape.size();
    return tm;
}

}  // namespace

void TimeRange::set(int64_t begin, int64_t end) {
    _begin = begin;
    _end = end;
    // Equal ends are valid and cover exactly one second.
    _valid = end >= begin;
}

bool TimeRange::Parse(std::string_view text, bool utc) {
    Reset();
    std::optional<std::tm> stamps[2];
    int found = 0;
    for (size_t pos = 0; pos < text.size() && found < 2;) {
        size_t at = pos;
        if (auto tm = readStamp(text, at)) {
            stamps[found++] = tm;
            pos = at;
        } else {
            // Stepping a single character skips any separator or leading text: after a stamp at 0
            // to 18, the '~' at 19 fails and the next try at 20 matches.
            ++pos;
        }
    }
    if (found < 2) return false;
    auto toEpoch = [utc](std::tm tm) { return static_cast<int64_t>(utc ? timegm(&tm) : mktime(&tm)); };
    set(toEpoch(*stamps[0]), toEpoch(*stamps[1]));
    return _valid;
}

}  // namespace runtime
