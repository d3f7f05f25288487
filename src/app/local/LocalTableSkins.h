#pragma once
// The local table's cannon skins (heroes): the seat's skin in the scene
// message, set-cannon-skin answered to every seat once the user owns the
// skin, and the seconds left of time-limited skins. The default skin 0 is
// everybody's; ordinary and pack skins are owned with their item; a
// time-limited skin is owned while its end (kept in the account under
// "skins" -> "timeLimited", epoch seconds) lies ahead. A new account is
// given the rules' time-limited skins once, on its first battle. The skin the
// user sets is kept ("skins" -> "equipped") and worn at the next battle; it
// is the one equipped in the fishing cannon slot (41601) the lobby reads.
#include <cstdint>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/ClientPacket.h"

namespace app {

class LocalTableSkins {
public:
    static constexpr const char* kFeature = "skins";
    static constexpr size_t kMaxQueried = 64;

    LocalTableSkins(LocalTableContext& table, const LocalTableRules::Skins& rules);

    // At the frame initialisation: the account's gift and its worn skin.
    void start();

    // The skin a seat wears in the scene message.
    uint32_t skinOf(uint16_t chair) const;
    // Seconds left of a skin the user may own for a time (0: none or over).
    int64_t secondsLeft(int64_t skinId) const;
    bool owns(int64_t skinId) const;

    void onSetCannonSkin(uint16_t chair, const runtime::ClientPacket& packet);
    void onQueryTimeLimitSkinTime(const runtime::ClientPacket& packet);

private:
    void grantOnce();

    LocalTableContext& _table;
    const LocalTableRules::Skins& _rules;
    uint32_t _ownSkin = 0;
};

}  // namespace app
