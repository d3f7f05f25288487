#pragma once
// The lucky-bag wheel: `lotteryId`, the prizes in wheel order (`Rewards`),
// the ways to get a lucky bag (app commands) and the rule text. A prize with
// a `shownName` is shown when won; one without shows nothing.
#include <cstdint>
#include <string>
#include <utility>

#include "core/Json.h"

namespace marlinor {

class LotteryConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    // The 1-based place and row of the first prize with that id; place 1 and
    // the first row when none has it (null row for an empty wheel).
    static std::pair<int64_t, const core::Json*> findRewardByLotteryItemId(const core::Json& table, int64_t id);
    // Shows the won prize as one reward entry (nothing for the thanks row).
    static void funcEndLottery(const core::Json& row);
};

}  // namespace marlinor
