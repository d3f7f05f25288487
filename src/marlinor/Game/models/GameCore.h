#pragma once
// The battle's singleton: the room session the battle runs on and the one
// protocol client every battle module talks through. The first getInstance
// builds both; deletIntance forgets them, so the next battle gets new ones.
#include <memory>

#include "core/Ref.h"
#include "marlinor/Game/models/GameClient.h"
#include "runtime/RoomSession.h"

namespace marlinor {

class GameCore {
public:
    static GameCore* getInstance();
    static void deletIntance();

    GameClient* getGameClient() const { return _gameClient.get(); }
    runtime::RoomSession* GetRoomSession() const { return _roomSession.get(); }

private:
    GameCore();

    static std::unique_ptr<GameCore> _instance;
    static core::RefPtr<runtime::RoomSession> _roomSession;
    static core::RefPtr<GameClient> _gameClient;
};

}  // namespace marlinor
