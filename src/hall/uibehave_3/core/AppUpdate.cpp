/*
 * Turns an update-check answer into an update, and builds the version line. offeredVersion reads
 * what the answer offers; start puts the same answer through isStartable, which tests the address,
 * its host and the digest in that order and stops at the first failure. No state is kept between
 * calls, but the settings, controller and helper singletons they read must be set up first.
 */
#include "hall/uibehave_3/core/AppUpdate.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/platform/Application.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppInfo.h"
#include "runtime/PlazaController.h"

#ifndef GC_APP_VERSION
#define GC_APP_VERSION "0"
#endif

namespace hall::AppUpdate {

namespace {

using Platform = engine::Application::Platform;

Platform platform() { return engine::Application::getInstance()->getTargetPlatform(); }

// The host of an https address ("" for any other address).
std::string httpsHost(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    // Searching back from position 0 can match only at the start, so this is a prefix test, and a
    // case-sensitive one.
    if (url.rfind(scheme, 0) != 0) return "";
    std::string rest = url.substr(scheme.size());
    // Without any of these characters end is npos and the whole rest is taken.
    const size_t end = rest.find_first_of("/?#");
    std::string host = rest.substr(0, end);
    // A user part or a port is no part of the host compared.
    if (host.find('@') != std::string::npos) return "";
    // Host:8443 becomes Host here and host below, so an address on a listed host matches whatever
    // port it names.
    if (const size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    // The second search can't fail, as first has found a character: " ab " gives first 1, last 2
    // and length 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isDigest(const std::string& text) {
    // Digits of either case pass. The unsigned char parameter matters, since isxdigit is undefined
    // for negative values.
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

}  // namespace

std::string windowsAppVersion() { return GC_APP_VERSION; }

std::string versionLine() {
    const std::string app = platform() == Platform::OS_WINDOWS ? windowsAppVersion() : runtime::theAppDelegateBase->getVersion();
    runtime::GameAppInfo* info = runtime::thePlazaController->getPlazaAppInfo();
    return "App v" + app + "  Plaza v" + runtime::thePlazaController->getVersion() + "  Res v" +
           (info ? info->GetAppVersion() : std::string());
}

std::string offeredVersion(const core::Json* answer) {
    if (!answer || !answer->is_object()) return "";
    const core::Json& version = core::member(*answer, "version");
    return version.is_string() ? version.get<std::string>() : "";
}

bool isStartable(const core::Json& answer, std::string& why) {
    const std::string path = core::jsonText(core::member(answer, "path"));
    const std::string host = httpsHost(path);
    if (host.empty()) {
        why = "the update address is not an https address";
        return false;
    }
    bool allowed = false;
    // Each entry goes through httpsHost too, so both sides have the same form. The match is exact:
    // a subdomain needs its own entry. A blank entry yields "", which can't equal the host, known
    // to be non-empty here.
    for (const auto& listed : theGameClientLibUtil->StringSplit(theConfigMgr->_updateHosts, ","))
        allowed = allowed || httpsHost("https://" + trimmed(listed)) == host;
    if (!allowed) {
        why = "the update host is not one of the update hosts";
        return false;
    }
    if (!isDigest(core::jsonText(core::member(answer, "sha256")))) {
        why = "the update answer carries no SHA-256 of the package";
        return false;
    }
    return true;
}

bool start(const core::Json& answer) {
    std::string why;
    if (!isStartable(answer, why)) {
        GC_WARN("app update: {}; nothing is downloaded", why);
        return false;
    }
    const std::string path = core::jsonText(core::member(answer, "path"));
    // From here the result is the helper's or openURL's own, so a false comes without the warning
    // above.
    if (platform() == Platform::OS_ANDROID)
        return theVexoAppHelper->statrDownloadApk(path, core::jsonText(core::member(answer, "sha256")));
    return engine::Application::getInstance()->openURL(path);
}

}  // namespace hall::AppUpdate
