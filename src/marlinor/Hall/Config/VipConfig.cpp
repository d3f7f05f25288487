/*
 * Validates the table of VIP levels and looks rows up by level number. check is the gate for a
 * table's shape, row turns a level into its text key, and length counts by calling row until one
 * is missing.
 */
#include "marlinor/Hall/Config/VipConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool VipConfig::check(const core::Json& table, std::string& why) {
    // Level 0 is demanded here because length starts at 1 and would not notice its absence.
    if (!table.is_object() || !table.contains("0")) {
        why = "VipConfig has no level 0";
        return false;
    }
    for (const auto& [level, row] : table.items()) {
        std::string at = fmt::format("VipConfig[{}]", level);
        if (!core::parseNumber(level)) {
            why = at + " is not keyed by a level";
            return false;
        }
        if (!TableSchema::members(row, {{"needExp", K::Int}, {"MoneyBoxLimit", K::Int}, {"heroId", K::Int}}, at, why))
            return false;
        if (!TableSchema::optional(row,
                                   {{"vipPkg", K::Object}, {"levelUpPkg", K::Array}, {"displayPrivileges", K::Array},
                                    {"funcPrivileges", K::Array}, {"oddsPrivileges", K::Array}},
                                   at, why))
            return false;
    }
    return true;
}

int64_t VipConfig::length(const core::Json& table) {
    // Counting stops at the first gap: keys 0, 1, 2 and 4 give 2.
    int64_t n = 0;
    while (row(table, n + 1)) ++n;
    return n;
}

const core::Json* VipConfig::row(const core::Json& table, int64_t level) {
    if (!table.is_object()) return nullptr;
    auto it = table.find(std::to_string(level));
    // The pointer leads into the caller's table, so it must not outlive that table or a change to
    // it.
    return it == table.end() ? nullptr : &*it;
}

}  // namespace marlinor
