/*
 * Keeps the time of named animations on numbered tracks and reports each finished play or loop to
 * the listener. update scales the frame's time and gives it to advance, which spends it track by
 * track on delays, loops and queued entries. A track owns its entries, so the pointers handed out
 * last only until the entry is replaced, cleared or followed by the next one. currentSheetFrame
 * turns the state of track 0 into a picture, while applyBounds keeps the node's size and anchor in
 * step with the flips.
 */
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>

#include "core/Log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

core::RefPtr<SkeletonNode> SkeletonNode::create(std::shared_ptr<const SkeletonData> data) {
    return core::make<SkeletonNode>(std::move(data));
}

// Null data is replaced by the defaults, so _data can be dereferenced everywhere without a check.
SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data)
    : _data(data ? std::move(data) : std::make_shared<const SkeletonData>()) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    applyBounds();
}

void SkeletonNode::applyBounds() {
    // The node's content is the bounds; the anchor sits on the skeleton's
    // origin, so the node's position places the skeleton's origin.
    Rect r = _data->bounds;
    // Mirrors the box about the origin: x = -20 with width 100 covers -20 to 80, and flipped it
    // covers -80 to 20, so x becomes 20 - 100 = -80.
    if (_flipX) r.origin.x = -r.origin.x - r.size.width;
    if (_flipY) r.origin.y = -r.origin.y - r.size.height;
    setContentSize(r.size);
    // The anchor is a fraction of the size: x = -20 with width 100 gives 0.2, and 0.8 once
    // flipped. A side of zero length would divide by zero, so it takes the middle.
    setAnchorPoint({r.size.width > 0 ? -r.origin.x / r.size.width : 0.5,
                    r.size.height > 0 ? -r.origin.y / r.size.height : 0.5});
}

std::optional<Rect> SkeletonNode::currentSheetFrame() const {
    auto it = _tracks.find(0);
    const TrackEntry* e = it != _tracks.end() ? it->second.current.get() : nullptr;
    // With nothing on track 0 the node shows the first frame of "stand".
    if (!e) return _data->sheetFrame("stand", 0, 1);
    // A looping entry's time runs on past one loop.
    const double time = e->loop && e->duration > 0 ? std::fmod(e->time, e->duration) : e->time;
    // A loop of duration 2 at time 4.5 shows 0.5. A single play passes its time unchanged, and
    // sheetFrame holds the last frame once that exceeds the duration.
    return _data->sheetFrame(e->animation, time, e->duration);
}

void SkeletonNode::setFlippedX(bool flipped) { _flipX = flipped; applyBounds(); }
void SkeletonNode::setFlippedY(bool flipped) { _flipY = flipped; applyBounds(); }

std::unique_ptr<TrackEntry> SkeletonNode::makeEntry(int trackIndex, std::string_view name, bool loop) const {
    const auto duration = _data->durationOf(name);
    if (!duration) {
        GC_WARN("skeleton: no animation \"{}\"", name);
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->trackIndex = trackIndex;
    e->animation = std::string(name);
    e->loop = loop;
    e->duration = *duration;
    return e;
}

TrackEntry* SkeletonNode::setAnimation(int trackIndex, std::string_view name, bool loop) {
    // The entry is made before the track is touched, so an unknown name neither creates a track
    // nor disturbs one.
    auto e = makeEntry(trackIndex, name, loop);
    if (!e) return nullptr;
    Track& t = _tracks[trackIndex];
    t.queued.clear();
    t.current = std::move(e);
    return t.current.get();
}

TrackEntry* SkeletonNode::addAnimation(int trackIndex, std::string_view name, bool loop, double delay) {
    auto e = makeEntry(trackIndex, name, loop);
    if (!e) return nullptr;
    e->delay = delay < 0 ? 0 : delay;
    // delay keeps the value asked for, while delayLeft is what advance counts down.
    e->delayLeft = e->delay;
    Track& t = _tracks[trackIndex];
    // An entry that starts an empty track still waits out its delay, since advance counts
    // delayLeft down on the current entry.
    if (!t.current) {
        t.current = std::move(e);
        return t.current.get();
    }
    t.queued.push_back(std::move(e));
    return t.queued.back().get();
}

TrackEntry* SkeletonNode::getCurrent(int trackIndex) {
    auto it = _tracks.find(trackIndex);
    return it == _tracks.end() ? nullptr : it->second.current.get();
}

void SkeletonNode::clearTrack(int trackIndex) { _tracks.erase(trackIndex); }
void SkeletonNode::clearTracks() { _tracks.clear(); }

void SkeletonNode::setMix(std::string_view from, std::string_view to, double seconds) {
    // The pair is ordered: a mix from one animation to another says nothing about the way back.
    _mixes[{std::string(from), std::string(to)}] = seconds < 0 ? 0 : seconds;
}

double SkeletonNode::getMix(std::string_view from, std::string_view to) const {
    auto it = _mixes.find(std::pair<std::string, std::string>(from, to));
    return it == _mixes.end() ? _defaultMix : it->second;
}

// Spends dt on one track and carries what is left over into the next loop or queued entry. With
// 0.2 seconds to go and dt 0.5, the entry completes and 0.3 passes on; a queued entry with delay
// 0.1 is then 0.2 seconds in.
void SkeletonNode::advance(int trackIndex, double dt) {
    core::RefPtr<Node> keep(this);  // a listener may remove the node
    double left = dt;
    // Each pass ends one loop or one entry; the bound only guards a broken file.
    for (int pass = 0; pass < 10000; ++pass) {
        auto it = _tracks.find(trackIndex);
        if (it == _tracks.end() || !it->second.current) return;
        TrackEntry* e = it->second.current.get();
        if (e->delayLeft > 0) {
            const double wait = std::min(left, e->delayLeft);
            e->delayLeft -= wait;
            left -= wait;
            if (e->delayLeft > 0) return;
        }
        if (!e->loop && e->completed) {  // holds its last pose
            e->time += left;
            return;
        }
        // time is not reset between loops, so the end is counted from the start: after 2 loops of
        // 1.5 seconds the next one ends at 4.5.
        const double end = e->loop ? (e->loops + 1) * e->duration : e->duration;
        // Within a nanosecond counts as reached, so frame sums that round
        // below an animation's length still complete it on that frame.
        if (left < end - e->time - kTimeEpsilon) {
            e->time += left;
            return;
        }
        // The tolerance can accept an end slightly ahead of the time left, which would make the
        // remainder negative without the max.
        left = std::max(0.0, left - (end - e->time));
        e->time = end;
        if (e->loop) ++e->loops;
        else e->completed = true;
        // The listener gets a copy because it may replace or clear the track, which destroys the
        // entry e points to.
        const TrackEntry done = *e;
        if (_onComplete) _onComplete(done);
        it = _tracks.find(trackIndex);
        // Only the pointer is compared here, as e may already be gone. The rest of dt is dropped,
        // so an animation the listener set begins with the next update.
        if (it == _tracks.end() || it->second.current.get() != e) return;  // the listener changed the track
        Track& t = it->second;
        // A looping entry gives way too, at the end of the loop in which something is waiting. The
        // move destroys the old entry, so e must not be used after it.
        if (!t.queued.empty()) {
            t.current = std::move(t.queued.front());
            t.queued.pop_front();
            continue;
        }
        // Such a loop uses up no time, so without this return the passes would repeat, calling the
        // listener each time, until the bound stops them.
        if (e->loop && e->duration <= 0) return;  // an empty loop completes once per frame
    }
}

void SkeletonNode::update(double dt) {
    const double scaled = dt * _timeScale;
    std::vector<int> tracks;
    // The indices are copied first because a listener may add or erase tracks, which could
    // invalidate an iterator over the map. advance returns at once for a track that has gone.
    for (const auto& [index, t] : _tracks) tracks.push_back(index);
    for (int index : tracks) advance(index, scaled);
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

}  // namespace engine
