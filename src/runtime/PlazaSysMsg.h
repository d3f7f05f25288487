#pragma once
// A system message of the plaza, scrolled by the hall while its range holds.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "runtime/TimeRange.h"

namespace runtime {

class PlazaSysMsg : public core::Ref {
public:
    std::string content;
    int64_t repeatTimes = 0;  // 0 = no limit
    core::RefPtr<TimeRange> validTimeRange = core::make<TimeRange>();
};

}  // namespace runtime
