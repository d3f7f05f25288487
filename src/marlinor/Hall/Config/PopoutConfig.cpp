/*
 * Vets the pop-up table, completes it at build time and lets callers switch or look for a dialog
 * afterwards. The build filters the rows and then decides whether this is the day's showing build,
 * using a date kept in the user's stored defaults. That stored date outlives the table, so
 * building has a side effect: a second build on the same day gets a different answer.
 */
#include "marlinor/Hall/Config/PopoutConfig.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "engine/storage/UserDefault.h"
#include "marlinor/Common/ConfigFilter.h"
#include "marlinor/Hall/Config/TableSchema.h"

namespace marlinor {

using K = TableSchema::Kind;

bool PopoutConfig::check(const core::Json& table, std::string& why) {
    if (!TableSchema::members(table, {{"isShowPopout", K::Bool}, {"isDayControl", K::Bool}}, "PopoutConfig", why))
        return false;
    if (!TableSchema::rows(table, "PopoutLayer", {{"layer", K::Text}, {"isShow", K::Bool}}, why)) return false;
    for (const auto& row : table["PopoutLayer"])
        if (!TableSchema::optional(row, {{"pageId", K::Int}}, "PopoutLayer", why)) return false;
    return true;
}

std::string PopoutConfig::today() { return core::theClock().localDateX(); }

void PopoutConfig::build(core::Json& table) {
    ConfigFilter::filterTableConfig(table["PopoutLayer"]);
    bool showToday = false;
    if (table["isDayControl"].get<bool>()) {
        auto* storage = engine::UserDefault::getInstance();
        const std::string day = today();
        // Any difference in the text counts as a new day, including a clock set back. The day is
        // stored at once, so the first build of a day yields true and a rebuild that day yields
        // false.
        if (storage->getStringForKey(kDateKey, "") != day) {
            storage->setStringForKey(kDateKey, day);
            showToday = true;
        }
    }
    // With the day control off this is false and the stored day is left alone.
    table["isShowTady"] = showToday;
}

void PopoutConfig::setLayerShow(core::Json& table, std::string_view layer, bool show) {
    // The non-const operator[] adds a null member when the key is absent; the array test below
    // then ends the call.
    core::Json& rows = table["PopoutLayer"];
    if (!rows.is_array()) return;
    for (auto& row : rows)
        if (core::jsonText(core::member(row, "layer")) == layer) {
            row["isShow"] = show;
            return;
        }
}

bool PopoutConfig::hasLayer(const core::Json& table, std::string_view layer) {
    const core::Json& rows = core::member(table, "PopoutLayer");
    if (!rows.is_array()) return false;
    return std::any_of(rows.begin(), rows.end(),
                       [&](const core::Json& row) { return core::jsonText(core::member(row, "layer")) == layer; });
}

}  // namespace marlinor
