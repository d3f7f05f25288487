#pragma once
// The hit-rate levels (0 to 30: the shot factor shown as `rate`, the lowest
// room a level is for, the gems and VIP level its unlock needs) and the
// highest level each room grade allows.
#include <cstdint>
#include <map>
#include <string>

namespace marlinor {

class HitrateConfig {
public:
    static constexpr int MAX_LEVEL = 30;
    // The gem ("lucky stone") paid for unlocks, and its mall buy id in V币.
    static constexpr int64_t STONE_ITEM_ID = 41631;
    static constexpr int64_t STONE_MALL_ID = 161;
    // The limit of a room grade the table does not know: the lowest room's.
    static constexpr int DEFAULT_LIMIT = 10;

    struct Level {
        std::string rate;  // the factor 1 + 0.1 x level with one decimal ("1.1")
        std::string room;  // the lowest room in which the level may be used
        int64_t stone = 0;
        int64_t vip = 0;
    };
    struct Room {
        int limit = DEFAULT_LIMIT;
    };

    // Null for a level without a row.
    static const Level* getLevel(int level);
    // The level's `rate`, "" for a level without a row.
    static std::string getRate(int level);
    // What a player is told who picks or unlocks a level above the room's limit.
    static std::string getRoomTip(int level);
    // The highest level usable in rooms of that grade (DEFAULT_LIMIT, logged,
    // for a grade without a row).
    static int getLimit(int64_t roomGrade);
    static const std::map<int64_t, Room>& getRooms();
    static const std::map<int, Level>& getLevels();

    static void reload();
};

}  // namespace marlinor
