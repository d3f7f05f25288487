/*
 * Decides which cannon skins the user may wear and remembers the choice between battles. The
 * lasting state is one JSON object in the account's feature store, holding the gift flag, the end
 * times and the worn skin; the current skin is also cached in a member for skinOf. start has to
 * run before skinOf can report a saved skin. Ownership is worked out afresh from the clock and the
 * item count at each check, so a timed skin lapses without any clean-up.
 */
#include "app/local/LocalTableSkins.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/local/LocalTableWire.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/Config/HeroDataConfig.h"
#include "marlinor/Common/Config/CannonSkinConfig.h"
#include "marlinor/Game/models/GameOpcode.h"
#include "runtime/AppDelegateBase.h"

namespace app {

using marlinor::GameOpcode;
using marlinor::HeroDataConfig;
using runtime::ByteArchive;
using table::makePacket;
using table::Reader;

LocalTableSkins::LocalTableSkins(LocalTableContext& table, const LocalTableRules::Skins& rules)
    : _table(table), _rules(rules) {}

// The gift comes first because owns reads the end times it saves. A saved skin that has since run
// out fails owns, and the user is left with skin 0.
void LocalTableSkins::start() {
    grantOnce();
    const core::Json state = _table.account().feature ? _table.account().feature(kFeature) : core::Json::object();
    auto equipped = core::jsonWhole(core::member(state, "equipped"), 0, UINT32_MAX);
    if (equipped && owns(*equipped)) _ownSkin = static_cast<uint32_t>(*equipped);
}

// An empty gift list returns before the flag is set, so an account can still receive a gift
// configured later. The flag and the end times are saved in one call, which keeps them in step.
void LocalTableSkins::grantOnce() {
    auto& account = _table.account();
    if (!account.feature || !account.setFeature || _rules.timeLimitedGift.empty()) return;
    core::Json state = account.feature(kFeature);
    if (core::jsonTruthy(core::member(state, "granted"))) return;
    const int64_t now = core::theClock().epochSeconds();
    core::Json& ends = state["timeLimited"];
    if (!ends.is_object()) ends = core::Json::object();
    // Stores an absolute end, so time away from the game counts too: 3600 seconds granted at 1000
    // ends at 4600, and secondsLeft gives 2600 at 2000 and 0 from 4600 on.
    for (const auto& [skin, seconds] : _rules.timeLimitedGift) ends[std::to_string(skin)] = now + seconds;
    state["granted"] = true;
    if (!account.setFeature(kFeature, state)) GC_WARN("local fish table: the time-limited skins could not be saved");
}

uint32_t LocalTableSkins::skinOf(uint16_t chair) const { return chair == _table.ownChair() ? _ownSkin : 0; }

int64_t LocalTableSkins::secondsLeft(int64_t skinId) const {
    auto& account = _table.account();
    if (!account.feature) return 0;
    const core::Json state = account.feature(kFeature);
    auto end = core::jsonWhole(core::member(core::member(state, "timeLimited"), std::to_string(skinId)));
    return end ? std::max<int64_t>(0, *end - core::theClock().epochSeconds()) : 0;
}

// The default skin passes before the role lookup, and an id without a role is refused. A timed
// skin whose time is over can still be owned through its item.
bool LocalTableSkins::owns(int64_t skinId) const {
    if (skinId == HeroDataConfig::DEFAULT_SKIN_ID) return true;
    if (!HeroDataConfig::getRole(skinId)) return false;
    if (HeroDataConfig::isTimeLimited(skinId) && secondsLeft(skinId) > 0) return true;
    auto& account = _table.account();
    return account.count && account.count(skinId) > 0;
}

void LocalTableSkins::onSetCannonSkin(uint16_t chair, const runtime::ClientPacket& packet) {
    Reader r(packet);
    const uint32_t skin = r.u32();
    r.end();
    if (!owns(skin)) {
        GC_WARN("local fish table: seat {} may not wear skin {}: not owned", chair, skin);
        return;
    }
    _ownSkin = skin;
    GC_LOG("local fish table: seat {} wears skin {}", chair, skin);
    auto& account = _table.account();
    if (account.feature && account.setFeature) {
        // Reads the stored object again and changes one key, so the gift flag and the end times
        // survive the write.
        core::Json state = account.feature(kFeature);
        state["equipped"] = skin;
        account.setFeature(kFeature, state);
    }
    // The lobby's screens (the user centre's hero) read the worn skin from the fishing cannon slot.
    if (runtime::theAppDelegateBase) runtime::theAppDelegateBase->setEquipped(marlinor::CannonSkinConfig::SLOT_ID_CANNON, skin);
    _table.send(makePacket(GameOpcode::SUB_S_SET_CANNON_SKIN, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(skin);
    }));
}

void LocalTableSkins::onQueryTimeLimitSkinTime(const runtime::ClientPacket& packet) {
    Reader r(packet);
    const size_t n = r.count(kMaxQueried, 4);
    std::vector<uint32_t> skins;
    for (size_t i = 0; i < n; ++i) skins.push_back(r.u32());
    r.end();
    _table.send(makePacket(GameOpcode::SUB_S_QUERY_TIME_LIMIT_SKIN_TIME, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(skins.size()));
        // Answers the ids in the order asked, with 0 for a skin that is not time-limited.
        for (uint32_t skin : skins) {
            a.WriteUInt32(skin);
            a.WriteInt32(table::wireInt32(HeroDataConfig::isTimeLimited(skin) ? secondsLeft(skin) : 0));
        }
    }));
}

}  // namespace app
