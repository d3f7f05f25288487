#pragma once
// The fish types of the battle (the game calls them monsters): one row per
// type with its look, speed, multiple and coin count, and the rule that turns
// the fish at the start of each path segment.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace marlinor {

class MonsterConfig {
public:
    static constexpr int64_t BigTimes = 60;
    static constexpr int64_t MediumTimes = 20;
    static constexpr int SpecialType = 150;
    static constexpr int BossType = 200;
    struct EffectType {
        static constexpr int NORMAL = -1;
        static constexpr int SAME_BOMB = 0;
    };

    // Called with the fish, the heading in degrees and the direction (-1 left, +1 otherwise).
    using RotateRule = std::function<void(engine::Node* fish, double heading, int dir)>;

    struct Monster {
        std::string name;
        std::string skeleton;
        double speed = 0;
        int64_t times = 0;
        double scale = 1;
        std::optional<int> cloudType;
        int64_t dropCoinAmount = 0;
        // The row names its rule; the rule itself lives in code (rotateRule).
        std::string rotateWay;
    };

    // The row of a type, or null.
    static const Monster* getMonster(int type);
    static const std::map<int, Monster>& getMonsters();

    // The named rule; an unknown name gives the flip rule.
    static const RotateRule& rotateRule(const std::string& name);
    // The flip rule: the fish's horizontal scale becomes the direction.
    static void flipRule(engine::Node* fish, double heading, int dir);

    static bool isSpecial(int type) { return type > SpecialType && type < BossType; }
    static bool isBoss(int type) { return type >= BossType; }

    static void reload();
};

}  // namespace marlinor
