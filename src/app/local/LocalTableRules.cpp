/*
 * Builds the table's rules in layers. defaults() gives a full set, fromShippedTables() replaces
 * the parts for which the client's tables have rows, and apply() lays a JSON configuration over
 * the result. A key that is absent keeps the value of the layer below, and a key that is present
 * is checked before it is stored. The helpers report a bad value by its bare key; the group and
 * the "fishTable" prefix are added on the way out.
 */
#include "app/local/LocalTableRules.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Game/views/Hitrate/HitrateConfig.h"
#include "marlinor/Game/views/RoomLottery/RoomLotteryConfig.h"

namespace app {

namespace {

constexpr int64_t kWealthItem = 41000;
constexpr int64_t kRedPacketItem = 41030;
constexpr int64_t kAxeBomb = 41626;
constexpr int64_t kHammerBomb = 41627;

// Six levels of six rewards; the first reward of each level is the likeliest
// small one, bombs and red packets in the higher levels.
std::vector<LocalTableRules::ScoreLevel> defaultScoreLevels() {
    const int64_t need[] = {2000, 10000, 40000, 150000, 500000, 2000000};
    std::vector<LocalTableRules::ScoreLevel> levels;
    for (int i = 0; i < 6; ++i) {
        // All wealth rewards follow from a quarter of the needed score. The first level needs
        // 2000, so base is 500 and the rewards are 500, 1000, 1500 and 2500 of wealth beside one
        // axe bomb and one red packet. The last level gives 6 red packets and a hammer bomb.
        const int64_t base = need[i] / 4;
        LocalTableRules::ScoreLevel level{need[i], {}};
        level.rewards = {{kWealthItem, base},     {kWealthItem, base * 2},
                         {kWealthItem, base * 3}, {i < 3 ? kAxeBomb : kHammerBomb, 1},
                         {kRedPacketItem, 1 + i}, {kWealthItem, base * 5}};
        levels.push_back(std::move(level));
    }
    return levels;
}

// Keys are named "fishTable.<group>.<key>" in errors.
template <class T>
bool number(const core::Json& j, const char* key, T& out, double lo, double hi, std::string& error) {
    // An absent key is no error and leaves `out` alone, which is how the lower layer's value
    // survives.
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    // Compared as a double before the cast, both bounds included, so the bounds also have to keep
    // the value inside T.
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
        error = std::string(key);
        return false;
    }
    // For a whole-number T the fraction is cut off: 2.9 becomes 2.
    out = static_cast<T>(v.get<double>());
    return true;
}

// Reads into a local list and moves it over only when every entry is good, so a bad entry leaves
// the old list whole. An empty array is refused, because the room lottery draws from these lists.
// Entries must be written as integers: 5.0 fails.
bool intList(const core::Json& j, const char* key, std::vector<int64_t>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    std::vector<int64_t> list;
    if (!v.is_array() || v.empty()) {
        error = key;
        return false;
    }
    for (const auto& e : v) {
        if (!e.is_number_integer() || e.get<int64_t>() < 0) {
            error = key;
            return false;
        }
        list.push_back(e.get<int64_t>());
    }
    out = std::move(list);
    return true;
}

bool scoreLevels(const core::Json& j, std::vector<LocalTableRules::ScoreLevel>& out, std::string& error) {
    if (!j.contains("levels")) return true;
    // Set ahead of the checks so that each early return already carries the key. It has to be
    // cleared again on success, since in() in applyGroups() would append a leftover to the next
    // group's name.
    error = "levels";
    const auto& v = j["levels"];
    // Exactly six levels with six rewards each, the same shape as defaultScoreLevels() builds.
    if (!v.is_array() || v.size() != 6) return false;
    std::vector<LocalTableRules::ScoreLevel> levels;
    for (const auto& l : v) {
        if (!l.is_object() || !l.contains("needScore") || !l["needScore"].is_number_integer()) return false;
        if (!l.contains("rewards") || !l["rewards"].is_array() || l["rewards"].size() != 6) return false;
        LocalTableRules::ScoreLevel level{l["needScore"].get<int64_t>(), {}};
        for (const auto& r : l["rewards"]) {
            if (!r.is_object() || !r.contains("item") || !r.contains("num") || !r["item"].is_number_integer() ||
                !r["num"].is_number_integer() || r["num"].get<int64_t>() < 0)
                return false;
            level.rewards.push_back({r["item"].get<int64_t>(), r["num"].get<int64_t>()});
        }
        levels.push_back(std::move(level));
    }
    // Reached only when all levels have passed, so a bad reward in the last level still leaves
    // `out` as it was.
    out = std::move(levels);
    error.clear();
    return true;
}

}  // namespace

LocalTableRules LocalTableRules::defaults() {
    LocalTableRules r;
    const int64_t stones[] = {3,   5,   8,   10,  15,  20,  25,  30,  40,  50,  60,  80,   100,  120,  150,
                              180, 210, 250, 300, 350, 400, 480, 560, 650, 750, 850, 1000, 1200, 1500, 2000};
    // Levels count from 1 and the array from 0: level 1 needs 3 stones, level 30 needs 2000.
    for (int level = 1; level <= 30; ++level) r.hitrate.stones[level] = stones[level - 1];
    r.hitrate.roomLimits = {{1, 10}, {2, 15}, {3, 20}, {4, 30}};
    r.runes = {{41025, {45000, 25000}}, {41610, {15000, 10000}}, {41611, {15000, 0}}};
    r.scoreLottery.levels = defaultScoreLevels();
    // Percents are whole percents of the pool. The multipliers are in hundredths, so 150 stands
    // for 1.5 times.
    r.roomLottery.percents = {6, 8, 10, 27, 22, 25, 30, 20, 17, 15, 12, 4};
    r.roomLottery.timesHundred = {150, 170, 200, 270, 220, 300, 250, 120};
    return r;
}

// Starts from the defaults and replaces a table only when the shipped one has rows, so an empty
// one leaves the built-in values. The shipped tables have to be loaded before this is called, or
// the result is just the defaults.
LocalTableRules LocalTableRules::fromShippedTables() {
    LocalTableRules r = defaults();
    if (!marlinor::HitrateConfig::getLevels().empty()) {
        // Cleared first, so built-in levels do not mix with the shipped ones. A level 0 row is
        // skipped, as the levels here start at 1.
        r.hitrate.stones.clear();
        for (const auto& [level, row] : marlinor::HitrateConfig::getLevels())
            if (level > 0) r.hitrate.stones[level] = row.stone;
    }
    if (!marlinor::HitrateConfig::getRooms().empty()) {
        r.hitrate.roomLimits.clear();
        for (const auto& [grade, room] : marlinor::HitrateConfig::getRooms()) r.hitrate.roomLimits[grade] = room.limit;
    }
    // The wheels draw only values the client's wheels hold.
    if (!marlinor::RoomLotteryConfig::percent().empty()) {
        r.roomLottery.percents.clear();
        for (double p : marlinor::RoomLotteryConfig::percent()) r.roomLottery.percents.push_back(std::llround(p));
    }
    if (!marlinor::RoomLotteryConfig::times().empty()) {
        r.roomLottery.timesHundred.clear();
        // Rounded, not cut: 1.15 * 100 comes out just below 115 in floating point, and a plain
        // cast would give 114.
        for (double t : marlinor::RoomLotteryConfig::times())
            r.roomLottery.timesHundred.push_back(std::llround(t * 100));
    }
    return r;
}

namespace {
// Declared ahead because apply() calls it before its definition further down.
bool applyGroups(const core::Json& j, LocalTableRules& r, std::string& error);
}

// Writes into `r` while it reads, so after a false the groups before the bad one are already
// changed; a caller that wants all or nothing should pass a copy. `error` should come in empty,
// since in() builds on what it holds.
bool LocalTableRules::apply(const core::Json& j, LocalTableRules& r, std::string& error) {
    if (applyGroups(j, r, error)) return true;
    // Completes the path: a bad minPool arrives as "roomLottery.minPool" and leaves as
    // "fishTable.roomLottery.minPool". An empty error means the configuration itself is no object.
    error = error.empty() ? "fishTable" : "fishTable." + error;
    return false;
}

namespace {
bool applyGroups(const core::Json& j, LocalTableRules& r, std::string& error) {
    if (!j.is_object()) {
        error.clear();
        return false;
    }
    if (j.contains("returnRate")) {
        double rate = 0;
        if (!number(j, "returnRate", rate, 0.01, 100, error)) return false;
        r.returnRate = rate;
    }
    // A failing key of a group is named after the group.
    auto in = [&error](const char* group) {
        error = error.empty() ? std::string(group) : std::string(group) + "." + error;
        return false;
    };
    if (j.contains("scoreLottery")) {
        const auto& s = j["scoreLottery"];
        if (!s.is_object()) return in("scoreLottery");
        // The chain stops at the first bad key, so the error names that one and the keys after it
        // are not read.
        if (!number(s, "fishNeeded", r.scoreLottery.fishNeeded, 0, 1e6, error) ||
            !number(s, "doubleWinRate", r.scoreLottery.doubleWinRate, 0, 1, error) ||
            !number(s, "maxDoubles", r.scoreLottery.maxDoubles, 0, 2, error) ||
            !scoreLevels(s, r.scoreLottery.levels, error))
            return in("scoreLottery");
    }
    if (j.contains("dragon")) {
        const auto& d = j["dragon"];
        if (!d.is_object()) return in("dragon");
        if (!number(d, "catchesPerLottery", r.dragon.catchesPerLottery, 1, 1e6, error) ||
            !number(d, "minTimes", r.dragon.minTimes, 0, 1e6, error) ||
            !number(d, "maxTimes", r.dragon.maxTimes, 0, 1e6, error) ||
            !number(d, "maxWeight", r.dragon.maxWeight, 1, 1000, error))
            return in("dragon");
        // Checked after both are read, so a configuration that gives only minTimes is held against
        // the maxTimes already in force. The path is written out in full here because in() is not
        // used; the comma makes the return value false.
        if (r.dragon.maxTimes < r.dragon.minTimes) return error = "dragon.maxTimes", false;
    }
    if (j.contains("roomLottery")) {
        const auto& l = j["roomLottery"];
        if (!l.is_object()) return in("roomLottery");
        if (l.contains("enabled")) {
            if (!l["enabled"].is_boolean()) return error = "roomLottery.enabled", false;
            r.roomLottery.enabled = l["enabled"].get<bool>();
        }
        if (l.contains("seniorVip")) {
            if (!l["seniorVip"].is_boolean()) return error = "roomLottery.seniorVip", false;
            r.roomLottery.seniorVip = l["seniorVip"].get<bool>();
        }
        // The upper bound of 1e15 lies below 2^53, so whole amounts pass through the double in
        // number() unchanged.
        if (!number(l, "poolStart", r.roomLottery.poolStart, 0, 1e15, error) ||
            !number(l, "poolShare", r.roomLottery.poolShare, 0, 1, error) ||
            !number(l, "minPool", r.roomLottery.minPool, 0, 1e15, error) ||
            !number(l, "chancePerCatch", r.roomLottery.chancePerCatch, 0, 1, error) ||
            !number(l, "poolSeconds", r.roomLottery.poolSeconds, 0.1, 3600, error) ||
            !number(l, "maxRecords", r.roomLottery.maxRecords, 0, 1000, error) ||
            !intList(l, "percents", r.roomLottery.percents, error) ||
            !intList(l, "timesHundred", r.roomLottery.timesHundred, error))
            return in("roomLottery");
    }
    if (j.contains("skins")) {
        const auto& k = j["skins"];
        if (!k.is_object()) return in("skins");
        const auto& gift = core::member(k, "timeLimitedGift");
        if (!core::isAbsent(gift)) {
            if (!gift.is_object()) return error = "skins.timeLimitedGift", false;
            // The given object replaces the whole gift table instead of adding to it; an empty
            // object therefore leaves no gifts.
            r.skins.timeLimitedGift.clear();
            for (const auto& [skin, seconds] : gift.items()) {
                // JSON object keys are text, so the skin id has to be parsed. Ids outside 41681 to
                // 41697 are refused, as are times under a second or over 366 days (31622400
                // seconds).
                auto id = core::parseWhole(skin, 41681, 41697);
                auto s = core::jsonWhole(seconds, 1, 366 * 86400);
                if (!id || !s) return error = "skins.timeLimitedGift." + skin, false;
                r.skins.timeLimitedGift[*id] = *s;
            }
        }
    }
    if (j.contains("onlineGift")) {
        const auto& g = j["onlineGift"];
        if (!g.is_object()) return in("onlineGift");
        if (!number(g, "giftSeconds", r.onlineGift.giftSeconds, 1, 86400, error) ||
            !intList(g, "amounts", r.onlineGift.amounts, error))
            return in("onlineGift");
        // LocalTableOnlineGift indexes the amounts by gift number minus one for its six gifts, so
        // a shorter list would be read past its end.
        if (r.onlineGift.amounts.size() != 6) return error = "onlineGift.amounts", false;
    }
    if (j.contains("players")) {
        const auto& p = j["players"];
        if (!p.is_object()) return in("players");
        if (!number(p, "count", r.players.count, 0, 3, error) ||
            !number(p, "stayMin", r.players.stayMin, 1, 86400, error) ||
            !number(p, "stayMax", r.players.stayMax, 1, 86400, error) ||
            !number(p, "awayMin", r.players.awayMin, 0, 86400, error) ||
            !number(p, "awayMax", r.players.awayMax, 0, 86400, error) ||
            !number(p, "shotMin", r.players.shotMin, 0.05, 60, error) ||
            !number(p, "shotMax", r.players.shotMax, 0.05, 60, error) ||
            !number(p, "wealthMin", r.players.wealthMin, 0, 1e15, error) ||
            !number(p, "wealthMax", r.players.wealthMax, 0, 1e15, error) ||
            !number(p, "runeChance", r.players.runeChance, 0, 1, error) ||
            !number(p, "bombChance", r.players.bombChance, 0, 1, error))
            return in("players");
        // Tested once all keys are in, so a lone stayMin above the stayMax in force is refused
        // too. `error` is empty at this point, and the report names just "fishTable.players".
        if (r.players.stayMax < r.players.stayMin || r.players.awayMax < r.players.awayMin ||
            r.players.shotMax < r.players.shotMin || r.players.wealthMax < r.players.wealthMin)
            return in("players");
    }
    // Groups and keys that are not asked for above are passed over without an error.
    return true;
}

}  // namespace

}  // namespace app
