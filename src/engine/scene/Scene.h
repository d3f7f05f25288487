#pragma once
// The root of a screen: sized to the visible area, placed at the origin.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static core::RefPtr<Scene> create();
    Scene();

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Scene>(); }
};

}  // namespace engine
