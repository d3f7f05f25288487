#include "runtime/local/LocalDeployment.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace runtime::local {

std::string LocalDeployment::accountFile(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "local-plaza" / "accounts.json").string();
}

std::unique_ptr<LocalDeployment> LocalDeployment::create(const core::Json& settings, const std::string& dataDir,
                                                         std::string& error) {
    LocalSettings s;
    if (!settings.is_null() && !readLocalSettings(settings, s, error)) return nullptr;
    std::unique_ptr<LocalDeployment> d(new LocalDeployment());
    d->_accounts = std::make_shared<LocalAccounts>(accountFile(dataDir), s.newAccount);
    d->_web = std::make_unique<LocalWebService>(d->_accounts, s.smsCode);
    d->_plaza = std::make_unique<LocalPlaza>(d->_accounts, std::move(s));
    return d;
}

bool LocalDeployment::startWebService(ConfigMgr& config) {
    if (!_web->start()) return false;
    _web->installUrls(config);
    return true;
}

}  // namespace runtime::local
