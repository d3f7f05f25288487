#pragma once
// The battle's online-gift button: it follows every gift message of the
// server (the status table, the countdown, a gift ready, a gift received),
// shows the countdown or "00/00" with its attention animation while a gift
// or a completed quest waits, and opens the gift dialog. The battle scene
// hides it at creation; a deployment may show it (docs/local-fish-table.md).
#include <cstdint>
#include <memory>

#include "engine/scene/Node.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/OnlineGift/OnlineGiftRules.h"

namespace marlinor {

class NodeOnlineGift : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/onlineGift/nodeOnlineGift.csb";

    static core::RefPtr<NodeOnlineGift> create(GameClient* client = nullptr);
    explicit NodeOnlineGift(GameClient* client);

    void onEnter() override;

    const std::shared_ptr<OnlineGiftRules::Table>& giftStates() const { return _states; }
    int availableCount() const { return _available; }
    int completedQuests() const { return _quests; }
    const OnlineGiftCountdown& countdown() const { return _countdown; }
    bool isAttentionOn() const;
    bool isCountdownShown() const;
    // Opens the dialog over the running scene with the button's table.
    void openDialog();

private:
    void build();
    void updateLook();
    void setAttention(bool on);

    core::WeakRef<GameClient> _client;
    std::shared_ptr<OnlineGiftRules::Table> _states = std::make_shared<OnlineGiftRules::Table>();
    OnlineGiftCountdown _countdown;
    int _available = 0;
    int _quests = 0;
    engine::Node* _numCountDown = nullptr;
    engine::Node* _sprAniBg = nullptr;
    engine::Node* _panelGetReward = nullptr;
    core::RefPtr<engine::Action> _timeline;
};

}  // namespace marlinor
