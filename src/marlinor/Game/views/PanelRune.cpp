/*
 * Keeps the rune switches and item counts in memory, and takes the auto-lock status from a handler
 * registered on the game client.
 */
#include "marlinor/Game/views/PanelRune.h"

#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/models/GameCore.h"

namespace marlinor {

core::RefPtr<PanelRune> PanelRune::create(const std::string& side, GameClient* client) {
    return core::make<PanelRune>(side, client ? client : GameCore::getInstance()->getGameClient());
}

PanelRune::PanelRune(std::string side, GameClient* client) : _side(std::move(side)) {
    // Without a client no handler is registered, so the auto-lock status stays off with 0 seconds.
    if (!client) return;
    client->registerGameEventHandler(
        GameClient::EVENT_LOCK_STATUS,
        [this](const core::Args& args) {
            _autoLock = core::arg(args, 0).truthy();
            _autoLockSeconds = core::arg(args, 1).toInt();
        },
        this);
}

void PanelRune::setAutoFire(bool on) {
    _autoFire = on;
    GameEvents::triggerEventSetAutoFire(on);
}

// Looks up with find, so asking for an unknown item adds no entry to the map.
int64_t PanelRune::getCount(int64_t itemId) const {
    auto it = _counts.find(itemId);
    return it == _counts.end() ? 0 : it->second;
}

}  // namespace marlinor
