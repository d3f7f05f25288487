#pragma once
// The final skill's effect at its aim point: the hero's effect file, one to
// three copies of it as the skin's row says, mirrored on the top seats, with
// each skill's own touches. On the own client it also makes the skill's
// five catch boxes, one each fifth of the skill's duration. It removes
// itself when the skill's duration and 4 s have passed.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"
#include "marlinor/Game/views/Config/FinalSkillConfig.h"

namespace marlinor {

class NodeFinalSkill : public engine::Node {
public:
    static constexpr const char* kEffectFolder = "marlinor/game/images/battle/";
    static constexpr int kAttackTimes = 5;
    static constexpr double kLingerSeconds = 4;

    // The own view is the protocol client's (-1 without one: an effect only).
    static core::RefPtr<NodeFinalSkill> create(int viewId, int64_t skinId);
    static core::RefPtr<NodeFinalSkill> create(int viewId, int64_t skinId, int myViewId);
    NodeFinalSkill(int viewId, int64_t skinId, int myViewId);

    void update(double dt) override;

    // The effect file of a skill ("x/x.ccbi") and of its extra effect ("x/x_extra.ccbi").
    static std::string effectPath(const std::string& skillName);
    static std::string extraEffectPath(const std::string& skillName);

    int getViewId() const { return _viewId; }
    int64_t getSkinId() const { return _skinId; }
    int getCount() const { return _count; }
    double getSkillDuration() const { return _skillDuration; }
    // The copies of the effect, in the order made.
    const std::vector<engine::Node*>& getCopies() const { return _copies; }
    const engine::layout::EffectNode& getLastEffect() const { return _effect; }

private:
    void buildEffect(const FinalSkillConfig::Skill& row);
    void adjustCopy(const std::string& skillName, engine::Node* copy);
    engine::Node* addEffect(const std::string& path, double scale, const engine::Vec2& position);

    int _viewId;
    int64_t _skinId;
    int _myViewId;
    double _skillDuration = 0;
    int _attackTimes = kAttackTimes;
    double _timeCount = 0;
    int _count = 0;
    engine::Rect _rect;
    engine::layout::EffectNode _effect;
    std::vector<engine::Node*> _copies;
};

}  // namespace marlinor
