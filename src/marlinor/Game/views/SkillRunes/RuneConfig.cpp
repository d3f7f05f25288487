/*
 * Loads the rune table on first use and answers lookups by rune id, by panel side and for the
 * cool-down left. The lookups reach the data through table(), which runs reload() until a load has
 * set the loaded flag. The one shared store is a function-local static, and both sides hold
 * pointers into its rows. reload() builds a new table aside and then replaces the stored one, so a
 * rune pointer taken earlier must not be used after it.
 */
#include "marlinor/Game/views/SkillRunes/RuneConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/storage/UserDefault.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    bool loaded = false;
    std::map<int64_t, RuneConfig::Rune> rows;
    RuneConfig::Side left, right;
};

Table& storage() {
    static Table t;
    return t;
}

// reload() writes through storage() and not through here: with the flag still false, a call to
// table() inside it would start another reload without end.
Table& table() {
    if (!storage().loaded) RuneConfig::reload();
    return storage();
}

bool knownType(const std::string& type) {
    return type == RuneConfig::TYPE_CD || type == RuneConfig::TYPE_CD_COUNT || type == RuneConfig::TYPE_TOGGLE;
}

// A side lists rune ids; an id without a row is logged and left out.
void fillSide(const core::Json& ids, const std::map<int64_t, RuneConfig::Rune>& rows, RuneConfig::Side& side,
              std::string_view name) {
    // A missing or malformed list leaves this side empty, while the runes themselves stay loaded.
    if (!ids.is_array()) {
        GC_WARN("rune table: side {} is not a list", name);
        return;
    }
    for (const auto& id : ids) {
        // Only integer JSON values are looked up, so an id written as the text "12" counts as
        // unknown.
        auto it = id.is_number_integer() ? rows.find(id.get<int64_t>()) : rows.end();
        if (it == rows.end()) {
            GC_WARN("rune table: side {} names an unknown rune {}", name, id.dump());
            continue;
        }
        // The map orders the runes by id and holds each once: a list of 30, 10, 30 gives 10, 30.
        side[it->first] = &it->second;
    }
}

}  // namespace

void RuneConfig::reload() {
    using core::jsonInt;
    using core::jsonReal;
    using core::jsonText;
    using core::member;
    const core::Json file = BattleTableLoader::load(kTableName);
    Table t;
    BattleTableLoader::forEachRow(file, "Rune", [&](int64_t id, const core::Json& row) {
        Rune rune{id,
                  jsonText(member(row, "runeType")),
                  jsonReal(member(row, "cdTime")),
                  jsonReal(member(row, "lastingTime")),
                  jsonInt(member(row, "DiscountPackageId")),
                  jsonInt(member(row, "pkgId")),
                  jsonInt(member(row, "price")),
                  jsonText(member(row, "chineseName"))};
        // A skipped row is also missing for the sides, so a side that lists its id logs a second
        // warning.
        if (!knownType(rune.runeType)) {
            GC_WARN("rune table: rune {} has an unknown kind \"{}\"", id, rune.runeType);
            return;
        }
        t.rows[id] = std::move(rune);
    });
    // The sides come after the rows because they look ids up in them and store the addresses
    // found.
    fillSide(member(file, "Left"), t.rows, t.left, "Left");
    fillSide(member(file, "Right"), t.rows, t.right, "Right");
    // The flag marks the load itself, not its result: a table that came out without rows is not
    // loaded again on each lookup.
    t.loaded = true;
    // The sides point into the rows: move the whole table so the pointers stay valid.
    storage() = std::move(t);
}

const RuneConfig::Rune* RuneConfig::getRune(int64_t id) {
    auto& rows = table().rows;
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

const std::map<int64_t, RuneConfig::Rune>& RuneConfig::getRunes() { return table().rows; }
const RuneConfig::Side& RuneConfig::Left() { return table().left; }
const RuneConfig::Side& RuneConfig::Right() { return table().right; }

// The result is a reference, so an unknown name needs an empty side that outlives the call.
const RuneConfig::Side& RuneConfig::getSide(std::string_view side) {
    static const Side none;
    if (side == "Left") return Left();
    if (side == "Right") return Right();
    return none;
}

double RuneConfig::getLastingTime(int64_t id, double fallback) {
    const Rune* rune = getRune(id);
    return rune ? rune->lastingTime : fallback;
}

// Changes the row in place, so both sides, which point at the same rows, show the new times at
// once. 2500 ms becomes 2.5 s.
bool RuneConfig::setRuneTimesMillis(int64_t id, int64_t cdMillis, int64_t durationMillis) {
    auto& rows = table().rows;
    auto it = rows.find(id);
    if (it == rows.end()) return false;
    it->second.cdTime = static_cast<double>(cdMillis) / 1000.0;
    it->second.lastingTime = static_cast<double>(durationMillis) / 1000.0;
    return true;
}

std::string RuneConfig::lastUseKey(int64_t id) { return "last_use_time_" + std::to_string(id); }

// With a cool-down of 10 s, a use 4 s ago leaves 6, and one 15 s ago gives -5, raised to 0. A
// stored time 3 s ahead gives 13, cut to 10.
double RuneConfig::remainingCoolDown(int64_t id) {
    const Rune* rune = getRune(id);
    if (!rune) return 0;
    // std::clamp below needs its upper bound to be no less than 0, so a negative cool-down counts
    // as none.
    const double cd = std::max(rune->cdTime, 0.0);
    const int64_t last = engine::UserDefault::getInstance()->getIntegerForKey(lastUseKey(id), 0);
    const double since = static_cast<double>(core::theClock().epochSeconds() - last);
    return std::clamp(cd - since, 0.0, cd);
}

// The word between the ids keeps pairs apart: user 1 with rune 23 and user 12 with rune 3 get
// different keys.
std::string RuneConfig::notTipKey(int64_t userId, int64_t runeId) {
    return "notTip" + std::to_string(userId) + "BuyRune" + std::to_string(runeId);
}

}  // namespace marlinor
