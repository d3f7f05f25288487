#pragma once
// The skeletal-animation stand-in: a node that plays named animations on
// tracks with the durations its data gives, fires the completion listener
// with the animation's name and track, keeps the mix times asked for, and
// answers its bounding box from the skeleton's bounds. Nothing is drawn
// beyond the node itself; tint, opacity and scale are the node's.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    bool loop = false;
    double delay = 0;     // queued entries: seconds after the previous one's end
    double duration = 0;  // one loop
    double time = 0;      // seconds played
    int loops = 0;        // loops completed
    bool completed = false;
    double delayLeft = 0;
};

class SkeletonNode : public Node {
public:
    using CompleteListener = std::function<void(const TrackEntry& entry)>;

    static core::RefPtr<SkeletonNode> create(std::shared_ptr<const SkeletonData> data);
    explicit SkeletonNode(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays (and drops what was queued on it).
    // Unknown animation: a log line, the track is left as it was, null.
    TrackEntry* setAnimation(int trackIndex, std::string_view name, bool loop);
    // Queues after the track's current entry (or starts it when the track is empty).
    TrackEntry* addAnimation(int trackIndex, std::string_view name, bool loop, double delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0);
    void clearTrack(int trackIndex = 0);
    void clearTracks();

    void setMix(std::string_view from, std::string_view to, double seconds);
    // The mix time of the pair, the default mix when none was set.
    double getMix(std::string_view from, std::string_view to) const;
    void setDefaultMix(double seconds) { _defaultMix = seconds; }

    void setTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    double getTimeScale() const { return _timeScale; }

    void setCompleteListener(CompleteListener listener) { _onComplete = std::move(listener); }

    // Mirrors the skeleton (its bounds) inside the node.
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    // Advances the animations by dt seconds times the time scale; every frame
    // while running. update(0) settles the pose, so the bounding box read
    // after it is the skeleton's (the node's content spans the bounds).
    void update(double dt) override;
    void onEnter() override;
    void onExit() override;

    const SkeletonData& data() const { return *_data; }
    // The part of the skeleton's sheet that shows track 0 now (data().sheet.file), or nothing.
    std::optional<Rect> currentSheetFrame() const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queued;
    };
    std::unique_ptr<TrackEntry> makeEntry(int trackIndex, std::string_view name, bool loop) const;
    void advance(int trackIndex, double dt);
    void applyBounds();

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, Track> _tracks;
    std::map<std::pair<std::string, std::string>, double, std::less<>> _mixes;
    double _defaultMix = 0;
    double _timeScale = 1;
    bool _flipX = false, _flipY = false;
    CompleteListener _onComplete;
};

}  // namespace engine
