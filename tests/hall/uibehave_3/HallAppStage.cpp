#include "HallAppStage.h"

#include <unistd.h>

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/boot/HallAppServices.h"

namespace hall::test {

namespace {
std::filesystem::path freshDir() {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("gc_hallapp_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

HallAppStage::Prelude::Prelude(Platform platform)
    : dir(freshDir()),
      bridge(std::make_shared<RecordingNativeBridge>()),
      audio(std::make_shared<engine::NullAudioBackend>()) {
    auto& files = engine::theFileUtils();
    savedRoot = files.getDefaultResourceRootPath();
    savedWritable = files.getWritablePath();
    files.setWritablePath((dir / "").string());
    engine::UserDefault::destroyInstance();
    auto* app = engine::Application::getInstance();
    app->reset();
    app->setTargetPlatform(platform);
    app->setExitHandler([](int) {});
    engine::theAudioEngine().setBackend(audio);
    engine::SimpleAudioEngine::getInstance()->end();
    setNativeBridge(bridge);
}

HallAppStage::Prelude::~Prelude() {
    setNativeBridge(nullptr);
    engine::SimpleAudioEngine::getInstance()->end();
    engine::theAudioEngine().stopAll();
    engine::theAudioEngine().setBackend(nullptr);
    engine::Application::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    auto& files = engine::theFileUtils();
    files.setDefaultResourceRootPath(savedRoot);
    files.setWritablePath(savedWritable);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

HallAppStage::HallAppStage(Platform platform) : _prelude(platform) {
    _stage.useResources(GC_RES_DIR);
    _stage.scene();
}

HallAppStage::~HallAppStage() = default;

std::vector<std::string> HallAppStage::sounds() const {
    std::vector<std::string> out;
    for (const auto& line : _prelude.audio->calls()) {
        if (line.rfind("play ", 0) != 0) continue;
        size_t start = line.find(' ', 5);
        if (start == std::string::npos) continue;
        size_t end = line.find(' ', start + 1);
        out.push_back(line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1));
    }
    return out;
}

void replyEvent(int event, bool ok, const std::string& json) {
    theHallEventMgr->sendUiHandler(event, {core::Value(ok), core::Value(*core::parseJson(json))});
}

}  // namespace hall::test
