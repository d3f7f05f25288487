#include "runtime/local/LocalDeployment.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/platform/FileUtils.h"
#include "runtime/local/LocalFeatures.h"

namespace runtime::local {

namespace {
// The engine takes a relative path as one under its writable folder, the file
// system as one under the working folder: an absolute path means one file for both.
std::filesystem::path plazaDir(const std::string& dataDir) {
    std::error_code ec;
    auto dir = std::filesystem::absolute(dataDir, ec);
    return (ec ? std::filesystem::path(dataDir) : dir) / "local-plaza";
}
}  // namespace

std::string LocalDeployment::accountFile(const std::string& dataDir) {
    return (plazaDir(dataDir) / "accounts.json").string();
}

// A random id made on the first start and kept: it names this installation the way a
// phone's device id does. It is the serial of the installation's first guest, so 0600.
std::string LocalDeployment::deviceId(const std::string& dataDir) {
    const std::string file = (plazaDir(dataDir) / "device-id").string();
    auto& files = *engine::FileUtils::getInstance();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string id = files.getStringFromFile(file);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
        GC_WARN("local plaza: the device id in {} is malformed; a new one is made", file);
    }
    std::string id = randomHex(16);
    if (!files.writeStringToFile(id + "\n", file, 0600)) GC_ERROR("local plaza: could not keep the device id in {}", file);
    return id;
}

std::unique_ptr<LocalDeployment> LocalDeployment::create(const core::Json& settings, const std::string& dataDir,
                                                         std::string& error) {
    LocalSettings s;
    if (!settings.is_null() && !readLocalSettings(settings, s, error)) return nullptr;
    std::unique_ptr<LocalDeployment> d(new LocalDeployment());
    d->_accounts = std::make_shared<LocalAccounts>(accountFile(dataDir), s.newAccount);
    d->_web = std::make_unique<LocalWebService>(d->_accounts, s.smsCode, s.fishing);
    core::Json features = s.features;
    d->_plaza = std::make_unique<LocalPlaza>(d->_accounts, std::move(s), deviceId(dataDir));
    LocalBackend backend{*d->_plaza, *d->_web, d->_accounts, std::move(features),
                         std::filesystem::path(accountFile(dataDir)).parent_path().string(), nullptr, nullptr};
    installLocalFeatures(backend);
    return d;
}

bool LocalDeployment::startWebService(NativeConfigMgr& config) {
    if (!_web->start()) return false;
    _web->installUrls(config);
    return true;
}

}  // namespace runtime::local
