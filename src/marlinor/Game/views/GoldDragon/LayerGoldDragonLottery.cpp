/*
 * Shares a reward out over the dragon balls, lets the player pick some of them against a countdown
 * and tells the server when the show is over. startLottery() resets the state and starts the
 * countdown after the intro; the last pick or the end of the time leads through endSelect() to
 * finishLottery(), which makes the missing picks itself. Then leave() clears the stage and the end
 * message goes out. Most steps are delayed actions on the layer, so stopShow() has to cancel them
 * before a new show or a hide. initUI() must have run first.
 */
#include "marlinor/Game/views/GoldDragon/LayerGoldDragonLottery.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "core/Log.h"
#include "core/Random.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Helper.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/SpineMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/GoldDragon/NodeDragonBall.h"

namespace marlinor {

using engine::layout::seekWidget;

namespace {

constexpr double kBallScales[] = {0.6, 0.7, 0.8, 0.9, 1.0};
constexpr int kFixedScaleBall = 4;  // the middle ball is always full size
constexpr double kBallGrowTime = 0.5;
// Each ball starts growing this much after the one before it.
constexpr double kBallDelayStep = 0.1;
constexpr double kFadeTime = 0.5;
constexpr double kTipDelay = 2, kTipStay = 2;
constexpr double kDragonInTime = 2, kDragonOutTime = 1.5;
// With a screen 720 high the dragon comes to rest at 360 + 60 = 420.
constexpr double kDragonRestAbove = 60;  // above the screen's vertical centre
constexpr double kCountDownSoundFrom = 3;
constexpr double kEndPause = 1, kResultTime = 2;
// Slightly larger than the screen, so the background overlaps its edges.
constexpr double kBgOversize = 1.03;

// The pick amounts (weights 1 to 3) and the other amounts (4 to 8) of the
// wealth, each the award unit times its weight. A missing weight counts 0;
// picks whose weights add up to nothing leave the unit undefined: every ball
// shows 0 (the battle still shows the server's award at the end).
void splitWealth(int64_t wealth, const std::vector<int32_t>& weights, std::vector<double>& picks,
                 std::vector<double>& others) {
    auto weight = [&](size_t i) { return i < weights.size() ? static_cast<double>(weights[i]) : 0.0; };
    const double pickWeights = weight(0) + weight(1) + weight(2);
    picks.clear();
    others.clear();
    if (pickWeights <= 0) {
        GC_WARN("gold-dragon lottery: pick weights add up to {}; every ball shows 0", pickWeights);
        picks.assign(LayerGoldDragonLottery::kPicks, 0.0);
        others.assign(LayerGoldDragonLottery::kBallCount - LayerGoldDragonLottery::kPicks, 0.0);
        return;
    }
    // With a wealth of 1000 and pick weights 5, 3 and 2 the unit is 100: the picks are 500, 300
    // and 200, and together they make up the wealth. Another ball of weight 8 shows 800, which is
    // not part of the award.
    const double unit = static_cast<double>(wealth) / pickWeights;
    for (size_t i = 0; i < LayerGoldDragonLottery::kPicks; ++i) picks.push_back(unit * weight(i));
    for (size_t i = LayerGoldDragonLottery::kPicks; i < LayerGoldDragonLottery::kBallCount; ++i)
        others.push_back(unit * weight(i));
}

// Hands out the amounts in list order and removes each one, so no amount is shown twice. An empty
// list gives 0.
double takeFront(std::vector<double>& list) {
    if (list.empty()) return 0;
    const double a = list.front();
    list.erase(list.begin());
    return a;
}

}  // namespace

core::RefPtr<LayerGoldDragonLottery> LayerGoldDragonLottery::create() {
    auto layer = core::make<LayerGoldDragonLottery>();
    layer->initUI();
    return layer;
}

LayerGoldDragonLottery::LayerGoldDragonLottery() { setVisible(false); }

void LayerGoldDragonLottery::initUI() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    setContentSize(screen);
    auto [root, timeline] = Utility::createNodeAndAni(kLayout);
    _root = root;
    _timeline = timeline;
    _root->setContentSize(screen);
    engine::ui::Helper::doLayout(_root.get());
    addChild(_root.get());

    auto* panelBg = seekWidget<engine::Node>(_root.get(), "panelBg");
    // Width and height are scaled apart, so the background fills a screen of another shape than
    // the design's; at the design size both factors are 1.03.
    panelBg->setScale(screen.width / engine::Director::kDesignWidth * kBgOversize,
                      screen.height / engine::Director::kDesignHeight * kBgOversize);
    auto* panelDragon = seekWidget<engine::Node>(_root.get(), "panelDragon");
    _imgSelectTip = seekWidget<engine::Node>(_root.get(), "imgSelectTip");
    _numCountDown = seekWidget<engine::Node>(_root.get(), "numCountDown");
    _panelRemainTimes = seekWidget<engine::Node>(_root.get(), "panelRemainTimes");
    _numRemainTimes = seekWidget<engine::Node>(_root.get(), "numRemainTimes");
    // Places are numbered from 1 in the layout and stored from index 0, hence the i - 1 wherever
    // they are used.
    for (int i = 1; i <= kBallCount; ++i)
        _ballPos.push_back(seekWidget<engine::Node>(_root.get(), "nodeDragonBallPos_" + std::to_string(i)));

    _dragon = SpineMgr::getNodeSkeleton(kDragon, 1);
    panelDragon->addChild(_dragon.get());

    TouchHandlers handlers;
    // Claiming the touch is what lets the listener swallow it. During a show this keeps taps from
    // the battle below; outside one the listener is disabled.
    handlers.onTouchBegin = [](engine::Touch*, engine::Event*) { return true; };
    _touchListener = Utility::registerTouchEventListener(this, std::move(handlers));
    _touchListener->setSwallowTouches(false);
    _touchListener->setEnabled(false);
    // Puts the dragon in its starting place off screen. It uses the dragon and the labels, so it
    // has to follow their set-up.
    stopShow();
}

// ---- start ----

void LayerGoldDragonLottery::startLottery(int64_t reward, std::vector<int32_t> weights) {
    // A lottery that starts while another shows replaces it.
    stopShow();
    GameSoundMgr::playBackSnd(kMusic);
    setVisible(true);
    _touchListener->setEnabled(true);
    _touchListener->setSwallowTouches(true);

    // The last show ended by hiding both, so they are made visible again, but transparent until
    // the intro is over and they fade in.
    for (engine::Node* n : {_numCountDown, _panelRemainTimes}) {
        n->setVisible(true);
        n->setOpacity(0);
    }

    _wealth = reward;
    if (weights.size() < kBallCount) GC_WARN("gold-dragon lottery: {} weights, missing ones count 0", weights.size());
    splitWealth(reward, weights, _selectAmounts, _otherAmounts);
    _remainTimes = kPicks;
    _remainTime = kTotalTime;
    // Starts equal to the label's text, so update() first rewrites it when a whole second has
    // passed.
    _shownSecond = static_cast<int>(kTotalTime);
    _selectedPos.clear();
    _randomPos.clear();
    _endSent = false;

    _imgSelectTip->setOpacity(0);
    // Counted from the start, the tip appears at 2 seconds, is full at 2.5, begins to fade at 4.5
    // and is gone at 5.
    _imgSelectTip->runAction(
        engine::Sequence::create(engine::DelayTime::create(kTipDelay), engine::FadeIn::create(kFadeTime),
                                 engine::DelayTime::create(kTipStay), engine::FadeOut::create(kFadeTime)));
    Utility::setLabelText(_numCountDown, std::to_string(static_cast<int>(kTotalTime)));
    Utility::setLabelText(_numRemainTimes, std::to_string(kPicks));

    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    _dragon->runAction(engine::MoveTo::create(kDragonInTime, {screen.width / 2, screen.height / 2 + kDragonRestAbove}));
    _timeline->play("moveIn", false);

    for (int i = 1; i <= kBallCount; ++i) {
        // The size is drawn anew for each show, except for the fixed middle ball.
        const double scale = i == kFixedScaleBall ? 1.0 : kBallScales[core::theRandom().between(0, 4)];
        auto ball = NodeDragonBall::create(scale);
        _ballPos[static_cast<size_t>(i - 1)]->addChild(ball.get());
        ball->setScale(0);
        ball->setTouchEnabled(false);
        // The first ball starts at the end of the intro, the fourth 0.3 seconds later, and each
        // takes half a second to grow.
        ball->runAction(engine::Sequence::create(engine::DelayTime::create(kIntroTime + kBallDelayStep * (i - 1)),
                                                 engine::ScaleTo::create(kBallGrowTime, 1)));
        // The ball reports its place, counted from 1, which is also what getBall() and the lists
        // of picked places use.
        ball->setClickEvent([this, i] { onBallTap(i); });
        _balls.push_back(ball);
    }

    // Until this runs the balls take no touches and the time stands still, so the intro does not
    // use up the player's time.
    runAction(engine::Sequence::create(engine::DelayTime::create(kIntroTime), engine::CallFunc::create([this] {
                                           _panelRemainTimes->runAction(engine::FadeIn::create(kFadeTime));
                                           _numCountDown->runAction(engine::FadeIn::create(kFadeTime));
                                           _counting = true;
                                           scheduleUpdate();
                                           for (auto& ball : _balls) ball->setTouchEnabled(true);
                                       })));
}

// ---- picking ----

void LayerGoldDragonLottery::update(double dt) {
    if (!_counting) return;
    _remainTime -= dt;
    // Rounded up, so 2.4 seconds left shows 3, and 0 appears only when the time has run out.
    const int shown = static_cast<int>(std::ceil(_remainTime));
    if (shown != _shownSecond) {
        _shownSecond = shown;
        Utility::setLabelText(_numCountDown, std::to_string(shown));
        // Inside the change of second, so the sound comes once per number from 3 down and not on
        // every frame.
        if (_remainTime <= kCountDownSoundFrom && _remainTimes > 0) GameSoundMgr::playEffect(kCountDownSound);
    }
    if (shown < 1 || _remainTimes == 0) endSelect();
}

void LayerGoldDragonLottery::onBallTap(int i) {
    NodeDragonBall* ball = getBall(i);
    // A ball counts once, and a tap after the end of the picking is ignored; otherwise it would
    // use up a second amount.
    if (!ball || ball->isPicked() || !_counting) return;
    GameSoundMgr::playEffect(kPickSound);
    _selectedPos.push_back(i);
    // The amount depends on the order of the picks and not on the ball: whichever ball is tapped
    // first shows the first weight's amount.
    ball->showPicked(takeFront(_selectAmounts));
    _remainTimes = std::max(0, _remainTimes - 1);
    Utility::setLabelText(_numRemainTimes, std::to_string(_remainTimes));
    if (_remainTimes == 0) endSelect();
}

void LayerGoldDragonLottery::endSelect() {
    // Cleared at once, because the result follows after a pause; a further frame or tap in that
    // time would otherwise end the picking again.
    _counting = false;
    unscheduleUpdate();
    for (auto& ball : _balls) ball->setTouchEnabled(false);
    // The picks still open are passed along by value; with three picks and one tap, two are left
    // to chance.
    const int left = _remainTimes;
    runAction(engine::Sequence::create(engine::DelayTime::create(kEndPause),
                                       engine::CallFunc::create([this, left] { finishLottery(left); })));
}

void LayerGoldDragonLottery::finishLottery(int picksLeft) {
    GameSoundMgr::playEffect(kPickSound);
    auto taken = [this](int pos) {
        return std::find(_selectedPos.begin(), _selectedPos.end(), pos) != _selectedPos.end() ||
               std::find(_randomPos.begin(), _randomPos.end(), pos) != _randomPos.end();
    };
    for (int k = 0; k < picksLeft; ++k) {
        int pos = 0;
        // Draws again until a free place comes up. This ends because there are more balls than
        // picks, so a free place remains.
        do {
            pos = static_cast<int>(core::theRandom().between(1, kBallCount));
        } while (taken(pos));
        _randomPos.push_back(pos);
    }
    // The drawn balls take the pick amounts the player left over, so the picked balls together
    // show the whole reward however many were tapped.
    for (int pos : _randomPos)
        if (auto* ball = getBall(pos)) ball->showPicked(takeFront(_selectAmounts));
    // As many balls remain as there are other amounts, so each unpicked ball gets one, in order of
    // place.
    for (int pos = 1; pos <= kBallCount; ++pos)
        if (!taken(pos))
            if (auto* ball = getBall(pos)) ball->showNotPicked(takeFront(_otherAmounts));
    Utility::setLabelText(_numRemainTimes, "0");
    _numCountDown->setVisible(false);

    // Leaves time for the way out before the server is told. With a timeline of 1.5 seconds the
    // message goes out 2 + 1.5 = 3.5 seconds after the result.
    const double pause = _timeline->getDurationInSeconds();
    runAction(engine::Sequence::create(engine::DelayTime::create(kResultTime), engine::CallFunc::create([this] { leave(); }),
                                       engine::DelayTime::create(pause), engine::CallFunc::create([this] {
                                           // One end message per show; startLottery() clears the
                                           // mark.
                                           if (_endSent) return;
                                           _endSent = true;
                                           if (auto* client = GameCore::getInstance()->getGameClient())
                                               client->sendEndDragonLottery();
                                       })));
}

void LayerGoldDragonLottery::leave() {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    // Half the height times 4 is twice the height, so on a screen 720 high the dragon flies up to
    // 1440. stopShow() sets the same place for the next entrance.
    _dragon->runAction(engine::MoveTo::create(kDragonOutTime, {screen.width / 2, screen.height / 2 * 4}));
    _timeline->play("moveOut", false);
    removeBalls();
    _panelRemainTimes->setVisible(false);
}

// ---- hide ----

void LayerGoldDragonLottery::hide() {
    // The server's end closes the show: a show still under way stops with it,
    // so no countdown sounds or end message come from a hidden layer.
    stopShow();
    setVisible(false);
    _touchListener->setSwallowTouches(false);
    _touchListener->setEnabled(false);
}

void LayerGoldDragonLottery::stopShow() {
    // Drops the layer's pending steps: the start of the countdown, the result, the way out and the
    // end message. The dragon and the labels run actions of their own, which are stopped one by
    // one below.
    stopAllActions();
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    _dragon->stopAllActions();
    _dragon->setPosition(screen.width / 2, screen.height / 2 * 4);
    _counting = false;
    unscheduleUpdate();
    _imgSelectTip->stopAllActions();
    _numCountDown->stopAllActions();
    _panelRemainTimes->stopAllActions();
    removeBalls();
}

void LayerGoldDragonLottery::removeBalls() {
    // Taken from their places before the list lets go of them, since the places would otherwise
    // keep the old balls on screen.
    for (auto& ball : _balls) ball->removeFromParent();
    _balls.clear();
}

NodeDragonBall* LayerGoldDragonLottery::getBall(int i) const {
    // With the balls removed the list is empty, so every place gives null and the callers skip it.
    if (i < 1 || i > static_cast<int>(_balls.size())) return nullptr;
    return _balls[static_cast<size_t>(i - 1)].get();
}

}  // namespace marlinor
