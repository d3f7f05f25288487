#pragma once
// The user's VIP (noble) standing on the local backend: scheme 1 of the
// user record's aristocrat information, kept per user (features.vip:
// level, point) and given at every login. A user the feature has not seen
// starts with localPlaza.features.vip {level, point} (0 and 0 without it).
#include <cstdint>

#include "core/Json.h"

namespace runtime::local {

struct LocalVipStanding {
    static constexpr const char* kFeature = "vip";
    int64_t level = 0;
    int64_t point = 0;
    // The user's own standing, else the start from the settings.
    static LocalVipStanding of(const core::Json& userFeature, const core::Json& settings);
};

}  // namespace runtime::local
