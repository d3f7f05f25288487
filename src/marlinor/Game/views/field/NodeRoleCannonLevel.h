#pragma once
// The own seat's cannon-level chooser in the button panel. Its buttons ask
// the server for the next or previous level; the label changes only when the
// scene passes on the level the server confirmed.
#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeRoleCannonLevel : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/cannon/nodeCannonBottom_0.csb";

    static core::RefPtr<NodeRoleCannonLevel> create();
    NodeRoleCannonLevel();

    // Ignored for a level without a cannon row.
    void setLevel(int level);
    int getLevel() const { return _level; }
    // Clamped to the table's levels; sent only when it differs from the shown level.
    void onBtnChangeLevel(int level);

private:
    int _level = 0;
    engine::Node* _timesLabel = nullptr;
};

}  // namespace marlinor
