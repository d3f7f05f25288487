#pragma once
// The aiming marker of the own final skill: a picture of the skill's area
// that pulses while the player aims with the rage gauge's pad. Its range
// type (from the skin's final-skill row) limits where it may go: 1 moves
// freely, 2 keeps x at the screen centre, 3 keeps y at the screen centre, 4
// stays at the screen centre. The field tints red every fish inside it while
// it is shown.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/GameSceneWidgets.h"

namespace engine::ui {
class ImageView;
}

namespace marlinor {

class NodeSkillRange : public engine::Node, public GameSceneWidgets::SkillRange {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/skill/nodeSkillRange.csb";
    static constexpr const char* kImagePrefix = "marlinor/game/images/sunvale/scene/imgSkillRange_";
    static constexpr double kFadeIn = 0.4;
    static constexpr double kFadeOut = 0.8;

    // Range types.
    static constexpr int RANGE_FREE = 1;
    static constexpr int RANGE_VERTICAL = 2;
    static constexpr int RANGE_HORIZONTAL = 3;
    static constexpr int RANGE_FIXED = 4;

    static core::RefPtr<NodeSkillRange> create();
    // Puts the class in the battle scene's widget registry under "NodeSkillRange".
    static void registerWidgets();
    NodeSkillRange();

    void resetWithSkinId(int64_t skinId) override;
    // vec a unit direction, per a fraction 0..1 of the half area, both from the pad.
    void resetPos(const engine::Vec2& vec, double per);

    engine::Rect getRangeRect() const { return _rangeRect; }
    engine::ui::ImageView* getImgRange() const { return _imgSkillRange; }
    int getRangeType() const { return _rangeType; }
    int64_t getSkinId() const { return _skinId; }

private:
    int64_t _skinId = 0;
    int _rangeType = RANGE_FREE;
    engine::ui::ImageView* _imgSkillRange = nullptr;
    engine::Rect _rangeRect;
};

}  // namespace marlinor
