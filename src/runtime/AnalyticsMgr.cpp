#include "runtime/AnalyticsMgr.h"

#include "core/Log.h"

namespace runtime {

AnalyticsMgr* theAnalyticsMgr = nullptr;

void AnalyticsMgr::LogEvent(const std::string& id, const std::string& page, int flag) {
    LogEvent(id, StrStrMap{}, page, flag);
}

void AnalyticsMgr::LogEvent(const std::string& id, const StrStrMap& params, const std::string& page, int flag) {
    GC_LOGD("analytics {} on {}", id, page);
    _events.push_back(AnalyticsEvent{id, params, page, flag});
}

}  // namespace runtime
