#pragma once
// The local deployment's web service: a cpp-httplib server on 127.0.0.1 with
// a port the system picks, answering the hall's web-API requests of the main
// road (guest registration, the update check, the phone login's captcha, SMS
// code and token) from the local account file. Anything else gets 404, which
// the client handles as a failed request. It runs on its own thread; the
// account store it shares with the plaza takes its own lock.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalSettings.h"

namespace httplib {
class Server;
}

namespace runtime {
class NativeConfigMgr;
}

namespace runtime::local {

class LocalWebService {
public:
    LocalWebService(std::shared_ptr<LocalAccounts> accounts, std::string smsCode, FishingWebData fishing = {});
    ~LocalWebService();
    LocalWebService(const LocalWebService&) = delete;
    LocalWebService& operator=(const LocalWebService&) = delete;

    // False when no loopback port could be had.
    bool start();
    void stop();
    // "http://127.0.0.1:<port>" once started.
    std::string baseUrl() const;
    int port() const { return _port; }

    // Every URL of the configuration manager's table that holds the marker
    // "$local$" gets this service's base address in its place.
    void installUrls(NativeConfigMgr& config) const;
    // text with every "$local$" replaced by the base address (the micro-service domain uses it too).
    std::string resolve(std::string text) const;
    static constexpr const char* kMarker = "$local$";

private:
    void routes();

    std::shared_ptr<LocalAccounts> _accounts;
    std::string _smsCode;
    std::mutex _poolsMutex;  // the pools grow on the server's thread
    FishingWebData _fishing;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace runtime::local
