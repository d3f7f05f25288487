#pragma once
// The stage of the plug-in tests: the hall's stage with the plug-in buttons
// registered, a logged-in user, and the web API on an https address (so the
// requests that carry the session key go out to the scripted transport).
#include <memory>
#include <string>

#include "../hall/uibehave_3/HallAppStage.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "plugin/PluginButtons.h"

namespace hall::test {

struct PluginStage {
    static constexpr const char* kApi = "https://api.vexo.local";
    HallAppStage s;
    VexoApiRequest* saved = theVexoApiRequest;
    std::unique_ptr<VexoApiRequest> api;

    explicit PluginStage(HallAppStage::Platform platform = HallAppStage::Platform::OS_LINUX) : s(platform) {
        registerPluginButtons();
        s.runtime().rt().configMgr().setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, kApi);
        api = std::make_unique<VexoApiRequest>();
        theVexoApiRequest = api.get();
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        s.runtime().backend().clearRequests();
    }
    ~PluginStage() { theVexoApiRequest = saved; }
    PluginStage(const PluginStage&) = delete;
    PluginStage& operator=(const PluginStage&) = delete;

    // A reply of status 200 with the body.
    static engine::HttpReply ok(std::string body) {
        engine::HttpReply r;
        r.status = 200;
        r.body = std::move(body);
        return r;
    }
};

}  // namespace hall::test
