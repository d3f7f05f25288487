#pragma once
// What the hall's half of the configuration manager asks of the runtime's
// native half: the user's folder, the client edition and the deployment's
// settings. The runtime stand-in offers it through RuntimeConfigNative; tests
// give a fake.
#include <cstdint>
#include <optional>
#include <string>

namespace hall {

class ConfigMgrNative {
public:
    virtual ~ConfigMgrNative() = default;
    // The logged-in user's folder, ending with a separator.
    virtual std::string GetCurrentUserDir() const = 0;
    // The client edition; nothing when this edition of the runtime lacks the operation.
    virtual std::optional<int> GetAppType() const = 0;
    // The app's own game, 0 when it has none.
    virtual int64_t GetGameId() const = 0;

    // The deployment's settings, by the numbers of the index tables. A native
    // half that lacks a setting answers empty, 0 or false.
    virtual std::string GetUrl(int index, bool full = true) const { (void)index; (void)full; return {}; }
    virtual int64_t GetUInt32Config(int index) const { (void)index; return 0; }
    virtual bool GetBoolConfig(int index) const { (void)index; return false; }
    virtual std::string GetStrConfig(int index) const { (void)index; return {}; }
    virtual void WriteUserBoolConfig(int index, bool value) { (void)index; (void)value; }
    virtual bool HasSwitchOption(uint32_t bit) const { (void)bit; return false; }
    virtual int64_t GetAppId() const { return 0; }
    virtual std::string GetAppName() const { return {}; }
    // Supplied by the deployment; never logged.
    virtual std::string GetAppSecret() const { return {}; }
    virtual bool IsOnlyGame() const { return false; }
    virtual bool IsAppVerified() const { return false; }
};

}  // namespace hall
