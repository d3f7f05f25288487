/*
 * Rolls a single digit downwards by sliding a panel with two equal texts and snapping it back
 * after each step. rollingToNum turns the step count and the step durations into one action
 * sequence, in which each move is followed by a call to step(). _digit changes with every step, so
 * an interrupted roll can start again from what is in view.
 */
#include "marlinor/Hall/BonusPool/NodeRollingNum.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

core::RefPtr<NodeRollingNum> NodeRollingNum::create(int digit) {
    auto wheel = core::make<NodeRollingNum>();
    wheel->initWithDigit(digit);
    return wheel;
}

void NodeRollingNum::initWithDigit(int digit) {
    _root = layout::LayoutLoader::createNode(kLayout);
    addChild(_root.get());
    _panelRuning = layout::seekWidget<Node>(_root.get(), "panelRuning");
    _textTop = layout::seekWidget<Node>(_root.get(), "textTop");
    _textBottom = layout::seekWidget<Node>(_root.get(), "textBottom");
    _restPosition = _panelRuning->getPosition();
    _stepDistance = _textBottom->getPositionY() - _textTop->getPositionY();
    showDigit(((digit % 10) + 10) % 10);
}

void NodeRollingNum::showDigit(int digit) {
    _digit = digit;
    const std::string text = std::to_string(digit);
    Utility::setLabelText(_textTop, text);
    Utility::setLabelText(_textBottom, text);
}

// From 3 to 7 the remainder is 6, giving 16 steps: ten return to 3 and six more pass 2, 1, 0, 9, 8
// and reach 7. Equal digits give exactly 10.
int NodeRollingNum::stepCount(int from, int target) { return 10 + (((from - target) % 10) + 10) % 10; }

// The weights are scaled to add up to the requested time. For n = 10 and 0.5 s they sum to 10, so
// step 5 (weight 0) takes no time and step 10 (weight 2) takes 0.1 s.
std::vector<double> NodeRollingNum::stepDurations(int n, double seconds) {
    std::vector<double> weights;
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = std::cos(2 * std::numbers::pi * i / n) + 1;
        weights.push_back(w);
        total += w;
    }
    for (double& w : weights) w = total > 0 ? seconds * w / total : 0;
    return weights;
}

void NodeRollingNum::rollingToNum(int target) {
    target = ((target % 10) + 10) % 10;
    // A roll asked for while one runs starts from the digit in view, with the
    // panel at rest, so the wheel never ends between two digits.
    _panelRuning->stopAllActions();
    _panelRuning->setPosition(_restPosition);
    _stepsTaken = 0;
    const auto durations = stepDurations(stepCount(_digit, target));
    Sequence::Actions steps;
    for (size_t i = 0; i < durations.size(); ++i) {
        core::RefPtr<FiniteTimeAction> move = MoveBy::create(durations[i], {0, _stepDistance});
        // The last move alone overshoots and settles; step() follows it too, so the panel still
        // ends at rest.
        if (i + 1 == durations.size()) move = EaseBackOut::create(move);
        steps.push_back(move);
        steps.push_back(CallFunc::create([this] { step(); }));
    }
    _panelRuning->runAction(Sequence::create(std::move(steps)));
}

// Putting the panel back before the next move keeps the slides from adding up; below 0 the digit
// wraps to 9.
void NodeRollingNum::step() {
    _panelRuning->setPosition(_restPosition);
    showDigit(_digit == 0 ? 9 : _digit - 1);
    ++_stepsTaken;
}

void NodeRollingNum::setColorLight(const Color3B& colour) {
    setColor(colour);
    _textTop->setColor(colour);
    _textBottom->setColor(colour);
}

}  // namespace marlinor
