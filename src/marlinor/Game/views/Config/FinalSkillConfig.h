#pragma once
// The shape of every cannon skin's final skill (plus one row for the electric
// eel, type 154), and the slowing effects a fish can wear.
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Geometry.h"

namespace marlinor {

class FinalSkillConfig {
public:
    struct Skill {
        std::string skillName;
        int skillNum = 1;
        int skillRange = 1;  // 1 free, 2 up and down, 3 left and right, 4 fixed at the centre
        double skillDuration = 0;
        engine::Rect rect;
        engine::Vec2 pos;
        double scaleX = 1, scaleY = 1;
        bool flipLimit = false;
    };
    struct Effect {
        std::string effectType;
        double speed = 1;  // the factor on the fish's speed while worn
        double time = 0;   // seconds
    };

    // A missing key gives no row (null).
    static const Skill* getSkill(int64_t skinId);
    static const Effect* getEffect(int64_t key);

    static void reload();
};

}  // namespace marlinor
