#pragma once
// The looping base ring under the own cannon.
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeFabaoBottom : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/bottom/nodeFabaoBottom.csb";

    // The seat is taken and not used: every seat's ring looks the same.
    static core::RefPtr<NodeFabaoBottom> create(int viewId);
    explicit NodeFabaoBottom(int viewId);
};

}  // namespace marlinor
