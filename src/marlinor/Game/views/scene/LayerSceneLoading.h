#pragma once
// The loading cover: a still copy of the loading screen with its bar full
// and the still picture of the kun in place of its skeleton. The battle scene
// lays it over itself while it builds and takes it away once the first game
// scene has been handled.
#include "core/Ref.h"
#include "engine/scene/Layer.h"

namespace marlinor {

class LayerSceneLoading : public engine::Layer {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/layer/loading_layer.csb";

    static core::RefPtr<LayerSceneLoading> create();
    LayerSceneLoading();

    engine::Node* getRootNode() const { return _rootNode.get(); }

private:
    core::RefPtr<engine::Node> _rootNode;
    engine::Node* _panelKun = nullptr;
    engine::Node* _panelYao = nullptr;
    engine::Node* _imgKun = nullptr;
};

}  // namespace marlinor
