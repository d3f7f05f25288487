#pragma once
// The local deployment's VIP (aristocrat scheme 1) standing: points earned by
// recharges (a rate per yuan paid), the level the points reach on the
// deployment's ladder, and the rule for the VIP packages of the mall (a row
// with a VIP level sells to that level and above, while the privileges are
// not frozen, once a day). The user record gets the standing at login; a
// recharge that changes it is told to the client at the next frame, with the
// levels it gained.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalAccounts.h"

namespace runtime::local {

struct VipStanding {
    int64_t level = 0, point = 0;
    bool isFrozen = false;
};

class LocalVipLadder {
public:
    static constexpr const char* kFeature = "vip";
    // settings: {"pointsPerYuan": n, "needExp": [points of level 1, of level 2, ...],
    // "startPoint": the points of a user who has none yet (0 without it)}.
    explicit LocalVipLadder(const core::Json& settings);

    VipStanding standing(const LocalAccount& account) const;
    // A recharge of that many yuan: its points, the level they reach and the privileges thawed.
    void credit(LocalAccount& account, int64_t yuan) const;
    // The mall's rule for a row of that VIP level (a MALL_BUY_ERR_ code).
    int mayBuy(const LocalAccount& account, int64_t vipLevel) const;
    // The levels from the one after `from` to `to`, as "2,3" ("" when none).
    static std::string gained(int64_t from, int64_t to);

private:
    int64_t levelOf(int64_t point) const;
    int64_t pointOf(const LocalAccount& account) const;
    int64_t _pointsPerYuan = 0;
    int64_t _startPoint = 0;
    std::vector<int64_t> _needExp;
};

}  // namespace runtime::local
