#pragma once
// The local deployment's activity answers: the three-prize exchange (each
// exchange costs wealth and gives an item, once per user) and the bind-mobile
// gift (a one-time gift and a monthly one for a user with a bound number).
// What a user has exchanged and claimed is kept in the account file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

class LocalExchange {
public:
    struct Row {
        int64_t type = 0;
        int64_t wealthCost = 0;
        int64_t itemId = 0;
        int64_t count = 1;
    };

    // Rows from the feature's "exchanges"; a malformed row is logged and left out.
    LocalExchange(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    // IsSuccess and one {Type, Check} per exchange: whether the user may make it now.
    core::Json check(int64_t userId) const;
    // Makes one exchange: IsSuccess with a Message.
    core::Json exchange(int64_t userId, int64_t type);

private:
    const Row* row(int64_t type) const;
    static bool done(const LocalAccount& a, int64_t type);

    std::shared_ptr<LocalAccounts> _accounts;
    std::vector<Row> _rows;
};

// The bind-mobile gift: settings "bindMobileGift" -> {"reward1": [rows], "reward2": [rows]},
// each row {"ItemId" (0: wealth), "ItemCount", "ItemName"}. Per user
// features["activity"]["bindGift"] = {"reward1": true, "reward2Month": "YYYYMM"}.
class LocalBindGift {
public:
    LocalBindGift(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings);

    // IsSuccess, BindMobile, Reward1Received, Reward2Received (this month).
    core::Json check(int64_t userId, const std::string& month) const;
    // Pays reward 1 (once) or 2 (once a month) to a user with a bound number: GiftPkgItems.
    core::Json reward(int64_t userId, int64_t type, const std::string& month);

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _rewards[2];
};

// The task-progress activities: settings "taskActivities" -> [{"urlId", "progress"
// (what every player has done), "milestones": [{"TaskId", "EventCount", "Rewarded"
// (claimed already), "Package": {"Name", "PackageItem": [{"PackageType" 0 wealth / 11
// diamonds / 2 an item, "Param1" (the amount; an item's id), "Param2" (an item's count), "Name"}]}}]}].
// Per user features["activity"]["milestones"] = [claimed task ids].
class LocalTaskActivity {
public:
    LocalTaskActivity(std::shared_ptr<LocalAccounts> accounts, core::Json activity);
    int64_t urlId() const;
    // The milestones with the user's progress, states and claims.
    core::Json list(int64_t userId) const;
    // Claims a reached milestone once: Items of what was paid.
    core::Json claim(int64_t userId, int64_t taskId);

private:
    std::shared_ptr<LocalAccounts> _accounts;
    core::Json _activity;
};

}  // namespace runtime::local
