/*
 * Vets the sign-in rewards, finds how a reward is shown and picks its gift picture by amount. A
 * reward without a row gets a stand-alone default row of the same shape, so callers can pass
 * whatever findRewardConfig returns to funcGetImage without testing for a miss.
 */
#include "marlinor/Hall/Config/SignInConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool SignInConfig::check(const core::Json& table, std::string& why) {
    if (!TableSchema::members(table, {{"signInClassId", K::Int}}, "SignInConfig", why)) return false;
    if (!TableSchema::rows(table, "Rewards",
                           {{"typeId", K::Int}, {"itemId", K::Int}, {"name", K::Text}, {"isUnitVisible", K::Bool},
                            {"receiveRewardImg", K::Text}, {"giftImages", K::Array}},
                           why))
        return false;
    // Each row carries a list of its own, tested only after rows has required `giftImages` to be
    // an array in all of them.
    for (const auto& row : table["Rewards"])
        if (!TableSchema::listRows(row["giftImages"], "SignInConfig.giftImages", {{"image", K::Text}}, why))
            return false;
    return true;
}

core::Json SignInConfig::defaultReward() {
    const std::string img = "marlinor/hall/images/signIn/gifts/default.png";
    // The fields are the ones check demands of a data row. The single gift image has no `below`,
    // so funcGetImage picks it for any amount.
    return {{"typeId", -1},        {"itemId", -1},        {"name", "未知"},
            {"isUnitVisible", false}, {"receiveRewardImg", img}, {"giftImages", core::Json::array({{{"image", img}}})}};
}

// Type and item must both match. The row is returned as a copy, so it stays valid after the table
// is gone and changing it leaves the table alone.
core::Json SignInConfig::findRewardConfig(const core::Json& table, int64_t typeId, int64_t itemId) {
    for (const auto& row : core::member(table, "Rewards"))
        if (core::jsonInt(core::member(row, "typeId")) == typeId && core::jsonInt(core::member(row, "itemId")) == itemId)
            return row;
    return defaultReward();
}

std::string SignInConfig::funcGetImage(const core::Json& row, double amount) {
    for (const auto& entry : core::member(row, "giftImages")) {
        const core::Json& below = core::member(entry, "below");
        // Entries are tried in order, so limits should rise and an entry without one should come
        // last. With limits 100, 1000 and none, an amount of 99 takes the first, 100 the second
        // and 1000 the third. If each entry has a limit and the amount reaches them all, the
        // result is empty text.
        if (below.is_null() || amount < core::jsonReal(below)) return core::jsonText(core::member(entry, "image"));
    }
    return {};
}

}  // namespace marlinor
