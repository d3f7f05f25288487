/*
 * Draws a five-axis chart from two draw nodes: build draws the web once, and reset redraws the
 * value shape above it for each hero. reset stores the values and maxima first because vertex
 * reads them from the members, turns each value into a distance and leaves the direction to
 * axisPoint.
 */
#include "marlinor/Game/views/Hero/NodeHeroRadar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

// Degrees from the positive x axis: the first axis points up and each next one is 72 further
// clockwise.
constexpr std::array<double, NodeHeroRadar::kAxes> kAngles{90, 18, -54, -126, -198};
const engine::Color4F kAxisColour{1, 1, 1, 0.5};
const engine::Color4F kOuterFill{0.2, 0.4, 0.6, 0.35};
const engine::Color4F kInnerFill{0.2, 0.4, 0.6, 0.6};
const engine::Color4F kOutline{0.7, 0.9, 1, 1};
const engine::Color4F kValueFill{1, 0.8, 0.2, 0.45};
const engine::Color4F kValueLine{1, 0.85, 0.3, 1};

// Whole numbers lose the decimal part: 15.0 gives "15", 2.5 gives "2.5".
std::string number(double v) {
    return v == std::floor(v) ? std::to_string(static_cast<int64_t>(v)) : fmt::format("{}", v);
}

}  // namespace

core::RefPtr<NodeHeroRadar> NodeHeroRadar::create() {
    auto radar = core::make<NodeHeroRadar>();
    radar->build();
    return radar;
}

// axis must be 0 to 4. Axis 1 at distance 100 gives about (95.1, 30.9).
engine::Vec2 NodeHeroRadar::axisPoint(int axis, double distance) {
    const double a = kAngles[static_cast<size_t>(axis)] * std::numbers::pi / 180;
    return {distance * std::cos(a), distance * std::sin(a)};
}

void NodeHeroRadar::build() {
    auto root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(root.get(), 2);
    for (int i = 0; i < kAxes; ++i)
        _labels[static_cast<size_t>(i)] = seekWidget<engine::Node>(root.get(), "num_" + std::to_string(i + 1));
    _web = engine::DrawNode::create();
    std::vector<engine::Vec2> outer, inner;
    for (int i = 0; i < kAxes; ++i) {
        outer.push_back(axisPoint(i, kRadius));
        inner.push_back(axisPoint(i, kRadius / 3));
        _web->drawLine(outer.back(), {0, 0}, kAxisColour, 1);
    }
    _web->drawSolidPoly(outer, kOuterFill);
    _web->drawSolidPoly(inner, kInnerFill);
    _web->drawPoly(outer, true, kOutline);
    addChild(_web.get(), 0);
    _shape = engine::DrawNode::create();
    addChild(_shape.get(), 1);
}

engine::Vec2 NodeHeroRadar::vertex(int axis) const {
    const size_t i = static_cast<size_t>(axis);
    // Held within 0 to 1, with 0 for a maximum of 0: a value of 12 against 15 lies 80 from the
    // centre, against 159 about 7.5.
    const double share = _maxima[i] > 0 ? std::min(_values[i] / _maxima[i], 1.0) : 0;
    return axisPoint(axis, kRadius * std::max(share, 0.0));
}

void NodeHeroRadar::reset(const Values& values, const std::string& thirdText, bool timeLimited) {
    _maxima = timeLimited ? kTimeLimitedMaxima : kMaxima;
    _values = values;
    // The third label shows the given text, yet its vertex still uses values[2].
    for (int i = 0; i < kAxes; ++i)
        Utility::setLabelText(_labels[static_cast<size_t>(i)], i == 2 ? thirdText : number(values[static_cast<size_t>(i)]));
    // A draw node keeps what was drawn, so the last hero's shape must go first.
    _shape->clear();
    std::vector<engine::Vec2> points;
    for (int i = 0; i < kAxes; ++i) points.push_back(vertex(i));
    _shape->drawPolygon(points, kValueFill, 1, kValueLine);
}

}  // namespace marlinor
