/*
 * Vets the wheel's table, looks a prize up by its id and shows the prize that was won. The id
 * look-up hands back a place and a pointer to the row inside the caller's table, and the
 * end-of-spin step reads such a row. No state is kept here.
 */
#include "marlinor/Hall/Config/LotteryConfig.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "core/JsonUtil.h"
#include "marlinor/Common/LayerShowReward.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool LotteryConfig::check(const core::Json& table, std::string& why) {
    if (!TableSchema::members(table, {{"lotteryId", K::Int}, {"Rule", K::Text}}, "LotteryConfig", why)) return false;
    if (!TableSchema::rows(table, "Rewards",
                           {{"LotteryItemId", K::Int}, {"amount", K::Number}, {"name", K::Text}, {"image", K::Text}},
                           why))
        return false;
    // The const operator[] needs the key to exist, so this loop may run only once rows has
    // accepted `Rewards`.
    for (const auto& row : table["Rewards"])
        if (!TableSchema::optional(row, {{"shownName", K::Text}}, "LotteryConfig.Rewards", why)) return false;
    return TableSchema::rows(table, "WaysToGetLuckBag", {{"title", K::Text}, {"detail", K::Text}, {"url", K::Text}},
                             why);
}

std::pair<int64_t, const core::Json*> LotteryConfig::findRewardByLotteryItemId(const core::Json& table, int64_t id) {
    const core::Json& rewards = core::member(table, "Rewards");
    int64_t place = 0;
    for (const auto& row : rewards) {
        ++place;
        if (core::jsonInt(core::member(row, "LotteryItemId")) == id) return {place, &row};
    }
    // With prize ids 7, 9, 9, asking for 9 gives place 2, and asking for 5 gives place 1 with the
    // row of 7. A miss therefore looks like a win of the first prize.
    return {1, rewards.is_array() && !rewards.empty() ? &rewards.front() : nullptr};
}

void LotteryConfig::funcEndLottery(const core::Json& row) {
    const core::Json& shown = core::member(row, "shownName");
    if (!shown.is_string()) return;
    RewardEntry entry;
    entry.image = core::jsonText(core::member(row, "image"));
    entry.name = shown.get<std::string>();
    entry.amount = core::Value(core::member(row, "amount"));
    LayerShowReward::showRewards(std::vector<RewardEntry>{entry});
}

}  // namespace marlinor
