/*
 * Turns calls on the runtime into named messages over _link, with game, node and session ids in
 * place of pointers and 0 for a null one. Only the room session and the started flag are kept
 * here.
 */
#include "runtime/GameAppRuntime.h"

namespace runtime {

GameAppRuntime* theGameAppRuntime = nullptr;

const char* eventName(GameAppRuntimeEventType type) {
    static const char* names[] = {GC_GAME_APP_RUNTIME_EVENTS(GC_EVENT_NAME_ENTRY)};
    auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

void GameAppRuntime::Exit() { _link->send(this, "Exit"); }

void GameAppRuntime::_Reset() {
    _roomSession.reset();
    _link->send(this, "_Reset");
}

void GameAppRuntime::StartCustomRoomScene(GameAppInfo* info, GameTreeNode* node) {
    _link->send(this, "StartCustomRoomScene", {info ? info->GetGameId() : 0, node ? node->GetId() : 0});
}

void GameAppRuntime::StartReplay(GameAppInfo* info, const std::string& path) {
    _link->send(this, "StartReplay", {info ? info->GetGameId() : 0, path});
}

void GameAppRuntime::startAppOn(GameAppInfo* info, RoomSession* session) {
    _link->send(this, "StartAppFromScript", {info ? info->GetGameId() : 0, session ? session->GetId() : 0});
}

// A null session leaves the held one in place, so after setStarted(false) GetRoomSession still
// answers until _Reset drops it.
void GameAppRuntime::setStarted(bool started, core::RefPtr<RoomSession> session) {
    _started = started;
    if (session) _roomSession = std::move(session);
}

}  // namespace runtime
