#pragma once
// The sign-in dialog's class to ask for (`signInClassId`) and how each kind
// of reward is shown (`Rewards`). A row's gift image is chosen by amount from
// its `giftImages`: the first entry without `below`, or whose `below` the
// amount is under.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace marlinor {

class SignInConfig {
public:
    static bool check(const core::Json& table, std::string& why);
    // The first row of that type and item; else the default row ("未知").
    static core::Json findRewardConfig(const core::Json& table, int64_t typeId, int64_t itemId);
    static std::string funcGetImage(const core::Json& row, double amount);
    static core::Json defaultReward();
};

}  // namespace marlinor
