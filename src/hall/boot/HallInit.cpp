#include "hall/boot/HallInit.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/Log.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/XmlReader.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/RuntimeConfigNative.h"
#include "hall/uibehave_3/controller/MicroServiceApi.h"
#include "hall/uibehave_3/controller/VexoApiClient.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/boot/HallAppServices.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/PlazaSession.h"

namespace hall {

namespace {

std::vector<std::string>& bound() {
    static std::vector<std::string> names;
    return names;
}

// Tables compiled into the client need no binding; their step marks the point
// from which later services may read them.
void compiledIn() {}

// The runtime binds its own objects before the entry runs; the hall relies on
// them from here on, so a missing one is said once, where it matters.
void requireAppDelegate() {
    if (!runtime::theAppDelegateBase) GC_WARN("HallInit: the runtime has no app delegate");
}

runtime::PlazaSession* plazaBefore = nullptr;

void bindPlazaSession() {
    plazaBefore = runtime::thePlazaSession;
    if (runtime::theGameAppRuntime)
        runtime::thePlazaSession = runtime::theGameAppRuntime->GetPlazaSession();
    else
        GC_WARN("HallInit: no game runtime, thePlazaSession stays unbound");
}

void unbindPlazaSession() { runtime::thePlazaSession = plazaBefore; }

// The hall's half of the configuration manager over the runtime's native half.
struct BoundConfig {
    std::unique_ptr<RuntimeConfigNative> native;
    std::unique_ptr<HallConfigMgr> mgr;
};
BoundConfig boundConfig;

void bindConfigMgr() {
    if (!runtime::theConfigMgr) throw std::runtime_error("HallInit: the runtime has no configuration manager");
    boundConfig.native = std::make_unique<RuntimeConfigNative>(*runtime::theConfigMgr);
    boundConfig.mgr = std::make_unique<HallConfigMgr>(*boundConfig.native);
    theConfigMgr = boundConfig.mgr.get();
}

void unbindConfigMgr() {
    if (theConfigMgr == boundConfig.mgr.get()) theConfigMgr = nullptr;
    boundConfig.mgr.reset();
    boundConfig.native.reset();
}

// A service owned by the start-up and reached through its global.
template <class T, T*& global>
HallInit::Step owned(const char* name) {
    static std::unique_ptr<T> instance;
    return {name,
            [] {
                instance = std::make_unique<T>();
                global = instance.get();
            },
            [] {
                if (global == instance.get()) global = nullptr;
                instance.reset();
            }};
}

void bindHallEventMgr() {
    theHallEventMgr = new HallEventMgr();
    theHallEventMgr->registPlazaHandler();
    if (theHallDataMgr)
        theHallDataMgr->setMatchRoomDaemonFactory([](core::RefPtr<runtime::RoomInfo> room) {
            return core::RefPtr<MatchRoomDaemonBase>(MatchRoomDaemon::create(std::move(room)));
        });
}

void unbindHallEventMgr() {
    if (theHallDataMgr) theHallDataMgr->setMatchRoomDaemonFactory({});
    if (theHallEventMgr) theHallEventMgr->removePlazaHandler();
    delete theHallEventMgr;
    theHallEventMgr = nullptr;
}

}  // namespace

std::vector<HallInit::Step>& HallInit::table() {
    // A step without a binder belongs to a service whose module is not in the
    // client yet; that module provides it (provide) and nothing else changes.
    static std::vector<Step> steps{
        {"UIBehave", compiledIn, {}},
        {"theAppDelegateBase", requireAppDelegate, {}},
        {"thePlazaSession", bindPlazaSession, unbindPlazaSession},
        {"theConfigMgr", bindConfigMgr, unbindConfigMgr},
        {"AnalyticsEventDefineConstants", compiledIn, {}},
        {"ClientString", compiledIn, {}},
        {"HallConstants", compiledIn, {}},
        {"ServiceString", compiledIn, {}},
        owned<VexoApiClient, theVexoApiClient>("theVexoApiClient"),
        // Reads the API base address from theConfigMgr as it is made.
        owned<VexoApiRequest, theVexoApiRequest>("theVexoApiRequest"),
        owned<MicroServiceApi, theMicroServiceApi>("theMicroServiceApi"),
        vexoClientLogicStep(),
        owned<HallDataMgr, theHallDataMgr>("theHallDataMgr"),
        owned<GameClientLibUtil, theGameClientLibUtil>("theGameClientLibUtil"),
        owned<XmlReader, theXml>("theXml"),
        audioMgrStep(),
        {"theHallEventMgr", bindHallEventMgr, unbindHallEventMgr},
        vexoAppHelperStep(),
        owned<PayEventMgr, thePayEventMgr>("thePayEventMgr"),
        // Dialog classes opened by name; the screens library provides their binders.
        {"ReliefLayer", {}, {}},
        {"TaskLayer", {}, {}},
        toastLayerStep(),
        appShareStep(),
        {"MicroServiceApi", compiledIn, {}},
        {"cjson", compiledIn, {}},
    };
    return steps;
}

const std::vector<HallInit::Step>& HallInit::steps() { return table(); }

HallInit::Step HallInit::provide(std::string_view global, Binder bind, Binder unbind) {
    auto& steps = table();
    auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.global == global; });
    if (it == steps.end()) throw std::invalid_argument("HallInit: no start-up step binds " + std::string(global));
    Step before = *it;
    it->bind = std::move(bind);
    it->unbind = std::move(unbind);
    return before;
}

void HallInit::run() {
    for (const auto& step : table()) {
        if (!step.bind || isBound(step.global)) continue;
        step.bind();
        bound().push_back(step.global);
    }
}

void HallInit::teardown() {
    auto& names = bound();
    while (!names.empty()) {
        std::string global = names.back();
        names.pop_back();
        const auto& steps = table();
        auto it = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.global == global; });
        if (it != steps.end() && it->unbind) it->unbind();
    }
}

bool HallInit::isBound(std::string_view global) {
    const auto& names = bound();
    return std::find(names.begin(), names.end(), global) != names.end();
}

const std::vector<std::string>& HallInit::boundGlobals() { return bound(); }

}  // namespace hall
