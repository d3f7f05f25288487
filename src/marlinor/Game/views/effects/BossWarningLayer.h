#pragma once
// The red warning overlay shown before a switch to a boss or special scene,
// with the session's themed warning animation, which hides itself at its
// "aniEnd" frame event while the overlay may still loop.
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Layer.h"

namespace marlinor {

class BossWarningLayer : public engine::Layer {
public:
    static constexpr const char* kRedLayout = "marlinor/game/ui/sunvale/bg/warning_layer.csb";
    static constexpr double kWarningDelay = 2;
    static constexpr double kHoldAfterWarning = 4.5;
    static constexpr double kFadeOut = 1;

    static core::RefPtr<BossWarningLayer> create();
    BossWarningLayer();

    // The session's warning animation, made at each scene message.
    void initWithSessionId(int sessionId);
    void switchScene();

    engine::Node* getRedNode() const { return _redNode.get(); }
    engine::Node* getRootNode() const { return _rootNode.get(); }

private:
    core::RefPtr<engine::Node> _redNode;
    core::RefPtr<engine::layout::ActionTimeline> _redTimeline;
    core::RefPtr<engine::Node> _rootNode;
    core::RefPtr<engine::layout::ActionTimeline> _rootTimeline;
    int _sessionId = 1;
};

}  // namespace marlinor
