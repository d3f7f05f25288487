#pragma once
// The lobby's advert carousel and trumpet strip as they stand until their own
// screens replace them: they keep the places and operations the lobby scene
// uses and show the least that makes the lobby readable (one advert picture).
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeAds : public engine::Node {
public:
    static constexpr const char* kPicture = "marlinor/hall/images/ads/ad_1.png";
    static core::RefPtr<NodeAds> create();
    void setIsMainScene(bool isMainScene) { _isMainScene = isMainScene; }
    bool isMainScene() const { return _isMainScene; }

private:
    bool _isMainScene = true;
};

class LayerTrumpet : public engine::Node {
public:
    static core::RefPtr<LayerTrumpet> create();
};

}  // namespace marlinor
