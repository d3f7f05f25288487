#pragma once
// A window of time in epoch seconds, both ends included. Ranges come from the
// runtime (quest and system-message validity) or are parsed from text
// "YYYY-MM-DD hh:mm:ss~YYYY-MM-DD hh:mm:ss".
#include <cstdint>
#include <string_view>

#include "core/Ref.h"

namespace runtime {

class TimeRange : public core::Ref {
public:
    TimeRange() = default;
    TimeRange(int64_t begin, int64_t end) { set(begin, end); }

    void Reset() { _valid = false; _begin = _end = 0; }
    // Reads the first two stamps of the text; `utc` false reads them as local
    // time. A text without two stamps, or with the end before the start,
    // leaves the range invalid. Returns IsValid().
    bool Parse(std::string_view text, bool utc = false);
    void set(int64_t begin, int64_t end);

    bool IsValid() const { return _valid; }
    bool IsInRange(int64_t t) const { return _valid && t >= _begin && t <= _end; }
    bool IsBeforeRange(int64_t t) const { return _valid && t < _begin; }
    bool IsAfterRange(int64_t t) const { return _valid && t > _end; }
    int64_t begin() const { return _begin; }
    int64_t end() const { return _end; }

private:
    bool _valid = false;
    int64_t _begin = 0;
    int64_t _end = 0;
};

}  // namespace runtime
