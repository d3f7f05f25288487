#include "engine/physics/PhysicsShape.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

struct Interval {
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
};

// The index after i around a closed outline of n points, without a division
// (these run for every edge of every tested pair, every frame).
size_t nextAround(size_t i, size_t n) { return i + 1 == n ? 0 : i + 1; }

Interval project(const std::vector<Vec2>& pts, Vec2 axis) {
    Interval r;
    for (const Vec2& p : pts) {
        const double v = vecDot(p, axis);
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

// True when one of a's edge normals separates the two polygons. The normals
// need no length and no outward direction: both projections use the same axis.
bool edgeSeparates(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e = a[nextAround(i, n)] - a[i];
        const Vec2 axis{-e.y, e.x};
        const Interval pa = project(a, axis), pb = project(b, axis);
        if (pa.hi < pb.lo || pb.hi < pa.lo) return true;
    }
    return false;
}

bool polygonCircle(const std::vector<Vec2>& poly, Vec2 c, double r) {
    const size_t n = poly.size();
    double best = std::numeric_limits<double>::max();
    Vec2 nearest{};
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e = poly[nextAround(i, n)] - poly[i];
        const double len = std::sqrt(vecDot(e, e));
        if (len <= 0) continue;
        const Vec2 axis{-e.y / len, e.x / len};
        const Interval pp = project(poly, axis);
        const double pc = vecDot(c, axis);
        if (pp.hi < pc - r || pc + r < pp.lo) return false;
        const Vec2 d = poly[i] - c;
        const double dd = vecDot(d, d);
        if (dd < best) { best = dd; nearest = poly[i]; }
    }
    // The last candidate axis runs from the centre to the nearest corner.
    Vec2 axis = nearest - c;
    const double len = std::sqrt(vecDot(axis, axis));
    if (len <= 0) return true;
    axis = axis * (1.0 / len);
    const Interval pp = project(poly, axis);
    const double pc = vecDot(c, axis);
    return !(pp.hi < pc - r || pc + r < pp.lo);
}

}  // namespace

PhysicsShape PhysicsShape::polygon(const std::vector<Vec2>& input) {
    std::vector<Vec2> pts = input;
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    PhysicsShape s;
    if (pts.size() < 3) return s;
    // Andrew's monotone chain; collinear points are dropped.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && vecCross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && vecCross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    if (hull.size() >= 3) s._points = std::move(hull);
    return s;
}

PhysicsShape PhysicsShape::box(double w, double h, Vec2 o) {
    const double hw = w / 2, hh = h / 2;
    return polygon({{o.x - hw, o.y - hh}, {o.x + hw, o.y - hh}, {o.x + hw, o.y + hh}, {o.x - hw, o.y + hh}});
}

PhysicsShape PhysicsShape::circle(double radius, Vec2 offset) {
    PhysicsShape s;
    s._kind = Kind::Circle;
    s._center = offset;
    s._radius = radius > 0 ? radius : 0;
    return s;
}

void WorldShape::place(const PhysicsShape& shape, const AffineTransform& toWorld) {
    kind = shape.kind();
    if (kind == PhysicsShape::Kind::Circle) {
        center = toWorld.apply(shape.center());
        radius = shape.radius() * affineLengthScale(toWorld);
        points.clear();
        bounds = {center.x - radius, center.y - radius, center.x + radius, center.y + radius};
        return;
    }
    const auto& local = shape.points();
    points.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) points[i] = toWorld.apply(local[i]);
    bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& p : points) bounds.expand({p.x, p.y, p.x, p.y});
}

bool WorldShape::overlaps(const WorldShape& o) const {
    if (!bounds.overlaps(o.bounds)) return false;
    using K = PhysicsShape::Kind;
    if (kind == K::Circle && o.kind == K::Circle) {
        const Vec2 d = center - o.center;
        const double r = radius + o.radius;
        return vecDot(d, d) <= r * r;
    }
    if (kind == K::Circle) return polygonCircle(o.points, center, radius);
    if (o.kind == K::Circle) return polygonCircle(points, o.center, o.radius);
    return !edgeSeparates(points, o.points) && !edgeSeparates(o.points, points);
}

bool WorldShape::contains(Vec2 p) const {
    if (!bounds.contains(p)) return false;
    if (kind == PhysicsShape::Kind::Circle) {
        const Vec2 d = p - center;
        return vecDot(d, d) <= radius * radius;
    }
    // Inside when p is on the same side of every edge; the side depends on
    // the turn, which a mirrored placement reverses.
    bool left = false, right = false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const double c = vecCross(points[nextAround(i, n)] - points[i], p - points[i]);
        if (c > 0) left = true;
        if (c < 0) right = true;
        if (left && right) return false;
    }
    return true;
}

}  // namespace engine
