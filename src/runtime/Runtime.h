#pragma once
// Owns one set of runtime objects over one backend and binds the global
// pointers to them (theGameAppRuntime, thePlazaSession, ...) while it lives.
// The app makes one at start-up; the test harness makes a fresh one per test.
#include <memory>
#include <string>

#include "runtime/AgentManager.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Backend.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/CredentialStore.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "runtime/ScriptMgr.h"
#include "runtime/SessionMgr.h"

namespace runtime {

class Runtime {
public:
    // userDataRoot: the folder under which each user's folder lies.
    Runtime(Backend& backend, std::shared_ptr<CredentialStore> credentials, std::string userDataRoot);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Binds every global to this runtime's objects; the destructor unbinds them
    // (only those still bound to this runtime).
    void bind();
    void unbind();

    Backend& backend() const { return _backend; }
    GameAppRuntime& gameApp() const { return *_gameApp; }
    PlazaSession& plaza() const { return *_plaza; }
    PlazaController& plazaController() const { return *_plazaController; }
    RoomController& roomController() const { return *_roomController; }
    SessionMgr& sessionMgr() const { return *_sessionMgr; }
    Myself& myself() const { return *_myself; }
    ObjectMgr& objectMgr() const { return *_objectMgr; }
    ScriptMgr& scriptMgr() const { return *_scriptMgr; }
    NativeConfigMgr& configMgr() const { return *_configMgr; }
    AnalyticsMgr& analyticsMgr() const { return *_analyticsMgr; }
    AppDelegateBase& appDelegate() const { return *_appDelegate; }
    AgentManager& agentManager() const { return *_agentManager; }

private:
    void onPlazaEvent(PlazaSessionEventType type);

    Backend& _backend;
    LinkPtr _link;
    core::RefPtr<NativeConfigMgr> _configMgr;
    core::RefPtr<Myself> _myself;
    core::RefPtr<ObjectMgr> _objectMgr;
    core::RefPtr<ScriptMgr> _scriptMgr;
    core::RefPtr<PlazaSession> _plaza;
    core::RefPtr<GameAppRuntime> _gameApp;
    core::RefPtr<PlazaController> _plazaController;
    core::RefPtr<RoomController> _roomController;
    core::RefPtr<SessionMgr> _sessionMgr;
    core::RefPtr<AnalyticsMgr> _analyticsMgr;
    core::RefPtr<AppDelegateBase> _appDelegate;
    core::RefPtr<AgentManager> _agentManager;
};

}  // namespace runtime
