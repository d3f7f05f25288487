#pragma once
// The fishing app's test stage: fresh hall globals (the data store, the hub)
// on a fresh director with the manual clock, the engine's strict stage for
// taps and texts, a silent audio backend that records every sound, and the
// sound manager loaded afresh.
//
//   marlinor::test::FishStage s;               // layouts from res/
//   auto layer = LayerBase::create<MyLayer>();
//   s.scene()->addChild(layer);
//   layer->show();
//   s.advance(0.3);
//   EXPECT_EQ(s.sounds(), (std::vector<std::string>{"sunvaleSound/open.mp3"}));
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "support/engine/ScratchWritable.h"
#include "support/engine/Stage.h"
#include "support/hall/HallHarness.h"

namespace marlinor::test {

class FishStage {
public:
    // Layouts are read from resources (the shipped res/ unless told).
    explicit FishStage(const std::string& resources = GC_RES_DIR);
    ~FishStage();
    FishStage(const FishStage&) = delete;
    FishStage& operator=(const FishStage&) = delete;

    hall::test::HallHarness& hall() { return _hall; }
    engine::test::Stage& stage() { return _stage; }
    engine::Scene* scene() { return _stage.scene(); }
    void tick(double dt = 1.0 / 60) { _stage.tick(dt); }
    void advance(double seconds) { _stage.advance(seconds); }
    bool tap(std::string_view name) { return _stage.tap(name); }
    void tap(const engine::Vec2& point) { _stage.tap(point); }

    // The sounds started since the stage was made (or since clearSounds), by path.
    std::vector<std::string> sounds() const;
    void clearSounds() { _audio->clearCalls(); }
    engine::NullAudioBackend& audio() { return *_audio; }

private:
    engine::test::ScratchWritable _writable;  // first: the sound manager reads its volumes from storage
    hall::test::HallHarness _hall;
    engine::test::Stage _stage;
    std::shared_ptr<engine::NullAudioBackend> _audio;
    std::string _savedRoot;
};

}  // namespace marlinor::test
