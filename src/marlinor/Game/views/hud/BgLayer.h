#pragma once
// The battle field's background for one session and scene, swapped with a
// cross-fade when the server switches the scene: start() fades it in after
// 1.1 s, finish() fades it out after 1.1 s and removes it. Boss scenes (id
// 200 or more) share one background across sessions.
#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace marlinor {

class BgLayer : public engine::Layer {
public:
    static constexpr double kStartDelay = 1.1;
    static constexpr double kFadeIn = 1.5;
    static constexpr double kFadeOut = 1.0;

    static core::RefPtr<BgLayer> create(int sessionId, int sceneId);
    BgLayer(int sessionId, int sceneId);

    void start();
    void finish();
    // The layout's marker nodes where a boss stands and where it enters (null when absent).
    engine::Node* getBossPos() const { return _bossPos; }
    engine::Node* getStartPos() const { return _startPos; }

    int getSessionId() const { return _sessionId; }
    int getSceneId() const { return _sceneId; }
    engine::Node* getRootNode() const { return _rootNode.get(); }
    engine::Node* getNodeCloud() const { return _nodeCloud; }

    static std::string layoutPath(int sessionId, int sceneId);

private:
    int _sessionId;
    int _sceneId;
    core::RefPtr<engine::Node> _rootNode;
    engine::Node* _nodeCloud = nullptr;
    engine::Node* _bossPos = nullptr;
    engine::Node* _startPos = nullptr;
};

}  // namespace marlinor
