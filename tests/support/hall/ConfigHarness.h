#pragma once
// A configuration manager over a scratch resource root and user folder, with
// a stand-in for the runtime's native half. "restart" makes a fresh manager
// over the same files, as a new process would.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hall/uibehave_3/config/HallConfigMgr.h"

namespace hall::test {

class FakeConfigNative : public ConfigMgrNative {
public:
    std::string GetCurrentUserDir() const override { return userDir; }
    std::optional<int> GetAppType() const override { return appType; }
    int64_t GetGameId() const override { return gameId; }

    std::string userDir;
    std::optional<int> appType;
    int64_t gameId = 0;
};

class ConfigHarness {
public:
    ConfigHarness();
    ~ConfigHarness();
    ConfigHarness(const ConfigHarness&) = delete;
    ConfigHarness& operator=(const ConfigHarness&) = delete;

    HallConfigMgr& mgr() { return *_mgr; }
    FakeConfigNative& native() { return _native; }
    void restart();
    // The app channel the getters see.
    void setAppChannel(std::string channel);

    // Files under the scratch resource root and the user's folder.
    void writeResource(const std::string& name, const std::string& text);
    void writeUserFile(const std::string& name, const std::string& text);
    std::string readUserFile(const std::string& name) const;
    bool userFileExists(const std::string& name) const;
    const std::filesystem::path& userDir() const { return _userDir; }
    // Switches to another user's folder, as a new login does.
    void switchUser(const std::string& user);

private:
    std::filesystem::path _root;
    std::filesystem::path _resDir;
    std::filesystem::path _userDir;
    FakeConfigNative _native;
    std::string _channel = "release";
    std::unique_ptr<HallConfigMgr> _mgr;
};

}  // namespace hall::test
