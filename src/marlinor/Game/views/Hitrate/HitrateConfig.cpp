/*
 * Loads the rows of the HitrateConfig battle table into two ordered maps, one by room grade and
 * one by hit-rate level, and answers lookups from them. The first lookup triggers the load, and
 * later ones reuse the same process-wide table until reload() replaces it. A level without a row
 * gives null or empty text, while an unknown room grade gets a default limit.
 */
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    bool loaded = false;
    std::map<int64_t, HitrateConfig::Room> rooms;
    std::map<int, HitrateConfig::Level> levels;
};

Table& storage() {
    static Table t;
    return t;
}

const Table& table() {
    // reload() writes through storage(), not through table(), so this first load cannot call
    // itself again.
    if (!storage().loaded) HitrateConfig::reload();
    return storage();
}

}  // namespace

void HitrateConfig::reload() {
    using core::jsonInt;
    using core::member;
    // Rows are gathered in a fresh table and moved in at the end, so rows dropped from the data do
    // not linger. Pointers and references handed out earlier do not survive a reload.
    Table t;
    const core::Json json = BattleTableLoader::load("HitrateConfig");
    BattleTableLoader::forEachRow(json, "Room", [&](int64_t grade, const core::Json& row) {
        t.rooms[grade] = Room{static_cast<int>(jsonInt(member(row, "limit"), DEFAULT_LIMIT))};
    });
    BattleTableLoader::forEachRow(json, "Level", [&](int64_t level, const core::Json& row) {
        if (level < 0 || level > MAX_LEVEL) {
            GC_WARN("HitrateConfig: level {} outside 0 to {} skipped", level, MAX_LEVEL);
            return;
        }
        t.levels[static_cast<int>(level)] =
            Level{core::jsonText(member(row, "rate")), core::jsonText(member(row, "room")),
                  jsonInt(member(row, "stone")), jsonInt(member(row, "vip"))};
    });
    // Set even when no row was found, so an empty table is not loaded again at every lookup.
    t.loaded = true;
    storage() = std::move(t);
}

const HitrateConfig::Level* HitrateConfig::getLevel(int level) {
    const auto& levels = table().levels;
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
}

std::string HitrateConfig::getRate(int level) {
    const Level* row = getLevel(level);
    return row ? row->rate : std::string();
}

std::string HitrateConfig::getRoomTip(int level) {
    const Level* row = getLevel(level);
    return "该加成项需要在" + (row ? row->room : std::string()) + "及以上房间使用。";
}

int HitrateConfig::getLimit(int64_t roomGrade) {
    const auto& rooms = table().rooms;
    auto it = rooms.find(roomGrade);
    if (it != rooms.end()) return it->second.limit;
    GC_WARN("HitrateConfig: no limit for room grade {}, {} used", roomGrade, DEFAULT_LIMIT);
    return DEFAULT_LIMIT;
}

const std::map<int64_t, HitrateConfig::Room>& HitrateConfig::getRooms() { return table().rooms; }
const std::map<int, HitrateConfig::Level>& HitrateConfig::getLevels() { return table().levels; }

}  // namespace marlinor
