#include "core/FrameInbox.h"

namespace core {

int FrameInbox::addPoller(Task poll) {
    int id = _nextPoller++;
    _pollers.emplace(id, std::move(poll));
    return id;
}

void FrameInbox::deliver() {
    // Copy the pollers: one may remove itself or another while it runs.
    std::vector<int> ids;
    for (const auto& [id, p] : _pollers) ids.push_back(id);
    for (int id : ids) {
        auto it = _pollers.find(id);
        if (it != _pollers.end()) {
            Task poll = it->second;
            poll();
        }
    }
    std::vector<Task> batch;
    batch.swap(_tasks);
    for (auto& t : batch) t();
}

FrameInbox& theFrameInbox() {
    static FrameInbox inbox;
    return inbox;
}

}  // namespace core
