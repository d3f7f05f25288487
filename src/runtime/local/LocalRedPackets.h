#pragma once
// The local deployment's red-packet exchange: the shop of prize templates that
// red-packet items (item 41030, a tenth of a yuan each) buy, the stock left
// today, the exchange itself and each user's exchange records.
//
// Settings, "localPlaza.features.redPackets": {"templates": [{"PrizeTemplateId",
// "PrizeName", "Sort", "price" (red-packet items), "dailyQty" (units a day for
// everyone, 0 = no limit), "kind" ("weixin", "phone" or "item"), "items"
// ({"item id": count} given by an item template)}]}.
// Per user ("features.redPackets"): {"records": [{"PrizeName",
// "PrizeExchangeTime", "PrizeStatus", "ticket" (a cash packet's payout ticket
// until it is claimed)}]}.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct LocalBackend;

class LocalRedPackets {
public:
    static constexpr const char* kFeature = "redPackets";
    static constexpr int64_t kRedPacketItem = 41030;
    static constexpr int64_t kExchangeType = 2;  // PrizeExchangeType of red-packet templates

    LocalRedPackets(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    core::Json templateList(int64_t pageIndex, int64_t pageSize) const;
    core::Json templateDetail(int64_t templateId);
    // payoutBase: the address a cash packet's payout ticket is appended to.
    core::Json exchange(int64_t userId, int64_t templateId, const std::string& payoutBase);
    core::Json records(int64_t userId, int64_t pageIndex, int64_t pageSize) const;
    // Opening a payout link pays its cash packet out (once); false for an unknown ticket.
    bool claim(const std::string& ticket);

private:
    struct Template {
        int64_t id = 0, sort = 0, price = 0, dailyQty = 0;
        std::string name, kind;
        std::map<int64_t, int64_t> items;
    };
    const Template* find(int64_t templateId) const;
    int64_t leftToday(const Template& t) const;

    std::shared_ptr<LocalAccounts> _accounts;
    std::vector<Template> _templates;  // in Sort order
    mutable std::mutex _mutex;  // today's counts, rolled over when the day changes
    mutable std::string _day;
    mutable std::map<int64_t, int64_t> _takenToday;
    std::map<std::string, int64_t> _tickets;  // payout ticket -> user
};

void installLocalRedPackets(LocalBackend& backend);

}  // namespace runtime::local
