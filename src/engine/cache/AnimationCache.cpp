/*
 * Keeps one map from name to animation for the whole process.
 */
#include "engine/cache/AnimationCache.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache instance;
    return &instance;
}

void AnimationCache::addAnimation(core::RefPtr<Animation> animation, std::string_view name) {
    // A null animation or an empty name is ignored and leaves an existing entry as it was.
    if (animation && !name.empty()) _animations[std::string(name)] = std::move(animation);
}

Animation* AnimationCache::getAnimation(std::string_view name) const {
    auto it = _animations.find(name);
    // The pointer is borrowed; hold a RefPtr to keep the animation past its removal.
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(std::string_view name) {
    auto it = _animations.find(name);
    if (it != _animations.end()) _animations.erase(it);
}

}  // namespace engine
