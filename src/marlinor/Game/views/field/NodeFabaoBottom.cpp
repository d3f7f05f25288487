/*
 * Loads the ring's layout, adds it as a child and loops its "ani" timeline from construction on.
 */
#include "marlinor/Game/views/field/NodeFabaoBottom.h"

#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<NodeFabaoBottom> NodeFabaoBottom::create(int viewId) { return core::make<NodeFabaoBottom>(viewId); }

NodeFabaoBottom::NodeFabaoBottom(int viewId) {
    (void)viewId;
    auto [node, timeline] = Utility::createNodeAndAni(kLayout);
    addChild(node);
    timeline->play("ani", true);
}

}  // namespace marlinor
