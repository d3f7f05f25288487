/*
 * Plays keyframe tracks and frame events on a node tree by moving one play head, counted in
 * fractional frames. The plays all go through startPlay, which sets the range and shows the first
 * frame at once; step then moves the head, has applyFrame write the track values to the nodes and
 * has fireEvents report the marks passed. Handlers may restart or stop the timeline in the middle
 * of a step, so _playSerial tells the running step that its numbers are stale.
 */
#include "engine/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"

namespace engine::layout {

namespace {
// A very long step (back from the background) through a short loop fires
// each loop's events this many times at most; the play head still lands right.
constexpr int kMaxWrapsPerStep = 1000;
constexpr double kEps = 1e-9;
}  // namespace

core::RefPtr<ActionTimeline> ActionTimeline::create() { return core::make<ActionTimeline>(); }

ActionTimeline::ActionTimeline() = default;
ActionTimeline::~ActionTimeline() = default;

void ActionTimeline::setDuration(int frames) {
    _duration = std::max(0, frames);
    _end = std::min(std::max(_end, 0), _duration);
    if (_end == 0) _end = _duration;
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    removeAnimationInfo(info.name);
    _animations.push_back(info);
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    _animations.erase(std::remove_if(_animations.begin(), _animations.end(),
                                     [&](const AnimationInfo& a) { return a.name == name; }),
                      _animations.end());
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const {
    return std::any_of(_animations.begin(), _animations.end(), [&](const AnimationInfo& a) { return a.name == name; });
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const auto& a : _animations)
        if (a.name == name) return a;
    return {};
}

void ActionTimeline::addEventFrame(int frame, const std::string& event, const std::string& nodeName) {
    _events.push_back({frame, event, nodeName});
    std::stable_sort(_events.begin(), _events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    // Slots in _bound follow the track and event lists, so a timeline already on a node has to
    // bind again.
    if (_target) startWithTarget(_target);
}

void ActionTimeline::addTrack(const std::string& nodeName, Property property, std::vector<Keyframe> frames) {
    std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    // applyFrame reads the last keyframe without a check, so an empty track must not get in.
    if (frames.empty()) return;
    _tracks.push_back({nodeName, property, std::move(frames)});
    if (_target) startWithTarget(_target);
}

Node* ActionTimeline::nodeNamed(const std::string& name) const {
    if (!_target) return nullptr;
    return name.empty() ? _target : ui::Helper::seekNodeByName(_target, name);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _bound.clear();
    // Tracks come first and events after them: track i is found at _bound[i], event i at
    // _bound[_tracks.size() + i]. A name without a node still takes a slot, or the later ones
    // would shift.
    for (const auto& t : _tracks) _bound.emplace_back(nodeNamed(t.nodeName));
    for (const auto& e : _events) _bound.emplace_back(nodeNamed(e.nodeName));
}

void ActionTimeline::stop() {
    _bound.clear();
    Action::stop();
}

int ActionTimeline::getCurrentFrame() const { return static_cast<int>(std::floor(_frame + kEps)); }

void ActionTimeline::startPlay(int start, int end, int current, bool loop) {
    // start is clamped first because it is the lower bound for end. With a duration of 100, a
    // start of 120 and an end of 50 both become 100.
    start = std::clamp(start, 0, _duration);
    end = std::clamp(end, start, _duration);
    _start = start;
    _end = end;
    _frame = std::clamp(current, start, end);
    _loop = loop;
    _playing = true;
    _fresh = true;
    _animationName.clear();
    ++_playSerial;
    applyFrame(_frame);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) { startPlay(startIndex, _duration, startIndex, loop); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    startPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    startPlay(startIndex, endIndex, currentFrameIndex, loop);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    // Clamped to the whole duration, not to the play range, which stays as it was. With _fresh
    // off, events on this very frame do not fire after a resume.
    _frame = std::clamp(frame, 0, _duration);
    _playing = false;
    _fresh = false;
    ++_playSerial;
    applyFrame(_frame);
}

void ActionTimeline::play(const std::string& animationName, bool loop) {
    for (const auto& a : _animations)
        if (a.name == animationName) {
            // The name is set after startPlay, which clears it, and is copied from the entry
            // because animationName may itself refer to _animationName, empty by then.
            startPlay(a.startIndex, a.endIndex, a.startIndex, loop);
            _animationName = a.name;
            return;
        }
    GC_WARN("timeline: no animation named \"{}\"", animationName);
}

bool ActionTimeline::fireEvents(double from, double to, bool inclusive) {
    if (!_frameEventCallback || _events.empty()) return true;
    const unsigned serial = _playSerial;
    for (size_t i = 0; i < _events.size(); ++i) {
        const double f = _events[i].frame;
        // Without inclusive the start is left out, since the step before already covered it: going
        // from 10 to 12 fires 11 and 12.
        const bool hit = (inclusive ? f >= from - kEps : f > from + kEps) && f <= to + kEps;
        if (!hit) continue;
        size_t bi = _tracks.size() + i;
        // The node is held and the callback copied for the length of the call, as the handler may
        // remove the one or replace the other.
        core::RefPtr<Node> node = bi < _bound.size() ? _bound[bi].lock() : core::RefPtr<Node>();
        EventFrame frame(_events[i].frame, _events[i].event, node.get());
        auto cb = _frameEventCallback;
        cb(&frame);
        if (serial != _playSerial || !_target) return false;
    }
    return true;
}

double ActionTimeline::step(double dt) {
    if (!_playing || !_target || !(dt > 0)) return 0;
    // Keeps the timeline in memory while handlers run, as they may drop the last other reference.
    core::RefPtr<ActionTimeline> self(this);
    const unsigned serial = _playSerial;
    double from = _frame;
    double to = _frame + dt * kFramesPerSecond * _timeSpeed;
    bool inclusive = _fresh;
    _fresh = false;
    const double length = _end - _start;

    if (to < _end - kEps) {
        _frame = to;
        applyFrame(_frame);
        fireEvents(from, to, inclusive);
        return 0;
    }
    // A loop over a single frame has no length to subtract and would wrap forever, so it ends like
    // a play without loop.
    if (!_loop || length <= 0) {
        // Played once: the play head rests on the end frame.
        _frame = _end;
        _playing = false;
        applyFrame(_frame);
        if (!fireEvents(from, _end, inclusive)) return 0;
        if (_lastFrameCallback) {
            auto cb = _lastFrameCallback;
            cb();
        }
        return 0;
    }
    // Looping: finish this pass, then wrap as often as the step asks.
    int passes = 0;
    // With a range of 0 to 30, a step from 28 to 65 fires the events after 28 up to 30, wraps to
    // 35, fires 0 to 30, wraps to 5 and leaves the loop; the code below then fires 0 to 5.
    while (to >= _end - kEps) {
        if (passes < kMaxWrapsPerStep) {
            if (!fireEvents(from, _end, inclusive)) return 0;
            if (_lastFrameCallback) {
                auto cb = _lastFrameCallback;
                cb();
                if (serial != _playSerial || !_target) return 0;
            }
        }
        ++passes;
        // The tolerance in the loop test admits a head just short of the end, which would
        // otherwise land just below the start.
        to = std::max(static_cast<double>(_start), to - length);
        from = _start;
        inclusive = true;
        // At the limit the whole passes still left are dropped in one go and only the remainder is
        // kept.
        if (passes >= kMaxWrapsPerStep && to >= _end - kEps) to = _start + std::fmod(to - _start, length);
    }
    _frame = to;
    applyFrame(_frame);
    fireEvents(from, to, inclusive);
    return 0;
}

void ActionTimeline::applyFrame(double frame) {
    for (size_t i = 0; i < _tracks.size() && i < _bound.size(); ++i) {
        auto node = _bound[i].lock();
        if (!node) continue;
        const auto& kf = _tracks[i].frames;
        // The keyframes around the frame; before the first and after the last they hold.
        size_t hi = 0;
        while (hi < kf.size() && kf[hi].frame < frame - kEps) ++hi;
        double v[3];
        // Visible does not blend: it holds the last keyframe reached, so with keyframes at 0 and
        // 10, frame 9.5 still uses the one at 0.
        if (hi == 0 || hi == kf.size() || _tracks[i].property == Property::Visible) {
            const Keyframe& k = hi == kf.size() ? kf.back()
                                : (hi == 0 || std::fabs(kf[hi].frame - frame) <= kEps) ? kf[hi]
                                                                                       : kf[hi - 1];
            std::copy(k.v, k.v + 3, v);
        } else {
            const Keyframe& a = kf[hi - 1];
            const Keyframe& b = kf[hi];
            // Keyframes at 0 and 10 with values 100 and 200 give t = 0.4 and a value of 140 at
            // frame 4.
            const double t = b.frame == a.frame ? 1 : (frame - a.frame) / (b.frame - a.frame);
            for (int j = 0; j < 3; ++j) v[j] = a.v[j] + (b.v[j] - a.v[j]) * t;
        }
        switch (_tracks[i].property) {
            case Property::Position: node->setPosition(v[0], v[1]); break;
            case Property::Scale: node->setScale(v[0], v[1]); break;
            case Property::Rotation: node->setRotation(v[0]); break;
            case Property::Opacity: node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L))); break;
            case Property::Visible: node->setVisible(v[0] != 0); break;
            case Property::Color:
                node->setColor({static_cast<uint8_t>(std::clamp(std::lround(v[0]), 0L, 255L)),
                                static_cast<uint8_t>(std::clamp(std::lround(v[1]), 0L, 255L)),
                                static_cast<uint8_t>(std::clamp(std::lround(v[2]), 0L, 255L))});
                break;
        }
    }
}

core::RefPtr<ActionTimeline> ActionTimeline::clone() const {
    auto t = create();
    t->_duration = _duration;
    // The copy's range is the whole length, whatever part this timeline is playing.
    t->_end = _duration;
    t->_animations = _animations;
    t->_events = _events;
    t->_tracks = _tracks;
    t->_timeSpeed = _timeSpeed;
    t->setTag(getTag());
    return t;
}

}  // namespace engine::layout
