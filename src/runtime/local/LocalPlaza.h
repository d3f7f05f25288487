#pragma once
// The embedded local backend: a small simulated plaza behind the runtime's
// objects, so the client runs its main road with no server. It logs users in
// against the local account file (guest serial, account name and password,
// phone token from the web service), fills the user record, sends the game
// tree, system messages and server time; its features (LocalFeature.h, the
// bank among them) answer the rest. Every answer is
// queued for the next frame, as a network answer would be, never given inside
// the request.
#include <vector>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Ref.h"
#include "runtime/Backend.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/RoomSession.h"
#include "runtime/game/GameBackend.h"
#include "runtime/local/LocalAccounts.h"
#include "runtime/local/LocalSettings.h"

namespace runtime::local {

class LocalPlaza : public Backend {
public:
    // deviceId: this installation's device id, which the platform reports through the
    // app delegate (the first part of a guest's client key, and so the new guest's serial).
    LocalPlaza(std::shared_ptr<LocalAccounts> accounts, LocalSettings settings, std::string deviceId = {});
    ~LocalPlaza() override;

    void attach(Runtime* runtime) override;
    void request(const Request& request) override;

    // A quit request asks this first, as the platform's own quit does.
    static constexpr const char* kQuitQuestion = "确定要退出游戏吗？";

    // The platform's web dialog (openWebDlg of the app delegate) shows a page
    // this way; set by the app. An empty address is the web site's (the URL
    // table's entry kWebSiteUrlIndex).
    static constexpr int kWebSiteUrlIndex = 11;
    using WebDialogOpener = std::function<void(const std::string& url)>;
    void setWebDialogOpener(WebDialogOpener opener) { _webDialogOpener = std::move(opener); }
    // The platform's passing notice (a toast on the screen shown then); set by the app.
    using NoticeShower = std::function<void(const std::string& text)>;
    void setNoticeShower(NoticeShower shower) { _noticeShower = std::move(shower); }
    // A passing notice for the player, from the plaza or one of its features (logged too).
    void notify(const std::string& text) const;
    // The deployment registers a name it does not know at its first login, with
    // the password typed; the notice tells the player so once the hall shows.
    static constexpr const char* kRegisteredNotice = "新账号已注册，请牢记您的密码";
    // The notice of a QQ login: this deployment logs in by name only.
    static constexpr const char* kQQLoginNotice = "本机版本不支持QQ登录，请输入账号和密码登录，新账号首次登录即自动注册";
    // The deployment's registration page, under its web site.
    static constexpr const char* kRegisterPage = "/register.html";

    // The quit request was granted and its close report has been delivered.
    bool closeRequested() const { return _closeRequested; }
    LocalAccounts& accounts() const { return *_accounts; }

    // Makes the game connection of a room the user enters (the table's game
    // server, by room id). Without one, or when it gives nothing, the room is
    // refused as not served. The entered room's connection becomes the
    // runtime's current room game backend before the game app's start event.
    using GameBackendFactory = std::function<core::RefPtr<GameBackend>(int64_t roomId)>;
    void setGameBackendFactory(GameBackendFactory factory) { _gameBackendFactory = std::move(factory); }
    // Starts the game app's own code once the game runtime's start event has
    // been heard (as the platform runs a game package's entry), by room id.
    using GameAppStarter = std::function<void(int64_t roomId)>;
    void setGameAppStarter(GameAppStarter starter) { _gameAppStarter = std::move(starter); }
    // Writes what the running game's table holds for the user's seat into the
    // account (done when the user leaves the game; the app also calls it when
    // it ends with a game still running). False when no game runs or the
    // account file was not written.
    bool settleGameWealth();

    // One log line of what the account holds, after a login and each bank operation.
    static void logHoldings(const LocalAccount& account);

    // Features of the local backend (LocalFeature.h) answer the requests the
    // plaza itself does not: handler runs at the next frame's delivery, as a
    // network answer would, while the plaza and its runtime live. A feature's
    // name wins over the plaza's own handling; one name has one handler.
    using Handler = std::function<void(Runtime&, const Request&)>;
    void serve(const std::string& requestName, Handler handler);

    // Runs at every login, once the user record is filled and before the
    // client hears of the login (a feature hands the runtime what it needs then).
    using LoginHandler = std::function<void(Runtime&, int64_t userId)>;
    void onLogin(LoginHandler handler) { _loginHandlers.push_back(std::move(handler)); }

    // Runs at every room login the plaza grants, with the room and the room's
    // own user just made, before the session is given that user and the
    // client hears of the login (a feature gives the user the room's quests
    // then). A refused room runs none.
    using RoomEntryHandler = std::function<void(Runtime&, const RoomInfo& room, RoomUser&)>;
    void onRoomEntered(RoomEntryHandler handler) { _roomEntryHandlers.push_back(std::move(handler)); }
    // The game table tells of fish the user caught; each handler hears the
    // count at once (features count quest progress).
    using CatchHandler = std::function<void(Runtime&, int64_t userId, int64_t fish)>;
    void onFishCaught(CatchHandler handler) { _catchHandlers.push_back(std::move(handler)); }
    void fishCaught(int64_t fish);
    // The game table tells of what the user staked in the battle; the
    // handlers hear it summed, about once a second and when the user leaves
    // the game (features fill the money box with it).
    using StakeHandler = std::function<void(Runtime&, int64_t userId, int64_t staked)>;
    void onBattleStakes(StakeHandler handler) { _stakeHandlers.push_back(std::move(handler)); }
    void battleStaked(int64_t staked);
    // Runs answer about `seconds` later by the director's clock (a player of
    // the simulated plaza who takes a moment to answer), at a frame's
    // delivery, while this plaza and its runtime live.
    void after(double seconds, std::function<void(Runtime&)> answer);

    // The user of the current login (0 before one).
    int64_t loggedInUser() const { return _loggedInUser; }
    // A game table holds the user's wealth: it writes the wealth back when the
    // user leaves, so nothing else may pay or charge it meanwhile.
    bool tableHoldsWealth() const { return _seatedTable != nullptr; }
    // The account store counts changes made outside the plaza (the web service,
    // features): the client hears of them at once, with the user's new wealth and
    // V币, while no game table holds the user's wealth. The plaza also looks at
    // every frame.
    void announceOutsideChanges();
    // The seat's wealth to the account as the battle changes it, batched.
    void keepGameWealth();

private:
    // Runs answer at the next frame's delivery, while this plaza and its runtime live.
    void later(std::function<void(Runtime&)> answer);
    void askToQuit(Runtime& rt);
    void openWebDialog(Runtime& rt, std::string url, int64_t type);
    void quit(Runtime& rt);
    void login(Runtime& rt, bool fromSaved);
    void loginRefused(Runtime& rt, const char* text);
    void loggedIn(Runtime& rt, const LocalAccount& account, const std::string& serial);
    void fillUser(Runtime& rt, const LocalAccount& account);
    void sendGameTree(Runtime& rt);
    void sendSystemMessages(Runtime& rt);
    // The plaza's own requests (log-in, game tree, rooms, the platform's
    // calls), in _own: each runs when it is made and queues its answer.
    using OwnRequest = std::function<void(const Request&)>;
    void serveOwnRequests();
    // Room entry, as the native half of the room controller does it.
    void tryEnterRoom(Runtime& rt, int64_t nodeId, bool native);
    void fastStart(Runtime& rt, int64_t nodeId, bool native);
    void answerRoomsInfo(Runtime& rt, const core::Json& ids);
    void enterRoom(Runtime& rt, int64_t roomId);
    void roomRefused(Runtime& rt, RoomSession* session, int code, const char* text);
    void sitDown(Runtime& rt, core::RefPtr<RoomSession> session, core::RefPtr<GameBackend> table);
    void exitGame(Runtime& rt);

    std::shared_ptr<LocalAccounts> _accounts;
    LocalSettings _settings;
    Runtime* _runtime = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    int64_t _loggedInUser = 0;
    bool _closeRequested = false;
    core::WeakRef<MessageBoxLayer> _quitQuestion;
    std::string _deviceId;
    GameBackendFactory _gameBackendFactory;
    GameAppStarter _gameAppStarter;
    WebDialogOpener _webDialogOpener;
    NoticeShower _noticeShower;
    // The game connection of the room the game app runs in.
    core::RefPtr<GameBackend> _seatedTable;
    // True while the plaza runs the room controller's script half or answers a
    // room-information query: an entry request sent then is a native step, which
    // enters the room without asking the script half again.
    bool _nativeStep = false;
    std::map<std::string, Handler> _served;
    std::map<std::string, OwnRequest> _own;
    std::vector<LoginHandler> _loginHandlers;
    std::vector<RoomEntryHandler> _roomEntryHandlers;
    std::vector<CatchHandler> _catchHandlers;
    std::vector<StakeHandler> _stakeHandlers;
    int64_t _stakesUntold = 0;
    double _stakesToldAt = 0;
    void tellStakes();
    int _outsidePoller = 0;
    uint64_t _outsideSeen = 0;
    // What keepGameWealth last wrote, and when (client time).
    int64_t _gameWealthKept = 0;
    double _gameWealthKeptAt = 0;
};

}  // namespace runtime::local
