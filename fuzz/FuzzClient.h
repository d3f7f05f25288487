#pragma once
// The client over its embedded local deployment, made once per process for
// the targets that need a signed-in player: the shipped deployment settings,
// the runtime bound over the local plaza, the web service started, and this
// device's guest registered by the web service and logged in by the plaza, as
// the login screen does it. Kept to the end of the process.
#include <httplib.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "app/DeploymentSettings.h"
#include "app/JsonFile.h"
#include "app/local/LocalGames.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/CredentialStore.h"
#include "runtime/Runtime.h"
#include "runtime/local/LocalDeployment.h"

namespace fuzz {

struct LocalClient {
    static constexpr const char* kGuestSerial = "fuzz-device";

    core::Json settings;
    std::unique_ptr<runtime::local::LocalDeployment> local;
    std::unique_ptr<runtime::Runtime> rt;
    std::unique_ptr<httplib::Client> web;  // asks the web service under its secret paths
    int64_t user = 0;
    std::string key;  // the session key of the guest's login

    // beforeLogin runs once the runtime is bound and the service started (the hall's start-up).
    template <class BeforeLogin>
    explicit LocalClient(BeforeLogin beforeLogin) {
        const std::string& folder = scratch();
        std::string error;
        auto shipped = app::readDeploymentSettings(std::string(GC_RES_DIR) + "/settings/normal.json", error);
        check(shipped.has_value());
        settings = *shipped;
        // The deployment reads shipped tables (the shop's prices) as the client does.
        engine::theFileUtils().setDefaultResourceRootPath(GC_RES_DIR);
        const core::Json& plaza = core::member(settings, "localPlaza");
        local = runtime::local::LocalDeployment::create(plaza, folder, error);
        if (!local) std::fprintf(stderr, "fuzz: the local deployment: %s\n", error.c_str());
        check(local != nullptr);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        rt = std::make_unique<runtime::Runtime>(local->plaza(), std::make_shared<runtime::MemoryCredentialStore>(),
                                                folder + "users/");
        check(app::applyDeploymentSettings(settings, rt->configMgr(), error));
        rt->bind();
        check(app::LocalGames::install(*local, core::member(core::member(plaza, "features"), "fishTable"),
                                       error));
        local->accept();
        check(local->startWebService(rt->configMgr()));
        web = std::make_unique<httplib::Client>("127.0.0.1", local->webService().port());
        beforeLogin();

        auto reg = web->Post(local->webService().basePath() + "/v2/User/Guest2",
                             std::string("ClientKey=") + kGuestSerial, "application/x-www-form-urlencoded");
        check(reg && reg->status == 200);
        auto& pc = rt->plazaController();
        pc.setLoginType(runtime::LOGIN_T_GUEST);
        pc.setGuestSerial(kGuestSerial);
        pc.connectPlaza();
        core::theFrameInbox().deliver();
        user = rt->myself().GetId();
        key = rt->myself().GetSessionKey();
        check(user != 0 && !key.empty());
    }
};

}  // namespace fuzz
