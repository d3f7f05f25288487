#pragma once
// The monster book's table: per room kind (the scene message's session id)
// its boss at index 0 and its normal monsters at 1 to 30 in page order (an
// index without a row leaves its place empty), and the four special
// monsters. Loaded once, only read.
#include <cstdint>
#include <map>
#include <string>

namespace marlinor {

class MonsterBookConfig {
public:
    static constexpr const char* kTableName = "MonsterBookConfig";
    static constexpr int kBossIndex = 0;
    static constexpr int kNormalCount = 30;
    static constexpr int kSpecialCount = 4;

    struct Entry {
        std::string name;
        std::string res;  // the figure's skeleton and the pictures' name
        int64_t times = 0;
        std::string type;
        std::string level;
        double scale = 1;
    };

    // Null where the table has no row.
    static const Entry* getScene(int64_t sessionId, int index);
    static const Entry* getSpecial(int index);
    static void reload();
};

}  // namespace marlinor
