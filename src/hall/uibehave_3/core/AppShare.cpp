/*
 * Hands share content to the channel's share plug-in. The caller's map, or a default one built
 * around the configured official website, is sent after its image path has been resolved to a full
 * path. Without a plug-in, share() returns at once and the callback is never called.
 */
#include "hall/uibehave_3/core/AppShare.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "runtime/AgentManager.h"

namespace hall {

namespace {

runtime::SharePlugin* sharePlugin() {
    if (engine::Application::getInstance()->getTargetPlatform() == engine::Application::Platform::OS_WINDOWS)
        return nullptr;
    return runtime::theAgentManager->getSharePlugin();
}

std::string fullPath(const std::string& path) {
    if (path.empty()) return path;
    std::string full = engine::theFileUtils().fullPathForFilename(path);
    // An image the lookup does not find keeps the path as given instead of becoming empty.
    return full.empty() ? path : full;
}

}  // namespace

bool AppShare::hasAppShare() { return sharePlugin() != nullptr; }

runtime::StrStrMap AppShare::defaultShareInfo() {
    std::string home = theConfigMgr->GetUrl(ConfigUrlIndex::CONFIG_URL_OFFICIAL_WEBSITE);
    return {
        {"title", kDefaultTitle},   {"description", kDefaultTitle}, {"text", kDefaultTitle},
        {"content", kDefaultTitle}, {"titleUrl", home},             {"imageUrl", home},
        {"site", home},             {"siteUrl", home},              {"url", home},
        {"imagePath", fullPath(kDefaultImage)},
    };
}

void AppShare::share(const std::optional<runtime::StrStrMap>& info, runtime::PluginCallback callback) {
    runtime::SharePlugin* plugin = sharePlugin();
    if (!plugin) return;
    runtime::StrStrMap shared;
    if (info) {
        // A given map replaces the defaults whole: one with only "title" is sent with only
        // "title", and even an empty map gets no default added.
        shared = *info;
        auto image = shared.find("imagePath");
        if (image != shared.end()) image->second = fullPath(image->second);
    } else {
        shared = defaultShareInfo();
    }
    plugin->share(shared);
    if (callback) plugin->setCallback(std::move(callback));
}

}  // namespace hall
