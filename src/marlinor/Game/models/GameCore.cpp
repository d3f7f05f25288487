#include "marlinor/Game/models/GameCore.h"

#include "runtime/GameAppRuntime.h"
#include "runtime/game/GameBackend.h"

namespace marlinor {

std::unique_ptr<GameCore> GameCore::_instance;
core::RefPtr<runtime::RoomSession> GameCore::_roomSession;
core::RefPtr<GameClient> GameCore::_gameClient;

// The room session the runtime reports as current when the battle asks; the
// client is built on that session's game connection. Nothing is verified: no
// session gives a client whose sends are logged and dropped.
GameCore::GameCore() {
    _roomSession = runtime::theGameAppRuntime ? runtime::theGameAppRuntime->GetRoomSession() : nullptr;
    _gameClient = core::make<GameClient>(runtime::currentRoomGameBackend());
}

GameCore* GameCore::getInstance() {
    if (!_instance) _instance.reset(new GameCore());
    return _instance.get();
}

void GameCore::deletIntance() {
    _gameClient.reset();
    _roomSession.reset();
    _instance.reset();
}

}  // namespace marlinor
