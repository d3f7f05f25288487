#pragma once
// The skill-rune table: per rune id (the cannon skill ids; for the counted
// runes also the item id) its kind, cool-down, lasting time, the discount
// pack that unlocks a locked switch, and for the counted runes the mall id,
// price in V币 and the name used when asking to buy one. Left and Right list
// the runes each panel holds.
//
// cdTime and lastingTime are defaults: the scene message's cool-down list
// overwrites both for the battle in progress (setRuneTimesMillis); reload()
// restores the shipped values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace marlinor {

class RuneConfig {
public:
    static constexpr const char* kTableName = "RuneConfig";
    static constexpr const char* TYPE_CD = "CD";
    static constexpr const char* TYPE_CD_COUNT = "CDCount";
    static constexpr const char* TYPE_TOGGLE = "Toggle";

    struct Rune {
        int64_t id = 0;
        std::string runeType;
        double cdTime = 0;       // seconds
        double lastingTime = 0;  // seconds
        int64_t DiscountPackageId = 0;
        int64_t pkgId = 0;
        int64_t price = 0;
        std::string chineseName;
    };
    using Side = std::map<int64_t, const Rune*>;

    static const Rune* getRune(int64_t id);
    static const std::map<int64_t, Rune>& getRunes();
    static const Side& Left();
    static const Side& Right();
    // "Left" or "Right"; any other name holds nothing.
    static const Side& getSide(std::string_view side);

    // How long the rune's effect lasts; fallback for an id the table lacks.
    static double getLastingTime(int64_t id, double fallback = 0);
    // The scene message's cool-down and duration of one rune, in
    // milliseconds. False (nothing changed) for an id that is not a rune.
    static bool setRuneTimesMillis(int64_t id, int64_t cdMillis, int64_t durationMillis);

    // Key-value key of the device time (whole seconds) of the player's last
    // confirmed use of the rune.
    static std::string lastUseKey(int64_t id);
    // Cool-down left now from the stored last use and the rune's cdTime. A
    // stored time ahead of the device clock (the clock was set back) leaves
    // at most one whole cool-down. 0 for an unknown rune.
    static double remainingCoolDown(int64_t id);
    // Key-value key of "do not ask before buying this rune" for the user.
    static std::string notTipKey(int64_t userId, int64_t runeId);

    static void reload();
};

}  // namespace marlinor
