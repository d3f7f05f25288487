/*
 * Records shapes in a list in the order of the calls; nothing is painted here. Rectangles become
 * four-point polygons, and outlines and filled shapes share one record in which an unused colour
 * is fully transparent.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

namespace {
// Goes round the rectangle so that the outline does not cross itself: (0, 0) and (4, 3) give (0,
// 0), (4, 0), (4, 3), (0, 3).
std::vector<Vec2> corners(const Vec2& a, const Vec2& b) { return {a, {b.x, a.y}, b, {a.x, b.y}}; }
}  // namespace

core::RefPtr<DrawNode> DrawNode::create() { return core::make<DrawNode>(); }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color, double width) {
    _shapes.push_back({Shape::Kind::LINE, {from, to}, {0, 0, 0, 0}, color, width, false});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPoly(corners(origin, destination), true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawSolidPoly(corners(origin, destination), color);
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    if (points.size() < 2) return;
    // An outline puts its colour in the border slot, with a width of 1.
    _shapes.push_back({Shape::Kind::POLYGON, points, {0, 0, 0, 0}, color, 1, closed});
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    drawPolygon(points, color, 0, {0, 0, 0, 0});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, double borderWidth,
                           const Color4F& border) {
    // Fewer than three points enclose no area, so the call is dropped silently.
    if (points.size() < 3) return;
    _shapes.push_back({Shape::Kind::POLYGON, points, fill, border, borderWidth, true});
}

void DrawNode::drawDot(const Vec2& centre, double radius, const Color4F& color) {
    // The radius travels in the slot that holds the width for lines and polygons.
    _shapes.push_back({Shape::Kind::DOT, {centre}, color, {0, 0, 0, 0}, radius, true});
}

}  // namespace engine
