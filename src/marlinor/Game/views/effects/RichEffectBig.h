#pragma once
// The own seat's big win: the amount counts up in steps of ten thousand,
// a hundred thousand, a million ..., each step with its sound, then the node
// shrinks away.
#include <cstdint>

#include "core/Ref.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/scene/Node.h"

namespace marlinor {

class RichEffectBig : public engine::Node {
public:
    static constexpr const char* kLayout = "marlinor/game/ui/sunvale/effect/nodeEffectBig.csb";
    static constexpr const char* kSound = "sunvaleSound/RichEffectBig.mp3";

    static core::RefPtr<RichEffectBig> create();
    RichEffectBig();

    void show(int64_t amount);
    static int calculateLevel(int64_t amount);
    static double getAniTime(int level);

    void update(double dt) override;
    int64_t getBeginAmount() const { return _beginAmount; }
    int64_t getEndAmount() const { return _endAmount; }

private:
    void showStep(int64_t begin, int64_t end);
    void shrinkAni();
    void setParticles(bool on);

    double _showTime = 0.5;
    double _hadShowTime = 0;
    bool _pulsed = true;
    int64_t _beginAmount = 0, _endAmount = 0;
    double _scaleTime = 0.1;
    double _stepInterval = 0.9;
    int _level = 1;
    double _shrinkTime = 3;
    core::RefPtr<engine::Node> _root;
    core::RefPtr<engine::layout::ActionTimeline> _timeline;
    engine::Node* _numWealth = nullptr;
};

}  // namespace marlinor
