/*
 * Builds an animation through the same adder and setters that callers use, so null frames are
 * dropped and a negative delay becomes 0 here too.
 */
#include "engine/cache/Animation.h"

namespace engine {

core::RefPtr<Animation> Animation::createWithSpriteFrames(const Frames& frames, double delayPerUnit, unsigned loops) {
    auto animation = create();
    for (const auto& f : frames) animation->addSpriteFrame(f.get());
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

}  // namespace engine
