#pragma once
// The animation manager of an effect file (the older ".ccbi" effects): its
// sequences are the timeline's named animations, numbered in file order
// from 0 unless the file gives ids. Running a sequence again restarts it
// from its first frame (state effects rerun sequence 0 every few seconds).
// The manager lives on its node as a component, so it goes with the node.
#include <functional>
#include <string>
#include <vector>

#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Component.h"

namespace engine::layout {

class AnimationManager : public Component {
public:
    static constexpr const char* kName = "__animation_manager";
    struct Sequence {
        int id = 0;
        std::string name;
        bool loop = false;
    };

    AnimationManager() : Component(kName) {}
    ~AnimationManager() override;
    // The manager attached to node (the effect's root), or null.
    static AnimationManager* of(const Node* node);

    void setTimeline(core::RefPtr<ActionTimeline> timeline) { _timeline = std::move(timeline); }
    ActionTimeline* getTimeline() const { return _timeline.get(); }
    void addSequence(const Sequence& s) { _sequences.push_back(s); }
    const std::vector<Sequence>& getSequences() const { return _sequences; }

    // Unknown ids and names are logged and run nothing. tweenDuration is
    // accepted for the callers' sake; sequences start at once.
    void runAnimationsForSequenceIdTweenDuration(int id, double tweenDuration = 0);
    void runAnimationsForSequenceNamed(const std::string& name);
    const std::string& getRunningSequenceName() const { return _running; }
    bool isRunning() const { return _timeline && _timeline->isPlaying(); }
    // Called when a sequence that does not loop reaches its end.
    void setAnimationCompletedCallback(std::function<void()> callback);

private:
    void run(const Sequence& s);

    core::RefPtr<ActionTimeline> _timeline;
    std::vector<Sequence> _sequences;
    std::string _running;
    std::function<void()> _completed;
};

}  // namespace engine::layout
