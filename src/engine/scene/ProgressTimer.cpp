/*
 * Keeps the data of a progress display; nothing here draws. The sprite is held by reference and
 * not added as a child, so walking the children does not reach it.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace engine {

core::RefPtr<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
    auto p = core::make<ProgressTimer>();
    p->setSprite(sprite);
    return p;
}

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5, 0.5}); }

// The size is read once, here: resizing the sprite later leaves this node's size as it was. Null
// gives a zero size.
void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(double percentage) { _percentage = std::clamp(percentage, 0.0, 100.0); }

// The sprite is no child, so it is cloned here to give the copy one of its own.
void ProgressTimer::afterClone(const Node& from) {
    const auto& p = static_cast<const ProgressTimer&>(from);
    if (p._sprite) _sprite = core::dynamicRef<Sprite>(p._sprite->cloneTree());
    _type = p._type;
    _percentage = p._percentage;
    _reverse = p._reverse;
    _midpoint = p._midpoint;
    _barChangeRate = p._barChangeRate;
}

}  // namespace engine
