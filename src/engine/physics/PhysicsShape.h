#pragma once
// One convex piece of a body in the body's own space: a polygon (boxes are
// polygons) or a circle. WorldShape is the same piece placed in the world for
// one step, with the separating-axis tests between placed pieces.
#include <vector>

#include "engine/physics/PhysicsMath.h"

namespace engine {

class PhysicsShape {
public:
    enum class Kind { Polygon, Circle };

    // The convex hull of the points, counter-clockwise. A concave outline is
    // replaced by its hull, since the overlap test is exact only for convex
    // pieces; fewer than three points off one line give an invalid shape.
    static PhysicsShape polygon(const std::vector<Vec2>& points);
    // A w by h box centred on `offset`.
    static PhysicsShape box(double w, double h, Vec2 offset = {});
    static PhysicsShape circle(double radius, Vec2 offset = {});

    Kind kind() const { return _kind; }
    const std::vector<Vec2>& points() const { return _points; }
    Vec2 center() const { return _center; }
    double radius() const { return _radius; }
    bool valid() const { return _kind == Kind::Circle ? _radius > 0 : _points.size() >= 3; }

private:
    Kind _kind = Kind::Polygon;
    std::vector<Vec2> _points;
    Vec2 _center;
    double _radius = 0;
};

struct WorldShape {
    PhysicsShape::Kind kind = PhysicsShape::Kind::Polygon;
    std::vector<Vec2> points;  // polygon corners in world space (mirroring reverses their turn)
    Vec2 center;               // circle centre
    double radius = 0;
    PhysicsAabb bounds;

    // Places `shape` by `toWorld`, reusing this object's storage.
    void place(const PhysicsShape& shape, const AffineTransform& toWorld);
    // Touching edges count as overlapping.
    bool overlaps(const WorldShape& other) const;
    bool contains(Vec2 p) const;
};

}  // namespace engine
