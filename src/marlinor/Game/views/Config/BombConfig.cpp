/*
 * Loads the bomb rows on first use and keeps them for the whole process, with the cool-downs open
 * to change in place. The getters and the cool-down setter go through table(), which calls
 * reload() while nothing is loaded. reload() fills a separate table and then replaces the stored
 * one whole, overwritten cool-downs included.
 */
#include "marlinor/Game/views/Config/BombConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    bool loaded = false;
    std::map<int64_t, BombConfig::Bomb> rows;
};

Table& storage() {
    static Table t;
    return t;
}

Table& table() {
    if (!storage().loaded) BombConfig::reload();
    return storage();
}

}  // namespace

void BombConfig::reload() {
    Table t;
    using core::jsonInt;
    using core::jsonReal;
    using core::member;
    BattleTableLoader::forEachRow(BattleTableLoader::load("BombConfig"), "Bomb",
                                  [&](int64_t id, const core::Json& row) {
                                      // The values fill Bomb's fields by position, so this order
                                      // must follow the struct; maxValue and minValue swapped
                                      // would still compile.
                                      t.rows[id] = Bomb{jsonReal(member(row, "aniTime")),
                                                        jsonReal(member(row, "bombCD")),
                                                        jsonInt(member(row, "bombValue")),
                                                        jsonInt(member(row, "dropCoinAmount")),
                                                        jsonInt(member(row, "maxValue")),
                                                        jsonInt(member(row, "minValue")),
                                                        jsonInt(member(row, "needScore"))};
                                  });
    t.loaded = true;
    // The old rows are destroyed here, so a pointer from getBomb must not be kept across a reload.
    storage() = std::move(t);
}

const BombConfig::Bomb* BombConfig::getBomb(int64_t id) {
    auto& rows = table().rows;
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

const std::map<int64_t, BombConfig::Bomb>& BombConfig::getBombs() { return table().rows; }

// Edits the stored row, so pointers already handed out see the change: 1500 becomes 1.5 seconds.
void BombConfig::setBombCDMillis(int64_t id, int64_t millis) {
    auto& rows = table().rows;
    auto it = rows.find(id);
    if (it != rows.end()) it->second.bombCD = static_cast<double>(millis) / 1000.0;
}

}  // namespace marlinor
