/*
 * Rolls a digit wheel by sliding a strip one digit height at a time and relabelling two text
 * nodes, so two labels serve a roll of any length. After each slide step() puts the strip back and
 * lowers the digit by one. The label that slid into view already showed that digit, so the jump
 * back is not seen.
 */
#include "marlinor/Hall/FreeWealth/NodeRollingNumber.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Hall/BonusPool/NodeRollingNum.h"

namespace marlinor {

using namespace engine;

core::RefPtr<NodeRollingNumber> NodeRollingNumber::create(Node* node) {
    auto wheel = core::make<NodeRollingNumber>();
    wheel->_node = node;
    wheel->_strip = Utility::seekChildByName(node, "panelRunning");
    wheel->_num1 = Utility::seekChildByName(node, "num1");
    wheel->_num2 = Utility::seekChildByName(node, "num2");
    wheel->_start = wheel->_strip->getPosition();
    wheel->_spacing = wheel->_num2->getPositionY() - wheel->_num1->getPositionY();
    wheel->showDigit(0);
    return wheel;
}

// C++ % keeps the sign of its left operand, hence the added 10. From 3 to 7: (3 - 7) % 10 is -4,
// which becomes 6, so the wheel takes 56 steps down and 3 - 56 ends on 7.
int NodeRollingNumber::stepCount(int from, int to) { return kFullTurns * 10 + (((from - to) % 10) + 10) % 10; }

void NodeRollingNumber::showDigit(int digit) {
    _digit = ((digit % 10) + 10) % 10;
    Utility::setLabelText(_num2, std::to_string(_digit));
    Utility::setLabelText(_num1, std::to_string((_digit + 9) % 10));
}

void NodeRollingNumber::rollingToNum(int digit, double seconds) {
    // A roll begun during another counts from the last digit fully reached, so the strip must be
    // back at rest first.
    _strip->stopAllActions();
    _strip->setPosition(_start);
    const auto durations = NodeRollingNum::stepDurations(stepCount(_digit, digit), seconds);
    core::WeakRef<NodeRollingNumber> self(this);
    Sequence::Actions steps;
    for (size_t i = 0; i < durations.size(); ++i) {
        core::RefPtr<FiniteTimeAction> move = MoveBy::create(durations[i], {0, _spacing});
        if (i + 1 == durations.size()) move = EaseBackOut::create(move);
        steps.push_back(move);
        // The actions belong to the strip, so they hold the wheel weakly and do nothing once it is
        // gone.
        steps.push_back(CallFunc::create([self] {
            if (auto wheel = self.lock()) wheel->step();
        }));
    }
    steps.push_back(CallFunc::create([] { GameSoundMgr::playEffect(kEndSound); }));
    _strip->runAction(Sequence::create(std::move(steps)));
}

void NodeRollingNumber::step() {
    _strip->setPosition(_start);
    showDigit(_digit - 1);
}

void NodeRollingNumber::showAniShiningBg() {
    if (auto* ani = Utility::seekAniByName(_node, "aniShiningBg")) ani->gotoFrameAndPlay(0, false);
}

}  // namespace marlinor
