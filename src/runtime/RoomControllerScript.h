#pragma once
// The script half of the room controller: the hall implements these and the
// native half calls them (the user picks a room, a quick start, the plaza
// answers a room-information query).
namespace runtime {

class GameTreeNode;

class RoomControllerScript {
public:
    virtual ~RoomControllerScript() = default;
    virtual void QueryEnterRoom(GameTreeNode* node) = 0;
    virtual void QueryFastStartGame(GameTreeNode* node) = 0;
    virtual void EnterQueriedRoom() = 0;
};

}  // namespace runtime
