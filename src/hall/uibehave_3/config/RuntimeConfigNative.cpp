/*
 * Answers the hall's configuration queries by forwarding each call to the runtime's
 * NativeConfigMgr, which is held by reference and so must outlive this object. Nothing is cached
 * here: each query asks the runtime again, and WriteUserBoolConfig passes its value straight on.
 */
#include "hall/uibehave_3/config/RuntimeConfigNative.h"

#include "runtime/NativeConfigMgr.h"

namespace hall {

std::string RuntimeConfigNative::GetCurrentUserDir() const { return _runtime.GetCurrentUserDir(); }

std::optional<int> RuntimeConfigNative::GetAppType() const {
    // Asking first keeps a missing edition apart from edition 0: the caller gets an empty optional
    // instead of a number, and the runtime's GetAppType is not called at all.
    if (!_runtime.HasAppType()) return std::nullopt;
    return static_cast<int>(_runtime.GetAppType());
}

int64_t RuntimeConfigNative::GetGameId() const { return _runtime.GetGameId(); }
std::string RuntimeConfigNative::GetUrl(int index, bool full) const { return _runtime.GetUrl(index, full); }
int64_t RuntimeConfigNative::GetUInt32Config(int index) const { return _runtime.GetUInt32Config(index); }
bool RuntimeConfigNative::GetBoolConfig(int index) const { return _runtime.GetBoolConfig(index); }
std::string RuntimeConfigNative::GetStrConfig(int index) const { return _runtime.GetStrConfig(index); }
void RuntimeConfigNative::WriteUserBoolConfig(int index, bool value) { _runtime.WriteUserBoolConfig(index, value); }
bool RuntimeConfigNative::HasSwitchOption(uint32_t bit) const { return _runtime.HasSwitchOption(bit); }
int64_t RuntimeConfigNative::GetAppId() const { return _runtime.GetAppId(); }
std::string RuntimeConfigNative::GetAppName() const { return _runtime.GetAppName(); }
std::string RuntimeConfigNative::GetAppSecret() const { return _runtime.GetAppSecret(); }
bool RuntimeConfigNative::IsOnlyGame() const { return _runtime.IsOnlyGame(); }
bool RuntimeConfigNative::IsAppVerified() const { return _runtime.IsAppVerified(); }

}  // namespace hall
