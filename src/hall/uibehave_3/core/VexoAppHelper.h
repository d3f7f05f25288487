#pragma once
// What the hall asks of the phone's own code and the engine does not offer:
// the distribution channel, the promotion source, device name and network
// addresses, the clipboard, the location, a screenshot, a package download,
// the player group of a messaging app, the store's rating page.
//
// Android calls the app's helper class (its class path is a build setting)
// with fixed JNI signatures; iPhone, iPad and Mac call `IosHelper` with named
// arguments; every other platform gives fixed defaults and calls nothing. No
// operation fails its caller: a bridge failure is logged and answered by the
// operation's default. Answers are never logged (they include the clipboard,
// addresses and the location), only which operation ran and how it went.
#include <memory>
#include <optional>
#include <string>

#include "core/Value.h"
#include "hall/uibehave_3/core/NativeBridge.h"

namespace hall {

class VexoAppHelper {
public:
    static constexpr const char* kDefaultAndroidHelperClass = "com/vexo/gamecenter/AppHelper";
    static constexpr const char* kIosHelperClass = "IosHelper";
    static constexpr const char* kUnreadableMac = "02:00:00:00:00:00";

    // Reads the target platform once, now. The bridge is the phone's; without
    // one the desktop bridge (which answers nothing) stands in.
    explicit VexoAppHelper(std::shared_ptr<NativeBridge> bridge = nullptr,
                           std::string androidHelperClass = kDefaultAndroidHelperClass);

    std::string getMetaValue(const std::string& name);
    std::string getMetaInfo(const std::string& name);
    // Android: whether the picture was saved; Apple: the helper's answer; "" elsewhere.
    core::Value captureScreen(const std::string& path, const std::string& name);
    std::string getSpm();
    // Nothing when the bridge fails.
    std::optional<std::string> getDeviceName();
    std::string getMacAddress();
    std::string getMacAddress2();
    bool isInstalApp(const std::string& packageName);
    core::Value openWechat();
    std::string getSchemeInfo();
    std::string getAppChannel();
    std::string getStringFromClipboard();
    double getLatitude();
    double getLongitude();
    core::Value joinQQGroup();
    core::Value openStoreRating();
    // The native installer checks the package against the SHA-256 before it installs.
    bool statrDownloadApk(const std::string& url, const std::string& sha256);

    NativeBridge& bridge() { return *_bridge; }

private:
    enum class Kind { Android, Apple, Other };

    NativeBridge::Answer android(const char* method, const char* signature, core::Args args = {});
    NativeBridge::Answer apple(const char* method, runtime::StrStrMap named = {});
    // Logs the outcome of one call (never its value).
    static void report(const char* operation, const NativeBridge::Answer& answer);

    Kind _kind;
    std::shared_ptr<NativeBridge> _bridge;
    std::string _androidClass;
    std::optional<std::string> _channel;
};

// Bound by the hall start-up for the life of the process.
extern VexoAppHelper* theVexoAppHelper;

}  // namespace hall
