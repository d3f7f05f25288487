/*
 * Keeps the cannon skin table as four maps by id and a sorted id list, filled from one JSON file
 * on the first read. Each getter goes through tables(), which calls reload while nothing is
 * loaded; reload builds a fresh set and puts it in place whole. The maps are filled independently,
 * so an id with a Skin row may lack its bullet, sound or text, and each returned pointer needs its
 * own test.
 */
#include "marlinor/Common/Config/CannonSkinConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/BattleTableLoader.h"

namespace marlinor {

namespace {

using core::jsonInt;
using core::jsonReal;
using core::jsonText;
using core::member;

struct Tables {
    bool loaded = false;
    std::map<int64_t, CannonSkinConfig::Skin> skin;
    std::map<int64_t, CannonSkinConfig::SkinBullet> bullet;
    std::map<int64_t, CannonSkinConfig::SkinSound> sound;
    std::map<int64_t, CannonSkinConfig::SkinText> text;
    std::vector<int64_t> ids;
};

// Plain access without loading. reload writes through this one, since through tables() it would
// call itself without end while loaded is false.
Tables& storage() {
    static Tables t;
    return t;
}

Tables& tables() {
    if (!storage().loaded) CannonSkinConfig::reload();
    return storage();
}

}  // namespace

void CannonSkinConfig::reload() {
    Tables t;
    const core::Json json = BattleTableLoader::load("CannonSkinConfig");
    BattleTableLoader::forEachRow(json, "Skin", [&](int64_t id, const core::Json& row) {
        // Filled by position, so the reads have to follow the member order of Skin; two swapped
        // members of one type would still compile.
        t.skin[id] = Skin{jsonReal(member(row, "IntervalTime")), jsonInt(member(row, "MaxAnger")),
                          jsonText(member(row, "SkillAni")), jsonReal(member(row, "SkillAniTime")),
                          jsonInt(member(row, "SkinId")), jsonText(member(row, "SkinName"))};
    });
    BattleTableLoader::forEachRow(json, "SkinBullet", [&](int64_t id, const core::Json& row) {
        const core::Json& rect = member(row, "bulletRect");
        t.bullet[id] = SkinBullet{jsonInt(member(row, "bulletSoundId")), jsonInt(member(row, "bulletType")),
                                  jsonReal(member(row, "fishnetRadius"), DEFAULT_FISHNET_RADIUS),
                                  engine::Rect{jsonReal(member(rect, "x")), jsonReal(member(rect, "y")),
                                               jsonReal(member(rect, "width")), jsonReal(member(rect, "height"))}};
    });
    BattleTableLoader::forEachRow(json, "SkinSound", [&](int64_t id, const core::Json& row) {
        t.sound[id] = SkinSound{jsonText(member(row, "fire")), jsonText(member(row, "skill"))};
    });
    BattleTableLoader::forEachRow(json, "SkinText", [&](int64_t id, const core::Json& row) {
        t.text[id] = SkinText{jsonText(member(row, "SkinName")), jsonText(member(row, "SkillName")),
                              jsonText(member(row, "SkillText"))};
    });
    const core::Json& ids = member(json, "SkinId");
    if (ids.is_object()) {
        for (const auto& [name, value] : ids.items()) {
            (void)name;
            // A number written as text or as 5.0 is no integer here and is left out without a log
            // line.
            if (value.is_number_integer()) t.ids.push_back(value.get<int64_t>());
        }
    }
    // The members need not come in numeric order, so the sort gives the ascending order promised
    // to readers; duplicates stay.
    std::sort(t.ids.begin(), t.ids.end());
    // Set even when the file was missing, so a failed load is not repeated at each read.
    t.loaded = true;
    // Replaces the maps, so row pointers obtained before a reload must not be used after it.
    storage() = std::move(t);
}

const CannonSkinConfig::Skin* CannonSkinConfig::getSkin(int64_t id) {
    return BattleTableLoader::findRow(tables().skin, id);
}
const CannonSkinConfig::SkinBullet* CannonSkinConfig::getSkinBullet(int64_t id) {
    return BattleTableLoader::findRow(tables().bullet, id);
}
const CannonSkinConfig::SkinSound* CannonSkinConfig::getSkinSound(int64_t id) {
    return BattleTableLoader::findRow(tables().sound, id);
}
const CannonSkinConfig::SkinText* CannonSkinConfig::getSkinText(int64_t id) {
    return BattleTableLoader::findRow(tables().text, id);
}
const std::vector<int64_t>& CannonSkinConfig::getSkinIds() { return tables().ids; }

}  // namespace marlinor
