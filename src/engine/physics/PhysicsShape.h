#pragma once
// One convex piece of a body in the body's own space: a polygon (boxes are
// polygons) or a circle. PlacedPiece is the same piece placed in the world for
// one step, with the separating-axis tests between placed pieces.
#include <cstdint>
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

// A piece placed in the world for one step, as the tests between pieces read
// it. Its corners live in storage the placer owns: a WorldShape's own, or the
// detector's one array for every piece of a step (no array per piece, so a
// frame of several hundred pieces is placed without touching the heap).
struct PlacedPiece {
    PhysicsShape::Kind kind = PhysicsShape::Kind::Polygon;
    const Vec2* corners = nullptr;  // polygon corners in world space
    uint32_t cornerCount = 0;
    bool clockwise = false;  // a mirrored placement reverses the corners' turn
    Vec2 center;             // circle centre
    double radius = 0;
    PhysicsAabb bounds;

    // Places `shape` by `toWorld`; a polygon's corners are written to `out`,
    // which has room for all of them.
    void place(const PhysicsShape& shape, const AffineTransform& toWorld, Vec2* out);
    // Touching edges count as overlapping.
    bool overlaps(const PlacedPiece& other) const;
    bool contains(Vec2 p) const;
};

// One placed piece holding its own corners.
struct WorldShape {
    std::vector<Vec2> points;
    PlacedPiece piece;

    void place(const PhysicsShape& shape, const AffineTransform& toWorld) {
        points.resize(shape.points().size());
        piece.place(shape, toWorld, points.data());
    }
    bool overlaps(const WorldShape& other) const { return view().overlaps(other.view()); }
    bool contains(Vec2 p) const { return view().contains(p); }

private:
    // The piece pointing at this object's corners, wherever it was copied to.
    PlacedPiece view() const {
        PlacedPiece p = piece;
        p.corners = points.data();
        return p;
    }
};

}  // namespace engine
