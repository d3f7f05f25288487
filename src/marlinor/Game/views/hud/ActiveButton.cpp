/*
 * Runs an item button through its cycle of click, cool-down and ready again. A click asks the
 * callback, and a true answer starts the sweep, which locks touch and hides the glow until it
 * ends. setCount can change the number at any time, so both the sweep's end and setCount weigh
 * count and sweep before the glow returns.
 */
#include "marlinor/Game/views/hud/ActiveButton.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionProgress.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

core::RefPtr<ActiveButton> ActiveButton::create(engine::ui::Widget* button) { return core::make<ActiveButton>(button); }

ActiveButton::ActiveButton(engine::ui::Widget* button) : _mainNode(button) {
    if (!_mainNode) return;
    _effect = Utility::seekChildByName(_mainNode.get(), "effect");
    _countText = Utility::seekChildByName(_mainNode.get(), "count");
    // Hidden first so that showBtnEffect(true) below sees a change; a glow already visible would
    // make it return before the turning starts.
    if (_effect) _effect->setVisible(false);
    _progress = Utility::replaceByRadialSweep(Utility::seekChildByName(_mainNode.get(), "shadow"), "progress");
    // The widget holds the wrapper's click weakly, so a dropped wrapper is never called.
    core::WeakRef<ActiveButton> self(this);
    _mainNode->addClickEventListener([self](core::Ref*) {
        if (auto s = self.lock()) s->onClick();
    });
    showBtnEffect(true);
}

void ActiveButton::onClick() {
    // The callback may drop the owner's reference, so this one keeps the wrapper alive through
    // coolDown.
    core::RefPtr<ActiveButton> keep(this);
    if (_callback && _callback()) coolDown();
    GameSoundMgr::playEffect(kClickSound);
}

void ActiveButton::coolDown(double remaining) {
    if (!_mainNode) return;
    const bool given = remaining >= 0;
    const double time = given ? remaining : _cdTime;
    showBtnEffect(false);
    _mainNode->setTouchEnabled(false);
    if (!_progress) {
        _mainNode->setTouchEnabled(true);
        if (_count > 0) showBtnEffect(true);
        return;
    }
    // Stopping the earlier sweep also drops its closing call, which would otherwise unlock the
    // button in the middle of the new cool-down.
    _progress->stopAllActions();
    // A resumed sweep starts part way: 4 s left of a 10 s cool-down starts at 40 percent and runs
    // for 4 s, the same pace as a full one. The inner test avoids dividing by a zero cool-down.
    _progress->setPercentage(given ? (_cdTime > 0 ? remaining / _cdTime * 100 : 0) : 100);
    core::WeakRef<ActiveButton> self(this);
    auto done = engine::CallFunc::create([self] {
        auto s = self.lock();
        if (!s || !s->_mainNode) return;
        s->_mainNode->setTouchEnabled(true);
        // The count is read when the sweep ends, so an item used up or gained meanwhile is taken
        // into account.
        if (s->_count > 0) s->showBtnEffect(true);
    });
    if (time <= 0) {
        _progress->setPercentage(0);
        _mainNode->setTouchEnabled(true);
        if (_count > 0) showBtnEffect(true);
        return;
    }
    _progress->runAction(engine::Sequence::create(engine::ProgressTo::create(time, 0), done));
}

void ActiveButton::setCount(int64_t n) {
    _count = n;
    if (!_countText || !_mainNode) return;
    Utility::setLabelText(_countText, std::to_string(n));
    _mainNode->setEnabled(n > 0);
    // A percentage above 0 means a cool-down is still running; its closing call then brings the
    // glow back.
    const bool sweepIdle = !_progress || _progress->getPercentage() <= 0;
    showBtnEffect(n > 0 && sweepIdle);
}

void ActiveButton::showBtnEffect(bool on) {
    // Repeated calls with the same state end here, so a turning glow is not restarted from each
    // setCount.
    if (!_effect || _effect->isVisible() == on) return;
    _effect->setVisible(on);
    _effect->stopActionByTag(kGlowTag);
    if (on) {
        auto turn = engine::RepeatForever::create(engine::RotateBy::create(1, 360));
        turn->setTag(kGlowTag);
        _effect->runAction(turn);
    }
}

}  // namespace marlinor
