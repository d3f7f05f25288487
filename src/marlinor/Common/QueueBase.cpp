/*
 * Runs the set-up hooks in order and hands out deferred actions one per call.
 */
#include "marlinor/Common/QueueBase.h"

namespace marlinor {

void QueueBase::initQueue(const core::Args& args) {
    initWithColor(_classColor);
    initUI(args);
    initData(args);
    registerEvents(args);
}

void QueueBase::initData(const core::Args&) { _queue.clear(); }

std::optional<core::Value> QueueBase::leaveQueue() {
    if (_queue.empty()) return std::nullopt;
    // An empty action yields a default Value, not the nullopt of an empty queue.
    Action action = std::move(_queue.front());
    _queue.pop_front();
    return action ? action() : core::Value();
}

}  // namespace marlinor
