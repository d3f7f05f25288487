/*
 * Loads the book's table on the first lookup and then answers from two in-memory maps, one by room
 * kind and index, the other by special index. Lookups go through tables(), which triggers reload()
 * while nothing is loaded. Callers get pointers into those maps, so a pointer must not be used
 * after a later reload().
 */
#include "marlinor/Game/views/MonsterBook/MonsterBookConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Tables {
    bool loaded = false;
    std::map<int64_t, std::map<int64_t, MonsterBookConfig::Entry>> scene;
    std::map<int64_t, MonsterBookConfig::Entry> special;
};

Tables& storage() {
    static Tables t;
    return t;
}

Tables& tables() {
    // reload() writes through storage(); calling tables() there before the first load finished
    // would recurse.
    if (!storage().loaded) MonsterBookConfig::reload();
    return storage();
}

// A row without its resource name cannot be drawn: it is left out.
bool readEntry(const core::Json& row, MonsterBookConfig::Entry& e) {
    using core::member;
    // The values follow the field order of Entry; a missing scale becomes 1.
    e = {core::jsonText(member(row, "name")), core::jsonText(member(row, "res")), core::jsonInt(member(row, "times")),
         core::jsonText(member(row, "type")), core::jsonText(member(row, "level")),
         core::jsonReal(member(row, "scale"), 1)};
    return !e.res.empty();
}

}  // namespace

void MonsterBookConfig::reload() {
    Tables t;
    const core::Json json = BattleTableLoader::load(kTableName);
    BattleTableLoader::forEachRow(json, "scene", [&](int64_t session, const core::Json& rows) {
        // The inner rows are wrapped in an object so the same parent-and-key walker can visit
        // them.
        BattleTableLoader::forEachRow(core::Json{{"rows", rows}}, "rows", [&](int64_t index, const core::Json& row) {
            Entry e;
            // Index 0 (boss) to 30 passes; 31 is skipped with a warning.
            if (index < 0 || index > kNormalCount || !readEntry(row, e)) {
                GC_WARN("monster book: row {} of room kind {} skipped", index, session);
                return;
            }
            t.scene[session][index] = std::move(e);
        });
    });
    BattleTableLoader::forEachRow(json, "specialMonster", [&](int64_t index, const core::Json& row) {
        Entry e;
        if (readEntry(row, e)) t.special[index] = std::move(e);
        else GC_WARN("monster book: special monster {} skipped", index);
    });
    // Set even when no row was accepted, so an empty table is not loaded again at every lookup.
    t.loaded = true;
    storage() = std::move(t);
}

const MonsterBookConfig::Entry* MonsterBookConfig::getScene(int64_t sessionId, int index) {
    const auto* rows = BattleTableLoader::findRow(tables().scene, sessionId);
    return rows ? BattleTableLoader::findRow(*rows, index) : nullptr;
}

const MonsterBookConfig::Entry* MonsterBookConfig::getSpecial(int index) {
    return BattleTableLoader::findRow(tables().special, index);
}

}  // namespace marlinor
