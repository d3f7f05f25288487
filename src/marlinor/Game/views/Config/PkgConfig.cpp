/*
 * Reads the "PkgConfig" battle table into one shared static table and answers the pack lookups
 * from it. The getters go through table(), which calls reload() on first use; reload() fills a
 * local table and moves it over the shared one as its last step. References and pointers handed
 * out point into that shared table, so a later reload() ends their life.
 */
#include "marlinor/Game/views/Config/PkgConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Table {
    // Tells "not read yet" from "read but empty": a load without rows still sets it, so the
    // getters do not parse the table again.
    bool loaded = false;
    int64_t questId = 0;
    std::vector<int64_t> ids;
    std::map<int64_t, PkgConfig::Pkg> rows;
};

Table& storage() {
    static Table t;
    return t;
}

const Table& table() {
    if (!storage().loaded) PkgConfig::reload();
    return storage();
}

}  // namespace

void PkgConfig::reload() {
    using core::jsonInt;
    using core::member;
    Table t;
    const core::Json json = BattleTableLoader::load("PkgConfig");
    t.questId = jsonInt(member(json, "QuestId"));
    const core::Json& ids = member(json, "PkgIDs");
    if (ids.is_array()) {
        for (const auto& id : ids) t.ids.push_back(jsonInt(id));
    }
    BattleTableLoader::forEachRow(json, "Pkg", [&](int64_t id, const core::Json& row) {
        Pkg p;
        // The row's key is the fallback when the row has no id of its own. The map below is keyed
        // by the row's key, whichever id the pack carries.
        p.id = jsonInt(member(row, "id"), id);
        p.name = core::jsonText(member(row, "name"));
        p.price = jsonInt(member(row, "price"));
        const core::Json& items = member(row, "items");
        if (items.is_object()) {
            for (const auto& [name, count] : items.items()) {
                if (name == "Gold") {
                    p.gold = jsonInt(count);
                } else if (auto item = core::parseWhole(name)) {
                    p.items[*item] = jsonInt(count);
                } else {
                    GC_WARN("PkgConfig: item {} of pack {} skipped", name, id);
                }
            }
        }
        const core::Json& msg = member(row, "rechargeSuccessMsg");
        if (msg.is_array()) {
            for (const auto& e : msg) {
                p.rechargeSuccessMsg.push_back(RewardEntry{jsonInt(member(e, "amount")),
                                                           core::jsonText(member(e, "image")),
                                                           core::jsonText(member(e, "name"))});
            }
        }
        t.rows[id] = std::move(p);
    });
    t.loaded = true;
    storage() = std::move(t);
}

int64_t PkgConfig::getQuestId() { return table().questId; }
const std::vector<int64_t>& PkgConfig::getPkgIDs() { return table().ids; }

const PkgConfig::Pkg* PkgConfig::getPkg(int64_t id) {
    const auto& rows = table().rows;
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : &it->second;
}

}  // namespace marlinor
