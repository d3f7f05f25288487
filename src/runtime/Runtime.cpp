/*
 * Builds the runtime objects over one shared link and publishes them through globals. Construction
 * leaves the globals alone until bind is called, and a later bind by another runtime takes them
 * over. While it lives, plaza events pass through onPlazaEvent, which forwards room-information
 * updates to the room controller. Teardown clears the globals and the plaza listener, leaves the
 * backend, and detaches the link last.
 */
#include "runtime/Runtime.h"

#include "core/BoundGlobals.h"

#ifndef GC_APP_VERSION
#define GC_APP_VERSION "0"
#endif

namespace runtime {

Runtime::Runtime(Backend& backend, std::shared_ptr<CredentialStore> credentials, std::string userDataRoot)
    : _backend(backend), _link(std::make_shared<RuntimeLink>(&backend)) {
    // The order follows the dependencies: the script manager takes the object manager, the game
    // app takes the plaza, and the plaza controller takes the configuration and the user. Moving
    // one ahead of what it takes would pass it an empty reference.
    _configMgr = core::make<NativeConfigMgr>(std::move(credentials), std::move(userDataRoot));
    _myself = core::make<Myself>();
    _objectMgr = core::make<ObjectMgr>();
    _scriptMgr = core::make<ScriptMgr>(_objectMgr);
    _plaza = core::make<PlazaSession>(_link);
    _gameApp = core::make<GameAppRuntime>(_link, _plaza);
    _plazaController = core::make<PlazaController>(_link, _configMgr, _myself);
    _roomController = core::make<RoomController>(_link);
    _sessionMgr = core::make<SessionMgr>(_link);
    _analyticsMgr = core::make<AnalyticsMgr>();
    _appDelegate = core::make<AppDelegateBase>(_link);
    _agentManager = core::make<AgentManager>();
    // The versions the platform reports: this build's, for the app and its plaza.
    _appDelegate->setVersion(GC_APP_VERSION);
    _plazaController->setVersion(GC_APP_VERSION);
    // The listener captures a bare this, and the plaza is reference counted and can outlive the
    // runtime, so the destructor has to clear it.
    _plaza->setNativeListener([this](PlazaSessionEventType type, const core::Args&) { onPlazaEvent(type); });
    // Comes last, so the backend is given a runtime whose objects all exist.
    _backend.attach(this);
}

Runtime::~Runtime() {
    unbind();
    _plaza->setNativeListener(nullptr);
    _backend.attach(nullptr);
    // Objects that scripts still hold keep working, but their requests go nowhere.
    _link->detach();
}

void Runtime::onPlazaEvent(PlazaSessionEventType type) {
    // The plaza's answer to a room-information query lets the script half enter the room it asked for.
    if (type == PlazaSessionEventType::EVENT_ROOM_INFO_UPDATED) _roomController->EnterQueriedRoom();
}

void Runtime::bind() {
    theGameAppRuntime = _gameApp.get();
    // Taken from the game app, while unbind compares with _plaza: the global is cleared only if
    // both are the same session.
    thePlazaSession = _gameApp->GetPlazaSession();
    thePlazaController = _plazaController.get();
    theRoomController = _roomController.get();
    theSessionMgr = _sessionMgr.get();
    theMyself = _myself.get();
    theObjectMgr = _objectMgr.get();
    theScriptMgr = _scriptMgr.get();
    theConfigMgr = _configMgr.get();
    theAnalyticsMgr = _analyticsMgr.get();
    theAppDelegateBase = _appDelegate.get();
    theAgentManager = _agentManager.get();
    // Lists the globals assigned above. A new global needs an assignment, an entry here and a line
    // in unbind.
    core::requireBound("Runtime", {{"theGameAppRuntime", theGameAppRuntime}, {"thePlazaSession", thePlazaSession},
                                   {"thePlazaController", thePlazaController}, {"theRoomController", theRoomController},
                                   {"theSessionMgr", theSessionMgr}, {"theMyself", theMyself},
                                   {"theObjectMgr", theObjectMgr}, {"theScriptMgr", theScriptMgr},
                                   {"theConfigMgr", theConfigMgr}, {"theAnalyticsMgr", theAnalyticsMgr},
                                   {"theAppDelegateBase", theAppDelegateBase}, {"theAgentManager", theAgentManager}});
}

namespace {
template <class T>
void unbindIfMine(T*& global, T* mine) {
    // If runtime A is bound, then B, destroying A finds B's pointers in the globals and leaves
    // them in place.
    if (global == mine) global = nullptr;
}
}  // namespace

void Runtime::unbind() {
    unbindIfMine(theGameAppRuntime, _gameApp.get());
    unbindIfMine(thePlazaSession, _plaza.get());
    unbindIfMine(thePlazaController, _plazaController.get());
    unbindIfMine(theRoomController, _roomController.get());
    unbindIfMine(theSessionMgr, _sessionMgr.get());
    unbindIfMine(theMyself, _myself.get());
    unbindIfMine(theObjectMgr, _objectMgr.get());
    unbindIfMine(theScriptMgr, _scriptMgr.get());
    unbindIfMine(theConfigMgr, _configMgr.get());
    unbindIfMine(theAnalyticsMgr, _analyticsMgr.get());
    unbindIfMine(theAppDelegateBase, _appDelegate.get());
    unbindIfMine(theAgentManager, _agentManager.get());
}

}  // namespace runtime
