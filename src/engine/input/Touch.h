#pragma once
// One finger (or the mouse) from press to release, in design-space (world)
// coordinates.
#include "core/Ref.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Touch : public core::Ref {
public:
    Touch(int id, const Vec2& start) : _id(id), _start(start), _previous(start), _location(start) {}
    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    void moveTo(const Vec2& p) { _previous = _location; _location = p; }

private:
    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

}  // namespace engine
