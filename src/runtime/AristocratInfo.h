#pragma once
// The user's standing in one aristocrat (VIP) scheme.
#include <cstdint>

#include "core/Ref.h"

namespace runtime {

class AristocratInfo : public core::Ref {
public:
    bool isFrozen = false;
    int64_t level = 0;
    int64_t point = 0;
};

}  // namespace runtime
