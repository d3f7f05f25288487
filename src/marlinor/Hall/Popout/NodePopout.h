#pragma once
// The lobby's pop-up queue: a dimming layer that takes every touch below it
// and opens its queued dialogs one at a time, each as its child, the next
// 0.3 s after the one before has gone ("UpdatePopoutInfo"). After the last
// it marks the run's queue as seen (`noShowPopout`) and leaves.
//
// A dialog that leaves the scene, or stays hidden without its notice, counts
// as gone, so the lobby is never held under the queue; a row whose dialog is
// not built is passed over.
//
// While a dialog shown outside the queue is up (the first-login intro), the
// queue opens nothing: its first dialog never opens under that one.
//
// Reached from the lobby scene 0.3 s after each entry (`initPopouts`), when
// the pop-up table switches the queue on.
#include "core/Ref.h"
#include "marlinor/Common/LayerBase.h"
#include "marlinor/Common/QueueBase.h"

namespace marlinor {

class NodePopout : public QueueBase {
public:
    static constexpr double kGap = 0.3;
    static constexpr double kWatchInterval = 0.5;
    // A dialog hidden this long without its notice has gone.
    static constexpr double kHiddenLimit = 2.0;

    static core::RefPtr<NodePopout> create() { return QueueBase::create<NodePopout>(); }
    NodePopout() { setName("NodePopout"); }

    LayerBase* current() const { return _current.lock().get(); }
    // The queue has opened one of its dialogs already.
    bool hasOpened() const { return _opened; }
    // Opens nothing while `layer` is in the scene; the next one opens once it has left.
    void waitFor(engine::Node* layer) { _waitFor = layer; }
    void onEnter() override;

protected:
    void registerEvents(const core::Args& args) override;

private:
    void openNext();
    void onPopoutGone();
    void watch();
    void finish();
    bool waiting() const;

    core::WeakRef<LayerBase> _current;
    core::WeakRef<engine::Node> _waitFor;
    bool _opened = false;
    bool _pending = false;
    bool _hasCurrent = false;
    double _hiddenFor = 0;
};

}  // namespace marlinor
