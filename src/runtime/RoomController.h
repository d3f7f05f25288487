#pragma once
// The room controller: enters game rooms. Its native operations send to the
// plaza; the checks before entering belong to its script half, which the
// hall installs and this half calls.
#include "runtime/EventSource.h"
#include "runtime/GameTreeNode.h"
#include "runtime/RoomControllerScript.h"
#include "runtime/RoomInfo.h"
#include "runtime/RoomSession.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

#define GC_ROOM_CONTROLLER_EVENTS(X)                                                                    \
    X(EVENT_ADD_RECHARGE_MESSAGE_LAYER) X(EVENT_ADD_UPDATA_ACCOUNT_LAYER) X(EVENT_SWITCH_TABLE_SCENE)   \
    X(EVENT_ENTER_GAMEBOX_ERROR) X(EVENT_QUEST_UPDATE_PROGRESS) X(EVENT_REAL_AUTH_NAME)

enum class RoomControllerEventType { GC_ROOM_CONTROLLER_EVENTS(GC_EVENT_ENUM_ENTRY) };
const char* eventName(RoomControllerEventType type);

class RoomController : public EventSource<RoomControllerEventType> {
public:
    explicit RoomController(LinkPtr link) : _link(std::move(link)) {}

    // Native entry operations.
    void TryEnterRoom(GameTreeNode* node);
    void FastStartGame(GameTreeNode* node);
    void EnterRoom(RoomInfo* room);
    // Leaves the current room and forgets it.
    void Reset();
    // The session of the room the user is in, or nothing in the lobby.
    RoomSession* GetRoomSession() const { return _roomSession.get(); }
    void setRoomSession(core::RefPtr<RoomSession> session);
    // The room of the last session set, kept after the user left it (the
    // lobby brings it back in front); 0 before any.
    int64_t lastRoomId() const { return _lastRoomId; }

    // The script half; without one the native entry operations are used as they are.
    void setScript(RoomControllerScript* script) { _script = script; }
    RoomControllerScript* script() const { return _script; }
    void QueryEnterRoom(GameTreeNode* node);
    void QueryFastStartGame(GameTreeNode* node);
    void EnterQueriedRoom();

private:
    LinkPtr _link;
    RoomControllerScript* _script = nullptr;
    core::RefPtr<RoomSession> _roomSession;
    int64_t _lastRoomId = 0;
};

extern RoomController* theRoomController;

}  // namespace runtime
