#include "runtime/local/LocalActivity.h"

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {
constexpr const char* kFeature = "activity";
constexpr const char* kExchanged = "exchanged";

core::Json reply(bool ok, const char* message) { return {{"IsSuccess", ok}, {"Message", message}}; }
}  // namespace

LocalExchange::LocalExchange(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)) {
    const core::Json& rows = core::member(settings, "exchanges");
    if (!rows.is_array()) return;
    for (const core::Json& r : rows) {
        auto type = core::jsonWhole(core::member(r, "type"), 1, 3);
        auto cost = core::jsonWhole(core::member(r, "wealthCost"), 0);
        auto item = core::jsonWhole(core::member(r, "itemId"), 1);
        if (!type || !cost || !item) {
            GC_WARN("local activity: exchange row {} needs type 1-3, wealthCost and itemId; left out", r.dump());
            continue;
        }
        _rows.push_back({*type, *cost, *item, core::jsonWhole(core::member(r, "count"), 1).value_or(1)});
    }
}

const LocalExchange::Row* LocalExchange::row(int64_t type) const {
    for (const Row& r : _rows)
        if (r.type == type) return &r;
    return nullptr;
}

bool LocalExchange::done(const LocalAccount& a, int64_t type) {
    const core::Json& list = core::member(core::member(a.features, kFeature), kExchanged);
    if (!list.is_array()) return false;
    for (const core::Json& t : list)
        if (core::jsonInt(t) == type) return true;
    return false;
}

core::Json LocalExchange::check(int64_t userId) const {
    auto account = _accounts->find(userId);
    if (!account) return reply(false, "用户不存在");
    core::Json items = core::Json::array();
    for (const Row& r : _rows)
        items.push_back({{"Type", r.type}, {"Check", !done(*account, r.type) && account->wealth >= r.wealthCost}});
    return {{"IsSuccess", true}, {"Items", items}};
}

core::Json LocalExchange::exchange(int64_t userId, int64_t type) {
    const Row* r = row(type);
    if (!r) return reply(false, "没有这项兑换");
    const char* refusal = "兑换失败";
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (done(a, type)) return refusal = "已经兑换过了", false;
        if (a.wealth < r->wealthCost) return refusal = "金蛋不足", false;
        a.wealth -= r->wealthCost;
        a.items[r->itemId] += r->count;
        core::Json& state = a.features[kFeature];
        if (!state.is_object()) state = core::Json::object();
        if (!state[kExchanged].is_array()) state[kExchanged] = core::Json::array();
        state[kExchanged].push_back(type);
        return true;
    });
    return saved ? reply(true, "兑换成功") : reply(false, refusal);
}

void installLocalActivity(LocalBackend& backend) {
    auto exchange = std::make_shared<LocalExchange>(backend.accounts, backend.features(kFeature));
    using W = LocalWebService;
    backend.web.serve(W::Get, "/v2/Activity/201708/Check", W::SignedIn,
                      [exchange](const W::Call& c) { return exchange->check(c.user); });
    backend.web.serve(W::Post, "/v2/Activity/201708", W::SignedIn,
                      [exchange](const W::Call& c) { return exchange->exchange(c.user, c.number("Type")); });
}

}  // namespace runtime::local
