/*
 * Loads two sector lists on first use and hands out references to them. percent and times go
 * through table, which calls reload while nothing is loaded; reload reads both lists and moves
 * them into the one static Table.
 */
#include "marlinor/Game/views/RoomLottery/RoomLotteryConfig.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    bool loaded = false;
    std::vector<double> percent;
    std::vector<double> times;
};

Table& storage() {
    static Table t;
    return t;
}

Table& table() {
    if (!storage().loaded) RoomLotteryConfig::reload();
    return storage();
}

std::vector<double> readSectors(const core::Json& table, const char* field) {
    const auto it = table.is_object() ? table.find(field) : table.end();
    if (it == table.end() || !it->is_array()) {
        core::logf("RoomLotteryConfig: '{}' is not a list, its wheel has no sectors", field);
        return {};
    }
    std::vector<double> out;
    for (const auto& v : *it) {
        // One bad entry drops the whole list, as leaving it out would shift every later sector.
        if (!v.is_number()) {
            core::logf("RoomLotteryConfig: '{}' holds something that is not a number, its wheel has no sectors", field);
            return {};
        }
        out.push_back(v.get<double>());
    }
    return out;
}

}  // namespace

void RoomLotteryConfig::reload() {
    const core::Json file = BattleTableLoader::load("RoomLotteryConfig");
    Table t;
    t.percent = readSectors(file, "percent");
    t.times = readSectors(file, "times");
    // Set even when both lists came back empty, so a bad file isn't read again at each access.
    t.loaded = true;
    storage() = std::move(t);
}

const std::vector<double>& RoomLotteryConfig::percent() { return table().percent; }
const std::vector<double>& RoomLotteryConfig::times() { return table().times; }

}  // namespace marlinor
