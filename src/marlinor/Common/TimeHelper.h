#pragma once
// Time helpers of the fishing app: configuration time stamps, time ranges and
// remaining durations written in Chinese units. Seconds are since the epoch,
// local time; "now" is the injectable wall clock (core::theClock()).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marlinor {

struct DateRecord {
    double day = 0;
    double hour = 0;
    double min = 0;
    double sec = 0;  // keeps any fraction of the input
};

class TimeHelper {
public:
    // A local time written YYYY-MM-DD hh:mm:ss, read by character position
    // (the separators are not looked at); nothing for a text shorter than 19
    // characters or with a non-digit where a digit belongs.
    static std::optional<int64_t> praseTimeFromString(std::string_view text);
    static DateRecord convertSecToDate(double seconds);
    // precision 1 = days only, 2 = down to hours, 3 = minutes, 4 = seconds.
    static std::string convertSecToDateString(double seconds = 0, int precision = 4);
    // True when now lies between the first two stamps of the text, both ends
    // included; false (with one log line) when the text holds fewer than two.
    static bool checkInTimeRange(std::string_view text);
    // The local calendar date of a time as one number, YYYYMMDD, so that two
    // times fall on the same day exactly when their numbers are equal.
    static int64_t localDate(int64_t seconds);
};

}  // namespace marlinor
