/*
 * Keeps a rune switch's lock, on flag and turning effect, and runs the trial count-down through a
 * scheduled callback. initUI() looks up the layout's parts, and the setters check them for null,
 * so a layout lacking one still works. startRemainTimeCountDown() schedules updateRemainTime(),
 * which rewrites the label as whole seconds pass and at the end stops itself, locks the switch and
 * tells the client.
 */
#include "marlinor/Game/views/SkillRunes/ToggleButton.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

// Building is a step of its own after construction, because a virtual call made from a base
// constructor would not reach this class's overrides.
core::RefPtr<ToggleButton> ToggleButton::create(int64_t runeId, int type, GameClient* client) {
    auto button = core::make<ToggleButton>(runeId, type, client);
    button->build();
    return button;
}

ToggleButton::ToggleButton(int64_t runeId, int type, GameClient* client) : BtnRuneBase(runeId, type), _client(client) {}

void ToggleButton::initUI(int64_t, int) {
    _effect = seek("effect");
    _lock = seek("lock");
    _remainTimeBg = seek("imgRemainTimeBg");
    _textRemainTime = seek("textRemainTime");
    if (_effect) _effect->setVisible(false);
    if (_remainTimeBg) _remainTimeBg->setVisible(false);
    setLock(false);
}

void ToggleButton::setLock(bool locked) {
    _locked = locked;
    if (_lock) _lock->setVisible(locked);
}

// Does not call the click callback, so the panel can call this from that callback without a loop.
void ToggleButton::setOn(bool on) {
    _on = on;
    showBtnEffect(on);
}

void ToggleButton::showBtnEffect(bool on) {
    if (!_effect) return;
    _effect->setVisible(on);
    // The old turn is stopped first; otherwise a second call with true would add another rotation
    // and the effect would turn twice as fast.
    _effect->stopActionByTag(kEffectTurnTag);
    if (!on) return;
    auto turn = engine::RepeatForever::create(engine::RotateBy::create(1, 360));
    turn->setTag(kEffectTurnTag);
    _effect->runAction(turn);
}

std::string ToggleButton::getAutoLockRemainTimeStr(double seconds) {
    // 5430 seconds give 1 hour and 30 minutes; 59 seconds give 0 and 0, and negative input counts
    // as 0.
    const auto whole = static_cast<int64_t>(std::floor(std::max(seconds, 0.0)));
    return fmt::format("{}小时{}分", whole / 3600, whole % 3600 / 60);
}

void ToggleButton::setRemainTime(double seconds) {
    if (_textRemainTime) Utility::setLabelText(_textRemainTime, getAutoLockRemainTimeStr(seconds));
}

void ToggleButton::setRemainTimeShown(bool shown) {
    if (_remainTimeBg) _remainTimeBg->setVisible(shown);
}

bool ToggleButton::isRemainTimeShown() const { return _remainTimeBg && _remainTimeBg->isVisible(); }

// Leaves the label and its background alone. Starting from 90.5 stores 91 as the shown second, so
// the first label change comes when 90 is reached; the caller sets the first text with
// setRemainTime().
void ToggleButton::startRemainTimeCountDown(double seconds) {
    _remainTime = seconds;
    _shownSeconds = static_cast<int64_t>(std::ceil(seconds));
    schedule([this](double dt) { updateRemainTime(dt); }, 0, kRemainTimeKey);
}

void ToggleButton::stopRemainTimeCountDown() { unschedule(kRemainTimeKey); }

bool ToggleButton::isCountingDown() const { return isScheduled(kRemainTimeKey); }

void ToggleButton::updateRemainTime(double elapsed) {
    _remainTime -= elapsed;
    // Rounding up keeps the trial alive through its last fraction: 0.2 s left still counts as 1,
    // and only 0 or less ends it.
    const auto rounded = static_cast<int64_t>(std::ceil(_remainTime));
    if (rounded != _shownSeconds) {
        _shownSeconds = rounded;
        setRemainTime(static_cast<double>(rounded));
    }
    if (rounded >= 1) return;
    // Unscheduling before the rest keeps a later step from sending the lock-off again.
    stopRemainTimeCountDown();
    if (_remainTimeBg) _remainTimeBg->setVisible(false);
    setLock(true);
    showBtnEffect(false);
    if (auto client = _client.lock()) client->sendLockStatus(false);
}

// Leaving the scene drops the count-down without locking the switch or sending anything.
void ToggleButton::onExit() {
    stopRemainTimeCountDown();
    BtnRuneBase::onExit();
}

void ToggleButton::onBtnQuickClick() {
    if (_locked) {
        if (_onClick) _onClick(STATUS_LOCK);
        return;
    }
    // The flag flips before the callback, so isOn() already gives the new state there. A locked
    // tap has returned above, without the sound.
    _on = !_on;
    if (_onClick) _onClick(_on ? STATUS_ON : STATUS_Off);
    GameSoundMgr::playEffect(kClickSound);
}

}  // namespace marlinor
