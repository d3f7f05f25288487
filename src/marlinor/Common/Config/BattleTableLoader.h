#pragma once
// Reads one battle table shipped as JSON ("marlinor/game/config/<name>.json",
// found through the search paths). A missing or malformed file gives an empty
// object and one log line naming it, so a reader sees "no rows", never a crash.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "core/Json.h"

namespace marlinor {

class BattleTableLoader {
public:
    static constexpr const char* kFolder = "marlinor/game/config/";

    static core::Json load(std::string_view tableName);
    // Calls fn for each member of table[field] whose name is a whole number
    // and whose value is an object; other members are logged and skipped.
    static void forEachRow(const core::Json& table, std::string_view field,
                           const std::function<void(int64_t key, const core::Json& row)>& fn);
    // The row of that id in a table read by id, or nothing.
    template <class Row>
    static const Row* findRow(const std::map<int64_t, Row>& rows, int64_t id) {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    }
};

}  // namespace marlinor
