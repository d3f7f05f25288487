/*
 * Starts an effect's sequences by id or name, each one a named animation on one shared timeline,
 * and reports the end of those that do not loop. Both lookups end in run, which puts the timeline
 * back on its node if needed.
 */
#include "engine/layout/AnimationManager.h"

#include "core/Log.h"
#include "engine/scene/Node.h"

namespace engine::layout {

AnimationManager::~AnimationManager() {
    // The timeline may outlive the manager on its node's action list.
    if (_timeline && _completed) _timeline->clearLastFrameCallFunc();
}

AnimationManager* AnimationManager::of(const Node* node) {
    return node ? dynamic_cast<AnimationManager*>(node->getComponent(kName)) : nullptr;
}

void AnimationManager::run(const Sequence& s) {
    if (!_timeline) return;
    // A node that was cleaned up and shown again gets its timeline back.
    if (Node* owner = getOwner(); owner && _timeline->getTarget() != owner) owner->runAction(_timeline);
    _running = s.name;
    _timeline->play(s.name, s.loop);
}

void AnimationManager::runAnimationsForSequenceIdTweenDuration(int id, double) {
    for (const auto& s : _sequences)
        if (s.id == id) return run(s);
    GC_WARN("effect animation: no sequence {}", id);
}

void AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    for (const auto& s : _sequences)
        if (s.name == name) return run(s);
    GC_WARN("effect animation: no sequence \"{}\"", name);
}

void AnimationManager::setAnimationCompletedCallback(std::function<void()> callback) {
    _completed = std::move(callback);
    // Without a timeline the callback is stored but not hooked up, so setTimeline has to come
    // first.
    if (!_timeline) return;
    if (!_completed) {
        _timeline->clearLastFrameCallFunc();
        return;
    }
    _timeline->setLastFrameCallFunc([this] {
        // The last-frame handler also runs at each wrap of a loop, which is no completion.
        if (_timeline && !_timeline->isLoop() && _completed) {
            auto cb = _completed;
            cb();
        }
    });
}

}  // namespace engine::layout
