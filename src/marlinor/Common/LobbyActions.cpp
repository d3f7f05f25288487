#include "marlinor/Common/LobbyActions.h"

#include "core/Log.h"

namespace marlinor {

LobbyActions& lobbyActions() {
    static LobbyActions registry;
    return registry;
}

bool runLobbyAction(std::string_view name, const core::Args& args) {
    if (!lobbyActions().has(name)) {
        GC_WARN("lobby action {} is not available", name);
        return false;
    }
    return lobbyActions().create(name, args);
}

}  // namespace marlinor
