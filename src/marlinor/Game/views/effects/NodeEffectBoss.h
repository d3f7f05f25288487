#pragma once
// A seat's boss win badge of the room's session: the amount, shown for
// 1.6 s, then shrunk away.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeEffectBoss : public engine::Node {
public:
    static constexpr const char* kLayoutPrefix = "marlinor/game/ui/sunvale/effect/nodeEffectBoss_";
    static constexpr const char* kSound = "sunvaleSound/color_wheel.mp3";
    static constexpr double kShowTime = 1.6, kShrinkTime = 0.2;

    static core::RefPtr<NodeEffectBoss> create(int sessionId);
    explicit NodeEffectBoss(int sessionId);

    void showWithWealth(int64_t amount);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
