/*
 * Keeps the client side of a room connection: the room, the user in it, the closed flag and the
 * client's description. Connect, Close and the Send methods turn into named requests that carry
 * this session as their source. None of them returns a result. The backend writes state back
 * through the setters, and readers see it through the getters.
 */
#pragma once
// A connection to one game room, made by the session manager. Its id is the
// room's id. Requests go to the backend; answers arrive as session events.
#include <cstdint>
#include <string>

#include "runtime/EventSource.h"
#include "runtime/GameRoom.h"
#include "runtime/RoomUser.h"
#include "runtime/RuntimeLink.h"

namespace runtime {

// The enum and the name table in eventName are both expanded from this list, so an event's value
// is its index in the table. Add or reorder events here only.
#define GC_ROOM_SESSION_EVENTS(X)                                                                        \
    X(EVENT_CONNECT_SUCCESS) X(EVENT_CONNECT_CLOSED) X(EVENT_CONNECT_FAILED) X(EVENT_LOGIN_SUCCESS)      \
    X(EVENT_LOGIN_ERROR) X(EVENT_INFO_INIT_FINISHED) X(EVENT_MATCH_STATUS) X(EVENT_SIGN_MATCH)          \
    X(EVENT_QUIT_MATCH) X(EVENT_USER_UPDATE) X(EVENT_LOGIN_OTHER_WHERE) X(EVENT_ROOM_MSG)                \
    X(EVENT_PERSIST_GAME_EXT_DATA) X(EVENT_BUY_MALL)

enum class RoomSessionEventType { GC_ROOM_SESSION_EVENTS(GC_EVENT_ENUM_ENTRY) };
const char* eventName(RoomSessionEventType type);

class RoomSession : public EventSource<RoomSessionEventType> {
public:
    RoomSession(LinkPtr link, core::RefPtr<RoomInfo> room);

    int64_t GetId() const { return _room->GetId(); }
    bool IsClosed() const { return _closed; }
    GameRoom* GetGameRoom() const { return _room.get(); }
    RoomUser* GetMyself() const { return _myself.get(); }
    int64_t GetServerTime() const { return _serverTime; }

    // The client's description, sent with the login.
    void SetClientVersion(std::string v) { _clientVersion = std::move(v); }
    // These setters only store. No login request below takes the values as arguments, so they are
    // read through the matching getters and should be set before logging in.
    void SetClientId(std::string v) { _clientId = std::move(v); }
    void SetClientType(int64_t v) { _clientType = v; }
    void SetDeviceName(std::string v) { _deviceName = std::move(v); }
    void SetAppId(int64_t v) { _appId = v; }
    void SetOSName(std::string v) { _osName = std::move(v); }
    void SetSendRequestId(int64_t id) { _sendRequestId = id; }
    const std::string& clientVersion() const { return _clientVersion; }
    const std::string& clientId() const { return _clientId; }
    int64_t clientType() const { return _clientType; }
    const std::string& deviceName() const { return _deviceName; }
    int64_t appId() const { return _appId; }
    const std::string& osName() const { return _osName; }
    int64_t sendRequestId() const { return _sendRequestId; }

    void Connect(int64_t mode);
    // Closing is immediate; the backend is told once.
    void Close();

    void SendThirdPlatformLogin(int64_t userId, int64_t platformId, const std::string& token,
                                const std::string& deviceId, const std::string& extra) {
        send("SendThirdPlatformLogin", {userId, platformId, token, deviceId, extra});
    }
    void SendLoginWithToken(int64_t userId, const std::string& token, const std::string& extra,
                            const std::string& deviceId) {
        // Here extra comes before deviceId, the reverse of SendThirdPlatformLogin. Both are
        // strings, so the compiler does not catch a swap.
        send("SendLoginWithToken", {userId, token, extra, deviceId});
    }
    void SendGuestLogin(const std::string& serial) { send("SendGuestLogin", {serial}); }
    void SendLogin(int64_t userId, const std::string& passwordMd5, const std::string& extra,
                   const std::string& deviceId) {
        send("SendLogin", {userId, passwordMd5, extra, deviceId});
    }
    void SendUserSignMatch() { send("SendUserSignMatch"); }
    void SendQuitMatch() { send("SendQuitMatch"); }
    void SendConfirmEntryMatch() { send("SendConfirmEntryMatch"); }
    void SendPersistGameExtData(bool flag) { send("SendPersistGameExtData", {flag}); }
    // The request has three arguments even when flag is left out: SendBuyMallItem(161, 1) sends
    // 161, 1, 0.
    void SendBuyMallItem(int64_t buyId, int64_t count, int64_t flag = 0) { send("SendBuyMallItem", {buyId, count, flag}); }

    // Filled by the backend.
    void setServerTime(int64_t t) { _serverTime = t; }
    void setMyself(core::RefPtr<RoomUser> user) { _myself = std::move(user); }
    // The match is stored on the game room, not on the session, so it is reached through
    // GetGameRoom.
    void setMatch(core::RefPtr<MatchInfo> match) { _room->match = std::move(match); }
    // Changes the flag without a request. After setClosed(true), a later Close sends nothing.
    void setClosed(bool closed) { _closed = closed; }

private:
    void send(std::string name, core::Args args = {}) { _link->send(this, std::move(name), std::move(args)); }

    LinkPtr _link;
    // Made in the constructor and not replaced by any method, which lets GetId and setMatch use it
    // unchecked.
    core::RefPtr<GameRoom> _room;
    // Starts as a blank user, so GetMyself is not null before the backend supplies the real one.
    core::RefPtr<RoomUser> _myself = core::make<RoomUser>();
    // Closed until Connect, so a Close on a session that was never opened sends no request.
    bool _closed = true;
    int64_t _serverTime = 0;
    std::string _clientVersion, _clientId, _deviceName, _osName;
    int64_t _clientType = 0, _appId = 0, _sendRequestId = 0;
};

}  // namespace runtime
