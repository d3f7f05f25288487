#pragma once
// Plays a frame animation on a sprite: each frame for the animation's delay,
// `loops` rounds, ending on the last frame (or on the frame the sprite showed
// before, when the animation asks for it). On a node that is no sprite it
// only takes its time.
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/cache/Animation.h"
#include "engine/scene/SpriteFrames.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null for a null animation.
    static core::RefPtr<Animate> create(Animation* animation);
    template <class T>
    static core::RefPtr<Animate> create(const core::RefPtr<T>& animation) { return create(static_cast<Animation*>(animation.get())); }
    explicit Animate(core::RefPtr<Animation> animation);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Animation* getAnimation() const { return _animation.get(); }

private:
    core::RefPtr<Animation> _animation;
    Sprite* _sprite = nullptr;
    long _shown = -1;
    SpriteFrameInfo _original;
    std::string _originalName;
};

}  // namespace engine
