/*
 * Takes a rune button through its cycle of cooling, ready and used. coolDown() disables taps and
 * starts the sweep, whose last action calls onCoolDownEnd(); that enables taps again and starts
 * the blink, which update() fades frame by frame. A use, by tap or by auto-use, goes through
 * onBtnQuickClick(), which begins the next cool-down before the callback runs.
 */
#include "marlinor/Game/views/SkillRunes/CDButton.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionProgress.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<CDButton> CDButton::create(int64_t runeId, int type) {
    auto button = core::make<CDButton>(runeId, type);
    // build() calls virtual hooks, so it runs after construction, when they reach the derived
    // overrides.
    button->build();
    return button;
}

CDButton::CDButton(int64_t runeId, int type) : BtnRuneBase(runeId, type) {}

void CDButton::initUI(int64_t, int) {
    _effect = seek("effect");
    if (_effect) _effect->setVisible(false);
    if (engine::Node* shadow = seek("shadow")) _progress = Utility::replaceByRadialSweep(shadow, "shadow");
}

void CDButton::registEvents() { scheduleUpdate(); }

bool CDButton::isCoolingDown() const { return _progress && _progress->getActionByTag(kCoolDownTag) != nullptr; }

void CDButton::coolDown(std::optional<double> remaining) {
    _blinkTime = 0;
    if (_effect) _effect->setVisible(false);
    _tapEnabled = false;
    // A sweep left running would still call onCoolDownEnd() and enable taps too early.
    if (_progress) _progress->stopActionByTag(kCoolDownTag);
    const double time = std::max(remaining.value_or(_cdTime), 0.0);
    // With a length of 10 s and 4 s remaining the sweep starts at 40 and reaches 0 in 4 s. A
    // longer remainder is capped at 100, and a length of 0 skips the division.
    const double start = remaining ? (_cdTime > 0 ? std::min(time / _cdTime, 1.0) * 100 : 0) : 100;
    if (!_progress || time <= 0) {
        if (_progress) _progress->setPercentage(0);
        onCoolDownEnd();
        return;
    }
    _progress->setPercentage(start);
    auto run = engine::Sequence::create(engine::ProgressTo::create(time, 0),
                                        engine::CallFunc::create([this] { onCoolDownEnd(); }));
    run->setTag(kCoolDownTag);
    _progress->runAction(run);
}

void CDButton::onCoolDownEnd() {
    _tapEnabled = true;
    showBtnEffect();
    // A cool-down of 0 s runs out inside the use that started it: auto-use
    // then waits for the next frame's chance instead of looping here.
    if (!_auto || _autoUsing) return;
    _autoUsing = true;
    onBtnQuickClick();
    _autoUsing = false;
}

void CDButton::showBtnEffect() {
    _blinkTime = kBlinkTime;
    _blinkTimeStart = kBlinkTime;
    // Shows the effect without waiting for a frame; with auto-use on this call can also use the
    // rune.
    update(0);
}

void CDButton::update(double dt) {
    if (_auto && _tapEnabled && !_autoUsing) {
        _autoUsing = true;
        onBtnQuickClick();
        _autoUsing = false;
    }
    _blinkTime = std::max(_blinkTime - dt, 0.0);
    if (!_effect) return;
    _effect->setVisible(_blinkTime > 0);
    if (_blinkTime > 0) _effect->setOpacity(static_cast<uint8_t>(_blinkTime / _blinkTimeStart * 255));
}

void CDButton::setAuto(bool on) {
    _auto = on;
    if (_auto && _tapEnabled) onBtnQuickClick();
}

void CDButton::onBtnQuickClick() {
    if (!_tapEnabled) return;
    coolDown();
    GameSoundMgr::playEffect(kClickSound);
    callQuickClick();
}

void CDButton::callQuickClick() {
    if (!_onClick) return;
    auto fn = _onClick;  // the callback may replace itself
    fn();
}

}  // namespace marlinor
