#include "marlinor/Hall/HallInit.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/boot/HallEntry.h"
#include "marlinor/Common/AnalyticsMgr.h"
#include "marlinor/Common/GameSoundMgr.h"
#include "marlinor/Hall/Config/ChannelConfig.h"
#include "marlinor/Hall/Config/SunvaleTables.h"
#include "marlinor/Hall/HallScene.h"

namespace marlinor {

void HallInit::addNeritSearchPath() {
    auto& files = engine::theFileUtils();
    files.setPopupNotify(false);
    using P = engine::Application::Platform;
    const P platform = engine::Application::getInstance()->getTargetPlatform();
    const bool apple = platform == P::OS_IPHONE || platform == P::OS_IPAD || platform == P::OS_MAC;
    const std::string writable = files.getWritablePath();
    const std::string src = apple ? "src/64bit/" : "src/";
    for (const std::string& path : {writable + src, src, writable + "res/", std::string("res/")}) files.addSearchPath(path);
}

core::RefPtr<engine::Scene> HallInit::run() {
    addNeritSearchPath();
    IsSunvaleNewVersion = ChannelConfig::isSunvaleNewVersion();
    // The mail count and the red-packet task count start at 0 in their stores.
    AnalyticsMgr::load();
    for (auto& [name, step] : SunvaleTables::startupSteps()) step();
    GameSoundMgr::load();
    // The lobby uses the runtime's and the hall's globals as the hall does.
    hall::HallEntry::requireGlobals("HallInit");
    return HallScene::create(!IsSunvaleNewVersion);
}

}  // namespace marlinor
