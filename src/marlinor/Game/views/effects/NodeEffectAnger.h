#pragma once
// The final skill's win badge: the amount, shrunk away at its animation's end.
#include <cstdint>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeEffectAnger : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeEffectAnger.csb";
    static constexpr const char* kSound = "sunvaleSound/RichEffectBig.mp3";
    static constexpr double kShrinkTime = 0.3;

    static core::RefPtr<NodeEffectAnger> create();
    NodeEffectAnger();

    void show(int64_t amount);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
