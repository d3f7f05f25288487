#pragma once
// The few vector helpers contact detection needs beyond the engine's
// geometry, and an axis-aligned box with inclusive edges.
#include <algorithm>
#include <cmath>

#include "engine/scene/Geometry.h"

namespace engine {

inline double vecDot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }
inline double vecCross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }
inline double affineDeterminant(const AffineTransform& t) { return t.a * t.d - t.b * t.c; }
// How much a length grows on average: a circle keeps its area under the map.
inline double affineLengthScale(const AffineTransform& t) { return std::sqrt(std::fabs(affineDeterminant(t))); }

// Scale first, then a counter-clockwise turn by `radians`, then the move.
inline AffineTransform placementTransform(double x, double y, double radians, double sx, double sy) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

struct PhysicsAabb {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Without branches: the contact pair loop asks it of pairs whose answer
    // follows no pattern.
    bool overlaps(const PhysicsAabb& o) const {
        return (minX <= o.maxX) & (o.minX <= maxX) & (minY <= o.maxY) & (o.minY <= maxY);
    }
    bool contains(const Vec2& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    void expand(const PhysicsAabb& o) {
        minX = std::min(minX, o.minX);
        minY = std::min(minY, o.minY);
        maxX = std::max(maxX, o.maxX);
        maxY = std::max(maxY, o.maxY);
    }
};

}  // namespace engine
