/*
 * Brings the hall up in a fixed order: screen configuration, binding of the globals through
 * HallInit, a check that they are bound, then the login scene. The steps share the global
 * pointers: HallInit sets its own, requireGlobals checks them, and showLoginScene dereferences
 * theConfigMgr without a test, so the order cannot be changed. Only the last step is trapped; an
 * exception from an earlier one leaves start, while a failure to show the scene is logged and
 * becomes false.
 */
#include "hall/boot/HallEntry.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/BoundGlobals.h"
#include "core/CallTrace.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/boot/HallInit.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/Myself.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"
#include "runtime/SessionMgr.h"

namespace hall {

// Because the height is fixed, the visible width follows the frame: a 4:3 frame shows 1024 units
// across and a 2:1 frame 1536, so layouts cannot count on the design width.
void HallEntry::applyHallConfiguration() {
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    // Fixed height for every shape of frame: narrow (4:3) and wide alike are
    // fitted by their height to 768 design units.
    director->setDesignResolutionSize(engine::Director::kDesignWidth, engine::Director::kDesignHeight,
                                      engine::ResolutionPolicy::FIXED_HEIGHT);
}

void HallEntry::requireGlobals(std::string_view startUp) {
    // The list takes the pointers as they stand at this call. theConfigMgr exists in both
    // namespaces, so the runtime's carries its prefix in the message and the unqualified one is
    // the hall's.
    core::requireBound(startUp, {
        // The runtime's, bound before the entry runs.
        {"theGameAppRuntime", runtime::theGameAppRuntime},
        {"thePlazaSession", runtime::thePlazaSession},
        {"thePlazaController", runtime::thePlazaController},
        {"theRoomController", runtime::theRoomController},
        {"theSessionMgr", runtime::theSessionMgr},
        {"theMyself", runtime::theMyself},
        {"theObjectMgr", runtime::theObjectMgr},
        {"theScriptMgr", runtime::theScriptMgr},
        {"runtime::theConfigMgr", runtime::theConfigMgr},
        {"theAnalyticsMgr", runtime::theAnalyticsMgr},
        {"theAppDelegateBase", runtime::theAppDelegateBase},
        {"theAgentManager", runtime::theAgentManager},
        // The hall's, bound by its initialisation.
        {"theConfigMgr", theConfigMgr},
        {"theVexoApiClient", theVexoApiClient},
        {"theVexoApiRequest", theVexoApiRequest},
        {"theMicroServiceApi", theMicroServiceApi},
        {"theVexoClientLogic", theVexoClientLogic},
        {"theHallDataMgr", theHallDataMgr},
        {"theGameClientLibUtil", theGameClientLibUtil},
        {"theXml", theXml},
        {"theAudioMgr", theAudioMgr},
        {"theHallEventMgr", theHallEventMgr},
        {"theVexoAppHelper", theVexoAppHelper},
        {"thePayEventMgr", thePayEventMgr},
    });
}

void HallEntry::showLoginScene() {
    std::string_view name = theConfigMgr->isZephClient() ? kZephLoginScene : kLoginScene;
    // Created with no argument: not a switch of account, so it may log in automatically.
    auto scene = createScene(name);
    // A null scene becomes an exception before replaceScene is reached, so the running scene stays
    // and the trap in start logs the name that failed.
    if (!scene) throw std::runtime_error("no scene registered as " + std::string(name));
    engine::Director::getInstance()->replaceScene(scene);
}

bool HallEntry::start() {
    applyHallConfiguration();
    HallInit::run();
    // HallInit::run does not fail on every gap: it passes over a step without a binder, and
    // bindPlazaSession only warns when there is no game runtime. This check stops the start-up for
    // a listed global that is still null.
    requireGlobals();
    try {
        showLoginScene();
        return true;
    } catch (const std::exception& e) {
        // Where the trap stands: the error itself carries no trace of its own.
        GC_ERROR("HallEntry: the login scene could not be shown (HallEntry::showLoginScene): {}\n{}", e.what(),
                 core::callTrace());
        GC_ERROR("{}", e.what());
        return false;
    }
}

}  // namespace hall
