#pragma once
// The configuration manager's native half as the runtime stand-in offers it:
// the hall's half reads the deployment's settings, the user's folder and the
// client edition through it.
#include "hall/uibehave_3/config/ConfigMgrNative.h"

namespace runtime {
class NativeConfigMgr;
}  // namespace runtime

namespace hall {

class RuntimeConfigNative : public ConfigMgrNative {
public:
    explicit RuntimeConfigNative(runtime::NativeConfigMgr& runtimeHalf) : _runtime(runtimeHalf) {}

    std::string GetCurrentUserDir() const override;
    std::optional<int> GetAppType() const override;
    int64_t GetGameId() const override;
    std::string GetUrl(int index, bool full) const override;
    int64_t GetUInt32Config(int index) const override;
    bool GetBoolConfig(int index) const override;
    std::string GetStrConfig(int index) const override;
    void WriteUserBoolConfig(int index, bool value) override;
    bool HasSwitchOption(uint32_t bit) const override;
    int64_t GetAppId() const override;
    std::string GetAppName() const override;
    std::string GetAppSecret() const override;
    bool IsOnlyGame() const override;
    bool IsAppVerified() const override;

private:
    runtime::NativeConfigMgr& _runtime;
};

}  // namespace hall
