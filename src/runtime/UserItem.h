#pragma once
// An item the user holds, with the field names scripts read.
#include <cstdint>

#include "core/Ref.h"

namespace runtime {

class UserItem : public core::Ref {
public:
    int64_t id = 0;
    int64_t count = 0;
    // Native time (epoch seconds); 0 = never expires.
    int64_t timeExpired = 0;
};

}  // namespace runtime
