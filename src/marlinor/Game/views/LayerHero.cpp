/*
 * Asks the server for the time left on the time-limited skins when the layer enters the scene, and
 * keeps the answer per skin. The constructor registers the reply handler, so it is in place before
 * onEnter sends the query.
 */
#include "marlinor/Game/views/LayerHero.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "marlinor/Game/models/GameCore.h"

namespace marlinor {

core::RefPtr<LayerHero> LayerHero::create(GameClient* client) {
    auto layer = core::make<LayerHero>(client ? client : GameCore::getInstance()->getGameClient());
    layer->setVisible(false);
    return layer;
}

LayerHero::LayerHero(GameClient* client) : _client(client) {
    if (!client) return;
    client->registerGameEventHandler(
        GameClient::EVENT_QUERY_TIME_LIMIT_SKIN_TIME,
        [this](const core::Args& args) {
            // Emptied first, so a malformed reply leaves no old times behind.
            _secondsLeft.clear();
            const auto& map = core::arg(args, 0).json();
            if (!map.is_object()) return;
            // JSON object keys are text, hence the conversion to a number; non-integer times are
            // skipped.
            for (const auto& [skin, seconds] : map.items())
                if (seconds.is_number_integer()) _secondsLeft[std::stoll(skin)] = seconds.get<int64_t>();
        },
        this);
}

void LayerHero::onEnter() {
    engine::Node::onEnter();
    // The client is held weakly, so without one no query is sent.
    auto client = _client.lock();
    if (!client) return;
    std::vector<uint32_t> skins;
    for (uint32_t id = kFirstTimeLimitSkin; id <= kLastTimeLimitSkin; ++id) skins.push_back(id);
    client->sendQueryTimeLimitSkinTime(skins);
}

}  // namespace marlinor
