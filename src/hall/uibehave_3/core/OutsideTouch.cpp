/*
 * Decides at a touch's end whether a pop-up closes, using the frame and callbacks kept by set.
 */
#include "hall/uibehave_3/core/OutsideTouch.h"

#include <utility>

namespace hall {

bool OutsideTouch::endsOutside(const engine::Node* node, const engine::Touch* touch) {
    // A null node or touch counts as not outside.
    return node && touch && !node->getWorldBoundingBox().containsPoint(touch->getLocation());
}

void OutsideTouch::set(engine::Node* frame, First first, std::function<void()> close) {
    // Held weakly, so the pop-up's frame can go first; touchEnded then answers false and runs
    // neither callback.
    _frame = core::WeakRef<engine::Node>(frame);
    _first = std::move(first);
    _close = std::move(close);
}

bool OutsideTouch::touchEnded(engine::Touch* touch) const {
    auto frame = _frame.lock();
    if (!frame || !touch) return false;
    const bool outside = endsOutside(frame.get(), touch);
    if (_first && !_first(touch, outside)) return true;
    if (!outside) return false;
    if (_close) _close();
    return true;
}

}  // namespace hall
