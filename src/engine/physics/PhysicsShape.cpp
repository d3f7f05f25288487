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

Interval project(const Vec2* pts, size_t n, Vec2 axis) {
    Interval r;
    for (size_t i = 0; i < n; ++i) {
        const double v = vecDot(pts[i], axis);
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

// True when the line of one of a's edges has all of b strictly outside it.
// Two convex polygons that do not touch always have such an edge on one of
// them, so this one-sided test, run both ways, decides as well as projecting
// both polygons on every edge normal, at half the work: a's own extent along
// an edge's outward normal is that edge itself. The normals need no length.
// Two edges are tried at once, one in each lane of a pair, each lane with
// the arithmetic of one edge alone (an odd last edge shares the pair with
// itself); trying an edge past the first that separates changes no answer.
bool edgeSeparates(const PlacedPiece& a, const PlacedPiece& b) {
    using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
    const size_t n = a.cornerCount;
    const double turn = a.clockwise ? -1 : 1;
    const Lanes turns{turn, turn};
    const Lanes most{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (size_t i = 0; i < n; i += 2) {
        const size_t i1 = i + 1 < n ? i + 1 : i;
        const Vec2 p0 = a.corners[i], q0 = a.corners[nextAround(i, n)];
        const Vec2 p1 = a.corners[i1], q1 = a.corners[nextAround(i1, n)];
        const Lanes px{p0.x, p1.x}, py{p0.y, p1.y}, qx{q0.x, q1.x}, qy{q0.y, q1.y};
        const Lanes ox = turns * (qy - py), oy = turns * (px - qx);
        const Lanes dp = px * ox + py * oy, dq = qx * ox + qy * oy;
        const Lanes hi = dp < dq ? dq : dp;
        Lanes lo = most;
        for (size_t j = 0; j < b.cornerCount; ++j) {
            const Vec2 c = b.corners[j];
            const Lanes v = Lanes{c.x, c.x} * ox + Lanes{c.y, c.y} * oy;
            lo = v < lo ? v : lo;
        }
        const auto apart = hi < lo;
        if (apart[0] | apart[1]) return true;
    }
    return false;
}

bool polygonCircle(const PlacedPiece& poly, Vec2 c, double r) {
    const Vec2* pts = poly.corners;
    const size_t n = poly.cornerCount;
    double best = std::numeric_limits<double>::max();
    Vec2 nearest{};
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e = pts[nextAround(i, n)] - pts[i];
        const double len = std::sqrt(vecDot(e, e));
        if (len <= 0) continue;
        const Vec2 axis{-e.y / len, e.x / len};
        const Interval pp = project(pts, n, axis);
        const double pc = vecDot(c, axis);
        if (pp.hi < pc - r || pc + r < pp.lo) return false;
        const Vec2 d = pts[i] - c;
        const double dd = vecDot(d, d);
        if (dd < best) { best = dd; nearest = pts[i]; }
    }
    // The last candidate axis runs from the centre to the nearest corner.
    Vec2 axis = nearest - c;
    const double len = std::sqrt(vecDot(axis, axis));
    if (len <= 0) return true;
    axis = axis * (1.0 / len);
    const Interval pp = project(pts, n, axis);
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

void PlacedPiece::place(const PhysicsShape& shape, const AffineTransform& toWorld, Vec2* out) {
    kind = shape.kind();
    if (kind == PhysicsShape::Kind::Circle) {
        center = toWorld.apply(shape.center());
        radius = shape.radius() * affineLengthScale(toWorld);
        corners = nullptr;
        cornerCount = 0;
        bounds = {center.x - radius, center.y - radius, center.x + radius, center.y + radius};
        return;
    }
    // Hulls run counter-clockwise; a placement of negative determinant
    // mirrors them.
    clockwise = affineDeterminant(toWorld) < 0;
    const std::vector<Vec2>& local = shape.points();
    const size_t n = local.size();
    corners = out;
    cornerCount = static_cast<uint32_t>(n);
    // Both axes of a corner as one pair of lanes, each lane rounded as
    // AffineTransform::apply rounds its axis: every corner of every body is
    // placed every frame.
    using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
    const Lanes fromX{toWorld.a, toWorld.b}, fromY{toWorld.c, toWorld.d}, move{toWorld.tx, toWorld.ty};
    Lanes lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Lanes hi{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (size_t i = 0; i < n; ++i) {
        const Lanes p = fromX * local[i].x + fromY * local[i].y + move;
        out[i] = {p[0], p[1]};
        lo = p < lo ? p : lo;
        hi = hi < p ? p : hi;
    }
    bounds = {lo[0], lo[1], hi[0], hi[1]};
}

bool PlacedPiece::overlaps(const PlacedPiece& o) const {
    if (!bounds.overlaps(o.bounds)) return false;
    using K = PhysicsShape::Kind;
    if (kind == K::Circle && o.kind == K::Circle) {
        const Vec2 d = center - o.center;
        const double r = radius + o.radius;
        return vecDot(d, d) <= r * r;
    }
    if (kind == K::Circle) return polygonCircle(o, center, radius);
    if (o.kind == K::Circle) return polygonCircle(*this, o.center, o.radius);
    return !edgeSeparates(*this, o) && !edgeSeparates(o, *this);
}

bool PlacedPiece::contains(Vec2 p) const {
    if (!bounds.contains(p)) return false;
    if (kind == PhysicsShape::Kind::Circle) {
        const Vec2 d = p - center;
        return vecDot(d, d) <= radius * radius;
    }
    // Inside when p is on the same side of every edge (either turn).
    bool left = false, right = false;
    const size_t n = cornerCount;
    for (size_t i = 0; i < n; ++i) {
        const double c = vecCross(corners[nextAround(i, n)] - corners[i], p - corners[i]);
        if (c > 0) left = true;
        if (c < 0) right = true;
        if (left && right) return false;
    }
    return true;
}

}  // namespace engine
