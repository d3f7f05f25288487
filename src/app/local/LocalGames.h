#pragma once
// The games the embedded local deployment serves: the fishing rooms get a
// fresh local fishing table each time the user sits down, and the fishing
// app starts when the game runtime reports that its game app started on the
// room session, as the platform runs a game package's entry.
#include <cstdint>
#include <string>

#include "core/Json.h"

namespace runtime::local {
class LocalDeployment;
}

namespace app {

class LocalGames {
public:
    // The fishing app's start-up pieces, registered once per process: its
    // global binders and the loading layer.
    static void registerFishingApp();

    // Sets the plaza's game-table factory and game-app starter. fishTable:
    // the deployment's "fishTable" feature data (the table's rules and odds,
    // null for the defaults); false, with error, when it is not in the format.
    // The tables play against the plaza's account store, and each fishing
    // room's table plays its room lottery on the pool the web service keeps
    // for that room (the one the lobby's card shows).
    static bool install(runtime::local::LocalDeployment& local, const core::Json& fishTable, std::string& error);

    // True for a room of a private-room game (the hall's box games).
    static bool isBoxGameRoom(int64_t roomId);
    // True for a room of the fishing game (both of its game ids).
    static bool isFishingRoom(int64_t roomId);
};

}  // namespace app
