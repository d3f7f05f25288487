#pragma once
// A full-screen container node.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static core::RefPtr<Layer> create();
    Layer();

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<Layer>(); }
};

}  // namespace engine
