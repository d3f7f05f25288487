/*
 * Derives wall time either from the system clock or from a pinned instant plus the frame time
 * passed since, and turns epoch seconds into local dates and day counts. The instance readers all
 * go through epochMillis, so pinning the time moves seconds, dates and texts together. The static
 * helpers take their instant as an argument and ignore the pinned one.
 */
#include "core/Clock.h"

#include <chrono>
#include <clocale>
#include <cmath>

namespace core {

int64_t Clock::epochMillis() const {
    // Frame time is in seconds: pinned at 5000 ms with 1.25 s ticked since, this gives 6250.
    if (_manual) return _manualEpochMs + static_cast<int64_t>(std::llround((_frameTime - _manualBase) * 1000.0));
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::epochSeconds() const {
    int64_t ms = epochMillis();
    // Rounds down, where plain division would round toward zero: -1 ms gives -((1 + 999) / 1000) =
    // -1, not 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Clock::setEpochMillis(int64_t ms) {
    _manual = true;
    _manualEpochMs = ms;
    _manualBase = _frameTime;
}

void Clock::useRealTime() { _manual = false; }

std::tm Clock::localTime() const {
    std::time_t t = static_cast<std::time_t>(epochSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string Clock::dateText(const char* format) const { return localText(epochSeconds(), format); }

std::string Clock::localText(int64_t epochSeconds, const char* format) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // strftime's %x follows LC_TIME; the program never changes it from "C",
    // so the text is MM/DD/YY as stored files expect.
    char buf[128];
    size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

std::string Clock::localDayOf(int64_t epochSeconds) { return localText(epochSeconds, "%Y%m%d"); }

int Clock::calendarDaysBetween(int64_t a, int64_t b) {
    auto dayNumber = [](int64_t s) {
        std::time_t t = static_cast<std::time_t>(s);
        std::tm tm{};
        localtime_r(&t, &tm);
        // days from civil (Howard Hinnant's algorithm) of the local date
        int y = tm.tm_year + 1900;
        unsigned m = static_cast<unsigned>(tm.tm_mon + 1), d = static_cast<unsigned>(tm.tm_mday);
        // The year counts from March here, so a leap day falls at its end; January and February
        // belong to the year before.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return static_cast<int64_t>(era) * 146097 + static_cast<int64_t>(doe) - 719468;
    };
    // Counts dates, not spans of 24 hours: 23:59 to 00:01 the next day is 1. The result is
    // negative when b is the earlier date.
    return static_cast<int>(dayNumber(b) - dayNumber(a));
}

Clock& theClock() {
    static Clock c;
    return c;
}

}  // namespace core
