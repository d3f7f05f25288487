#pragma once
// The stage of the plug-in tests: the hall's stage with the plug-in buttons
// registered, a logged-in user, and the web API on an https address (so the
// requests that carry the session key go out to the scripted transport).
#include <memory>
#include <optional>
#include <string>

#include "../hall/uibehave_3/HallAppStage.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "plugin/PluginButtons.h"

namespace hall::test {

struct PluginStage {
    static constexpr const char* kApi = "https://api.vexo.local";
    HallAppStage s;
    std::optional<WebApiOn> web;  // after the plug-in buttons are registered

    explicit PluginStage(HallAppStage::Platform platform = HallAppStage::Platform::OS_LINUX) : s(platform) {
        registerPluginButtons();
        web.emplace(s);
        s.runtime().plazaAnswersLoginSuccess();
        s.tick();
        s.runtime().backend().clearRequests();
    }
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
