#include "runtime/local/LocalPrizes.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"

namespace runtime::local {

namespace {

core::Json& dataOf(LocalAccount& a) {
    core::Json& data = a.features[LocalPrizes::kFeature];
    if (!data.is_object()) data = core::Json::object();
    // Both keys are made here, before a caller holds a reference into the
    // object: adding a key later would move its members.
    if (!data["items"].is_array()) data["items"] = core::Json::array();
    if (!data["envelopes"].is_object()) data["envelopes"] = core::Json::object();
    return data;
}

core::Json refused(const std::string& message) { return core::Json{{"IsSuccess", false}, {"Message", message}}; }

// The prize as the list shows it (the description and the envelope amount stay out).
core::Json listed(const core::Json& prize) {
    core::Json out = core::Json::object();
    for (const char* key : {"PrizeId", "PrizeTemplateId", "PrizeName", "PrizeNum", "PrizeType"}) out[key] = core::member(prize, key);
    return out;
}

}  // namespace

LocalPrizes::LocalPrizes(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)), _starter(core::member(settings, "starter")) {
    if (!_starter.is_array()) _starter = core::Json::array();
}

void LocalPrizes::seed(int64_t userId) {
    _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = dataOf(a);
        if (core::jsonTruthy(core::member(data, "seeded"))) return false;
        data["seeded"] = true;
        int64_t next = core::jsonInt(core::member(data, "nextId"), 1);
        for (const core::Json& row : _starter) {
            core::Json prize = row;
            prize["PrizeId"] = userId * 1000 + next++;
            data["items"].push_back(prize);
        }
        data["nextId"] = next;
        return true;
    });
}

core::Json LocalPrizes::list(int64_t userId, int64_t page, int64_t pageSize) {
    seed(userId);
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& items = core::member(core::member(account->features, kFeature), "items");
    core::Json out{{"IsSuccess", true}, {"Message", ""}, {"CurrentPageIndex", page}, {"Items", core::Json::array()}};
    int64_t total = 0;
    if (items.is_array()) {
        total = static_cast<int64_t>(items.size());
        const int64_t first = (page - 1) * pageSize;
        for (int64_t i = first; i >= 0 && i < total && i < first + pageSize; ++i)
            out["Items"].push_back(listed(items[static_cast<size_t>(i)]));
    }
    out["TotalNum"] = total;
    return out;
}

core::Json LocalPrizes::detail(int64_t userId, int64_t prizeId) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    const core::Json& items = core::member(core::member(account->features, kFeature), "items");
    if (items.is_array())
        for (const core::Json& prize : items)
            if (core::jsonInt(core::member(prize, "PrizeId")) == prizeId) {
                core::Json out = listed(prize);
                out["IsSuccess"] = true;
                out["Message"] = "";
                out["PrizeDetail"] = core::member(prize, "PrizeDetail");
                return out;
            }
    return refused("奖品不存在");
}

core::Json LocalPrizes::exchange(int64_t userId, int64_t prizeId) {
    auto account = _accounts->find(userId);
    if (!account) return refused("用户不存在");
    std::string refusal = "奖品不存在";
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& data = dataOf(a);
        core::Json& items = data["items"];
        core::Json& envelopes = data["envelopes"];
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (core::jsonInt(core::member(*it, "PrizeId")) != prizeId) continue;
            const int64_t type = core::jsonInt(core::member(*it, "PrizeType"));
            const int64_t count = core::jsonInt(core::member(*it, "PrizeNum"));
            if (count <= 0) {
                refusal = "奖品数量不足";
                return false;
            }
            if (type == kPhoneCredit && a.phone.empty()) {
                refusal = "请先绑定手机";
                return false;
            }
            if (type == kRedPacket) {
                const std::string key = std::to_string(prizeId);
                envelopes[key] = core::jsonInt(core::member(envelopes, key)) + core::jsonInt(core::member(*it, "Wealth"));
            }
            (*it)["PrizeNum"] = count - 1;
            if (count == 1) items.erase(it);
            return true;
        }
        return false;
    });
    if (!saved) return refused(refusal);
    GC_LOG("local web: user {} exchanged prize {}", userId, prizeId);
    return core::Json{{"IsSuccess", true}, {"Message", "兑换成功"}};
}

core::Json LocalPrizes::payEnvelope(int64_t userId, int64_t envelopeId) {
    int64_t amount = -1;
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json& envelopes = dataOf(a)["envelopes"];
        const std::string key = std::to_string(envelopeId);
        if (!envelopes.contains(key)) return false;
        amount = core::jsonInt(envelopes[key]);
        envelopes.erase(key);
        a.wealth += std::max<int64_t>(amount, 0);
        return true;
    });
    if (!saved) return refused("红包不存在或已领取");
    GC_LOG("local web: user {} was paid a red packet of {}", userId, amount);
    return core::Json{{"IsSuccess", true}, {"Message", ""}};
}

void installLocalPrizes(LocalBackend& backend) {
    auto prizes = std::make_shared<LocalPrizes>(backend.accounts, backend.features(LocalPrizes::kFeature));
    using W = LocalWebService;
    W& web = backend.web;
    web.serve(W::Post, "/v2/Prize/MyPrizeList", W::SignedIn, [prizes](const W::Call& c) {
        return prizes->list(c.user, std::max<int64_t>(c.number("PageIndex"), 1), std::clamp<int64_t>(c.number("PageSize"), 1, 100));
    });
    web.serve(W::Post, "/v2/Prize/PrizeDetail", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->detail(c.user, c.number("PrizeId")); });
    web.serve(W::Post, "/v2/Prize/PrizeExchange", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->exchange(c.user, c.number("PrizeId")); });
    web.serve(W::Post, "/v2/CashEnvelope/Reward", W::SignedIn,
              [prizes](const W::Call& c) { return prizes->payEnvelope(c.user, c.number("CashEnvelopeId")); });
}

}  // namespace runtime::local
