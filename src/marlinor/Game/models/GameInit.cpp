#include "marlinor/Game/models/GameInit.h"

#include <exception>
#include <map>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "hall/boot/HallEntry.h"
#include "marlinor/Common/AnalyticsMgr.h"
#include "marlinor/Game/models/GameCore.h"
#include "marlinor/Game/models/GameShare.h"

namespace marlinor {

namespace {

std::map<std::string, GameInit::Binder, std::less<>>& binders() {
    static std::map<std::string, GameInit::Binder, std::less<>> table;
    return table;
}

std::string& packageFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

const std::vector<std::string>& GameInit::globalOrder() {
    static const std::vector<std::string> order = {
        "vexo",           "AnalyticsMgr",   "Utility",       "NeritServiceString", "SunvaleConfig",
        "theSunvaleMicroServiceApi",        "SunvaleApiEventMgr", "ClientLogic",  "GameEvents",
        "GameSoundMgr",   "MsgConfig",      "TimeHelper",    "RechargeLayer",      "ActivityConfig",
        "GameTreeConfig",
    };
    return order;
}

void GameInit::setBinder(std::string_view global, Binder binder) { binders()[std::string(global)] = std::move(binder); }
void GameInit::clearBinders() { binders().clear(); }

GameInit::LayerFactory& GameInit::layers() {
    static LayerFactory registry;
    return registry;
}

void GameInit::setPackageFolder(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    packageFolder() = std::move(folder);
}

// Downloaded copies in the writable folder come first, except for the battle
// image folder, where the packaged copy comes first.
void GameInit::addSearchPaths() {
    auto& files = engine::theFileUtils();
    auto platform = engine::Application::getInstance()->getTargetPlatform();
    using P = engine::Application::Platform;
    const bool apple = platform == P::OS_IPHONE || platform == P::OS_IPAD || platform == P::OS_MAC;
    const std::string w = files.getWritablePath();
    const std::string p = packageFolder();
    const std::string s = apple ? "src/64bit/" : "src/";
    const std::string battle = "res/marlinor/game/images/battle/";
    for (const std::string& path : {w + p + s, w + p + "res/", p + s, p + "res/", p + battle, w + p + battle})
        files.addSearchPath(path);
}

// The analytics table is loaded here unless a binder takes its place: it
// makes sure the runtime's analytics object exists.
void GameInit::bindGlobals() {
    for (const auto& name : globalOrder()) {
        auto it = binders().find(name);
        if (it != binders().end() && it->second)
            it->second();
        else if (name == "AnalyticsMgr")
            AnalyticsMgr::load();
    }
}

// The battle uses the runtime's and the hall's globals as the hall does.
void GameInit::requireGlobals() { hall::HallEntry::requireGlobals("GameInit"); }

// Every module of the package is loaded afresh by the battle. The battle
// singleton is one of them: a battle left without its own clean-up still
// starts the next one on a new client.
void GameInit::purgeModules(core::ModuleCache& modules) {
    for (const auto& name : modules.loadedNames()) {
        if (name.find(GameShare::GAME_NAME_ENGLISH) == std::string::npos) continue;
        modules.drop(name);
        GC_LOG("GameInit: module {} removed", name);
    }
    GameCore::deletIntance();
}

void GameInit::run(core::ModuleCache& modules) {
    engine::theFileUtils().setPopupNotify(false);
    addSearchPaths();
    bindGlobals();
    requireGlobals();
    try {
        purgeModules(modules);
        core::theRandom().seed(static_cast<uint64_t>(core::theClock().epochSeconds()));
        auto scene = engine::Scene::create();
        auto layer = layers().create("FishLoadingScene");
        if (!layer) throw std::runtime_error("FishLoadingScene is not registered");
        scene->addChild(layer.get());
        engine::Director::getInstance()->replaceScene(scene);
    } catch (const std::exception& e) {
        GC_ERROR("GameInit: {}", e.what());
    }
}

}  // namespace marlinor
