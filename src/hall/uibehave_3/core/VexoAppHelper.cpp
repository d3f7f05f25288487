#include "hall/uibehave_3/core/VexoAppHelper.h"

#include "core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "runtime/AppDelegateBase.h"

namespace hall {

VexoAppHelper* theVexoAppHelper = nullptr;

namespace {

constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kNoneToString = "()Ljava/lang/String;";

std::string textOr(const NativeBridge::Answer& a, std::string fallback) {
    if (!a.ok || a.value.isNil()) return fallback;
    return a.value.toText();
}

double numberOr(const NativeBridge::Answer& a, double fallback) {
    if (!a.ok) return fallback;
    return a.value.number().value_or(fallback);
}

bool boolOr(const NativeBridge::Answer& a, bool fallback) {
    if (!a.ok || a.value.isNil()) return fallback;
    return a.value.truthy();
}

std::string spmSetting() {
    return theConfigMgr->GetStrConfig(ConfigStringValues::CONFIG_STRING_SPM);
}

}  // namespace

VexoAppHelper::VexoAppHelper(std::shared_ptr<NativeBridge> bridge, std::string androidHelperClass)
    : _bridge(bridge ? std::move(bridge) : std::make_shared<DesktopNativeBridge>()),
      _androidClass(std::move(androidHelperClass)) {
    using P = engine::Application::Platform;
    switch (engine::Application::getInstance()->getTargetPlatform()) {
        case P::OS_ANDROID: _kind = Kind::Android; break;
        case P::OS_IPHONE:
        case P::OS_IPAD:
        case P::OS_MAC: _kind = Kind::Apple; break;
        default: _kind = Kind::Other; break;
    }
}

void VexoAppHelper::report(const char* operation, const NativeBridge::Answer& answer) {
    if (answer.ok)
        GC_LOG("VexoAppHelper: {} answered", operation);
    else
        GC_WARN("VexoAppHelper: {} failed on the native side", operation);
}

NativeBridge::Answer VexoAppHelper::android(const char* method, const char* signature, core::Args args) {
    NativeBridge::Answer a = _bridge->callStatic({_androidClass, method, signature, std::move(args), {}});
    report(method, a);
    return a;
}

NativeBridge::Answer VexoAppHelper::apple(const char* method, runtime::StrStrMap named) {
    NativeBridge::Answer a = _bridge->callStatic({kIosHelperClass, method, "", {}, std::move(named)});
    report(method, a);
    return a;
}

std::string VexoAppHelper::getMetaValue(const std::string& name) {
    if (_kind != Kind::Android) return "";
    return textOr(android("getMetaValue", kStringToString, {name}), "");
}

std::string VexoAppHelper::getMetaInfo(const std::string& name) {
    if (_kind != Kind::Android) return "";
    return textOr(android("getMetaInfo", kStringToString, {name}), "");
}

core::Value VexoAppHelper::captureScreen(const std::string& path, const std::string& name) {
    NativeBridge::Answer a;
    if (_kind == Kind::Android)
        a = android("captureScreen", "(Ljava/lang/String;Ljava/lang/String;)Z", {path, name});
    else if (_kind == Kind::Apple)
        a = apple("captureScreen", {{"imgPath", path}});
    else
        return "";
    return a.ok ? a.value : core::Value("");
}

std::string VexoAppHelper::getSpm() {
    if (_kind != Kind::Android) return spmSetting();
    auto& storage = *engine::UserDefault::getInstance();
    std::string stored = storage.getStringForKey(HallConstants::USERDEAULT_APP_SPM, "");
    if (!stored.empty()) return stored;
    NativeBridge::Answer a = android("getAppSpm", kNoneToString);
    if (!a.ok) return "";
    std::string spm = textOr(a, "");
    storage.setStringForKey(HallConstants::USERDEAULT_APP_SPM, spm);
    return spm;
}

std::optional<std::string> VexoAppHelper::getDeviceName() {
    NativeBridge::Answer a;
    if (_kind == Kind::Android)
        a = android("getDeviceName", kNoneToString);
    else if (_kind == Kind::Apple)
        a = apple("getDeviceName");
    else
        return "windows";
    if (!a.ok || a.value.isNil()) return std::nullopt;
    return a.value.toText();
}

std::string VexoAppHelper::getMacAddress() {
    if (_kind != Kind::Android) return kUnreadableMac;
    return textOr(android("getMacAddress", kNoneToString), kUnreadableMac);
}

std::string VexoAppHelper::getMacAddress2() {
    if (_kind != Kind::Android) return kUnreadableMac;
    // No answer counts as a failure.
    return textOr(android("getMacAddress2", kNoneToString), kUnreadableMac);
}

bool VexoAppHelper::isInstalApp(const std::string& packageName) {
    if (_kind != Kind::Android) return false;
    return boolOr(android("isInstallApp", "(Ljava/lang/String;)Z", {packageName}), false);
}

core::Value VexoAppHelper::openWechat() {
    if (_kind == Kind::Android) return isInstalApp("com.tencent.mm");
    // Apple: the answer is given even after a failure.
    if (_kind == Kind::Apple) return apple("openWechat").value;
    return {};
}

std::string VexoAppHelper::getSchemeInfo() {
    if (_kind == Kind::Android) return textOr(android("getSchemeInfo", kNoneToString), "");
    if (_kind == Kind::Apple) return textOr(apple("getSchemeInfo"), "");
    return "";
}

std::string VexoAppHelper::getAppChannel() {
    if (_channel) return *_channel;
    // Cached before asking, so a failure keeps "release" for the whole run.
    _channel = "release";
    if (_kind == Kind::Other) {
        if (!runtime::theAppDelegateBase->getAppChannel().empty())
            _channel = runtime::theAppDelegateBase->getAppChannel();
    } else {
        NativeBridge::Answer a = _kind == Kind::Android ? android("getAppChannel", kNoneToString) : apple("getAppChannel");
        if (a.ok && !a.value.isNil()) _channel = a.value.toText();
    }
    return *_channel;
}

std::string VexoAppHelper::getStringFromClipboard() {
    if (_kind == Kind::Android) return textOr(android("getStringFromClipboard", kNoneToString), "");
    if (_kind == Kind::Apple) return textOr(apple("getStringFromClipboard"), "");
    return "";
}

double VexoAppHelper::getLatitude() {
    if (_kind == Kind::Android) return numberOr(android("getLatitude", "()F"), 0);
    if (_kind == Kind::Apple) return numberOr(apple("getLatitude"), 0);
    return 0;
}

double VexoAppHelper::getLongitude() {
    if (_kind == Kind::Android) return numberOr(android("getLongitude", "()F"), 0);
    if (_kind == Kind::Apple) return numberOr(apple("getLongitude"), 0);
    return 0;
}

core::Value VexoAppHelper::joinQQGroup() {
    if (_kind == Kind::Android) {
        std::string key = theConfigMgr->_androidQQGroupKey;
        NativeBridge::Answer a = android("joinQQGroup", "(Ljava/lang/String;)Z", {key});
        return a.ok ? a.value : core::Value();
    }
    if (_kind == Kind::Apple) {
        runtime::StrStrMap named{{"key", theConfigMgr->_iOSQQGroupKey},
                                 {"groupNum", theConfigMgr->_QQGroupNum}};
        return apple("joinQQGroup", std::move(named)).value;
    }
    return {};
}

core::Value VexoAppHelper::openStoreRating() {
    if (_kind == Kind::Apple) return apple("openStoreRating").value;
    return {};
}

bool VexoAppHelper::statrDownloadApk(const std::string& url, const std::string& sha256) {
    if (_kind != Kind::Android) return false;
    return boolOr(android("statrDownloadApk", "(Ljava/lang/String;Ljava/lang/String;)Z", {url, sha256}), false);
}

}  // namespace hall
