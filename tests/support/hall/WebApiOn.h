#pragma once
// For its life, the hall's web requests go out to an https address that the
// scripted transport records: a request builder made once the address is set
// (a builder reads it when it is made; a stage's own has none) is the bound
// one, and the builder bound before comes back at its end.
#include <memory>

#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "support/runtime/RuntimeHarness.h"

namespace hall::test {

struct WebApiOn {
    VexoApiRequest* saved = theVexoApiRequest;
    std::unique_ptr<VexoApiRequest> api;
    explicit WebApiOn(support::RuntimeHarness& runtime) {
        runtime.rt().configMgr().setUrl(ConfigUrlIndex::CONFIG_URL_API_DOMAIN, "https://api.vexo.local");
        api = std::make_unique<VexoApiRequest>();
        theVexoApiRequest = api.get();
    }
    // Any stage with runtime(): the hall's stages and harness.
    template <class Stage>
    explicit WebApiOn(Stage& stage) : WebApiOn(stage.runtime()) {}
    ~WebApiOn() { theVexoApiRequest = saved; }
    WebApiOn(const WebApiOn&) = delete;
    WebApiOn& operator=(const WebApiOn&) = delete;
};

}  // namespace hall::test
