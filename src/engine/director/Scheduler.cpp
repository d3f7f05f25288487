#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Tolerance for sums of frame times: sixty steps of 1/60 s make one second.
constexpr double kTimeEps = 1e-9;
}  // namespace

struct Scheduler::Entry {
    Callback fn;
    bool bound = false;  // bound to a node: skips while it is inactive, ends with it
    core::WeakRef<Node> target;
    const Node* targetAddress = nullptr;
    std::string key;
    int id = 0;
    int priority = 0;
    uint64_t seq = 0;
    bool isUpdate = false;
    double interval = 0;
    unsigned repeat = REPEAT_FOREVER;
    double delay = 0;
    bool useDelay = false;
    double elapsed = 0;
    unsigned timesExecuted = 0;
    bool paused = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::add(std::shared_ptr<Entry> e) {
    e->seq = _nextSeq++;
    if (e->isUpdate) {
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), e,
                                    [](const auto& a, const auto& b) { return a->priority < b->priority; });
        if (_updating) {
            // The frame's loop walks a copy, so inserting here is safe; the
            // new entry is skipped this frame by its sequence number.
        }
        _updates.insert(pos, std::move(e));
    } else {
        _timers.push_back(std::move(e));
    }
}

void Scheduler::scheduleUpdate(Node* target, int priority, Callback fn) {
    if (!target) return;
    unscheduleUpdate(target);
    auto e = std::make_shared<Entry>();
    e->fn = std::move(fn);
    e->bound = true;
    e->target = core::WeakRef<Node>(target);
    e->targetAddress = target;
    e->priority = priority;
    e->isUpdate = true;
    add(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : _updates)
        if (!e->dead && e->targetAddress == target) { e->dead = true; _dirty = true; }
    if (!_updating) compact();
}

void Scheduler::schedule(Callback fn, Node* target, double interval, unsigned repeat, double delay, bool paused,
                         const std::string& key) {
    unschedule(key, target);
    auto e = std::make_shared<Entry>();
    e->fn = std::move(fn);
    e->bound = target != nullptr;
    if (target) e->target = core::WeakRef<Node>(target);
    e->targetAddress = target;
    e->key = key;
    e->interval = interval < 0 ? 0 : interval;
    e->repeat = repeat;
    e->delay = delay;
    e->useDelay = delay > 0;
    e->paused = paused;
    add(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& e : _timers)
        if (!e->dead && e->id == 0 && e->targetAddress == target && e->key == key) { e->dead = true; _dirty = true; }
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto& e : _timers)
        if (!e->dead && e->id == 0 && e->targetAddress == target && e->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    if (!target) return;
    for (auto* list : {&_updates, &_timers})
        for (auto& e : *list)
            if (e->targetAddress == target && e->bound) { e->dead = true; _dirty = true; }
    if (!_updating) compact();
}

int Scheduler::scheduleScriptFunc(Callback fn, double interval, bool paused) {
    auto e = std::make_shared<Entry>();
    e->fn = std::move(fn);
    e->id = _nextId++;
    e->interval = interval < 0 ? 0 : interval;
    e->paused = paused;
    int id = e->id;
    add(std::move(e));
    return id;
}

void Scheduler::unscheduleScriptEntry(int id) {
    for (auto& e : _timers)
        if (e->id == id && !e->dead) { e->dead = true; _dirty = true; }
    if (!_updating) compact();
}

void Scheduler::pauseEntry(int id, bool paused) {
    for (auto& e : _timers)
        if (e->id == id) e->paused = paused;
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_updates, &_timers})
        for (auto& e : *list) e->dead = true;
    _dirty = true;
    if (!_updating) compact();
}

size_t Scheduler::entryCount() const {
    size_t n = 0;
    for (const auto* list : {&_updates, &_timers})
        for (const auto& e : *list) n += e->dead ? 0 : 1;
    return n;
}

void Scheduler::compact() {
    if (!_dirty) return;
    for (auto* list : {&_updates, &_timers})
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& e) { return e->dead; }), list->end());
    _dirty = false;
}

// Fires the timer as often as the elapsed time covers its interval, so a long
// frame (a return from the background) does not swallow count-down steps.
// Returns false once the timer has run out.
bool Scheduler::runTimer(Entry& e, double dt) {
    e.elapsed += dt;
    auto finished = [&] { return e.repeat != REPEAT_FOREVER && e.timesExecuted > e.repeat; };
    if (e.useDelay) {
        if (e.elapsed + kTimeEps < e.delay) return true;
        e.elapsed -= e.delay;
        e.useDelay = false;
        ++e.timesExecuted;
        e.fn(e.delay);
        if (e.dead || finished()) return false;
        // An every-frame timer starts its frames with the next one; calling
        // it again now would run it twice in this frame.
        if (e.interval <= 0) {
            e.elapsed = 0;
            return true;
        }
    }
    if (e.interval <= 0) {
        ++e.timesExecuted;
        double step = e.elapsed;
        e.elapsed = 0;
        e.fn(step);
        return !(e.dead || finished());
    }
    while (e.elapsed + kTimeEps >= e.interval) {
        e.elapsed -= e.interval;
        if (e.elapsed < 0) e.elapsed = 0;
        ++e.timesExecuted;
        e.fn(e.interval);
        if (e.dead || finished()) return false;
    }
    return true;
}

void Scheduler::update(double dt) {
    dt *= _timeScale;
    ++_updating;
    const uint64_t frameSeq = _nextSeq;  // entries made during this frame wait for the next
    {
        auto updates = _updates;
        for (auto& e : updates) {
            if (e->dead || e->seq >= frameSeq) continue;
            core::RefPtr<Node> keep = e->target.lock();
            if (!keep) { e->dead = true; _dirty = true; continue; }
            if (!keep->isActive()) continue;
            Callback fn = e->fn;  // the callback may replace its own entry
            fn(dt);
        }
    }
    {
        auto timers = _timers;
        for (auto& e : timers) {
            if (e->dead || e->paused || e->seq >= frameSeq) continue;
            core::RefPtr<Node> keep;
            if (e->bound) {
                keep = e->target.lock();
                if (!keep) { e->dead = true; _dirty = true; continue; }
                if (!keep->isActive()) continue;
            }
            auto hold = e;  // keeps the entry (and its callback) alive while it runs
            if (!runTimer(*hold, dt)) { hold->dead = true; _dirty = true; }
        }
    }
    --_updating;
    if (!_updating) compact();
}

}  // namespace engine
