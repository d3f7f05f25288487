/*
 * Validates the lobby's button lists and channel switches, then reduces them to what applies to
 * this client. build trusts the shape that check establishes, so check has to pass first. It
 * rewrites the table in place: button rows are filtered, and each switch rule becomes a boolean at
 * the table's top level.
 */
#include "marlinor/Hall/Config/ChannelConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool ChannelConfig::isSunvaleNewVersion() { return hall::theConfigMgr->GetAppName() == "marlinor"; }

bool ChannelConfig::check(const core::Json& table, std::string& why) {
    for (const char* list : {"BtnConfig", "DialyBtnConfig"}) {
        if (!TableSchema::rows(table, list, {{"btnType", K::Text}, {"pos", K::Int}}, why)) return false;
        for (const auto& row : table[list])
            if (!TableSchema::optional(row, {{"onlyNewVersion", K::Bool}}, list, why)) return false;
    }
    const core::Json& switches = core::member(table, "channelSwitches");
    if (!switches.is_object()) {
        why = "channelSwitches is not an object";
        return false;
    }
    for (const auto& [name, rule] : switches.items()) {
        const bool include = core::member(rule, "include").is_string();
        const bool exclude = core::member(rule, "exclude").is_string();
        // Equal flags mean both texts or neither, and either would leave the switch without a
        // clear meaning.
        if (include == exclude) {
            why = "channelSwitches." + name + " needs one text, include or exclude";
            return false;
        }
    }
    return true;
}

void ChannelConfig::build(core::Json& table) {
    const bool newVersion = isSunvaleNewVersion();
    for (const char* list : {"BtnConfig", "DialyBtnConfig"}) {
        core::Json& rows = table[list];
        core::Json kept = core::Json::array();
        // In the new edition every row passes this step; elsewhere those marked onlyNewVersion
        // fall out. Rows are moved, so the old array is replaced right after.
        for (auto& row : rows)
            if (newVersion || !core::jsonTruthy(core::member(row, "onlyNewVersion"))) kept.push_back(std::move(row));
        rows = std::move(kept);
        ConfigFilter::filterTableConfig(rows);
    }
    const core::Json switches = table["channelSwitches"];  // a copy: the flags go into the same table
    for (const auto& [name, rule] : switches.items()) {
        const core::Json& include = core::member(rule, "include");
        // An include rule is true on the listed channels, an exclude rule on all others. Reading
        // exclude directly relies on check having found exactly one of the two.
        table[name] = include.is_string() ? ConfigFilter::isChannelInclude(include.get<std::string>())
                                          : !ConfigFilter::isChannelInclude(core::jsonText(rule["exclude"]));
    }
}

}  // namespace marlinor
