#include "marlinor/Hall/Popout/NodePopout.h"

#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/Utility.h"

namespace marlinor {

using namespace engine;

void NodePopout::registerEvents(const core::Args&) {
    auto listener = Utility::registerTouchEventListener(this, {[](Touch*, Event*) { return true; }, {}, {}, {}});
    listener->setSwallowTouches(true);
}

void NodePopout::onEnter() {
    QueueBase::onEnter();
    GameEvents::addEvent(GameEvents::UpdatePopoutInfo.id, this, [this](Node*, EventCustom*) { onPopoutGone(); });
    schedule([this](double) { watch(); }, kWatchInterval, "watchPopout");
    // At the first frame, so that an empty queue leaves outside its own entry.
    scheduleOnce([this](double) { openNext(); }, 0, "firstPopout");
}

// The next row that makes a dialog, or the end.
void NodePopout::openNext() {
    if (waiting()) {
        _pending = true;
        return;
    }
    _pending = false;
    while (getSize() > 0) {
        auto opened = leaveQueue();
        if (auto* layer = opened ? opened->as<LayerBase>() : nullptr) {
            _current = layer;
            _hasCurrent = true;
            _opened = true;
            _hiddenFor = 0;
            return;
        }
    }
    finish();
}

void NodePopout::onPopoutGone() {
    if (!_hasCurrent) return;
    _hasCurrent = false;
    _current = nullptr;
    // The last dialog's notice comes from inside its own hide: the queue, and
    // the dialogs it holds, go at the next frame, not under the dialog's feet.
    if (getSize() == 0) {
        scheduleOnce([this](double) { finish(); }, 0, "finishPopout");
        return;
    }
    scheduleOnce([this](double) { openNext(); }, kGap, "nextPopout");
}

bool NodePopout::waiting() const {
    auto layer = _waitFor.lock();
    return layer && layer->getParent() && layer->isRunning();
}

void NodePopout::watch() {
    if (_pending && !waiting()) openNext();
    if (!_hasCurrent) return;
    auto layer = _current.lock();
    if (!layer || layer->getParent() != this || !layer->isRunning()) {
        onPopoutGone();
        return;
    }
    _hiddenFor = layer->isVisible() ? 0 : _hiddenFor + kWatchInterval;
    if (_hiddenFor >= kHiddenLimit) onPopoutGone();
}

void NodePopout::finish() {
    hall::theHallDataMgr->noShowPopout = true;
    removeFromParent();
}

}  // namespace marlinor
