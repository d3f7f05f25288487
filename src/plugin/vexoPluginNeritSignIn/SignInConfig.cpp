/*
 * Finds a reward's row by a linear search of a fixed table and builds picture paths from it.
 */
#include "plugin/vexoPluginNeritSignIn/SignInConfig.h"

#include <array>

namespace hall::nerit_signin {

namespace {
constexpr int64_t kWealth = 0;
constexpr std::array<SignInReward, 5> kRows = {{
    {-1, "未知", "default.png", false},
    {kWealth, "金蛋", "wealth.png", false},
    {2, "大喇叭", "horn.png", false},
    {12, "话费", "telephone_fare.png", true},
    {41026, "黑铁弹头", "bomb_41026.png", false},
}};
}  // namespace

const SignInReward& SignInConfig::row(int64_t itemId) {
    for (const SignInReward& r : kRows)
        if (r.itemId == itemId) return r;
    // The fallback is found by position, so the row of -1 must stay first.
    return kRows[0];
}

std::string SignInConfig::cellImage(int64_t itemId, int64_t count) {
    // Lower bounds are inclusive: 1499 gives gold_1, 1500 gives gold_2 and 3000 gives gold_3.
    if (row(itemId).itemId == kWealth)
        return std::string(kGiftsDir) + (count < 1500 ? "gold_1.png" : count < 3000 ? "gold_2.png" : "gold_3.png");
    return popUpImage(itemId);
}

std::string SignInConfig::popUpImage(int64_t itemId) { return std::string(kGiftsDir) + row(itemId).popUpImage; }

}  // namespace hall::nerit_signin
