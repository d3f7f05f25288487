/*
 * Counts a time down by frame and refreshes the label with a tick whenever the rounded-up second
 * changes. start() sets the time and schedules update(), which calls the hook at zero and then
 * unschedules itself through stop().
 */
#include "marlinor/Game/views/hud/CountDownPanel.h"

#include <cmath>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<CountDownPanel> CountDownPanel::create() { return core::make<CountDownPanel>(); }

CountDownPanel::CountDownPanel() {
    _root = engine::layout::LayoutLoader::createNode(kLayout);
    addChild(_root);
    _time = Utility::seekChildByName(_root.get(), "Time");
    setVisible(false);
}

void CountDownPanel::start(double seconds) {
    _state = START;
    _curTime = seconds;
    updateUITime();
    scheduleUpdate();
}

void CountDownPanel::stop() {
    _state = STOP;
    unscheduleUpdate();
}

void CountDownPanel::showAndStart(double seconds) {
    show();
    start(seconds);
}

void CountDownPanel::hideAndStop() {
    hide();
    stop();
}

void CountDownPanel::updateUITime() {
    GameSoundMgr::playEffect(kTickSound);
    if (_time) Utility::setLabelText(_time, std::to_string(static_cast<int64_t>(std::ceil(_curTime))));
}

void CountDownPanel::update(double dt) {
    if (_state == START) {
        const double before = std::ceil(_curTime);
        _curTime -= dt;
        // Going from 3.05 to 2.95 changes the rounded-up value from 4 to 3 and ticks once; a long
        // frame that skips several seconds also ticks once.
        if (std::ceil(_curTime) != before) updateUITime();
    }
    if (_curTime <= 0) {
        // The hook may remove the panel from the scene, and this reference keeps it alive for
        // stop(). Since stop() comes last, a start() made inside the hook does not last.
        core::RefPtr<CountDownPanel> keep(this);
        if (_countDownCallFunc) _countDownCallFunc();
        stop();
    }
}

}  // namespace marlinor
