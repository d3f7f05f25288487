#pragma once
// The catalogue entry of an item kind, with the field names scripts read.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "runtime/TimeRange.h"

namespace runtime {

class ItemPrototype : public core::Ref {
public:
    int64_t itemId = 0;
    int64_t type = 0;
    int64_t countType = 0;
    int64_t imageId = 0;
    int64_t equipSlotId = 0;
    bool onBag = true;
    std::string name;
    std::string intro;
    bool allowPresent = false;
    bool onsale = false;
    bool hotFlag = false;
    bool newFlag = false;
    int64_t price = 0;
    int64_t activityPrice = 0;
    // Absent when the item has no activity price window.
    core::RefPtr<TimeRange> activityTimeRange;
    int64_t sort = 0;
};

}  // namespace runtime
