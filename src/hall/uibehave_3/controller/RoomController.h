#pragma once
// The room controller's script half, on the runtime's room controller: the
// wealth checks before a room is entered, the room-information query that
// precedes the entry, and the room of a quick start. The runtime calls the
// three upper-camel operations; the rest are their steps. Plaza servers older
// than protocol version 269 skip every check and get the native entry at once.
#include <cstdint>
#include <functional>

#include "core/Ref.h"
#include "runtime/GameTreeNode.h"
#include "runtime/RoomControllerScript.h"
#include "runtime/RoomInfo.h"

namespace hall {

class RoomController : public runtime::RoomControllerScript {
public:
    static constexpr int64_t kMinProtoVersion = 269;
    static constexpr double kQueryTimeoutSeconds = 5;

    void QueryEnterRoom(runtime::GameTreeNode* node) override;
    void QueryFastStartGame(runtime::GameTreeNode* node) override;
    void EnterQueriedRoom() override;

    // A room node's information, or that of a station's first child when it is a room.
    runtime::RoomInfo* getRawRoomInfo(runtime::GameTreeNode* node) const;
    void queryRoomsInfo(runtime::GameTreeNode* node);
    void enterRoom(runtime::RoomInfo* room);

    // Opens the recharge screen (the hub's onAddRechargeLayer), after the
    // player agreed to recharge for a room beyond the wealth held.
    std::function<void()> openRecharge;

    // The node whose rooms were last queried, while the answer is awaited.
    runtime::GameTreeNode* treeNode() const { return _treeNode.get(); }

private:
    bool oldServer() const;

    core::RefPtr<runtime::GameTreeNode> _treeNode;
    // Which query the waiting layer belongs to, so that a late cancel or
    // time-out of an older query leaves a newer one alone.
    int64_t _query = 0;
};

}  // namespace hall
