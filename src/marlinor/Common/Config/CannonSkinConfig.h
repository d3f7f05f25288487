#pragma once
// The cannon skins (the heroes standing at a seat): shot interval, rage
// maximum, final-skill animation, bullet and net, sounds and texts, with the
// item ids of the battle's skill buttons. Rows are keyed by skin id; 0 is
// the default skin.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace marlinor {

class CannonSkinConfig {
public:
    // The equipment slot that holds the equipped cannon skin.
    static constexpr int64_t SLOT_ID_CANNON = 41601;
    static constexpr double DEFAULT_FISHNET_RADIUS = 84;

    // Item ids of the battle's skill buttons.
    struct SkinSkillId {
        static constexpr int64_t AutoFire = 0;
        static constexpr int64_t MultiShot = 41025;
        static constexpr int64_t AutoLock = 41623;
        static constexpr int64_t AutoSkill = 41622;
        static constexpr int64_t DoubleCannon = 41621;
        static constexpr int64_t Frozen = 41610;
        static constexpr int64_t Summon = 41611;
    };

    struct Skin {
        double IntervalTime = 0;
        int64_t MaxAnger = 0;
        std::string SkillAni;
        double SkillAniTime = 0;
        int64_t SkinId = 0;
        std::string SkinName;
    };
    struct SkinBullet {
        int64_t bulletSoundId = 0;
        int64_t bulletType = 0;
        double fishnetRadius = DEFAULT_FISHNET_RADIUS;
        engine::Rect bulletRect;
    };
    struct SkinSound {
        std::string fire;
        std::string skill;
    };
    struct SkinText {
        std::string SkinName;
        std::string SkillName;
        std::string SkillText;
    };

    // A missing id gives no row (null).
    static const Skin* getSkin(int64_t skinId);
    static const SkinBullet* getSkinBullet(int64_t skinId);
    static const SkinSound* getSkinSound(int64_t skinId);
    static const SkinText* getSkinText(int64_t skinId);
    // The skin ids in ascending order (each maps to itself in the table).
    static const std::vector<int64_t>& getSkinIds();

    static void reload();
};

}  // namespace marlinor
