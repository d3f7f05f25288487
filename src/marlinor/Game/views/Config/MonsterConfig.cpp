/*
 * Loads the fish types into a map on first use and supplies the rules that turn a fish. Row
 * lookups go through table(), which calls reload() while nothing is loaded. A row carries only the
 * name of its turning rule; rotateRule() resolves that name to a function when asked, so a
 * misspelt name shows up there and not during the load.
 */
#include "marlinor/Game/views/Config/MonsterConfig.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/scene/Node.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    bool loaded = false;
    std::map<int, MonsterConfig::Monster> rows;
};

Table& storage() {
    static Table t;
    return t;
}

const Table& table() {
    if (!storage().loaded) MonsterConfig::reload();
    return storage();
}

}  // namespace

void MonsterConfig::reload() {
    Table t;
    BattleTableLoader::forEachRow(BattleTableLoader::load("MonsterConfig"), "monster",
                                  [&](int64_t type, const core::Json& row) {
                                      // Accepts types from -32768 to 32767, so 40000 is skipped
                                      // with a warning while the other rows still load. The check
                                      // also means the cast to int below cannot change the key.
                                      if (type < std::numeric_limits<int16_t>::min() ||
                                          type > std::numeric_limits<int16_t>::max()) {
                                          GC_WARN("MonsterConfig: type {} out of range", type);
                                          return;
                                      }
                                      Monster m;
                                      m.name = core::jsonText(core::member(row, "name"));
                                      m.skeleton = core::jsonText(core::member(row, "skeleton"));
                                      m.speed = core::jsonReal(core::member(row, "speed"));
                                      m.times = core::jsonInt(core::member(row, "times"));
                                      m.scale = core::jsonReal(core::member(row, "scale"), 1);
                                      const core::Json& cloud = core::member(row, "cloudType");
                                      // Left empty when the row has no cloudType, which keeps
                                      // "none given" apart from a type of 0.
                                      if (!core::isAbsent(cloud)) m.cloudType = static_cast<int>(core::jsonInt(cloud));
                                      m.dropCoinAmount = core::jsonInt(core::member(row, "dropCoinAmount"));
                                      m.rotateWay = core::jsonText(core::member(row, "rotateWay"), "flip");
                                      t.rows[static_cast<int>(type)] = std::move(m);
                                  });
    t.loaded = true;
    // Replaces all rows at once, so pointers from getMonster and references to single rows do not
    // survive a reload.
    storage() = std::move(t);
}

const MonsterConfig::Monster* MonsterConfig::getMonster(int type) {
    const auto& rows = table().rows;
    auto it = rows.find(type);
    return it == rows.end() ? nullptr : &it->second;
}

const std::map<int, MonsterConfig::Monster>& MonsterConfig::getMonsters() { return table().rows; }

// The heading is unused but stays in the signature, which has to fit RotateRule.
void MonsterConfig::flipRule(engine::Node* fish, double heading, int dir) {
    (void)heading;
    // Sets the scale outright to 1 or -1, so any other horizontal size on this node is lost. A
    // direction of 0 counts as right, and a null fish is ignored.
    if (fish) fish->setScaleX(dir < 0 ? -1 : 1);
}

// The reference stays valid until the program ends, since the rules are static and never change. A
// new rule needs an entry in this map under the name the rows use.
const MonsterConfig::RotateRule& MonsterConfig::rotateRule(const std::string& name) {
    static const std::map<std::string, RotateRule, std::less<>> rules = {{"flip", &MonsterConfig::flipRule}};
    auto it = rules.find(name);
    if (it != rules.end()) return it->second;
    GC_WARN("MonsterConfig: unknown rotate rule \"{}\", the flip rule is used", name);
    // The "flip" entry must stay in the map, because at() throws when the key is missing.
    return rules.at("flip");
}

}  // namespace marlinor
