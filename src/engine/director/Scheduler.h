#pragma once
// Per-frame updates in priority order and timers with intervals. Entries
// bound to a node skip frames while it is out of the running scene (or
// paused) and are gone once it is destroyed or cleaned up; a callback of a
// removed node never runs.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(double dt)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame update of a node; one per node (a later one replaces it).
    // Lower priorities run first; equal priorities in the order scheduled.
    void scheduleUpdate(Node* target, int priority, Callback fn);
    void unscheduleUpdate(Node* target);

    // A timer under a key: every `interval` seconds (0: every frame), after
    // `delay`, `repeat` more times after the first (REPEAT_FOREVER: no end).
    // target may be null for a free timer. A second timer under the same key
    // and target replaces the first.
    void schedule(Callback fn, Node* target, double interval, unsigned repeat, double delay, bool paused,
                  const std::string& key);
    void schedule(Callback fn, Node* target, double interval, bool paused, const std::string& key) {
        schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);

    // The script-style global timer: fn(dt) every interval seconds, by id.
    int scheduleScriptFunc(Callback fn, double interval, bool paused);
    void unscheduleScriptEntry(int id);
    int schedule(Callback fn, double interval, bool paused = false) { return scheduleScriptFunc(std::move(fn), interval, paused); }
    void unschedule(int id) { unscheduleScriptEntry(id); }
    void pauseEntry(int id, bool paused);

    // Runs one frame: updates by priority, then timers in the order scheduled.
    // Entries added while it runs start with the next frame.
    void update(double dt);
    void setTimeScale(double scale) { _timeScale = scale; }
    double getTimeScale() const { return _timeScale; }
    void unscheduleAll();
    size_t entryCount() const;

private:
    struct Entry;
    void add(std::shared_ptr<Entry> e);
    void compact();
    bool runTimer(Entry& e, double dt);

    std::vector<std::shared_ptr<Entry>> _updates;  // kept sorted by priority
    std::vector<std::shared_ptr<Entry>> _timers;
    int _nextId = 1;
    uint64_t _nextSeq = 1;
    double _timeScale = 1;
    int _updating = 0;
    bool _dirty = false;
};

}  // namespace engine
