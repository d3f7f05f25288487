#pragma once
// The plaza controller: login set-up and login, game packages and rooms, and
// the hall app's own information. Credentials set here are kept only in
// memory and masked in the log.
#include <cstdint>
#include <map>
#include <string>

#include "runtime/NativeConfigMgr.h"
#include "runtime/EventSource.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/Myself.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

#define GC_PLAZA_CONTROLLER_EVENTS(X)                                                                   \
    X(EVENT_SWITCH_HALL_SCENE) X(EVENT_SWITCH_LOGIN_SCENE) X(EVENT_ADD_CLOSE_LAYER) X(EVENT_ADD_RECHARGE_LAYER) \
    X(EVENT_GAMEAPP_UPDATE_STATUS_CHANGED) X(EVENT_SHOW_TOAST_LAYER) X(EVENT_WEB_CLOSE_WINDOW)          \
    X(EVENT_WEB_NAVIGATE_COMPLETE) X(EVENT_WEB_MESSAGE_BOX)

enum class PlazaControllerEventType { GC_PLAZA_CONTROLLER_EVENTS(GC_EVENT_ENUM_ENTRY) };
const char* eventName(PlazaControllerEventType type);

class PlazaController : public EventSource<PlazaControllerEventType> {
public:
    PlazaController(LinkPtr link, core::RefPtr<NativeConfigMgr> config, core::RefPtr<Myself> myself)
        : _link(std::move(link)), _config(std::move(config)), _myself(std::move(myself)) {}

    // Login set-up. Each call is also told to the backend, so the far end (and
    // a test) sees the set-up in the order the screens made it.
    void setLoginType(int type) { _loginType = type; note("setLoginType", {type}); }
    int getLoginType() const { return _loginType; }
    void setUserName(std::string name) { _userName = std::move(name); note("setUserName", {_userName}); }
    const std::string& getUserName() const { return _userName; }
    // The stored form of the password (getUserPassword of what was typed).
    void setUserPwd(std::string password);
    const std::string& getUserPwd() const { return _userPwd; }
    void setUserId(int64_t id) { _userId = id; note("setUserId", {id}); }
    int64_t getUserId() const { return _userId; }
    void setAccessToken(std::string token);
    const std::string& getAccessToken() const { return _accessToken; }
    void setLoginMobilephoneNum(std::string number) { _mobile = std::move(number); note("setLoginMobilephoneNum", {_mobile}); }
    const std::string& getLoginMobilephoneNum() const { return _mobile; }
    void setThirdPlatform(int64_t userId, int64_t platformId, std::string accessToken, bool hasBankPwd);
    int64_t getPlatformId() const { return _platformId; }
    bool hasBankPwd() const { return _hasBankPwd; }
    void setGuestSerial(std::string serial);
    const std::string& getGuestSerial() const { return _guestSerial; }
    void setRememberPwd(bool remember) { _rememberPwd = remember; note("setRememberPwd", {remember}); }
    bool getRememberPwd() const { return _rememberPwd; }
    void setUserInfoForPlugin() { _link->send(this, "setUserInfoForPlugin"); }
    // The form in which a typed password is stored and sent: its MD5 text.
    std::string getUserPassword(const std::string& typed) const;
    // A serial derived from a network-address text (its MD5 text; "" for an empty text).
    std::string getSerialId(const std::string& macText) const;

    void connectPlaza() { _link->send(this, "connectPlaza", {_loginType}); }
    // reconnect false: log in with the credentials held (or the last saved account).
    void loginPlaza(bool reconnect) { _link->send(this, "loginPlaza", {reconnect}); }
    // Saves the logged-in account (with its bank password) among the saved accounts;
    // without the remember flag the password digest is left out.
    void saveAccount();

    // Game packages and rooms.
    bool isPlazaInitFinished() const { return _plazaInitFinished; }
    // Some runtimes lack getReconnectTimes; callers treat that as not reconnecting.
    bool hasReconnectTimes() const { return _hasReconnectTimes; }
    int64_t getReconnectTimes() const { return _reconnectTimes; }
    void updateGameData(int64_t gameId) { _link->send(this, "updateGameData", {gameId}); }
    // Nothing when the package is unknown.
    GameAppInfo* getGameAppInfo(int64_t gameId) const;
    void checkUpdateGame(int64_t gameId) { _link->send(this, "checkUpdateGame", {gameId}); }
    void updateGameApp(GameAppInfo* info) { _link->send(this, "updateGameApp", {info ? info->GetGameId() : 0}); }
    void setSelectGameId(int64_t gameId) { _selectGameId = gameId; _link->send(this, "setSelectGameId", {gameId}); }
    int64_t getSelectGameId() const { return _selectGameId; }
    void tryEnterGameBox(int64_t boxCode) { _link->send(this, "tryEnterGameBox", {boxCode}); }
    // options: the rule panel's key=number pairs, read by the game's server.
    void tryCreateGameBox(int64_t gameId, int64_t boxRound, int64_t baseScore, const std::string& options, int64_t duration,
                          int64_t payRule, int64_t chairCount, bool canStart) {
        _link->send(this, "tryCreateGameBox",
                    {gameId, boxRound, baseScore, options, duration, payRule, chairCount, canStart});
    }
    void queryRoomsOpened(GameTreeNode* roomNode) { _link->send(this, "queryRoomsOpened", {roomNode ? roomNode->GetId() : 0}); }
    // Spelled as the callers spell it.
    void swithToHallScene() { _link->send(this, "swithToHallScene"); }

    // The hall app's own information.
    GameAppInfo* getPlazaAppInfo() const { return _plazaAppInfo.get(); }
    const std::string& getVersion() const { return _version; }
    // Native time to epoch seconds as text.
    std::string formatTimeToString(int64_t nativeTime) const { return std::to_string(nativeTime); }
    bool is64bit() const { return _is64bit; }

    // Filled by the backend.
    void setPlazaInitFinished(bool v) { _plazaInitFinished = v; }
    void setReconnectTimes(int64_t v) { _reconnectTimes = v; }
    void setHasReconnectTimes(bool v) { _hasReconnectTimes = v; }
    void setGameAppInfo(core::RefPtr<GameAppInfo> info);
    void setPlazaAppInfo(core::RefPtr<GameAppInfo> info) { _plazaAppInfo = std::move(info); }
    void setVersion(std::string v) { _version = std::move(v); }
    void set64bit(bool v) { _is64bit = v; }

private:
    void note(const char* name, core::Args args) const { _link->send(const_cast<PlazaController*>(this), name, std::move(args)); }

    LinkPtr _link;
    core::RefPtr<NativeConfigMgr> _config;
    core::RefPtr<Myself> _myself;
    int _loginType = LOGIN_T_GUEST;
    std::string _userName, _userPwd, _accessToken, _mobile, _guestSerial;
    int64_t _userId = 0, _platformId = 0;
    bool _hasBankPwd = false, _rememberPwd = false;
    bool _plazaInitFinished = false;
    int64_t _reconnectTimes = -1;
    bool _hasReconnectTimes = true;
    int64_t _selectGameId = 0;
    std::map<int64_t, core::RefPtr<GameAppInfo>> _apps;
    core::RefPtr<GameAppInfo> _plazaAppInfo = core::make<GameAppInfo>();
    std::string _version;
    bool _is64bit = sizeof(void*) == 8;
};

extern PlazaController* thePlazaController;

}  // namespace runtime
