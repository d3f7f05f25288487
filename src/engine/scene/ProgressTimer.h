#pragma once
// Shows part of a sprite by a percentage: a radial sweep around the
// midpoint (clockwise, or counter-clockwise when reversed) or a bar growing
// along the change rate from the midpoint. It takes the sprite's size.
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static core::RefPtr<ProgressTimer> create(Sprite* sprite);
    template <class T>
    static core::RefPtr<ProgressTimer> create(const core::RefPtr<T>& sprite) { return create(static_cast<Sprite*>(sprite.get())); }
    ProgressTimer();

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    // Clamped to [0, 100].
    void setPercentage(double percentage);
    double getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    void setMidpoint(const Vec2& midpoint) { _midpoint = midpoint; }
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<ProgressTimer>(); }
    void afterClone(const Node& from) override;

private:
    core::RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    double _percentage = 0;
    bool _reverse = false;
    Vec2 _midpoint{0.5, 0.5};
    Vec2 _barChangeRate{1, 1};
};

}  // namespace engine
