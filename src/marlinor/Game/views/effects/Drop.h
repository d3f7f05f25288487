#pragma once
// A group of coins thrown from a caught fish to a seat's cannon: a + 1 coins
// spread about the fish, each jumping up and down before flying to the end
// point. When the last coin lands the group runs its end hook and goes.
#include <cstdint>
#include <functional>

#include "core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace marlinor {

class Drop : public engine::Node {
public:
    static constexpr const char* kCoinFrame = "coin_01.png";
    static constexpr const char* kCoinAnimation = "coin_roll";
    static constexpr const char* kCoinPicture = "marlinor/game/images/particle/coin.png";
    static constexpr double kScale = 0.6, kSpread = 100, kStagger = 0.02, kJump = 150, kJumpTime = 0.25, kWait = 0.2,
                            kSpeed = 2600;

    static core::RefPtr<Drop> create(int64_t amount);
    explicit Drop(int64_t amount);

    void setEndPos(const engine::Vec2& point) { _endPos = point; }
    void dropCoins();

    int64_t getGoalAmount() const { return _goalAmount; }
    int64_t getAchivedAmount() const { return _achivedAmount; }

    std::function<void()> _funcMoveEnd;

    static core::RefPtr<engine::Sprite> coinSprite();

private:
    void onCoinArrived(engine::Node* coin);

    int64_t _goalAmount;
    int64_t _achivedAmount = 0;
    engine::Vec2 _endPos;
};

}  // namespace marlinor
