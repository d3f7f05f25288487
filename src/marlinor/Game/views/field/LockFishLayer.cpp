/*
 * Keeps one weakly held fish per seat view and passes each change of lock to the fish, the view's
 * cannon and, for the own view, the game client. Every change goes through setLockFish, including
 * those from removeLockFish and from the per-frame update, which drops a fish that has left the
 * screen. For locks that remain, the update redraws the trail from sprites that are hidden and
 * reused rather than destroyed.
 */
#include "marlinor/Game/views/field/LockFishLayer.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/field/BattleAngle.h"

namespace marlinor {

namespace {

using engine::Vec2;

Vec2 worldPosition(const engine::Node& node) {
    // A node without a parent has no space to convert from, so its own position is taken as it is.
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace

core::RefPtr<LockFishLayer> LockFishLayer::create(Cannons cannons) { return core::make<LockFishLayer>(std::move(cannons)); }

LockFishLayer::LockFishLayer(Cannons cannons) : _cannones(std::move(cannons)) {
    scheduleUpdate([this](double dt) { updateLockFishEffect(dt); }, kUpdatePriority);
}

// ---- locking ----

void LockFishLayer::setLockFish(int viewId, NodeMonster* fish) {
    // Ids outside 0 to 3 stop here, which keeps the array index below in range.
    if (!validView(viewId)) return;
    // The fish the view had loses the view's lock bit and lets the view's
    // cannon and homing bullets go: they fly on straight.
    if (auto old = _lockFishes[viewId].lock()) old->setBeLocked(viewId, false);
    // The reference is weak, so a lock does not keep a fish alive. The old fish has to be released
    // before this line, since its entry is overwritten here.
    _lockFishes[viewId] = core::WeakRef<NodeMonster>(fish);

    NodeRoleCannon* cannon = _cannones[static_cast<size_t>(viewId)].get();
    if (!fish) {
        if (cannon) cannon->unLock();
        clearLockFishEffect(viewId);
        if (viewId == _myViewId) reportLock(viewId, 0);
        return;
    }
    // Also needed when the same fish is locked again: the release above has just cleared its lock
    // bit and let the cannon go. A view without a cannon still gets its lock.
    if (cannon) fish->registerObserver(cannon);
    fish->setBeLocked(viewId, true);
    if (viewId == _myViewId) reportLock(viewId, fish->getIndex());
}

void LockFishLayer::reportLock(int viewId, uint32_t fishIndex) {
    (void)viewId;
    // Locking fish 7 twice in a row sends 7 once; the unlock after it sends 0, and further unlocks
    // send nothing.
    if (fishIndex == _reportedLock) return;
    _reportedLock = fishIndex;
    if (GameClient* client = GameCore::getInstance()->getGameClient()) client->sendLockFish(fishIndex);
}

// Null when the view never had a lock, was unlocked, or its fish is gone. The pointer does not
// keep the fish alive, so it should not be stored.
NodeMonster* LockFishLayer::getLockFish(int viewId) {
    auto it = _lockFishes.find(viewId);
    return it == _lockFishes.end() ? nullptr : it->second.lock().get();
}

void LockFishLayer::removeLockFish(NodeMonster* fish) {
    if (!fish) return;
    // Several views may have locked the same fish, so the loop goes through all of them instead of
    // stopping at the first match.
    for (int view = 0; view < static_cast<int>(_cannones.size()); ++view) {
        auto it = _lockFishes.find(view);
        if (it != _lockFishes.end() && it->second.address() == fish) setLockFish(view, nullptr);
    }
}

// ---- the trail ----

void LockFishLayer::updateLockFishEffect(double dt) {
    (void)dt;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Rect screen{0, 0, win.width, win.height};
    for (int view = 0; view < static_cast<int>(_cannones.size()); ++view) {
        auto it = _lockFishes.find(view);
        if (it == _lockFishes.end()) continue;
        auto fish = it->second.lock();
        if (!fish) continue;
        if (!screen.containsPoint(fish->getPosition())) {
            // Unlocking assigns to an entry that is already in the map, so nothing is inserted or
            // erased here.
            setLockFish(view, nullptr);
            continue;
        }
        NodeRoleCannon* cannon = _cannones[static_cast<size_t>(view)].get();
        if (!cannon || !cannon->getGunPanel()) continue;
        const Vec2 world = worldPosition(*cannon->getGunPanel());
        // The gun's position goes through world space into the space of this layer's parent, so
        // that it can be drawn against the fish's position.
        const Vec2 start = getParent() ? getParent()->convertToNodeSpace(world) : world;
        drawLockFishEffect(start, fish->getPosition(), view);
    }
}

void LockFishLayer::drawLockFishEffect(const engine::Vec2& start, const engine::Vec2& fishPos, int viewId) {
    if (viewId != _myViewId || !validView(viewId)) return;
    auto& bubbles = _bubbles[static_cast<size_t>(viewId)];
    // All are hidden first because a shorter trail uses fewer sprites than the last one did; the
    // loop below shows again only those it places.
    for (auto& bubble : bubbles) bubble->setVisible(false);

    const Vec2 step = BattleAngle::direction(BattleAngle::of(fishPos - start)) * kBubbleStep;
    const double low = std::min(start.x, fishPos.x);
    const double high = std::max(start.x, fishPos.x);
    size_t shown = 0;
    // Bubbles start two steps from the cannon and end before the fish, as both bounds are strict.
    // With start (0, 0), the fish at (500, 0) and a unit direction to the right, they stand at x
    // 200, 300 and 400.
    for (Vec2 point = start + step * kFirstBubble; point.x > low && point.x < high; point += step) {
        // The pool grows only when this trail is longer than any before it.
        if (shown == bubbles.size()) {
            auto bubble = engine::Sprite::createWithSpriteFrameName(kBubbleFrame);
            addChild(bubble);
            bubbles.push_back(bubble);
        }
        bubbles[shown]->setPosition(point);
        bubbles[shown]->setVisible(true);
        ++shown;
    }

    // The flag is made on the first draw and kept; its endless turn is started just that once.
    auto& flag = _lockFlages[viewId];
    if (!flag) {
        flag = engine::Sprite::createWithSpriteFrameName(kFlagFrame);
        flag->runAction(engine::RepeatForever::create(engine::RotateBy::create(kFlagTurnTime, 360)));
        addChild(flag);
    }
    flag->setPosition(fishPos);
    flag->setVisible(true);
}

void LockFishLayer::clearLockFishEffect(int viewId) {
    if (!validView(viewId)) return;
    for (auto& bubble : _bubbles[static_cast<size_t>(viewId)]) bubble->setVisible(false);
    auto it = _lockFlages.find(viewId);
    if (it != _lockFlages.end()) it->second->setVisible(false);
}

const std::vector<core::RefPtr<engine::Sprite>>& LockFishLayer::getBubbles(int viewId) const {
    // A shared empty list, so that an invalid id still gets a reference that stays valid.
    static const std::vector<core::RefPtr<engine::Sprite>> none;
    return validView(viewId) ? _bubbles[static_cast<size_t>(viewId)] : none;
}

engine::Sprite* LockFishLayer::getLockFlag(int viewId) const {
    auto it = _lockFlages.find(viewId);
    return it == _lockFlages.end() ? nullptr : it->second.get();
}

}  // namespace marlinor
