/*
 * Throws a row of coins that hop and then fly to an end point. dropCoins() queues one delayed
 * action per coin on the group; each makes its coin when its turn comes, and onCoinArrived()
 * counts the landings until the last one ends the group. Set the end point before dropCoins(),
 * since each coin reads it as it appears.
 */
#include "marlinor/Game/views/effects/Drop.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/actions/Animate.h"
#include "engine/cache/AnimationCache.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace marlinor {

core::RefPtr<Drop> Drop::create(int64_t amount) { return core::make<Drop>(amount); }

// A negative amount becomes 0, which still throws one coin, as the loop in dropCoins() includes
// both ends.
Drop::Drop(int64_t amount) : _goalAmount(amount < 0 ? 0 : amount) { setScale(kScale); }

// The coin atlas's first frame; the plain coin picture when the atlas is not
// loaded, so that a missing atlas costs one picture, not a warning a coin.
core::RefPtr<engine::Sprite> Drop::coinSprite() {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kCoinFrame))
        return engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    return engine::Sprite::create(kCoinPicture);
}

void Drop::dropCoins() {
    const int64_t a = _goalAmount;
    for (int64_t k = 0; k <= a; ++k) {
        // Centres the row on the group: for an amount of 2 the three coins start at x = -100, 0
        // and 100.
        const engine::Vec2 start{-50.0 * static_cast<double>(a) + kSpread * static_cast<double>(k), 0};
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kStagger * static_cast<double>(k)), engine::CallFunc::create([this, start] {
                auto coin = coinSprite();
                coin->setName("coin");
                coin->setPosition(start);
                addChild(coin);
                // Without the loaded animation the coin still flies, just without rolling.
                if (auto* roll = engine::AnimationCache::getInstance()->getAnimation(kCoinAnimation))
                    coin->runAction(engine::RepeatForever::create(engine::Animate::create(roll)));
                // The jump up and down cancel out, so the flight begins at the start point again.
                // 1300 points at a speed of 2600 take 0.5 s.
                const double distance = std::hypot(_endPos.x - start.x, _endPos.y - start.y);
                engine::Node* raw = coin.get();
                coin->runAction(engine::Sequence::create(
                    engine::MoveBy::create(kJumpTime, {0, kJump}), engine::MoveBy::create(kJumpTime, {0, -kJump}),
                    engine::DelayTime::create(kWait), engine::MoveTo::create(distance / kSpeed, _endPos),
                    engine::CallFunc::create([this, raw] { onCoinArrived(raw); })));
            })));
    }
}

void Drop::onCoinArrived(engine::Node* coin) {
    // Removal from the parent may drop the last other reference to the group while this method is
    // still running.
    core::RefPtr<Drop> keep(this);
    coin->removeFromParent();
    ++_achivedAmount;
    // The goal plus one matches the number of coins thrown.
    if (_achivedAmount < _goalAmount + 1) return;
    if (_funcMoveEnd) {
        // Moved out before the call, so the hook runs once and may set a new one without
        // destroying the function being run.
        auto fn = std::move(_funcMoveEnd);
        _funcMoveEnd = nullptr;
        fn();
    }
    removeFromParent();
}

}  // namespace marlinor
