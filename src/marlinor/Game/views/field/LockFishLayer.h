#pragma once
// The lock-on layer of the field: the locked fish of each seat view, kept in
// step with the fish's lock bits and observers (the view's cannon and its
// homing bullets), the own seat's lock reported to the server, and the own
// seat's trail of bubbles from the cannon to the fish with a turning flag on
// the fish. It updates before the field in each frame, so a lock lost off
// screen can be replaced by the field in the same frame.
//
// The server hears the own seat's lock only when it changes: unlocking a
// seat that has nothing locked (the field retries every frame in lock mode
// while no fish is in the field) sends nothing.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "marlinor/Game/views/field/FishLayer.h"
#include "marlinor/Game/views/field/NodeRoleCannon.h"

namespace marlinor {

class LockFishLayer : public engine::Layer, public FishLayer::LockLayer {
public:
    using Cannons = std::array<core::RefPtr<NodeRoleCannon>, 4>;

    static constexpr double kBubbleStep = 100;
    static constexpr int kFirstBubble = 2;
    static constexpr double kFlagTurnTime = 2;
    static constexpr const char* kBubbleFrame = "lock_bubble_0.png";
    static constexpr const char* kFlagFrame = "lock_flag_0.png";
    // Updates run before the field's (priority 0).
    static constexpr int kUpdatePriority = -1;

    static core::RefPtr<LockFishLayer> create(Cannons cannons);
    explicit LockFishLayer(Cannons cannons);

    void setViewId(int viewId) override { _myViewId = viewId; }
    int getViewId() const { return _myViewId; }
    // Null unlocks the view.
    void setLockFish(int viewId, NodeMonster* fish) override;
    NodeMonster* getLockFish(int viewId) override;
    void removeLockFish(NodeMonster* fish) override;

    void drawLockFishEffect(const engine::Vec2& start, const engine::Vec2& fishPos, int viewId);
    void clearLockFishEffect(int viewId);
    void updateLockFishEffect(double dt);

    // What is drawn (tests read it).
    const std::vector<core::RefPtr<engine::Sprite>>& getBubbles(int viewId) const;
    engine::Sprite* getLockFlag(int viewId) const;

private:
    bool validView(int viewId) const { return viewId >= 0 && viewId < static_cast<int>(_cannones.size()); }
    void reportLock(int viewId, uint32_t fishIndex);

    Cannons _cannones;
    int _myViewId = 0;
    std::map<int, core::WeakRef<NodeMonster>> _lockFishes;
    std::map<int, core::RefPtr<engine::Sprite>> _lockFlages;
    std::array<std::vector<core::RefPtr<engine::Sprite>>, 4> _bubbles;
    // The own seat's lock as the server last heard it (0: none).
    uint32_t _reportedLock = 0;
};

}  // namespace marlinor
