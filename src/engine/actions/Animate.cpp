/*
 * Maps progress to a frame index and touches the sprite only when that index changes.
 * startWithTarget saves the sprite's current look, and stop puts it back if the animation asks for
 * that.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Summed frame times land a hair short of a frame boundary; that still counts as reached.
constexpr double kFrameEpsilon = 1e-6;

SpriteFrameInfo infoOf(const SpriteFrame& f) {
    return {f.getTextureFilename(), f.getRect(), f.isRotated(), f.getOffset(), f.getOriginalSize()};
}
}  // namespace

core::RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    return core::make<Animate>(core::RefPtr<Animation>(animation));
}

// The base is initialised before _animation, so the pointer is read before it is moved from. It
// must not be null here; create checks that.
Animate::Animate(core::RefPtr<Animation> animation)
    : ActionInterval(animation->getDuration() * animation->getLoops()), _animation(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    // Matches no frame index, so the first update after a start sets a frame even when that is
    // frame 0.
    _shown = -1;
    if (_sprite) {
        _original = {_sprite->getTextureFile(), _sprite->getTextureRect(), _sprite->isTextureRectRotated(), {},
                     _sprite->getContentSize()};
        _originalName = _sprite->getSpriteFrameName();
    }
}

void Animate::stop() {
    if (_sprite && _target && _animation->getRestoreOriginalFrame()) _sprite->setSpriteFrame(_original, _originalName);
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    const auto& frames = _animation->getFrames();
    if (!_sprite || frames.empty()) return;
    const long perLoop = static_cast<long>(frames.size());
    const long total = perLoop * std::max(1u, _animation->getLoops());
    // With 4 frames and 2 loops total is 8: t = 0.625 gives step 5, which is frame 1 of the second
    // round. At t = 1 the product would be 8, one past the end, hence total - 1.
    const long step = t == 1 ? total - 1 : std::clamp(static_cast<long>(std::floor(t * total + kFrameEpsilon)), 0L, total - 1);
    const long index = step % perLoop;
    if (index == _shown) return;
    _shown = index;
    _sprite->setSpriteFrame(infoOf(*frames[index]));
}

}  // namespace engine
