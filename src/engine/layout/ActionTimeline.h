#pragma once
// The timeline of a layout: a frame range at 60 frames a second with named
// animations (sub-ranges), frame events ("aniEnd", "eventEnter", ...) and
// keyframed properties of the layout's nodes (position, scale, rotation,
// opacity, visibility, colour), interpolated linearly.
//
// It runs as an action on the node it animates and never finishes by itself:
// a timeline that played once stays on its node, paused at its last frame,
// until it is played again or the node goes. Nodes of a layout that carry a
// timeline of their own run it under the node's own tag, so code finds it
// with node->getActionByTag(node->getTag()).
//
// Playing is explicit: gotoFrameAndPlay(start, loop), play(name, loop),
// gotoFrameAndPause(frame). A frame event fires when the play head reaches
// its frame (the start frame included, on the first step after a play); a
// handler may play, pause or remove the node, and the rest of that step is
// then dropped.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {
class Node;
}

namespace engine::layout {

struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// What a frame-event handler receives.
class EventFrame {
public:
    EventFrame(int frame, std::string event, Node* node) : _frame(frame), _event(std::move(event)), _node(node) {}
    int getFrameIndex() const { return _frame; }
    const std::string& getEvent() const { return _event; }
    // The node the event is bound to (the timeline's node unless the layout names another).
    Node* getNode() const { return _node; }

private:
    int _frame;
    std::string _event;
    Node* _node;
};

class ActionTimeline : public Action {
public:
    static constexpr double kFramesPerSecond = 60;
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Color };
    struct Keyframe {
        int frame = 0;
        double v[3] = {0, 0, 0};
    };
    struct EventMark {
        int frame;
        std::string event;
        std::string nodeName;
    };
    struct Track {
        std::string nodeName;
        Property property;
        std::vector<Keyframe> frames;
    };
    using FrameEventCallback = std::function<void(EventFrame* frame)>;

    static core::RefPtr<ActionTimeline> create();
    ActionTimeline();
    ~ActionTimeline() override;

    // ---- content ----
    // Length in frames; the play range runs from 0 to this frame.
    void setDuration(int frames);
    int getDuration() const { return _duration; }
    double getDurationInSeconds() const { return _duration / kFramesPerSecond; }
    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(const std::string& name);
    bool isAnimationInfoExists(const std::string& name) const;
    // A copy; an empty info (name "") when absent.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return _animations; }
    // nodeName "" binds the event to the timeline's own node.
    void addEventFrame(int frame, const std::string& event, const std::string& nodeName = "");
    // Keyframes of one property of the named node ("" is the timeline's node), in any order.
    void addTrack(const std::string& nodeName, Property property, std::vector<Keyframe> frames);
    const std::vector<EventMark>& getEventFrames() const { return _events; }
    const std::vector<Track>& getTracks() const { return _tracks; }

    // ---- playing ----
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    void gotoFrameAndPause(int frame);
    // An unknown name is logged and nothing changes.
    void play(const std::string& animationName, bool loop);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLoop() const { return _loop; }
    // The animation the last play(name, loop) started ("" after a play by frames).
    const std::string& getPlayingAnimationName() const { return _animationName; }
    void setTimeSpeed(double speed) { _timeSpeed = speed < 0 ? 0 : speed; }
    double getTimeSpeed() const { return _timeSpeed; }
    int getCurrentFrame() const;
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }

    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    // Called when a play without loop reaches its end frame, or at each wrap of a loop.
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }

    // A fresh copy of the content (not its play state or handlers), for another node.
    core::RefPtr<ActionTimeline> clone() const;

    // ---- as an action ----
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    double step(double dt) override;

private:

    void startPlay(int start, int end, int current, bool loop);
    // Fires the events in [from, to] (from excluded unless inclusive); false
    // when a handler changed the play state.
    bool fireEvents(double from, double to, bool inclusive);
    void applyFrame(double frame);
    Node* nodeNamed(const std::string& name) const;

    int _duration = 0;
    std::vector<AnimationInfo> _animations;
    std::vector<EventMark> _events;
    std::vector<Track> _tracks;

    bool _playing = false;
    bool _loop = false;
    bool _fresh = false;  // the start frame's events are still to fire
    int _start = 0, _end = 0;
    double _frame = 0;
    std::string _animationName;
    double _timeSpeed = 1;
    unsigned _playSerial = 0;
    FrameEventCallback _frameEventCallback;
    std::function<void()> _lastFrameCallback;
    std::vector<core::WeakRef<Node>> _bound;  // one per track, then one per event
};

}  // namespace engine::layout
