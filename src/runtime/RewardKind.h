#pragma once
// The reward kinds as the services number them in a reward row (GiveItemType,
// PackageType, ItemType, a gift's Type): what the local backend credits and
// what the screens picture. Codes the list does not hold are rewards known
// only by the row's own name and picture.
#include <cstdint>

namespace runtime {

enum class RewardKind : int64_t {
    Wealth = 0,
    Item = 2,     // the row's item id names the item
    Ticket = 4,   // prize tickets; only the claim replies that give them use the code
    Diamond = 11,
};

constexpr int64_t rewardCode(RewardKind kind) { return static_cast<int64_t>(kind); }
constexpr bool isRewardKind(int64_t code, RewardKind kind) { return code == rewardCode(kind); }

}  // namespace runtime
