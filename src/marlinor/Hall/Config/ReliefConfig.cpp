/*
 * Vets the relief table, works out whether relief is shown and reads the claims for a VIP level.
 */
#include "marlinor/Hall/Config/ReliefConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool ReliefConfig::check(const core::Json& table, std::string& why) {
    if (!TableSchema::rows(table, "Links", {{"image", K::Text}, {"moduleName", K::Text}}, why)) return false;
    if (!TableSchema::rows(table, "vipInfo", {{"getCount", K::Int}}, why, true)) return false;
    return TableSchema::optional(table, {{"excludePlatformes", K::Object}}, "ReliefConfig", why);
}

// The whole table is passed, not just the exclusion member, and the answer is stored beside it for
// later readers.
void ReliefConfig::build(core::Json& table) { table["isShowRelief"] = ConfigFilter::isPlatformesInclude(table); }

int64_t ReliefConfig::getCount(const core::Json& table, int64_t vipLevel) {
    // Level 3 is read as vipInfo["3"].getCount, since JSON keys are text.
    return core::jsonInt(core::member(core::member(core::member(table, "vipInfo"), std::to_string(vipLevel)), "getCount"));
}

}  // namespace marlinor
