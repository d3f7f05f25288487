#pragma once
// Stand-in of the battle's online-gift node until the battle features are
// built: put in place of the layout's "nodeOnlineGift", hidden at first, it
// hears the button's four game events (45, 47, 49, 51: the countdown to the
// next gift, the gifts' states, a gift received, a gift now available).
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"

namespace marlinor {

class NodeOnlineGift : public engine::Node {
public:
    static core::RefPtr<NodeOnlineGift> create(GameClient* client = nullptr);
    explicit NodeOnlineGift(GameClient* client);

    int64_t countdownSeconds() const { return _countdown; }
    // Gift id -> 0 none yet, 1 to receive, 2 received.
    const std::map<int64_t, int64_t>& giftStates() const { return _states; }
    std::optional<std::pair<int64_t, int64_t>> lastReceived() const { return _received; }
    std::optional<int64_t> lastAvailable() const { return _available; }

private:
    int64_t _countdown = 0;
    std::map<int64_t, int64_t> _states;
    std::optional<std::pair<int64_t, int64_t>> _received;
    std::optional<int64_t> _available;
};

}  // namespace marlinor
