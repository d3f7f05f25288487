#pragma once
// The five-axis radar of the hero detail panel: a fixed web (axes, the outer
// and the one-third pentagon) and, above it, the pentagon of the hero's five
// values, each at 100 x min(value / maximum, 1) from the centre on its axis.
// Time-limited heroes are measured against larger maxima.
#include <array>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"

namespace marlinor {

class NodeHeroRadar : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/hero/nodeHeroRadar.csb";
    static constexpr double kRadius = 100;
    static constexpr int kAxes = 5;
    using Values = std::array<double, kAxes>;
    static constexpr Values kMaxima{15, 15, 2, 60, 15};
    static constexpr Values kTimeLimitedMaxima{159, 159, 2, 60, 159};

    static core::RefPtr<NodeHeroRadar> create();

    // Values in axis order; the third is shown as the given text.
    void reset(const Values& values, const std::string& thirdText, bool timeLimited = false);
    // Where the value pentagon's vertex of an axis lies (centre at 0, 0).
    engine::Vec2 vertex(int axis) const;
    static engine::Vec2 axisPoint(int axis, double distance);
    const Values& maxima() const { return _maxima; }

private:
    void build();

    Values _maxima = kMaxima;
    Values _values{};
    core::RefPtr<engine::DrawNode> _web, _shape;
    std::array<engine::Node*, kAxes> _labels{};
};

}  // namespace marlinor
