#pragma once
// The one clock of the program: frame time advanced by the director, and the
// wall clock for dates and epoch seconds. Both are injectable so tests run to
// the frame and to the second.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace core {

class Clock {
public:
    // Seconds of client time since start, advanced by tick().
    double now() const { return _frameTime; }
    void tick(double dt) { if (dt > 0) _frameTime += dt; }

    // Wall clock: real time unless a fixed epoch was set; a fixed epoch moves
    // with tick(), so a test that advances the frames advances the date too.
    int64_t epochSeconds() const;
    int64_t epochMillis() const;
    void setEpochMillis(int64_t ms);  // fixes the wall clock at this instant
    void useRealTime();
    bool isManual() const { return _manual; }

    // Local date texts as the C library writes them in the C locale.
    std::string dateText(const char* format) const;      // strftime on the local time
    // strftime of an instant (epoch seconds) in local time.
    static std::string localText(int64_t epochSeconds, const char* format);
    std::string localDateX() const { return dateText("%x"); }        // MM/DD/YY
    std::string localDateYmd() const { return dateText("%Y%m%d"); }  // YYYYMMDD
    std::tm localTime() const;
    // The local calendar day of an epoch-second time, as "YYYYMMDD".
    static std::string localDayOf(int64_t epochSeconds);
    // Whole calendar days from local date a to local date b (both epoch seconds).
    static int calendarDaysBetween(int64_t a, int64_t b);

private:
    double _frameTime = 0;
    bool _manual = false;
    int64_t _manualEpochMs = 0;
    double _manualBase = 0;
};

// The process clock; tests replace its state through theClock().
Clock& theClock();

}  // namespace core
