/*
 * Keeps one shared registry that turns table rows into status requests and passes the replies on
 * to handlers. The constructor makes a closure per activity id; calling it runs send, whose
 * completion callback reduces the reply to a kind and a count and hands them to answer. That walks
 * the same list addEventHandler and removeEventHandler edit, so a handler must be registered
 * before the reply arrives to hear of it.
 */
#include "marlinor/Hall/Config/ActivityConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Common/SunvaleMicroServiceApi.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

namespace {

std::unique_ptr<ActivityConfig>& instance() {
    static std::unique_ptr<ActivityConfig> one;
    return one;
}

}  // namespace

bool ActivityConfig::check(const core::Json& table, std::string& why) {
    const core::Json& api = core::member(table, "activityApi");
    if (!api.is_object()) {
        why = "activityApi is not an object keyed by activity id";
        return false;
    }
    for (const auto& [id, entry] : api.items()) {
        auto n = core::parseNumber(id);
        const std::string request = core::jsonText(core::member(entry, "request"));
        if (!n || (request != "rewardshare" && request != "recall")) {
            why = "activityApi[" + id + "] needs a numeric id and a request of rewardshare or recall";
            return false;
        }
    }
    return true;
}

// The table is read on the first call only: one loaded later takes effect after deleteInstance.
// With no table the registry simply holds no activities.
ActivityConfig* ActivityConfig::getInstance() {
    if (!instance()) {
        auto table = SunvaleConfig::getInstance()->ActiveConfig();
        instance() = std::make_unique<ActivityConfig>(table ? *table : core::Json::object());
    }
    return instance().get();
}

void ActivityConfig::deleteInstance() { instance().reset(); }

ActivityConfig::ActivityConfig(const core::Json& table) {
    const core::Json& api = core::member(table, "activityApi");
    if (!api.is_object()) return;
    for (const auto& [id, entry] : api.items()) {
        auto n = core::parseWhole(id);
        if (!n) continue;
        const int64_t activityId = *n;
        const std::string request = core::jsonText(core::member(entry, "request"));
        // The closure keeps a raw pointer to this registry, so a copy of it must not be called
        // after deleteInstance.
        _activityApi[activityId] = [this, activityId, request] { send(activityId, request); };
    }
}

// Repeats are not merged: registering the same owner and id twice means two calls per answer.
void ActivityConfig::addEventHandler(core::Ref* owner, int64_t activityId, Handler handler) {
    if (!owner || !handler) return;
    std::erase_if(_handlers, [](const Entry& e) { return e.owner.expired(); });
    _handlers.push_back({core::WeakRef<core::Ref>(owner), activityId, std::move(handler)});
}

void ActivityConfig::removeEventHandler(const core::Ref* owner) {
    std::erase_if(_handlers, [owner](const Entry& e) { return e.owner.address() == owner || e.owner.expired(); });
}

void ActivityConfig::answer(int64_t activityId, int64_t kind, int64_t count) {
    struct Collected {
        core::RefPtr<core::Ref> owner;
        Handler handler;
    };
    // Owners are locked and handlers copied before the first call, since a handler may add or
    // remove entries and invalidate a loop over _handlers. The strong references also keep the
    // owners alive until the last handler has run.
    std::vector<Collected> collected;
    for (const auto& e : _handlers)
        if (e.activityId == activityId)
            if (auto strong = e.owner.lock()) collected.push_back({std::move(strong), e.handler});
    for (const auto& c : collected) c.handler(kind, count);
}

void ActivityConfig::send(int64_t activityId, const std::string& request) {
    // The weak pointer expires together with the registry, so a reply that comes after
    // deleteInstance is dropped before any member is touched.
    auto done = [this, life = std::weak_ptr<int>(_life), activityId](bool ok, const core::Value& data,
                                                                    engine::HttpRequest*) {
        if (life.expired()) return;
        const core::Json& reply = data.json();
        const core::Json& success = core::member(reply, "success");
        // Only a boolean true counts as success; a reply with "success": 1 is answered as (0, 0).
        if (!ok || !success.is_boolean() || !success.get<bool>()) {
            answer(activityId, 0, 0);
            return;
        }
        const core::Json& d = core::member(reply, "data");
        // A negative count is raised to 0, so -3 reaches the handlers as 0.
        answer(activityId, core::jsonInt(core::member(d, "kind")), std::max<int64_t>(0, core::jsonInt(core::member(d, "count"))));
    };
    if (!theSunvaleMicroServiceApi) {
        GC_WARN("ActivityConfig: no micro-service client, activity {} answers nothing pending", activityId);
        answer(activityId, 0, 0);
        return;
    }
    hall::MicroServiceApi& base = theSunvaleMicroServiceApi->base();
    const std::string id = hall::GameClientLibUtil().encodeUrl(std::to_string(activityId));
    if (request == "recall")
        base.sendUrl("post", base.getApiDomain() + "/activity/recall/" + id, std::move(done));
    else
        base.sendUrl("get", base.getApiDomain() + "/activity/rewardshare/" + id, std::move(done));
}

}  // namespace marlinor
