#pragma once
// One digit wheel of the bonus-pool counter. Two texts stand one step apart
// on an inner panel; a roll counts the digit down step by step (always at
// least one full turn), each step sliding the panel by one text spacing and
// snapping it back with the digit lowered by one, slow at both ends of the
// roll and fast in its middle.
#include <vector>

#include "core/Ref.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Widget;
}

namespace marlinor {

class NodeRollingNum : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/hall/ui/bounspool/NodeScollNum.csb";
    static constexpr double kRollTime = 0.5;

    static core::RefPtr<NodeRollingNum> create(int digit);

    // Counts down to the target digit (0..9) through at least one full turn.
    void rollingToNum(int target);
    void setColorLight(const engine::Color3B& colour);

    // The digit both texts show.
    int getDigit() const { return _digit; }
    // Steps finished since the last roll began.
    int getStepsTaken() const { return _stepsTaken; }

    // Steps of a roll from digit d to target: 10 + ((d - target) mod 10).
    static int stepCount(int from, int target);
    // The duration of each step of an n-step roll: total seconds in all (half
    // a second by default), weighted by cos(2 pi i / n) + 1 for i = 1..n.
    static std::vector<double> stepDurations(int n, double total = kRollTime);

    engine::Node* getPanelRuning() const { return _panelRuning; }

private:
    void initWithDigit(int digit);
    void showDigit(int digit);
    void step();

    core::RefPtr<engine::Node> _root;
    engine::Node* _panelRuning = nullptr;
    engine::Node* _textTop = nullptr;
    engine::Node* _textBottom = nullptr;
    engine::Vec2 _restPosition;
    double _stepDistance = 0;
    int _digit = 0;
    int _stepsTaken = 0;
};

}  // namespace marlinor
