// The local deployment's feature data over any JSON ("localPlaza"."features":
// every feature's reader and the fish table's rules): data not in a feature's
// format refuses the deployment with one sentence, never a crash, and a
// refused deployment has written nothing.
#include <memory>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/local/LocalGames.h"
#include "core/JsonUtil.h"
#include "runtime/local/LocalDeployment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::scratch();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
    auto features = core::parseJson(fuzz::text(data, size));
    if (!features) return 0;
    const core::Json settings = {{"features", *features}};
    std::string error;
    auto deployment = runtime::local::LocalDeployment::create(settings, folder, error);
    if (!deployment) {
        fuzz::check(!error.empty());
        fuzz::check(!std::filesystem::exists(folder + "local-plaza"));
        return 0;
    }
    if (!app::LocalGames::install(*deployment, core::member(*features, "fishTable"), error))
        fuzz::check(!error.empty());
    return 0;
}
