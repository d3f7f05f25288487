// The deployment settings and the local plaza's settings over any text: read
// or refused with a reason, never a crash; settings the reader accepts fill a
// configuration, and the local plaza's part reads the same way twice.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/DeploymentSettings.h"
#include "core/JsonUtil.h"
#include "runtime/NativeConfigMgr.h"
#include "runtime/CredentialStore.h"
#include "runtime/local/LocalSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceLog();
    std::string why;
    auto json = core::parseJson(fuzz::text(data, size), &why);
    fuzz::check(json.has_value() || !why.empty());
    if (!json) return 0;

    std::string error;
    app::HallSettings hall;
    if (!app::readHallSettings(*json, hall, error)) fuzz::check(!error.empty());
    runtime::NativeConfigMgr config(std::make_shared<runtime::MemoryCredentialStore>(), "/nonexistent/");
    error.clear();
    if (!app::applyDeploymentSettings(*json, config, error)) fuzz::check(!error.empty());

    const core::Json& local = core::member(*json, "localPlaza");
    for (const core::Json* part : {static_cast<const core::Json*>(&*json), &local}) {
        runtime::local::LocalSettings first, second;
        std::string e1, e2;
        const bool ok = runtime::local::readLocalSettings(*part, first, e1);
        fuzz::check(ok == runtime::local::readLocalSettings(*part, second, e2) && e1 == e2);
        fuzz::check(ok || !e1.empty());
        if (ok) fuzz::check(first.newAccount.wealth >= 0 && first.networkLagMs >= 0);
    }
    return 0;
}
