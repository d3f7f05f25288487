/*
 * Builds one ball from its layout and moves it from the waiting look to one of two final looks by
 * switching nodes on and off. create runs initUI, which finds the child nodes the later calls use
 * without checking, so a ball made by the constructor alone is not ready. A tap is only passed on
 * to the click event; showPicked and showNotPicked set the final look, and both end in showAmount,
 * which sizes the reward and fades it in.
 */
#include "marlinor/Game/views/GoldDragon/NodeDragonBall.h"

#include <fmt/format.h>

#include "engine/actions/ActionLook.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

const engine::Color3B kNotPickedTint{80, 80, 80};
constexpr double kRewardFadeIn = 0.5;
constexpr size_t kShownChars = 5;

// The effect node's own timeline "ani".
void playOwnAni(engine::Node* root, std::string_view name, bool loop) {
    if (auto* ani = Utility::seekAniByName(root, name)) ani->play("ani", loop);
}

}  // namespace

core::RefPtr<NodeDragonBall> NodeDragonBall::create(double scale) {
    auto ball = core::make<NodeDragonBall>(scale);
    ball->initUI();
    return ball;
}

NodeDragonBall::NodeDragonBall(double scale) : _scale(scale) {}

void NodeDragonBall::initUI() {
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    // The root gets the window size before doLayout, so the layout pass works with that size; the
    // ball's own scale comes after it.
    _root->setContentSize(engine::Director::getInstance()->getWinSize());
    engine::ui::Helper::doLayout(_root.get());
    _root->setScale(_scale);
    addChild(_root.get());
    _timeline->play("move", true);

    _imgBall = seekWidget<engine::ui::ImageView>(_root.get(), "imgBall");
    _sprBallEffectBottom = seekWidget<engine::Node>(_root.get(), "sprBallEffectBottom");
    _sprBallEffectTop = seekWidget<engine::Node>(_root.get(), "sprBallEffectTop");
    _panelReward = seekWidget<engine::Node>(_root.get(), "panelReward");
    _listviewReward = seekWidget<engine::ui::ListView>(_root.get(), "listviewReward");
    _numReward = seekWidget<engine::Node>(_root.get(), "numReward");
    _imgWan = seekWidget<engine::Node>(_root.get(), "imgWan");
    _nodeBallEffectBeforeClick = seekWidget<engine::Node>(_root.get(), "nodeBallEffectBeforeClick");
    _nodeBallEffectAfterClick = seekWidget<engine::Node>(_root.get(), "nodeBallEffectAfterClick");
    _nodeBallEffectClicked = seekWidget<engine::Node>(_root.get(), "nodeBallEffectClicked");

    _listviewReward->setScrollBarEnabled(false);
    _listviewReward->setTouchEnabled(false);
    _panelReward->setVisible(false);
    playOwnAni(_root.get(), "nodeBallEffectBeforeClick", true);
    _nodeBallEffectAfterClick->setVisible(false);
    _nodeBallEffectClicked->setVisible(false);

    // The click event is looked up at the tap, so it may be set after create; without one a tap
    // does nothing.
    _imgBall->addClickEventListener([this](core::Ref*) {
        if (_onClick) _onClick();
    });
}

void NodeDragonBall::setTouchEnabled(bool enabled) { _imgBall->setTouchEnabled(enabled); }
bool NodeDragonBall::isTouchEnabled() const { return _imgBall->isTouchEnabled(); }

// _picked is never set back, so a new show needs new balls.
void NodeDragonBall::showPicked(double amount) {
    _nodeBallEffectAfterClick->setVisible(true);
    playOwnAni(_root.get(), "nodeBallEffectAfterClick", true);
    _nodeBallEffectClicked->setVisible(true);
    playOwnAni(_root.get(), "nodeBallEffectClicked", false);
    _picked = true;
    showAmount(amount);
}

void NodeDragonBall::showNotPicked(double amount) {
    _nodeBallEffectBeforeClick->setVisible(false);
    _nodeBallEffectAfterClick->setVisible(false);
    _imgBall->setColor(kNotPickedTint);
    _imgBall->setOpacity(255);
    // Stops the looping "move" started in initUI.
    _timeline->pause();
    _sprBallEffectBottom->setVisible(false);
    _sprBallEffectTop->setVisible(false);
    showAmount(amount);
}

std::string NodeDragonBall::formatAmount(double amount) {
    // 9999 stays "9999", while 12000 is divided to "1.2".
    const double shown = amount >= kWan ? amount / kWan : amount;
    // %.14g drops trailing zeros and a trailing point by itself.
    std::string text = fmt::format("{:.14g}", shown);
    // The cut drops digits without rounding: 123456 gives 12.3456 and is shown as "12.34".
    if (text.size() > kShownChars) text.resize(kShownChars);
    return text;
}

void NodeDragonBall::showAmount(double amount) {
    const std::string text = formatAmount(amount);
    // The same limit as in formatAmount, so the unit shows exactly when the number was divided.
    const bool wan = amount >= kWan;
    Utility::setLabelText(_numReward, text);
    _imgWan->setVisible(wan);
    // The width follows the text: "12.34" with the unit takes 5 * 25 + 49 = 174, "9999" without it
    // 100.
    _listviewReward->setContentSize(
        {kCharWidth * static_cast<double>(text.size()) + (wan ? kUnitWidth : 0), kRewardHeight});
    _panelReward->setVisible(true);
    _panelReward->setOpacity(0);
    _panelReward->runAction(engine::FadeIn::create(kRewardFadeIn));
}

}  // namespace marlinor
