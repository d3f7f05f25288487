#pragma once
// Entering a room on a plaza that answers the open-rooms query: the tap asks
// which rooms are open and keeps the room; the answer (the hub's
// EVENT_QUERY_ROOMS_OPENED) enters that room, once. Without a pending room an
// answer does nothing, so an answer to another screen's query enters nothing here.
#include "core/Ref.h"
#include "runtime/GameTreeNode.h"

namespace marlinor {

class QueriedRoom {
public:
    // True when the plaza's protocol has the open-rooms query.
    static bool plazaAnswersOpenRooms();

    void ask(runtime::GameTreeNode* roomNode);
    void onRoomsOpened();
    bool pending() const { return static_cast<bool>(_node); }

private:
    core::RefPtr<runtime::GameTreeNode> _node;
};

}  // namespace marlinor
