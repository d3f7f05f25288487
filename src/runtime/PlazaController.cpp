/*
 * Stores login credentials, keeps game packages by id and writes the logged-in user to the saved
 * accounts. The credential setters share one order: register the secret, store it, then report it
 * over the link through note(). saveAccount() later combines those stored values with what the
 * user object holds.
 */
#include "runtime/PlazaController.h"

#include "core/Log.h"
#include "runtime/TextCodec.h"

namespace runtime {

PlazaController* thePlazaController = nullptr;

const char* eventName(PlazaControllerEventType type) {
    // Expanded from the same list as the enum, so a value's number is its index here; out-of-range
    // values give "?".
    static const char* names[] = {GC_PLAZA_CONTROLLER_EVENTS(GC_EVENT_NAME_ENTRY)};
    auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "?";
}

void PlazaController::setUserPwd(std::string password) {
    // Must precede note(), so the value is already known as a secret when it is sent on.
    if (!password.empty()) core::addSecretLiteral(password);
    _userPwd = std::move(password);
    note("setUserPwd", {_userPwd});
}

void PlazaController::setAccessToken(std::string token) {
    if (!token.empty()) core::addSecretLiteral(token);
    _accessToken = std::move(token);
    note("setAccessToken", {_accessToken});
}

void PlazaController::setThirdPlatform(int64_t userId, int64_t platformId, std::string accessToken, bool hasBankPwd) {
    if (!accessToken.empty()) core::addSecretLiteral(accessToken);
    _userId = userId;
    _platformId = platformId;
    _accessToken = std::move(accessToken);
    _hasBankPwd = hasBankPwd;
    // Reads the member because the parameter has been moved from.
    note("setThirdPlatform", {userId, platformId, _accessToken, hasBankPwd});
}

void PlazaController::setGuestSerial(std::string serial) {
    // The serial alone logs the guest in.
    if (!serial.empty()) core::addSecretLiteral(serial);
    _guestSerial = std::move(serial);
    note("setGuestSerial", {_guestSerial});
}

std::string PlazaController::getUserPassword(const std::string& typed) const { return MD5String(typed); }

std::string PlazaController::getSerialId(const std::string& macText) const {
    // An empty text stays empty instead of becoming the MD5 of nothing, which would look like a
    // real serial.
    return macText.empty() ? std::string() : MD5String(macText);
}

void PlazaController::saveAccount() {
    if (!_myself || _myself->GetId() == 0) {
        GC_WARN("saveAccount without a logged-in user");
        return;
    }
    // Starting from the saved record keeps the fields not assigned below.
    AccountRecord record = _config->FindAccount(_myself->GetId()).value_or(AccountRecord{});
    record.userId = _myself->GetId();
    record.userName = _myself->GetAccount().empty() ? _userName : _myself->GetAccount();
    // Without the flag this also erases a password saved earlier.
    record.userPasswd = _rememberPwd ? _myself->GetPasswd() : std::string();
    record.faceId = _myself->GetFaceId();
    record.customFaceId = _myself->GetCustomFace();
    record.loginType = _loginType;
    // An empty token leaves the saved one in place.
    if (!_accessToken.empty()) record.accessToken = _accessToken;
    record.thirdPlatformId = _platformId;
    record.bankPasswd = _myself->GetBankPasswd();
    _config->SaveAccount(record);
}

GameAppInfo* PlazaController::getGameAppInfo(int64_t gameId) const {
    auto it = _apps.find(gameId);
    return it == _apps.end() ? nullptr : it->second.get();
}

void PlazaController::setGameAppInfo(core::RefPtr<GameAppInfo> info) {
    if (info) _apps[info->GetGameId()] = info;
}

}  // namespace runtime
