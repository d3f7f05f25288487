#include "marlinor/Common/AnalyticsMgr.h"

#include "runtime/AnalyticsMgr.h"

namespace marlinor {

void AnalyticsMgr::load() {
    static core::RefPtr<runtime::AnalyticsMgr> fallback;
    if (runtime::theAnalyticsMgr) return;
    if (!fallback) fallback = core::make<runtime::AnalyticsMgr>();
    runtime::theAnalyticsMgr = fallback.get();
}

const std::vector<std::pair<std::string_view, std::string_view>>& AnalyticsMgr::entries() {
#define GC_MARLINOR_ANALYTICS_ENTRY(name, text) {#name, text},
    static const std::vector<std::pair<std::string_view, std::string_view>> table{
        GC_MARLINOR_ANALYTICS_EVENT_IDS(GC_MARLINOR_ANALYTICS_ENTRY)};
#undef GC_MARLINOR_ANALYTICS_ENTRY
    return table;
}

}  // namespace marlinor
