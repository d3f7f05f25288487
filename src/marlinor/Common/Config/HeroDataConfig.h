#pragma once
// The hero table: every cannon skin presented as a hero, keyed by skin id.
// RoleData gives its type, grade, level, stars and figure scale; BattleData
// its eleven battle values (value 8 is the fire interval in seconds).
// HeroType lists the skin ids of each type; LevelupLimit and LevelupData
// belong to the level-up controls that are not open yet. Loaded once, only
// read.
//
// Kinds of heroes go by id range, not by a field: 0 the default skin (owned
// by everybody), 41651 to 41673 ordinary heroes (owned with the skin's item),
// 41681 to 41697 time-limited heroes (owned while the game server reports time
// left), 41698 and 41699 pack heroes (unlocked by a discount pack).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace marlinor {

class HeroDataConfig {
public:
    static constexpr const char* kTableName = "HeroDataConfig";
    static constexpr size_t kBattleValueCount = 11;

    static constexpr int64_t DEFAULT_SKIN_ID = 0;
    // Default figure scales of the readers, for a row without its own.
    static constexpr double GALLERY_SCALE = 1.4;
    static constexpr double VIP_CARD_SCALE = 1.2;
    static constexpr double USER_CENTRE_SCALE = 1;

    struct Role {
        int64_t heroType = 0;   // 1 "妖", 2 "鬼", 3 "仙", 4 "佛"
        int64_t heroState = 0;  // grade 1 to 9
        int64_t heroLevel = 0;
        int64_t minStar = 0;  // stars lit
        int64_t maxStar = 0;  // stars shown
        std::optional<double> scale;
    };
    // Battle values 1 to 11 at indexes 0 to 10.
    using Battle = std::array<double, kBattleValueCount>;

    // A skin without a row gives null.
    static const Role* getRole(int64_t skinId);
    static const std::map<int64_t, Role>& getRoles();
    static const Battle* getBattle(int64_t skinId);
    // The skin ids of one hero type in stored order; empty for another type.
    static const std::vector<int64_t>& getHeroType(int64_t heroType);
    static const std::map<int64_t, int64_t>& getLevelupLimit();
    static const std::map<int64_t, std::map<int64_t, int64_t>>& getLevelupData();

    // The row's scale, else the reader's default (also for a skin without a row).
    static double scaleOr(int64_t skinId, double readerDefault);

    // 3 x (v1 + v2 + v3) + 2 x v10 + v9 + 2 x v4 + v5 + v6 + 2 x v7, whole.
    static int64_t calculateBattleNum(const Battle& values);
    // 0 for a skin without a row.
    static int64_t calculateBattleNum(int64_t skinId);
    // Shots per second, 1 / value 8 with two decimals ("1.43"); "0.00" for a
    // non-positive interval.
    static double fireRate(const Battle& values);
    static std::string fireRateText(const Battle& values);

    static bool isTimeLimited(int64_t skinId) { return skinId > 41680 && skinId < 41698; }
    static bool isPackHero(int64_t skinId) { return skinId == 41698 || skinId == 41699; }

    static void reload();
};

}  // namespace marlinor
