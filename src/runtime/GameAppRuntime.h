#pragma once
// The game runtime: owns the plaza session, knows the room session a game app
// runs on, and starts and ends game apps.
#include "runtime/EventSource.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomSession.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

#define GC_GAME_APP_RUNTIME_EVENTS(X) X(EVENT_START_APP) X(EVENT_EXIT_APP)

enum class GameAppRuntimeEventType { GC_GAME_APP_RUNTIME_EVENTS(GC_EVENT_ENUM_ENTRY) };
const char* eventName(GameAppRuntimeEventType type);

class GameAppRuntime : public EventSource<GameAppRuntimeEventType> {
public:
    GameAppRuntime(LinkPtr link, core::RefPtr<PlazaSession> plaza) : _link(std::move(link)), _plaza(std::move(plaza)) {}

    PlazaSession* GetPlazaSession() const { return _plaza.get(); }
    // True while a game app runs.
    bool IsStarted() const { return _started; }
    // The room session of the running game, or nothing in the hall.
    RoomSession* GetRoomSession() const { return _roomSession.get(); }

    void Exit();
    // Drops what the last game left (the current room session).
    void _Reset();
    void StartCustomRoomScene(GameAppInfo* info, GameTreeNode* node);
    void StartReplay(GameAppInfo* info, const std::string& path);
    // Asked by a game package's information: start the app on that session.
    void startAppOn(GameAppInfo* info, RoomSession* session);

    // Set by the backend when a game app starts or ends.
    void setStarted(bool started, core::RefPtr<RoomSession> session = nullptr);

private:
    LinkPtr _link;
    core::RefPtr<PlazaSession> _plaza;
    core::RefPtr<RoomSession> _roomSession;
    bool _started = false;
};

extern GameAppRuntime* theGameAppRuntime;

}  // namespace runtime
