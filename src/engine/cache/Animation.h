#pragma once
// A frame animation: sprite frames shown in order, each for the same delay,
// played `loops` times. An animation is data; the Animate action plays it on
// a sprite.
#include <vector>

#include "core/Ref.h"
#include "engine/cache/SpriteFrame.h"

namespace engine {

class Animation : public core::Ref {
public:
    using Frames = std::vector<core::RefPtr<SpriteFrame>>;

    static core::RefPtr<Animation> create() { return core::make<Animation>(); }
    // Null frames are left out.
    static core::RefPtr<Animation> createWithSpriteFrames(const Frames& frames, double delayPerUnit = 0,
                                                          unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    const Frames& getFrames() const { return _frames; }

    void setDelayPerUnit(double seconds) { _delay = seconds < 0 ? 0 : seconds; }
    double getDelayPerUnit() const { return _delay; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Whether the sprite gets back the frame it showed before, at the end.
    void setRestoreOriginalFrame(bool restore) { _restore = restore; }
    bool getRestoreOriginalFrame() const { return _restore; }

    // One loop: frames times the delay.
    double getDuration() const { return static_cast<double>(_frames.size()) * _delay; }

private:
    Frames _frames;
    double _delay = 0;
    unsigned _loops = 1;
    bool _restore = false;
};

}  // namespace engine
