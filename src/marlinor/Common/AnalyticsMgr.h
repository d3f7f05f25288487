#pragma once
// The fishing app's analytics event ids: the hall's table and one more event,
// the payment result. Each constant holds the event name that is logged
// through the runtime's analytics object, spelled exactly as the service
// expects it.
#include <string_view>
#include <utility>
#include <vector>

#include "hall/uibehave_3/config/AnalyticsEventDefineConstants.h"

namespace marlinor {

#define GC_MARLINOR_ANALYTICS_EVENT_IDS(X) \
    GC_HALL_ANALYTICS_EVENT_IDS(X)         \
    X(ANALYTICS_EVENT_ID_PAY_RESULT, "PayResult")

#define GC_MARLINOR_ANALYTICS_CONSTANT(name, text) inline constexpr std::string_view name = text;
GC_MARLINOR_ANALYTICS_EVENT_IDS(GC_MARLINOR_ANALYTICS_CONSTANT)
#undef GC_MARLINOR_ANALYTICS_CONSTANT

class AnalyticsMgr {
public:
    // Makes sure the runtime's analytics object exists: an empty one of ours
    // is bound when the runtime provides none; an existing one is kept.
    static void load();
    // Every (constant name, event name) pair, in table order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& entries();
};

}  // namespace marlinor
