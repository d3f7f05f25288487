#pragma once
// The embedded default deployment in one piece: the local plaza that the
// runtime runs over and the loopback web service beside it, sharing one
// account file under the data folder. The app makes it before the runtime,
// gives the plaza to the runtime as its backend, and starts the web service
// once the deployment settings are in the configuration manager.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Json.h"
#include "runtime/local/LocalPlaza.h"
#include "runtime/local/LocalWebService.h"

namespace runtime {
class NativeConfigMgr;
}

namespace runtime::local {

class LocalDeployment {
public:
    // settings: the "localPlaza" object of the deployment settings (null = all defaults);
    // dataDir: the writable data folder. Nothing, with error, for settings not in the format
    // (a feature's data included). Nothing is written to the data folder until accept().
    static std::unique_ptr<LocalDeployment> create(const core::Json& settings, const std::string& dataDir,
                                                   std::string& error);
    // The whole of the deployment's settings is accepted: the device id, the
    // shipped accounts and the features' published tables are written.
    void accept();

    LocalPlaza& plaza() { return *_plaza; }
    LocalWebService& webService() { return *_web; }
    // The account store the plaza, the web service and the features share.
    const std::shared_ptr<LocalAccounts>& accounts() const { return _accounts; }
    // Starts the web service and puts its address in place of "$local$" in the URL table.
    // False when no loopback port could be had; the URLs then stay as they are, and the
    // requests fail as requests to an address nobody serves do.
    bool startWebService(NativeConfigMgr& config) { return openWebService(config) && serveWebService(); }
    // The two halves of startWebService(): the port and the URL table first,
    // the answering once the client shows its first frame (a request made
    // before waits in the port's queue).
    bool openWebService(NativeConfigMgr& config);
    bool serveWebService() { return _web->serve(); }

    static std::string accountFile(const std::string& dataDir);
    // This installation's device id, made on the first start and kept in the data folder.
    static std::string deviceId(const std::string& dataDir);

private:
    LocalDeployment() = default;
    static std::string readDeviceId(const std::string& dataDir, bool& made);
    static void keepDeviceId(const std::string& dataDir, const std::string& id);

    std::string _dataDir;
    std::vector<SeedAccount> _seeds;
    std::string _deviceId;
    bool _deviceIdMade = false;
    bool _accepted = false;
    std::vector<std::function<void()>> _whenAccepted;
    std::shared_ptr<LocalAccounts> _accounts;
    std::unique_ptr<LocalPlaza> _plaza;
    std::unique_ptr<LocalWebService> _web;
};

}  // namespace runtime::local
