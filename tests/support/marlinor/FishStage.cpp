/*
 * Swaps in a test's resource root and recording audio backend, then loads the sound manager once
 * both are in place.
 */
#include "support/marlinor/FishStage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "support/engine/SoundsPlayed.h"

namespace marlinor::test {

FishStage::FishStage(const std::string& resources) : _audio(std::make_shared<engine::NullAudioBackend>()) {
    // Read before useResources so that the destructor can put the earlier root back.
    _savedRoot = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    _stage.useResources(resources);
    engine::theAudioEngine().setBackend(_audio);
    GameSoundMgr::load();
}

FishStage::~FishStage() {
    // Sounds are stopped while the recording backend is still set.
    engine::theAudioEngine().stopAll();
    engine::theAudioEngine().setBackend(nullptr);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(_savedRoot);
}

std::vector<std::string> FishStage::sounds() const { return engine::test::soundsPlayed(*_audio); }

}  // namespace marlinor::test
