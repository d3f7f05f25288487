#pragma once
// The analytics sink. The stand-in keeps every logged event, in order, for
// whoever reads them (tests, the debug log).
#include <string>
#include <vector>

#include "core/Ref.h"
#include "runtime/StrStrMap.h"

namespace runtime {

struct AnalyticsEvent {
    std::string id;
    StrStrMap params;
    std::string page;
    int flag = 0;
};

class AnalyticsMgr : public core::Ref {
public:
    void LogEvent(const std::string& id, const std::string& page, int flag = 0);
    void LogEvent(const std::string& id, const StrStrMap& params, const std::string& page, int flag = 0);

    const std::vector<AnalyticsEvent>& events() const { return _events; }
    void clear() { _events.clear(); }

private:
    std::vector<AnalyticsEvent> _events;
};

extern AnalyticsMgr* theAnalyticsMgr;

}  // namespace runtime
