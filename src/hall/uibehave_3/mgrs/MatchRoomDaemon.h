#pragma once
// The watcher of one match room: its own room session, logged in with the
// plaza's login kind; follows the match instance that concerns the user,
// signs up and quits, confirms entry near the start, opens the match layers
// and starts the game app when the match begins. What the session reports
// goes on to the screens as hub events.
#include <cstdint>
#include <string>

#include "core/Ref.h"
#include "core/Registry.h"
#include "core/Value.h"
#include "engine/scene/Node.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemonBase.h"
#include "runtime/MatchInfo.h"
#include "runtime/MatchInstance.h"
#include "runtime/RoomInfo.h"
#include "runtime/RoomSession.h"

namespace hall {

class MatchRoomDaemon : public MatchRoomDaemonBase {
public:
    // The match layers, made with their daemon: "MatchInfoLayer",
    // "MatchPrepareLayer" and "MatchTimerLayer". An unregistered name opens nothing.
    using LayerRegistry = core::FactoryRegistry<core::RefPtr<engine::Node>, MatchRoomDaemon*>;
    static LayerRegistry& layers();

    // Reconnects in a row, without a login in between, after which a closed
    // connection is left to the player.
    static constexpr int kMaxReconnects = 3;
    static constexpr int64_t kConfirmEntrySeconds = 60;

    static core::RefPtr<MatchRoomDaemon> create(core::RefPtr<runtime::RoomInfo> room);
    explicit MatchRoomDaemon(core::RefPtr<runtime::RoomInfo> room);
    ~MatchRoomDaemon() override;

    void initRoomSession();
    void signMatch();
    bool sign();
    void quit();
    bool confirmEntryMatch();
    void startApp();
    void connect() override;
    void reset();
    bool canSignMatch() const;
    bool isSignedMatch() const;
    void addMatchTimer() override;
    void removeMatchTimer();

    // MatchRoomDaemonBase.
    int64_t roomId() const override { return _roomInfo ? _roomInfo->GetId() : 0; }
    void setMatchName(const std::string& name) override { _matchName = name; }
    void setSort(int64_t sort) override { _sort = sort; }
    int64_t getSort() const override { return _sort; }
    void setReConnect(bool v) override { _isReConnect = v; }
    void setRestartApp(bool v) override { _isRestartApp = v; }
    bool hasMatchTimer() const override { return !_matchTimerName.empty(); }

    runtime::MatchInstance* getCurrentInstance() const { return _currentInstance.get(); }
    runtime::RoomSession* getRoomSession() const { return _roomSession.get(); }
    runtime::RoomInfo* geRoomInfo() const { return _roomInfo.get(); }
    runtime::MatchInfo* getMatch() const;
    int64_t getMatchStage() const { return _roomInfo ? _roomInfo->GetMatchStage() : 0; }
    int64_t getMatchMode() const { return _roomInfo ? _roomInfo->GetMatchMode() : 0; }
    std::string getRewardDetail() const { return _roomInfo ? _roomInfo->GetRewardDetail() : std::string(); }
    std::string getMatchDetail() const { return _roomInfo ? _roomInfo->GetMatchDetail() : std::string(); }
    const std::string& getMatchTimer() const { return _matchTimerName; }
    void setMatchTimerName();

    // The session's events.
    void onConnectSuccess(const core::Args& v);
    void onConnectClosed(const core::Args& v);
    void onConnectFailed(const core::Args& v);
    void onLoginSuccess(const core::Args& v);
    void onLoginFailed(const core::Args& v);
    void onInfoInitFinished(const core::Args& v);
    void onMatchStatusUpdate(const core::Args& v);
    void onSignMatch(const core::Args& v);
    void onQuitMatch(const core::Args& v);
    void onUserUpdate(const core::Args& v);
    void onLoginOtherWhere(const core::Args& v);
    void onRoomMsg(const core::Args& v);
    // The hub's events.
    void onSwitchToHallScene();
    void onStartGameApp(const core::Args& v);
    void onRoomInfoUpdate();

    // The text a room-login error shows: the room's own text, else by code.
    static std::string loginErrorText(int64_t code, const std::string& text);
    static std::string signErrorText(int64_t result);
    static std::string quitText(int64_t result);

    core::RefPtr<runtime::RoomInfo> _roomInfo;
    core::RefPtr<runtime::RoomSession> _roomSession;
    bool _signing = false;
    core::RefPtr<runtime::MatchInstance> _currentInstance;
    bool _isReConnect = false;
    bool _isRestartApp = false;
    int64_t _sort = 0;
    bool _isConnect = false;
    bool _isSwitchGameApp = false;
    bool _isStarting = false;
    std::string _deviceId;
    std::string _matchName;
    std::string _matchTimerName;
    core::WeakRef<engine::Node> _timerLayer;

private:
    void login();
    void registerSession(bool all);
    runtime::RoomUser* roomUser() const;
    // Whether a game app runs on this room's session.
    bool gameRunsHere() const;
    void send(int eventId, core::Args values = {});

    int _reconnects = 0;
    // Its hub handlers end with a reset, not only with the daemon.
    HubHandlers _hubHandlers{this};
};

}  // namespace hall
