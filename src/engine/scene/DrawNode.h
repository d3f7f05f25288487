#pragma once
// Shapes drawn in the node's own space: lines, rectangles, polygons, dots.
// Headless it keeps the list of shapes for the renderer (and for tests).
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { LINE, POLYGON, DOT };
        Kind kind = Kind::POLYGON;
        std::vector<Vec2> points;  // a line's two ends; a polygon's corners; a dot's centre
        Color4F fill{0, 0, 0, 0};  // transparent: not filled
        Color4F border{0, 0, 0, 0};
        double width = 0;  // line or border width; a dot's radius
        bool closed = true;
    };

    static core::RefPtr<DrawNode> create();

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color, double width = 1);
    // A rectangle outline between two opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // An outline; closed joins the last corner back to the first.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, double borderWidth, const Color4F& border);
    void drawDot(const Vec2& centre, double radius, const Color4F& color);
    void clear() { _shapes.clear(); }

    const std::vector<Shape>& getShapes() const { return _shapes; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<DrawNode>(); }
    void afterClone(const Node& from) override { _shapes = static_cast<const DrawNode&>(from)._shapes; }

private:
    std::vector<Shape> _shapes;
};

}  // namespace engine
