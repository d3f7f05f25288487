#pragma once
// The full-screen effect of a switch to a boss scene, by room session; made
// for one switch, it removes itself after 7 s.
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeBossSwitchEffect : public engine::Node {
public:
    static constexpr const char* kLayoutPrefix = "marlinor/game/ui/sunvale/bg/nodeBossSwitchEffect_";
    static constexpr const char* kCloseup = "marlinor/game/images/battle/xiangyaoqumo/xiangyaoqumo.ccbi";
    static constexpr double kLifeTime = 7, kOverscan = 1.03;

    static core::RefPtr<NodeBossSwitchEffect> create(int sessionId);
    explicit NodeBossSwitchEffect(int sessionId);

    void playSwitchEffect();

private:
    int _sessionId;
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
