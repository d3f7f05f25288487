/*
 * Keeps the last score and fish progress and draws them on the button, with a tip panel that
 * slides out and back. Score messages enter through updateBtnInfo, which decides by canDraw
 * whether the progress or the can-start panel shows. The slide, the arrival effect and the hide
 * timer all run as actions of the tip panel, and _isTipShown tells which way the next tap moves
 * it.
 */
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryButton.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;
using engine::layout::seekWidget;

core::RefPtr<ScoreLotteryButton> ScoreLotteryButton::create(const core::Value& config) {
    auto button = core::make<ScoreLotteryButton>();
    button->init(config);
    return button;
}

void ScoreLotteryButton::init(const core::Value& config) {
    _config = config;
    _lottery = ScoreLotteryConfig::fromValue(config);
    std::tie(_root, _ani) = Utility::createNodeAndAni(kLayout);
    addChild(_root.get());
    _ani->play("ani", true);

    Node* root = _root.get();
    _tipPanel = seekWidget<ui::Widget>(root, "tip_panel");
    _clickPanel = seekWidget<ui::Widget>(root, "click_panel");
    _effectNode = seekWidget<Node>(root, "effect_node");
    // The tip starts hidden, so its click area takes no touches until showTipPanel enables it.
    _clickPanel->setTouchEnabled(false);
    _effectNode->setVisible(false);
    seekWidget<ui::Widget>(root, "lottery_btn");
    Utility::addClickEventForChild(root, "click_panel", [this] {
        if (_panelClickEvent) _panelClickEvent();
    });
    Utility::addClickEventForChild(root, "lottery_btn", [this] { onLotteryBtn(); });
    // Fills the texts and bar with zeros by the usual path. That call also sets _hasInfo, so the
    // flag is taken back afterwards; otherwise 0 of 0 fish would count as enough before a message
    // has come.
    updateBtnInfo(0, 0, 0);
    _hasInfo = false;
}

bool ScoreLotteryButton::canDraw() const {
    // Level 1 has the threshold to test because it is the lowest level offered for a draw.
    return _hasInfo && _fishCount >= _fishNeeded && _score >= _lottery.level(1).needScore;
}

void ScoreLotteryButton::updateBtnInfo(int64_t score, int64_t fishCount, int64_t fishNeeded) {
    _hasInfo = true;
    _score = score;
    _fishNeeded = fishNeeded;
    // Capping keeps the text and bar within range and does not change canDraw: 15 fish of 10
    // needed are stored as 10, shown as 10/10 at 100 percent, and still suffice.
    _fishCount = std::min(fishCount, fishNeeded);

    Node* root = _root.get();
    seekWidget<ui::Text>(root, "score_num")->setString(std::to_string(_score));
    seekWidget<ui::Text>(root, "fish_num")->setString(std::to_string(_fishCount) + "/" + std::to_string(_fishNeeded));
    // Nothing needed counts as done: the bar is full.
    const double percent =
        _fishNeeded > 0 ? static_cast<double>(_fishCount) / static_cast<double>(_fishNeeded) * 100 : 100;
    seekWidget<ui::LoadingBar>(root, "bar_fish")->setPercent(percent);
    const bool draw = canDraw();
    seekWidget<Node>(root, "fish_num_panel")->setVisible(!draw);
    seekWidget<Node>(root, "can_start_panel")->setVisible(draw);
}

void ScoreLotteryButton::stopTipMoves() { _tipPanel->stopAllActions(); }

void ScoreLotteryButton::onLotteryBtn() {
    // Ends a running slide or timer first, so the new move does not compete with it for the
    // panel's position.
    stopTipMoves();
    if (_isTipShown)
        hideTipPanel();
    else
        showTipPanel(kDefaultTipSeconds);
}

void ScoreLotteryButton::showTipPanel(double seconds) {
    if (_isTipShown) return;
    GameSoundMgr::playEffect(LayerBase::kOpenSound);
    _isTipShown = true;
    _clickPanel->setTouchEnabled(true);
    // The move, the effect on arrival and the timer are one sequence of the
    // tip panel, so stopping the panel's actions stops all three.
    _tipPanel->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kMoveTime, Vec2(kTipOutX, kTipOutY))),
                                          CallFunc::create([this] { _effectNode->setVisible(canDraw()); }),
                                          DelayTime::create(seconds), CallFunc::create([this] { hideTipPanel(); })));
}

void ScoreLotteryButton::hideTipPanel() {
    // A pending timer of an earlier show must not hide a later one.
    stopTipMoves();
    GameSoundMgr::playEffect(LayerBase::kCloseSound);
    _isTipShown = false;
    _clickPanel->setTouchEnabled(false);
    _effectNode->setVisible(false);
    _tipPanel->runAction(EaseBackOut::create(MoveTo::create(kMoveTime, Vec2(kTipInX, kTipInY))));
}

}  // namespace marlinor
