/*
 * Turns one or two wheels to a result fixed by the arguments of create, then shows the prize line.
 * initData stores the arguments and ties each Wheel to its sector list, initUI finds the nodes and
 * draws the labels, and show starts update, which drives the count-down and the tick sounds.
 * onBtnRotate, by a click or at zero, calls spin for each wheel that turns, and the last action of
 * a spin calls onWheelStop. Only the last wheel's stop sets _ended, which onBtnAcceptReward needs
 * before it messages the server.
 */
#include "marlinor/Game/views/RoomLottery/LayerRoomLottery.h"

#include <cmath>
#include <fmt/format.h>
#include <string>

#include "core/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionLook.h"
#include "engine/actions/ActionTransform.h"
#include "engine/director/Director.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/views/RoomLottery/RoomLotteryConfig.h"

namespace marlinor {

using namespace engine;

namespace {

constexpr int kWholeTurns = 3;  // speeding up
constexpr int kSlowSteps = 5;   // slowing down to the drawn sector
constexpr double kStopPause = 0.01;
constexpr double kEndAgain = 0.5;   // the stop flash plays a second time
constexpr double kCoinDelay = 1.5;  // after the last wheel stops
constexpr double kCoinFadeAt = 4.5;
constexpr double kCoinFade = 1.0;
constexpr double kLabelRadius = 0.78;  // of the wheel's half width
constexpr double kLabelFont = 30;
constexpr double kPi = 3.14159265358979323846;

// "1.5", "2", "27": no trailing zeros.
std::string plain(double value) { return fmt::format("{:g}", value); }

// The timeline a layout node runs under its own tag; null when it has none.
layout::ActionTimeline* timelineOf(Node* node) {
    if (!node || node->getTag() == Node::INVALID_TAG) return nullptr;
    return dynamic_cast<layout::ActionTimeline*>(node->getActionByTag(node->getTag()));
}

void playOnce(Node* node) {
    if (auto* t = timelineOf(node)) t->gotoFrameAndPlay(0, false);
}

void playLoop(Node* node) {
    if (auto* t = timelineOf(node)) t->gotoFrameAndPlay(0, true);
}

core::RefPtr<FiniteTimeAction> after(double seconds, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)));
}

}  // namespace

// The order of the arguments is the one initData reads by index.
core::RefPtr<LayerRoomLottery> LayerRoomLottery::create(int64_t percent, int64_t multiplierX100, bool isSeniorVip) {
    return LayerBase::create<LayerRoomLottery>(
        {core::Value(percent), core::Value(multiplierX100), core::Value(isSeniorVip)});
}

LayerRoomLottery::LayerRoomLottery() : LayerBase({kLayout, {0, 0, 0, 0}, false, true}) {}

void LayerRoomLottery::initData(const core::Args& args) {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : core::Value(); };
    _percent = at(0).toInt();
    // 270 becomes 2.7, the same double as a 2.7 read from the config, so the exact comparison in
    // sectorMiddle finds it.
    _multiplier = static_cast<double>(at(1).toInt()) / 100;
    _isSeniorVip = at(2).toBool();
    _started = false;
    _ended = false;
    _remainTime = kTimeLimit;
    _shownSeconds = static_cast<int>(kTimeLimit);
    // These point at the config's static lists, not at copies, so a later reload changes them in
    // place while sectorAngle and the labels keep the old sectors.
    _percentWheel.sectors = &RoomLotteryConfig::percent();
    _timesWheel.sectors = &RoomLotteryConfig::times();
    for (Wheel* wheel : {&_percentWheel, &_timesWheel}) {
        const auto n = static_cast<int>(wheel->sectors->size());
        // Integer division gives whole degrees, 51 for 7 sectors. Only the tick sound uses the
        // result, and the 0 of an empty list turns the ticks off in update.
        wheel->sectorAngle = n > 0 ? 360 / n : 0;
        wheel->lastTick = 0;
    }
}

void LayerRoomLottery::initUI(const core::Args&) {
    Node* root = getRootNode();
    _percentWheel.frame = layout::seekWidget<Node>(root, "panelTurnTableNormal");
    _percentWheel.item = layout::seekWidget<Node>(_percentWheel.frame, "panelPercentItem");
    _percentWheel.beginAni = layout::seekWidget<Node>(root, "aniBeginRotateLeft");
    _timesWheel.frame = layout::seekWidget<Node>(root, "panelTurnTableVip");
    _timesWheel.item = layout::seekWidget<Node>(_timesWheel.frame, "panelTimesItem");
    _timesWheel.beginAni = layout::seekWidget<Node>(root, "aniBeginRotateRight");
    _numRemainTime = layout::seekWidget<Node>(root, "numRemainTime");
    _nodeAddCoin = layout::seekWidget<Node>(root, "nodeAddCoin");
    _textPrize = layout::seekWidget<Node>(root, "textPrize");
    if (_textPrize) _textPrize->setVisible(false);
    labelSectors(_percentWheel, true);
    labelSectors(_timesWheel, false);

    _btnRotate = Utility::addClickEventForChild(root, "btnRotate", [this] { onBtnRotate(); });
    _btnAcceptReward = Utility::addClickEventForChild(root, "btnAcceptReward", [this] { onBtnAcceptReward(); });
    // show and onBtnRotate use both buttons unchecked, so each is looked up directly when hooking
    // its click gave no widget.
    if (!_btnRotate) _btnRotate = layout::seekWidget<ui::Widget>(root, "btnRotate");
    if (!_btnAcceptReward) _btnAcceptReward = layout::seekWidget<ui::Widget>(root, "btnAcceptReward");
}

std::string LayerRoomLottery::percentLabel(double value) { return plain(value) + "%"; }
std::string LayerRoomLottery::timesLabel(double value) { return "×" + plain(value); }

std::string LayerRoomLottery::prizeText() const {
    std::string text = "奖池 " + percentLabel(static_cast<double>(_percent));
    if (_isSeniorVip) text += " × " + plain(_multiplier);
    return text;
}

// Sector k's label stands on its middle, turned with it: the wheel's zero
// mark is at the pointer and sectors follow clockwise (see sectorMiddle).
void LayerRoomLottery::labelSectors(Wheel& wheel, bool percent) {
    if (!wheel.item || !wheel.sectors) return;
    const Size size = wheel.item->getContentSize();
    const double radius = size.width / 2 * kLabelRadius;
    const auto n = static_cast<double>(wheel.sectors->size());
    for (size_t k = 0; k < wheel.sectors->size(); ++k) {
        const double value = (*wheel.sectors)[k];
        const double angle = 360.0 / n * (static_cast<double>(k) + 0.5);
        auto label = ui::Text::create(percent ? percentLabel(value) : timesLabel(value), "", kLabelFont);
        label->setName("textSector");
        label->enableOutline({60, 20, 0, 255}, 2);
        // The angle runs clockwise from the zero mark, so sine gives x and cosine gives y: with 8
        // sectors the first label stands at 22.5 degrees, a little to the right of the mark.
        label->setPosition({size.width / 2 + radius * std::sin(angle * kPi / 180),
                            size.height / 2 + radius * std::cos(angle * kPi / 180)});
        label->setRotation(angle);
        wheel.item->addChild(label.get());
    }
}

void LayerRoomLottery::show() {
    LayerBase::show();
    Node* root = getRootNode();
    GameSoundMgr::playBackSnd(kBackSound);
    showCountDown(_shownSeconds);
    playLoop(layout::seekWidget<Node>(root, "aniBlueDot"));

    Node* lock = layout::seekWidget<Node>(_timesWheel.frame, "imgLock");
    Node* tip = layout::seekWidget<Node>(_timesWheel.frame, "imgVipTip");
    Node* yellowDot = layout::seekWidget<Node>(root, "aniYellowDot");
    if (_isSeniorVip) {
        lock->setVisible(false);
        tip->setVisible(false);
        playLoop(yellowDot);
    } else {
        _timesWheel.frame->setCascadeColorEnabled(true);
        _timesWheel.frame->setColor({kLockedGrey, kLockedGrey, kLockedGrey});
    }
    _btnAcceptReward->setVisible(false);
    scheduleUpdate();
}

void LayerRoomLottery::showCountDown(int seconds) { Utility::setLabelText(_numRemainTime, std::to_string(seconds)); }

void LayerRoomLottery::update(double dt) {
    // The label shows the time rounded up, so 28.4 s left reads 29. Label and sound change only
    // when that number does, and at normal frame steps the sound is heard at 3, 2, 1 and 0.
    if (!_started && std::ceil(_remainTime) >= 1) {
        _remainTime -= dt;
        const int shown = static_cast<int>(std::ceil(_remainTime));
        if (shown != _shownSeconds) {
            _shownSeconds = shown;
            if (_remainTime <= 3) GameSoundMgr::playEffect(kCountDownSound);
            showCountDown(shown);
        }
        if (shown < 1) {
            _numRemainTime->setVisible(false);
            if (!_started) onBtnRotate();
        }
    }
    for (Wheel* wheel : {&_percentWheel, &_timesWheel}) {
        const double rotation = wheel->item->getRotation();
        // A wheel ticks at most once a frame, since lastTick jumps to the current rotation: at 45
        // degrees a sector, a frame that turns the wheel by 100 degrees ticks once, not twice.
        if (wheel->sectorAngle > 0 && rotation - wheel->lastTick >= wheel->sectorAngle) {
            GameSoundMgr::playEffect(kTickSound);
            wheel->lastTick = rotation;
        }
    }
}

void LayerRoomLottery::onBtnRotate() {
    // A click and the end of the count-down can both get here; the flag lets a single spin through
    // and also stops the count-down in update.
    if (_started) return;
    _started = true;
    _numRemainTime->setVisible(false);
    _btnRotate->setEnabled(false);
    spin(_percentWheel, static_cast<double>(_percent), !_isSeniorVip);
    // A spin lasts 8 x 0.7 + 0.01 = 5.61 s, so the second wheel starts at 6 s with the first at
    // rest, and stops at 11.61 s.
    if (_isSeniorVip) runAction(after(kVipWheelDelay, [this] { spin(_timesWheel, _multiplier, true); }));
    // The button appears at 12 or 18 s, after the last stop at 5.61 or 11.61 s, so _ended is set
    // by the time it can be pressed.
    runAction(after(_isSeniorVip ? kVipAcceptDelay : kAcceptDelay, [this] {
        _btnRotate->setVisible(false);
        _btnAcceptReward->setVisible(true);
    }));
}

// The first match wins when a value stands on several sectors. With 8 sectors, the middle of the
// third is 45 x 2.5 = 112.5 degrees.
double LayerRoomLottery::sectorMiddle(const std::vector<double>& sectors, double value) {
    if (sectors.empty()) return 0;
    for (size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i] == value) return 360.0 / static_cast<double>(sectors.size()) * (static_cast<double>(i) + 0.5);
    // A value the wheel does not hold must not stop on a sector that shows
    // another prize: the wheel stops on its zero mark, between two sectors,
    // and the battle shows the server's amount at the end.
    GC_WARN("room lottery: {} is on no sector of the wheel; it stops on its zero mark", value);
    return 0;
}

void LayerRoomLottery::spin(Wheel& wheel, double value, bool isLast) {
    _ended = false;
    playOnce(wheel.beginAni);
    const double theta = sectorMiddle(*wheel.sectors, value);
    // The three fast turns leave the wheel where it was, so the slow steps alone set the stop: for
    // theta 112.5 each is (1800 - 112.5) / 5 = 337.5 degrees, 1687.5 in all, which is 112.5 short
    // of five turns. This counts from rotation 0, so a wheel already turned would stop elsewhere.
    const double slowStep = (kSlowSteps * 360 - theta) / kSlowSteps;
    Wheel* which = &wheel;
    // Each ease wraps its whole repeat, so the speed builds up over all the fast turns and falls
    // over all the slow steps instead of starting anew in each.
    wheel.item->runAction(
        Sequence::create(EaseExponentialIn::create(Repeat::create(RotateBy::create(kTurnStep, 360), kWholeTurns)),
                         EaseExponentialOut::create(Repeat::create(RotateBy::create(kTurnStep, slowStep), kSlowSteps)),
                         DelayTime::create(kStopPause), CallFunc::create([this, which, isLast] { onWheelStop(*which, isLast); })));
}

void LayerRoomLottery::onWheelStop(Wheel& wheel, bool isLast) {
    GameSoundMgr::playEffect(kStopSound);
    Node* end1 = layout::seekWidget<Node>(wheel.frame, "aniRotateEnd_1");
    Node* end2 = layout::seekWidget<Node>(wheel.frame, "aniRotateEnd_2");
    playOnce(end1);
    core::WeakRef<Node> flash(end1);
    end1->runAction(after(kEndAgain, [flash] {
        if (auto node = flash.lock()) playOnce(node.get());
    }));
    end2->setVisible(true);
    playLoop(end2);
    // For a senior VIP the percent wheel ends here; the prize waits for the multiplier wheel.
    if (!isLast) return;

    _ended = true;
    if (_textPrize) {
        Utility::setLabelText(_textPrize, prizeText());
        _textPrize->setVisible(true);
    }
    // Both delays count from the last stop: the coins come at 1.5 s and fade from 4.5 to 5.5 s.
    runAction(after(kCoinDelay, [this] {
        GameSoundMgr::playEffect(kCoinSound);
        const Size screen = Director::getInstance()->getWinSize();
        Utility::showParticle(this, kCoinParticle, {screen.width / 2, screen.height});
        playOnce(_nodeAddCoin);
    }));
    _nodeAddCoin->runAction(Sequence::create(DelayTime::create(kCoinFadeAt), FadeOut::create(kCoinFade)));
}

void LayerRoomLottery::onBtnAcceptReward() {
    if (!_ended) return;
    unscheduleUpdate();
    GameCore::getInstance()->getGameClient()->sendEndRoomLottery();
}


}  // namespace marlinor
