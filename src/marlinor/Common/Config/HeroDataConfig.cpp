/*
 * Loads the hero table into five maps on the first read and answers from them, and works out a
 * battle score and a fire rate from a hero's battle values. reload fills a local set through
 * forEachKeyed and then replaces the stored one. A role or battle row with one bad value is left
 * out whole, so readers get null instead of half a row. The two kinds of row are independent,
 * hence a hero can exist without battle values.
 */
#include "marlinor/Common/Config/HeroDataConfig.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

using core::jsonNumber;
using core::jsonWhole;
using core::member;

struct Tables {
    bool loaded = false;
    std::map<int64_t, HeroDataConfig::Role> roles;
    std::map<int64_t, HeroDataConfig::Battle> battles;
    std::map<int64_t, std::vector<int64_t>> types;
    std::map<int64_t, int64_t> levelupLimit;
    std::map<int64_t, std::map<int64_t, int64_t>> levelupData;
};

Tables& storage() {
    static Tables t;
    return t;
}

Tables& tables() {
    if (!storage().loaded) HeroDataConfig::reload();
    return storage();
}

// Calls fn for each member of table[field] keyed by a whole number; other
// members are logged and skipped. (Rows here are lists and numbers as well as
// objects.)
template <class Fn>
void forEachKeyed(const core::Json& table, std::string_view field, Fn fn) {
    const core::Json& rows = member(table, field);
    if (!rows.is_object()) {
        GC_WARN("hero table: {} is missing or not an object", field);
        return;
    }
    for (const auto& [name, value] : rows.items()) {
        auto key = core::parseWhole(name);
        // fn answers whether it took the row. It is not called for a name that is no whole number;
        // both cases share this log line.
        if (!key || !fn(*key, value)) GC_WARN("hero table: row {} of {} skipped", name, field);
    }
}

std::optional<HeroDataConfig::Role> readRole(const core::Json& row) {
    if (!row.is_object()) return std::nullopt;
    // Each of these five fields is required and bounded: a heroType of 5 or a heroState of 0 drops
    // the row.
    auto type = jsonWhole(member(row, "heroType"), 1, 4);
    auto state = jsonWhole(member(row, "heroState"), 1, 9);
    auto level = jsonWhole(member(row, "heroLevel"), 0);
    auto minStar = jsonWhole(member(row, "minStar"), 0, 6);
    auto maxStar = jsonWhole(member(row, "maxStar"), 0, 6);
    if (!type || !state || !level || !minStar || !maxStar) return std::nullopt;
    HeroDataConfig::Role role{*type, *state, *level, *minStar, *maxStar, std::nullopt};
    const core::Json& scale = member(row, "scale");
    // An absent scale leaves the choice to scaleOr; one that is present but not a positive number
    // rejects the whole row, so a stored scale is above 0.
    if (!core::isAbsent(scale)) {
        auto value = jsonNumber(scale);
        if (!value || *value <= 0) return std::nullopt;
        role.scale = *value;
    }
    return role;
}

std::optional<HeroDataConfig::Battle> readBattle(const core::Json& row) {
    // The count must be exact, because the formulas below address the values by index.
    if (!row.is_array() || row.size() != HeroDataConfig::kBattleValueCount) return std::nullopt;
    HeroDataConfig::Battle values{};
    for (size_t i = 0; i < values.size(); ++i) {
        auto v = jsonNumber(row[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

}  // namespace

void HeroDataConfig::reload() {
    Tables t;
    const core::Json json = BattleTableLoader::load(kTableName);
    forEachKeyed(json, "RoleData", [&](int64_t id, const core::Json& row) {
        auto role = readRole(row);
        if (role) t.roles[id] = *role;
        return role.has_value();
    });
    forEachKeyed(json, "BattleData", [&](int64_t id, const core::Json& row) {
        auto values = readBattle(row);
        if (values) t.battles[id] = *values;
        return values.has_value();
    });
    forEachKeyed(json, "HeroType", [&](int64_t type, const core::Json& ids) {
        if (!ids.is_array()) return false;
        // The entry is made before the ids are read, so a type whose ids all fail still has an
        // empty list. Bad ids are left out without a log line.
        auto& list = t.types[type];
        for (const auto& id : ids) {
            if (auto v = jsonWhole(id)) list.push_back(*v);
        }
        return true;
    });
    forEachKeyed(json, "LevelupLimit", [&](int64_t star, const core::Json& value) {
        auto v = jsonWhole(value);
        if (v) t.levelupLimit[star] = *v;
        return v.has_value();
    });
    forEachKeyed(json, "LevelupData", [&](int64_t maxStar, const core::Json& list) {
        if (!list.is_object()) return false;
        auto& out = t.levelupData[maxStar];
        for (const auto& [name, value] : list.items()) {
            auto key = core::parseWhole(name);
            auto v = jsonWhole(value);
            // A bad pair is left out silently while the rest of its list stays.
            if (key && v) out[*key] = *v;
        }
        return true;
    });
    for (const auto& [id, role] : t.roles) {
        (void)role;
        // Only logged: the hero stays listed, getBattle gives null for it and its battle number is
        // 0. Battle values without a role are not reported.
        if (!t.battles.count(id)) GC_WARN("hero table: hero {} has no battle values", id);
    }
    // Set after a failed load too, so the file is not read again at each getter call.
    t.loaded = true;
    storage() = std::move(t);
}

const HeroDataConfig::Role* HeroDataConfig::getRole(int64_t skinId) {
    return BattleTableLoader::findRow(tables().roles, skinId);
}
const std::map<int64_t, HeroDataConfig::Role>& HeroDataConfig::getRoles() { return tables().roles; }
const HeroDataConfig::Battle* HeroDataConfig::getBattle(int64_t skinId) {
    return BattleTableLoader::findRow(tables().battles, skinId);
}
const std::vector<int64_t>& HeroDataConfig::getHeroType(int64_t heroType) {
    // Static, because the returned reference has to outlive the call.
    static const std::vector<int64_t> none;
    const auto* list = BattleTableLoader::findRow(tables().types, heroType);
    return list ? *list : none;
}
const std::map<int64_t, int64_t>& HeroDataConfig::getLevelupLimit() { return tables().levelupLimit; }
const std::map<int64_t, std::map<int64_t, int64_t>>& HeroDataConfig::getLevelupData() {
    return tables().levelupData;
}

double HeroDataConfig::scaleOr(int64_t skinId, double readerDefault) {
    const Role* role = getRole(skinId);
    return role && role->scale ? *role->scale : readerDefault;
}

int64_t HeroDataConfig::calculateBattleNum(const Battle& v) {
    // Indexes are one below the value numbers, so v[9] is value 10. Value 8, the interval, and
    // value 11 do not count. With all eleven at 1 the sum is 9 + 2 + 1 + 2 + 1 + 1 + 2 = 18.
    const double sum = 3 * (v[0] + v[1] + v[2]) + 2 * v[9] + v[8] + 2 * v[3] + v[4] + v[5] + 2 * v[6];
    // Halves go away from zero: 31.5 gives 32, where a plain cast would give 31.
    return static_cast<int64_t>(std::llround(sum));
}

int64_t HeroDataConfig::calculateBattleNum(int64_t skinId) {
    const Battle* values = getBattle(skinId);
    return values ? calculateBattleNum(*values) : 0;
}

double HeroDataConfig::fireRate(const Battle& values) {
    const double interval = values[7];
    // The test keeps a zero interval from dividing. 0.7 seconds gives 1.428..., unrounded here and
    // "1.43" in fireRateText.
    return interval > 0 ? 1 / interval : 0;
}

std::string HeroDataConfig::fireRateText(const Battle& values) { return fmt::format("{:.2f}", fireRate(values)); }

}  // namespace marlinor
