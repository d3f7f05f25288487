/*
 * Puts process-wide engine state into a known condition before the hall starts and gives it back
 * afterwards. The stage builds its prelude first, then the hall, then the engine stage, and
 * destroys them in reverse, so the hall starts and ends while the private folder, the recording
 * bridge and the null audio are in place. Two free helpers then feed web replies to the running
 * hall.
 */
#include "HallAppStage.h"

#include <gtest/gtest.h>



#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "core/JsonUtil.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/ui/usercentre/BindMobileLayer.h"
#include "runtime/MessageBoxLayer.h"
#include "hall/boot/HallAppServices.h"
#include "support/engine/ScratchWritable.h"
#include "support/engine/SoundsPlayed.h"

namespace hall::test {

HallAppStage::Prelude::Prelude(Platform platform)
    : dir(engine::test::freshFolder("gc-hallapp")),
      bridge(std::make_shared<RecordingNativeBridge>()),
      audio(std::make_shared<engine::NullAudioBackend>()) {
    auto& files = engine::theFileUtils();
    savedRoot = files.getDefaultResourceRootPath();
    savedWritable = files.getWritablePath();
    files.setWritablePath((dir / "").string());
    // Dropped after the path change, so no storage instance from an earlier test outlives the
    // switch to the private folder.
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
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

HallAppStage::HallAppStage(Platform platform) : _prelude(platform) {
    _stage.useResources(GC_RES_DIR);
    _stage.scene();
}

HallAppStage::~HallAppStage() = default;

std::vector<std::string> HallAppStage::sounds() const { return engine::test::soundsPlayed(*_prelude.audio); }

void replyEvent(int event, bool ok, const std::string& json) {
    // The text must be valid JSON, because the parse result is dereferenced without a test.
    theHallEventMgr->sendUiHandler(event, {core::Value(ok), core::Value(*core::parseJson(json))});
}

void bindInDialog(HallAppStage& s, BindMobileLayer& dialog) {
    dialog.numberBox()->setText("13800138000");
    dialog.codeBox()->setText("135790");
    dialog.onSaveBtnClick();
    engine::HttpReply bound;
    bound.status = 200;
    bound.body = R"({"IsSuccess": true, "Message": ""})";
    // The save click must already have sent this request. On failure the assertion leaves only
    // this helper, and the calling test runs on.
    ASSERT_TRUE(s.hall().http().completeWith("https://api.vexo.local/v2/BindMobile", bound));
    s.tick();
    s.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    s.tick();
}

}  // namespace hall::test
