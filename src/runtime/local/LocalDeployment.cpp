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
std::string LocalDeployment::readDeviceId(const std::string& dataDir, bool& made) {
    const std::string file = (plazaDir(dataDir) / "device-id").string();
    auto& files = *engine::FileUtils::getInstance();
    made = false;
    const auto saved = files.readSavedFile(file);
    if (saved.state != engine::FileUtils::SavedFile::State::Missing) {
        std::string id = saved.text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;
        GC_WARN("local plaza: the device id in {} is malformed; {}; a new one is made", file,
                files.keepDamagedCopyNote(file));
    }
    made = true;
    return randomHex(16);
}

std::string LocalDeployment::deviceId(const std::string& dataDir) {
    bool made = false;
    std::string id = readDeviceId(dataDir, made);
    if (made) keepDeviceId(dataDir, id);
    return id;
}

void LocalDeployment::keepDeviceId(const std::string& dataDir, const std::string& id) {
    const std::string file = (plazaDir(dataDir) / "device-id").string();
    if (!engine::FileUtils::getInstance()->writeStringToFile(id + "\n", file, 0600))
        GC_ERROR("local plaza: could not keep the device id in {}", file);
}

std::unique_ptr<LocalDeployment> LocalDeployment::create(const core::Json& settings, const std::string& dataDir,
                                                         std::string& error) {
    LocalSettings s;
    if (!settings.is_null() && !readLocalSettings(settings, s, error)) return nullptr;
    std::unique_ptr<LocalDeployment> d(new LocalDeployment());
    d->_dataDir = dataDir;
    d->_accounts = std::make_shared<LocalAccounts>(accountFile(dataDir), s.newAccount);
    d->_web = std::make_unique<LocalWebService>(d->_accounts, s.smsCode, s.fishing);
    core::Json features = s.features;
    // The shipped accounts are written once the settings are accepted.
    d->_seeds = std::move(s.accounts);
    s.accounts.clear();
    d->_deviceId = readDeviceId(dataDir, d->_deviceIdMade);
    d->_plaza = std::make_unique<LocalPlaza>(d->_accounts, std::move(s), d->_deviceId);
    LocalBackend backend{*d->_plaza, *d->_web, d->_accounts, std::move(features),
                         std::filesystem::path(accountFile(dataDir)).parent_path().string(), nullptr, nullptr, {}, {}};
    installLocalFeatures(backend);
    if (!backend.refusals.empty()) {
        error = "\"features\": " + backend.refusals.front();
        return nullptr;
    }
    d->_whenAccepted = std::move(backend.whenAccepted);
    return d;
}

void LocalDeployment::accept() {
    if (_accepted) return;
    _accepted = true;
    if (_deviceIdMade) keepDeviceId(_dataDir, _deviceId);
    for (const auto& seed : _seeds) _accounts->addNamedAccount(seed.account, seed.passwordMd5, seed.nickname, seed.phone);
    for (auto& write : _whenAccepted) write();
    _whenAccepted.clear();
}

bool LocalDeployment::openWebService(NativeConfigMgr& config) {
    if (!_web->listen()) return false;
    _web->installUrls(config);
    return true;
}

}  // namespace runtime::local
