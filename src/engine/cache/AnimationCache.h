#pragma once
// Frame animations stored by name ("coin_roll", "btn_effect"), built once
// when a battle loads and looked up by the nodes that play them.
#include <map>
#include <string>
#include <string_view>

#include "core/Ref.h"
#include "engine/cache/Animation.h"

namespace engine {

class AnimationCache {
public:
    static AnimationCache* getInstance();
    // Empties the cache (the resource clean-up between battles).
    static void destroyInstance() { getInstance()->removeAllAnimations(); }

    // A later animation under the same name replaces the earlier.
    void addAnimation(core::RefPtr<Animation> animation, std::string_view name);
    // The animation, or null when none has that name.
    Animation* getAnimation(std::string_view name) const;
    void removeAnimation(std::string_view name);
    void removeAllAnimations() { _animations.clear(); }
    size_t animationCount() const { return _animations.size(); }

private:
    std::map<std::string, core::RefPtr<Animation>, std::less<>> _animations;
};

}  // namespace engine
