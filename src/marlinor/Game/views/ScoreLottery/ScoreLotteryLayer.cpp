/*
 * Draws the level chooser: six level buttons, the rewards of the shown level, and the score and
 * fish progress. A score message sets the current level and shows it, while a tap on a button only
 * changes the shown level. Both end in showLevel, which redraws the screen from the stored numbers
 * and offers the start button on the current level alone. Starting below the top level asks for
 * confirmation first, then hides the layer and fires the start event.
 */
#include "marlinor/Game/views/ScoreLottery/ScoreLotteryLayer.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;
using engine::layout::seekWidget;

namespace {

std::string image(const std::string& name) { return std::string(ScoreLotteryLayer::kImageFolder) + name + ".png"; }

// A divisor of 0 asks for nothing: the bar is full.
double barPercent(int64_t value, int64_t divisor) {
    if (divisor <= 0) return 100;
    // 50 of 200 gives 25; a value past the divisor stays at 100 and a negative one at 0.
    return std::clamp(static_cast<double>(value) / static_cast<double>(divisor) * 100, 0.0, 100.0);
}

}  // namespace

core::RefPtr<ScoreLotteryLayer> ScoreLotteryLayer::create(const core::Value& config) {
    // The configuration travels as argument 0, which initData reads back.
    return LayerBase::create<ScoreLotteryLayer>({config});
}

ScoreLotteryLayer::ScoreLotteryLayer() : LayerBase(LayerClassFields{kLayout, {0, 0, 0, 0}, false}) {}

void ScoreLotteryLayer::initData(const core::Args& args) { setLotteryConfig(core::arg(args, 0)); }

void ScoreLotteryLayer::setLotteryConfig(const core::Value& config) {
    // Nothing is redrawn here; a screen already built keeps the old rewards and thresholds until
    // the next showLevel.
    _config = config;
    _lottery = ScoreLotteryConfig::fromValue(config);
}

void ScoreLotteryLayer::initUI(const core::Args&) {
    Node* root = getRootNode();
    for (int i = 1; i <= ScoreLotteryConfig::kLevelCount; ++i) {
        const std::string name = "btn_" + std::to_string(i);
        _levelBtns[i - 1] = seekWidget<ui::Widget>(root, name);
        // The number is captured by value, so each button keeps its own level after the loop moves
        // on.
        Utility::addClickEventForChild(root, name, [this, i] { showLevel(i); });
    }
    Node* rewardPanel = seekWidget<Node>(root, "reward_panel");
    for (int j = 1; j <= ScoreLotteryConfig::kRewardCount; ++j) {
        seekWidget<Node>(rewardPanel, "reward_" + std::to_string(j));
        // The returned reference to the node is taken before the temporary from create() lets go,
        // so the new ball survives the conversion. The factory makes nothing but RewardBalls,
        // which is what makes the static_cast below valid.
        auto ball = Utility::replaceNodeByName(rewardPanel, "reward_" + std::to_string(j), 0,
                                               [] { return core::RefPtr<Node>(RewardBall::create().get()); });
        _rewardBalls[j - 1] = static_cast<RewardBall*>(ball.get());
    }
    for (const char* name : {"can_higher", "lottery_level_text", "fish_count_text"})
        seekWidget<ui::ImageView>(root, name)->ignoreContentAdaptWithSize(true);
    seekWidget<ui::Widget>(root, "btn_fishbook");
    seekWidget<ui::Widget>(root, "btn_start");
    Utility::addClickEventForChild(root, "btn_fishbook", [this] {
        // The event is optional; without one a tap does nothing.
        if (_fishBookEvent) _fishBookEvent();
    });
    Utility::addClickEventForChild(root, "btn_start", [this] { onBtnStart(); });
}

RewardBall* ScoreLotteryLayer::getRewardBall(int position) const {
    // Unlike the configuration's lookups, a position out of range gives null and is not clamped.
    if (position < 1 || position > ScoreLotteryConfig::kRewardCount) return nullptr;
    return _rewardBalls[position - 1];
}

void ScoreLotteryLayer::updateScoreInfo(int64_t score, int64_t fishCount, int64_t fishNeeded) {
    _score = score;
    _fishCount = fishCount;
    _fishNeeded = fishNeeded;
    int level = 1;
    // Going down from the top, the first threshold met is the highest one. With thresholds 100,
    // 500 and 1000 for levels 1 to 3 and higher ones above, a score of 700 gives level 2. A score
    // below them all leaves level 1.
    for (int i = ScoreLotteryConfig::kLevelCount; i >= 1; --i) {
        if (score >= _lottery.level(i).needScore) {
            level = i;
            break;
        }
    }
    _curLevel = level;
    showLevel(level);
}

// Drawing again when the show has ended also restarts the balls' jumps and returns to the current
// level.
void ScoreLotteryLayer::onShowEnd() { showLevel(getCurLevel()); }

void ScoreLotteryLayer::hide() {
    // A layer that is only invisible could still catch touches meant for the nodes beneath, so its
    // listener is switched off too. The layer is not removed here and keeps its numbers.
    _touchListener->setSwallowTouches(false);
    _touchListener->setEnabled(false);
    GameSoundMgr::playEffect(kCloseSound);
    setVisible(false);
}

void ScoreLotteryLayer::showLevel(int level) {
    level = std::clamp(level, 1, ScoreLotteryConfig::kLevelCount);
    _shownLevel = level;
    Node* root = getRootNode();
    const int current = getCurLevel();
    const auto& shown = _lottery.level(level);

    for (int i = 1; i <= ScoreLotteryConfig::kLevelCount; ++i) {
        // The shown level's button is dimmed and takes no taps; the other five stay open.
        _levelBtns[i - 1]->setTouchEnabled(i != level);
        _levelBtns[i - 1]->setBright(i != level);
    }

    Node* rewardPanel = seekWidget<Node>(root, "reward_panel");
    rewardPanel->setVisible(false);
    for (int j = 1; j <= ScoreLotteryConfig::kRewardCount; ++j) {
        RewardBall* ball = _rewardBalls[j - 1];
        ball->reset(shown.rewards[j - 1]);
        // Drops a jump still waiting from the level shown before, which would otherwise play on
        // top of the new one.
        ball->stopAllActions();
    }
    rewardPanel->setVisible(true);
    for (int j = 1; j <= ScoreLotteryConfig::kRewardCount; ++j) {
        RewardBall* ball = _rewardBalls[j - 1];
        core::WeakRef<RewardBall> weak(ball);
        // The balls jump one after another, ball j after j steps. The callback holds a weak
        // reference, so it neither keeps the ball alive nor touches one that is gone.
        ball->runAction(Sequence::create(DelayTime::create(kBallJumpStep * j), CallFunc::create([weak] {
                                             if (auto b = weak.lock()) b->playJumpAni();
                                         })));
    }

    auto* canHigher = seekWidget<ui::ImageView>(root, "can_higher");
    Node* rightPanel = seekWidget<Node>(root, "right_panel");
    // For a level below the current one the right panel with its score progress gives way to a
    // picture; from the current level up the progress towards the threshold is shown.
    if (level < current) {
        canHigher->loadTexture(image("can_highest"));
        canHigher->setVisible(true);
        rightPanel->setVisible(false);
    } else {
        seekWidget<ui::ImageView>(root, "lottery_level_text")->loadTexture(image("draw_" + std::to_string(level)));
        seekWidget<ui::Text>(root, "level_score_num")
            ->setString(std::to_string(_score) + "/" + std::to_string(shown.needScore));
        seekWidget<ui::LoadingBar>(root, "bar_score")->setPercent(barPercent(_score, shown.needScore));
        rightPanel->setVisible(true);
        canHigher->setVisible(false);
    }

    seekWidget<ui::Text>(root, "score_num")->setString(std::to_string(_score));
    seekWidget<ui::LoadingBar>(root, "bar_fish")->setPercent(barPercent(_fishCount, _fishNeeded));
    // Only the text is capped: 12 fish of 10 needed read 10/10, while the stored count stays 12.
    const int64_t fishShown = std::min(_fishCount, _fishNeeded);
    seekWidget<ui::Text>(root, "fish_num")->setString(std::to_string(fishShown) + "/" + std::to_string(_fishNeeded));

    auto* fishText = seekWidget<ui::ImageView>(root, "fish_count_text");
    auto* btnStart = seekWidget<ui::Widget>(root, "btn_start");
    const bool enoughFish = _fishCount >= _fishNeeded;
    fishText->loadTexture(image(enoughFish ? "fish_enough" : "fish_less"));
    // Before the first score message there is no level to start at.
    const bool startable =
        enoughFish && _curLevel.has_value() && level == current && _score >= _lottery.level(1).needScore;
    btnStart->setVisible(startable);
}

void ScoreLotteryLayer::onBtnStart() {
    const int current = getCurLevel();
    // At the top level there is no next level to wait for, so the draw starts without a question.
    if (current >= ScoreLotteryConfig::kLevelCount) {
        start();
        return;
    }
    const auto& next = _lottery.level(current + 1);
    // The box tells how far the next level is and that the remaining score will be cleared: at
    // 1200 points with the next threshold at 2000 it names 800.
    const std::string text = "距离" + next.name + "抽奖仅差" + std::to_string(next.needScore - _score) +
                             "积分了！你确定要继续抽奖吗？剩余积分将清零！";
    // The box may be answered after the layer is gone; the weak reference then makes the answer do
    // nothing.
    core::WeakRef<ScoreLotteryLayer> self(this);
    MsgBoxLayer::showMsgBox(MsgBoxLayer::TYPE_YES_AND_NO, text, [self] {
        if (auto layer = self.lock()) layer->start();
    });
}

void ScoreLotteryLayer::start() {
    // Hidden before the event runs, so the handler finds the chooser already out of the way.
    hide();
    if (_startEvent) _startEvent();
}

}  // namespace marlinor
