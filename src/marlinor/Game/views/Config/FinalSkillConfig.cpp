/*
 * Loads the final skills and the fish effects from one document into two separate maps, so the
 * same number can be a key in both. The getters go through tables(), which loads on first use.
 * Both maps are built in a local table and stored together at the end, so a load that throws
 * leaves the earlier pair in place.
 */
#include "marlinor/Game/views/Config/FinalSkillConfig.h"

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

struct Tables {
    bool loaded = false;
    std::map<int64_t, FinalSkillConfig::Skill> skill;
    std::map<int64_t, FinalSkillConfig::Effect> effect;
};

Tables& storage() {
    static Tables t;
    return t;
}

const Tables& tables() {
    // reload() must work on storage() and not on tables(): the flag is still false during the
    // first load, and it would call itself again.
    if (!storage().loaded) FinalSkillConfig::reload();
    return storage();
}

}  // namespace

void FinalSkillConfig::reload() {
    using core::jsonInt;
    using core::jsonReal;
    using core::member;
    Tables t;
    // Held in a variable because both passes below read it.
    const core::Json json = BattleTableLoader::load("FinalSkillConfig");
    BattleTableLoader::forEachRow(json, "Skill", [&](int64_t id, const core::Json& row) {
        Skill s;
        s.skillName = core::jsonText(member(row, "skillName"));
        s.skillNum = static_cast<int>(jsonInt(member(row, "skillNum"), 1));
        s.skillRange = static_cast<int>(jsonInt(member(row, "skillRange"), 1));
        s.skillDuration = jsonReal(member(row, "skillDuration"));
        const core::Json& rect = member(row, "rect");
        s.rect = engine::Rect{jsonReal(member(rect, "x")), jsonReal(member(rect, "y")),
                              jsonReal(member(rect, "width")), jsonReal(member(rect, "height"))};
        const core::Json& pos = member(row, "pos");
        s.pos = engine::Vec2{jsonReal(member(pos, "x")), jsonReal(member(pos, "y"))};
        // The fallback of 1 keeps the normal size when a row gives no scale; 0 would flatten the
        // skill to nothing.
        s.scaleX = jsonReal(member(row, "scaleX"), 1);
        s.scaleY = jsonReal(member(row, "scaleY"), 1);
        s.flipLimit = core::jsonTruthy(member(row, "flipLimit"));
        t.skill[id] = std::move(s);
    });
    BattleTableLoader::forEachRow(json, "Effect", [&](int64_t key, const core::Json& row) {
        // Filled by position: type, speed, time. A speed of 1 is the neutral factor, so an effect
        // that names none leaves the fish's pace alone.
        t.effect[key] = Effect{core::jsonText(member(row, "effectType")), jsonReal(member(row, "speed"), 1),
                               jsonReal(member(row, "time"))};
    });
    t.loaded = true;
    // Pointers from getSkill and getEffect end with the old maps here.
    storage() = std::move(t);
}

const FinalSkillConfig::Skill* FinalSkillConfig::getSkill(int64_t skinId) {
    return BattleTableLoader::findRow(tables().skill, skinId);
}
const FinalSkillConfig::Effect* FinalSkillConfig::getEffect(int64_t key) {
    return BattleTableLoader::findRow(tables().effect, key);
}

}  // namespace marlinor
