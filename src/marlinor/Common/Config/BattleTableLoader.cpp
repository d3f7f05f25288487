/*
 * Reads a table file into JSON and walks its rows. load answers each failure it detects with an
 * empty object; forEachRow then finds the field missing, logs that and calls nothing, so callers
 * can chain the two without a test in between.
 */
#include "marlinor/Common/Config/BattleTableLoader.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/FileUtils.h"

namespace marlinor {

core::Json BattleTableLoader::load(std::string_view tableName) {
    const std::string path = std::string(kFolder) + std::string(tableName) + ".json";
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        GC_WARN("battle table {}: file not found", path);
        return core::Json::object();
    }
    auto parsed = core::parseJson(files->getStringFromFile(path));
    // Text that does not parse and a valid document of another kind, such as a list, end in the
    // same empty object.
    if (!parsed || !parsed->is_object()) {
        GC_WARN("battle table {}: not a JSON object", path);
        return core::Json::object();
    }
    // *parsed is not a plain local, so without the move the whole document would be copied.
    return std::move(*parsed);
}

void BattleTableLoader::forEachRow(const core::Json& table, std::string_view field,
                                   const std::function<void(int64_t key, const core::Json& row)>& fn) {
    const core::Json& rows = core::member(table, field);
    if (!rows.is_object()) {
        // A table replaced by some other object says so, rather than leaving the battle without rows unnoticed.
        GC_WARN("battle table: {} {}; the table has no rows of it", field, core::isAbsent(rows) ? "is missing" : "is not an object");
        return;
    }
    for (const auto& [name, row] : rows.items()) {
        auto key = core::parseWhole(name);
        if (!key || !row.is_object()) {
            GC_WARN("battle table: row {} of {} skipped", name, field);
            continue;
        }
        // row refers into table, so a callback has to copy what it wants to keep.
        fn(*key, row);
    }
}

}  // namespace marlinor
