/*
 * Turns frame time into progress and shares it out among nested actions. step() adds up elapsed
 * time and calls update(t); Sequence, Spawn and Repeat turn t back into seconds, finish the parts
 * that are due and give a running part its own fraction. Their progress fields record which parts
 * are running, so stop() reaches only those. RepeatForever has no progress of its own: it steps
 * its inner action by dt and feeds what is left into the next round.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {
// Composites follow their own progress within [0, 1]: an ease that
// overshoots must not finish (and fire) later parts early.
double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
}  // namespace

// ---- ActionInterval ----

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

double ActionInterval::step(double dt) {
    settle();
    _elapsed += std::max(0.0, dt);
    // isDone() allows a tolerance, so past this branch _duration is above zero and can divide. A
    // 0.5 s action at 0.4 s, stepped by 0.3 s, returns the 0.2 s it did not need; the max covers
    // one that ends a hair early.
    if (isDone()) {
        update(1);
        return std::max(0.0, _elapsed - _duration);
    }
    update(_elapsed / _duration);
    return 0;
}

core::RefPtr<DelayTime> DelayTime::create(double duration) { return core::make<DelayTime>(duration); }

// Compares the exact type, so a subclass, which may override update(), reports Other.
Action::StepKind DelayTime::stepKind() const { return typeid(*this) == typeid(DelayTime) ? StepKind::Delay : StepKind::Other; }

// ---- Sequence ----

core::RefPtr<Sequence> Sequence::create(Actions actions) { return core::make<Sequence>(std::move(actions)); }

Sequence::Sequence(Actions actions) : ActionInterval(0) {
    double end = 0;
    for (auto& a : actions) {
        // Null parts are dropped from both lists, which stay parallel: parts of 1, 0 and 2 s give
        // ends 1, 1 and 3.
        if (!a) continue;
        end += a->getDuration();
        _actions.push_back(std::move(a));
        _ends.push_back(end);
    }
    setDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

Action::StepKind Sequence::stepKind() const { return typeid(*this) == typeid(Sequence) ? StepKind::Sequence : StepKind::Other; }

void Sequence::stop() {
    settle();
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    settle();
    const bool finishing = t >= 1;
    const double now = finishing ? _duration : clamp01(t) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* part = _actions[_current].get();
        const double begin = _current ? _ends[_current - 1] : 0;
        const double end = _ends[_current];
        if (!_currentStarted) {
            if (!finishing && now + kActionTimeEpsilon < begin) return;
            // Started only when reached, so the part reads the state the earlier ones left, as
            // FadeTo does with opacity.
            part->startWithTarget(_target);
            _currentStarted = true;
        }
        if (finishing || now + kActionTimeEpsilon >= end) {
            part->update(1);
            // A part may have stopped us (a call that stops the node's actions or removes it).
            if (!_target) return;
            part->stop();
            ++_current;
            _currentStarted = false;
            continue;
        }
        // With parts of 1 and 3 s, t = 0.5 is 2 s in, so the second part gets (2 - 1) / 3. A
        // zero-length part is finished in the pass that starts it, so it never divides here.
        part->update((now - begin) / (end - begin));
        return;
    }
}

// ---- Spawn ----

core::RefPtr<Spawn> Spawn::create(Actions actions) { return core::make<Spawn>(std::move(actions)); }

Spawn::Spawn(Actions actions) : ActionInterval(0) {
    double longest = 0;
    for (auto& a : actions) {
        if (!a) continue;
        longest = std::max(longest, a->getDuration());
        _actions.push_back(std::move(a));
    }
    setDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    // Marks every part finished, so a second stop() reaches none of them.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const bool finishing = t >= 1;
    const double now = finishing ? _duration : clamp01(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* part = _actions[i].get();
        const double d = part->getDuration();
        if (finishing || now + kActionTimeEpsilon >= d) {
            part->update(1);
            if (!_target) return;
            part->stop();
            _finished[i] = true;
        } else {
            part->update(now / d);
            if (!_target) return;
        }
    }
}

// ---- Repeat ----

core::RefPtr<Repeat> Repeat::create(core::RefPtr<FiniteTimeAction> action, unsigned times) {
    return core::make<Repeat>(std::move(action), times);
}

// A null action counts as zero rounds, so _inner is set whenever _times is above zero. The base
// reads the duration before the move, and _times tests _inner after it, which relies on _inner
// being declared first.
Repeat::Repeat(core::RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action ? action->getDuration() * times : 0), _inner(std::move(action)), _times(_inner ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _done = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(double t) {
    if (_times == 0) return;
    const double once = _inner->getDuration();
    const bool finishing = t >= 1;
    const double now = finishing ? _duration : clamp01(t) * _duration;
    unsigned due = _times;
    // Rounds that should be complete by now: with 0.5 s rounds and now = 1.2, two are due and the
    // third gets 0.2 / 0.5 = 0.4 below. Zero-length rounds are all due at once.
    if (!finishing && once > 0) due = std::min<unsigned>(_times, static_cast<unsigned>((now + kActionTimeEpsilon) / once));
    while (_done < due) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        _innerRunning = false;
        ++_done;
        if (_done < _times) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
    }
    // The max holds progress at 0 when now lies just before the round's start, through the
    // tolerance or an ease that runs back.
    if (_done < _times && once > 0) _inner->update(std::max(0.0, (now - _done * once) / once));
}

// ---- RepeatForever ----

core::RefPtr<RepeatForever> RepeatForever::create(core::RefPtr<FiniteTimeAction> action) {
    return core::make<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

Action::StepKind RepeatForever::stepKind() const {
    return typeid(*this) == typeid(RepeatForever) ? StepKind::Forever : StepKind::Other;
}

void RepeatForever::stop() {
    settle();
    if (_inner && _target) _inner->stop();
    Action::stop();
}

double RepeatForever::step(double dt) {
    settle();
    if (!_inner || !_target) return 0;
    double left = _inner->step(dt);
    // With 0.5 s rounds, a 1.2 s step finishes two and leaves the third 0.2 s in. _target is
    // tested again each time because the inner action may have stopped this one.
    while (_target && _inner->isDone()) {
        _inner->stop();
        _inner->startWithTarget(_target);
        // An instant round runs once a step; a round that needed no time
        // would otherwise spin.
        if (_inner->getDuration() <= kActionTimeEpsilon || left <= kActionTimeEpsilon) break;
        left = _inner->step(left);
    }
    return 0;
}

}  // namespace engine
