#pragma once
// The notice of an arriving special fish: its picture and three title
// pictures, hidden again at its animation's end.
#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeSpecialComing : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeSpecialCome.csb";
    static constexpr const char* kFolder = "marlinor/game/images/sunvale/effect/";

    static core::RefPtr<NodeSpecialComing> create();
    NodeSpecialComing();

    void showWithType(int fishType);

private:
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
};

}  // namespace marlinor
