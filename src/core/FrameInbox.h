#pragma once
// What arrives between frames (finished HTTP requests, runtime events, backend
// replies) waits here and is delivered on the main thread at the start of the
// next frame, never inside the call that caused it.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace core {

class FrameInbox {
public:
    using Task = std::function<void()>;

    // Queues a task for the next delivery.
    void post(Task task) { _tasks.push_back(std::move(task)); }
    // A poller runs at every delivery before the queued tasks (the HTTP
    // transport polls its transfers here). Returns an id for removePoller.
    int addPoller(Task poll);
    void removePoller(int id) { _pollers.erase(id); }

    // Runs the pollers, then every task queued before this call, in order.
    // Tasks queued while delivering wait for the next frame.
    void deliver();
    size_t pending() const { return _tasks.size(); }
    void clear() { _tasks.clear(); _pollers.clear(); }

private:
    std::vector<Task> _tasks;
    std::map<int, Task> _pollers;
    int _nextPoller = 1;
};

FrameInbox& theFrameInbox();

}  // namespace core
