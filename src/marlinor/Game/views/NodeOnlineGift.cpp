/*
 * Records the latest online-gift events of a game client, so the battle can read them through the
 * getters. The constructor registers one handler per event, and each overwrites its own field.
 */
#include "marlinor/Game/views/NodeOnlineGift.h"

#include <nlohmann/json.hpp>

#include "marlinor/Game/models/GameCore.h"

namespace marlinor {

core::RefPtr<NodeOnlineGift> NodeOnlineGift::create(GameClient* client) {
    // Without a client argument the game core's client is used; if that is null too, the node
    // registers nothing and keeps its defaults.
    auto node = core::make<NodeOnlineGift>(client ? client : GameCore::getInstance()->getGameClient());
    node->setVisible(false);
    return node;
}

NodeOnlineGift::NodeOnlineGift(GameClient* client) {
    if (!client) return;
    client->registerGameEventHandler(
        GameClient::EVENT_SET_BTN_ONLINEGIFT_COUNTDOWN, [this](const core::Args& a) { _countdown = core::arg(a, 0).toInt(); },
        this);
    client->registerGameEventHandler(
        GameClient::EVENT_REQUEST_BTN_ONLINEGIFT_INFO,
        [this](const core::Args& a) {
            // Each message replaces the whole map, so a payload that is not an object leaves it
            // empty. {"3": 1} becomes _states[3] = 1.
            _states.clear();
            const auto& map = core::arg(a, 0).json();
            if (!map.is_object()) return;
            for (const auto& [gift, state] : map.items())
                if (state.is_number_integer()) _states[std::stoll(gift)] = state.get<int64_t>();
        },
        this);
    client->registerGameEventHandler(
        GameClient::EVENT_RECEIVE_BTN_ONLINEGIFT,
        [this](const core::Args& a) { _received = std::make_pair(core::arg(a, 0).toInt(), core::arg(a, 1).toInt()); }, this);
    client->registerGameEventHandler(
        GameClient::EVENT_SET_BTN_AVAILABLE_ONLINEGIFT, [this](const core::Args& a) { _available = core::arg(a, 0).toInt(); },
        this);
}

}  // namespace marlinor
