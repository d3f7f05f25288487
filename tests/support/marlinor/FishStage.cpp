#include "support/marlinor/FishStage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "marlinor/Common/GameSoundMgr.h"

namespace marlinor::test {

FishStage::FishStage(const std::string& resources) : _audio(std::make_shared<engine::NullAudioBackend>()) {
    _savedRoot = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    _stage.useResources(resources);
    engine::theAudioEngine().setBackend(_audio);
    GameSoundMgr::load();
}

FishStage::~FishStage() {
    engine::theAudioEngine().stopAll();
    engine::theAudioEngine().setBackend(nullptr);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(_savedRoot);
}

std::vector<std::string> FishStage::sounds() const {
    std::vector<std::string> out;
    for (const auto& line : _audio->calls()) {
        if (line.rfind("play ", 0) != 0) continue;
        size_t nameStart = line.find(' ', 5);
        if (nameStart == std::string::npos) continue;
        size_t nameEnd = line.find(' ', nameStart + 1);
        out.push_back(line.substr(nameStart + 1, nameEnd == std::string::npos ? std::string::npos : nameEnd - nameStart - 1));
    }
    return out;
}

}  // namespace marlinor::test
