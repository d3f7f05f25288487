#include "runtime/local/LocalPlaza.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/Checked.h"
#include "core/Clock.h"
#include "core/FrameInbox.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Runtime.h"
#include "runtime/UserItem.h"
#include "runtime/WaitingLayer.h"
#include "runtime/local/LocalMatch.h"

namespace runtime::local {

namespace {

using SessionEvent = PlazaSessionEventType;

// Texts the plaza itself shows when it refuses a login.
constexpr const char* kPassWrong = "用户名或密码错误，请检查后重新输入！";
constexpr const char* kUserNotExist = "用户不存在，请检查后重新输入！";
constexpr const char* kTokenWrong = "您的登录信息过时，请重新登录";
constexpr const char* kNoChannel = "连接失败，请您检查网络连接是否正常！";
constexpr const char* kAccountFileDamaged = "保存的账号文件无法读取，已另存一份，修复前无法登录";
// Texts the plaza shows when it refuses a room.
constexpr const char* kRoomNotSupported = "此房间暂不支持，请更换房间";
constexpr const char* kRoomWealthNotEnough = "您的金蛋不足，无法进入该房间，是否前往充值？";

// The plaza's result codes, as the hall's service tables number them.
// The platform's web dialog kinds that come without an address.
constexpr int64_t kWebDialogQQLogin = 5, kWebDialogRegister = 6;
// Seconds from a login to the hall on screen, when a notice of the login shows.
constexpr double kRegisteredNoticeDelay = 1.5;

int64_t argInt(const Request& r, size_t i) { return i < r.args.size() ? r.args[i].toInt() : 0; }
std::string argText(const Request& r, size_t i) { return i < r.args.size() ? r.args[i].toText() : std::string(); }

// Marks a stretch in which entry requests are the native steps of the room
// controller (its script half running, or the room-information answer).
class NativeStep {
public:
    explicit NativeStep(bool& flag) : _flag(flag), _was(flag) { _flag = true; }
    ~NativeStep() { _flag = _was; }
    NativeStep(const NativeStep&) = delete;
    NativeStep& operator=(const NativeStep&) = delete;

private:
    bool& _flag;
    bool _was;
};

int nodeType(const std::string& t) {
    if (t == "category") return GTI_CATEGORY;
    if (t == "game") return GTI_GAME;
    if (t == "room") return GTI_ROOM;
    return GTI_STATION;
}

void addNodes(Runtime& rt, GameTreeNode& parent, const core::Json& list, int64_t gameId) {
    for (const auto& n : list) {
        const int type = nodeType(core::jsonText(core::member(n, "type")));
        const int64_t id = core::jsonInt(core::member(n, "id"));
        const std::string name = core::jsonText(core::member(n, "name"));
        auto node = core::make<GameTreeNode>(type, id, name);
        node->sort = core::jsonInt(core::member(n, "sort"));
        node->uiBehaveId = core::jsonInt(core::member(n, "uiBehaveId"));
        node->validWealthRange = core::jsonText(core::member(n, "validWealthRange"));
        if (core::jsonTruthy(core::member(n, "fastStart"))) node->options |= GT_NODE_OPT_FLAG_FAST_START;
        if (core::jsonTruthy(core::member(n, "showGameBox"))) node->options |= GT_NODE_OPT_SHOW_GAMEBOX;
        int64_t game = core::jsonInt(core::member(n, "gameId"), gameId);
        node->data = game;
        if (type == GTI_GAME) {
            auto g = core::make<Game>();
            g->id = game;
            g->name = name;
            g->treeNode = node;
            rt.objectMgr().addGame(g);
            if (!rt.plazaController().getGameAppInfo(game)) {
                auto app = core::make<GameAppInfo>();
                app->gameId = game;
                app->appName = name;
                app->appVersion = core::jsonText(core::member(n, "version"), "1.0.0");
                // A game that can replay its rounds names its replay module.
                app->replayEntry = core::jsonText(core::member(n, "replayEntry"));
                // A game with a pending update downloads it when asked (updateGameApp).
                app->builtIn = !core::jsonTruthy(core::member(n, "pendingUpdate"));
                app->hasUpdate = !app->builtIn;
                // The deployment knows what each game needs: its update check has run
                // when the tree arrives, so a tap on a game that needs one starts it.
                app->updateChecked = true;
                rt.plazaController().setGameAppInfo(app);
            }
        } else if (type == GTI_ROOM) {
            auto room = core::make<RoomInfo>();
            room->id = id;
            room->gameId = game;
            room->name = name;
            room->minScore = core::jsonInt(core::member(n, "minScore"));
            room->maxScore = core::jsonInt(core::member(n, "maxScore"));
            // What a room tile writes over its picture: the room's limits and its name.
            room->displayField1 = core::jsonText(core::member(n, "displayField1"));
            room->displayField2 = core::jsonText(core::member(n, "displayField2"));
            if (const core::Json& match = core::member(n, "match"); match.is_object()) readMatchRoom(*room, match);
            rt.objectMgr().addRoom(room);
        } else if (type == GTI_CATEGORY) {
            auto cat = core::make<CategoryInfo>();
            cat->id = id;
            cat->name = name;
            cat->type = core::jsonTruthy(core::member(n, "match")) ? CATEGORY_TYPE_MATCH : CATEGORY_TYPE_NORMAL;
            rt.objectMgr().addCategory(cat);
        }
        GameTreeNode* added = parent.AddChild(node);
        const core::Json& children = core::member(n, "children");
        if (children.is_array()) addNodes(rt, *added, children, game);
    }
}

}  // namespace

LocalPlaza::LocalPlaza(std::shared_ptr<LocalAccounts> accounts, LocalSettings settings, std::string deviceId)
    : _accounts(std::move(accounts)), _settings(std::move(settings)), _deviceId(std::move(deviceId)) {
    for (const auto& seed : _settings.accounts)
        _accounts->addNamedAccount(seed.account, seed.passwordMd5, seed.nickname, seed.phone);
    serveOwnRequests();
    _outsideSeen = _accounts->outsideChanges();
    _outsidePoller = core::theFrameInbox().addPoller([this] {
        announceOutsideChanges();
        keepGameWealth();
    });
}

LocalPlaza::~LocalPlaza() {
    *_alive = false;
    if (_outsidePoller) core::theFrameInbox().removePoller(_outsidePoller);
}

void LocalPlaza::attach(Runtime* runtime) {
    _runtime = runtime;
    if (runtime && !_deviceId.empty() && runtime->appDelegate().getDeviceId().empty())
        runtime->appDelegate().setDeviceId(_deviceId);
    // The installed plaza app's version, as the platform reports it.
    if (runtime && runtime->plazaController().getPlazaAppInfo()->appVersion.empty())
        runtime->plazaController().getPlazaAppInfo()->appVersion = _settings.appVersion;
}

void LocalPlaza::openWebDialog(Runtime& rt, std::string url, int64_t type) {
    // The registration and QQ-login dialogs come without an address. The
    // registration page is on this deployment's web site; there is no QQ here,
    // so that login is answered by a notice of how to log in instead.
    if (url.empty() && type == kWebDialogQQLogin) {
        notify(kQQLoginNotice);
        return;
    }
    if (url.empty()) {
        url = rt.configMgr().GetUrl(kWebSiteUrlIndex, true);
        if (!url.empty() && type == kWebDialogRegister) url += kRegisterPage;
    }
    if (url.empty() || !_webDialogOpener) {
        GC_WARN("local plaza: no web dialog for type {} ({})", type, url.empty() ? "no address" : "no opener");
        return;
    }
    GC_LOG("local plaza: web dialog of type {} opens", type);
    _webDialogOpener(url);
}

void LocalPlaza::notify(const std::string& text) const {
    GC_LOG("local plaza: notice \"{}\"", text);
    if (_noticeShower) _noticeShower(text);
}

void LocalPlaza::askToQuit(Runtime& rt) {
    if (_quitQuestion.lock()) return;  // the question already shows
    std::weak_ptr<bool> alive = _alive;
    auto box = MessageBoxLayer::show(kQuitQuestion, MSGBOX_TYPE_OK_CANCEL, [this, alive](MessageBoxLayer* b) {
        auto flag = alive.lock();
        if (!flag || !*flag || !_runtime || b->getResult() != MSGBOX_RESULT_OK) return;
        quit(*_runtime);
    });
    _quitQuestion = box.get();
    // No scene to ask on: nothing can answer, so the request stands granted.
    if (!box) quit(rt);
}

void LocalPlaza::quit(Runtime& rt) {
    GC_LOG("local plaza: quit granted");
    rt.appDelegate().dispatch(AppDelegateBase::Signal::AppWillClose, {});
    _closeRequested = true;
}

void LocalPlaza::later(std::function<void(Runtime&)> answer) {
    std::weak_ptr<bool> alive = _alive;
    core::theFrameInbox().post([this, alive, answer = std::move(answer)] {
        auto flag = alive.lock();
        if (!flag || !*flag || !_runtime) return;
        answer(*_runtime);
    });
}

void LocalPlaza::after(double seconds, std::function<void(Runtime&)> answer) {
    static uint64_t count = 0;
    std::weak_ptr<bool> alive = _alive;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this, alive, answer = std::move(answer)](double) {
            auto flag = alive.lock();
            if (flag && *flag) later(answer);
        },
        nullptr, 0, 0, seconds, false, "localPlaza.after." + std::to_string(++count));
}

void LocalPlaza::serve(const std::string& requestName, Handler handler) {
    if (_served.count(requestName)) GC_WARN("local plaza: {} is served twice; the later feature answers", requestName);
    _served[requestName] = std::move(handler);
}

void LocalPlaza::request(const Request& r) {
    if (auto served = _served.find(r.name); served != _served.end()) {
        Request copy = r;
        later([handler = served->second, copy](Runtime& rt) { handler(rt, copy); });
    } else if (auto own = _own.find(r.name); own != _own.end()) {
        own->second(r);
    } else if (r.name.rfind("set", 0) == 0) {
        // Login set-up: the plaza reads the controller when it logs in.
    } else {
        // Arguments may be secrets; the name is enough to see what the local plaza lacks.
        GC_LOGD("local plaza: {} is not served", r.name);
    }
}

void LocalPlaza::serveOwnRequests() {
    // Each runs when the request is made (a room entry is a native step or
    // not by the moment it is asked) and queues its answer itself.
    auto own = [this](const char* name, OwnRequest handler) { _own[name] = std::move(handler); };
    auto nothing = [](const Request&) {};
    own("connectPlaza", [this](const Request&) { later([this](Runtime& rt) { login(rt, false); }); });
    own("loginPlaza", [this](const Request&) { later([this](Runtime& rt) { login(rt, true); }); });
    own("tryClose", [this](const Request&) {
        GC_LOG("local plaza: quit requested");
        later([this](Runtime& rt) { askToQuit(rt); });
    });
    own("SendQueryDistrictGameTree", [this](const Request&) { later([this](Runtime& rt) { sendGameTree(rt); }); });
    own("SendSysSync", [this](const Request&) {
        later([](Runtime& rt) {
            rt.plaza().setServerTime(core::theClock().epochSeconds());
            rt.plaza().dispatch(SessionEvent::EVENT_SERVER_TIME, {rt.plaza().GetServerTime()});
        });
    });
    own("SendQueryContacts", [this](const Request&) {
        later([](Runtime& rt) { rt.plaza().dispatch(SessionEvent::EVENT_CONTACT_USER_UPDATE, {}); });
    });
    own("checkUpdateGame", [this](const Request& r) {
        const int64_t game = argInt(r, 0);
        later([game](Runtime& rt) {
            // Every game of the local plaza ships with the client: nothing to download.
            if (auto* app = rt.plazaController().getGameAppInfo(game)) app->updateChecked = true;
        });
    });
    own("updateGameApp", [this](const Request& r) {
        // The update runs in two steps a frame apart: half done, then done.
        const int64_t game = argInt(r, 0);
        later([this, game](Runtime& rt) {
            GameAppInfo* app = rt.plazaController().getGameAppInfo(game);
            if (!app || !app->HasUpdate()) return;
            app->updateStatus = GameAppInfo::UPDATE_RUNNING;
            app->updatePercent = 50;
            rt.plazaController().dispatch(PlazaControllerEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {core::Value(app)});
            later([game](Runtime& rt2) {
                GameAppInfo* done = rt2.plazaController().getGameAppInfo(game);
                if (!done) return;
                done->updateStatus = GameAppInfo::UPDATE_DONE;
                done->updatePercent = 100;
                done->hasUpdate = false;
                done->builtIn = true;
                rt2.plazaController().dispatch(PlazaControllerEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED,
                                               {core::Value(done)});
            });
        });
    });
    own("queryRoomsOpened", [this](const Request&) {
        // Every room of the local tree is open.
        later([](Runtime& rt) { rt.plaza().dispatch(SessionEvent::EVENT_QUERY_ROOMS_OPENED, {}); });
    });
    own("SendQueryRoomsInfo", [this](const Request& r) {
        core::Json ids = r.args.empty() ? core::Json() : r.args[0].json();
        later([this, ids](Runtime& rt) { answerRoomsInfo(rt, ids); });
    });
    for (const bool fast : {false, true})
        own(fast ? "FastStartGame" : "TryEnterRoom", [this, fast](const Request& r) {
            const int64_t id = argInt(r, 0);
            const bool native = _nativeStep;
            later([this, id, native, fast](Runtime& rt) {
                if (fast)
                    fastStart(rt, id, native);
                else
                    tryEnterRoom(rt, id, native);
            });
        });
    own("openWebDlg", [this](const Request& r) {
        const std::string url = argText(r, 0);
        const int64_t type = argInt(r, 1);
        later([this, url, type](Runtime& rt) { openWebDialog(rt, url, type); });
    });
    own("EnterRoom", [this](const Request& r) {
        const int64_t id = argInt(r, 0);
        later([this, id](Runtime& rt) { enterRoom(rt, id); });
    });
    own("Exit", [this](const Request&) { later([this](Runtime& rt) { exitGame(rt); }); });
    // Sessions the plaza makes itself, and leaving a room: nothing to answer.
    for (const char* name : {"CreateRoomSession", "Close", "Reset", "_Reset"}) own(name, nothing);
    own("swithToHallScene", [this](const Request&) {
        // A hosted game's lobby leaves for the hall: the platform shows the hall
        // again, whose controller hears it a frame later.
        later([](Runtime& rt) { rt.plazaController().dispatch(PlazaControllerEventType::EVENT_SWITCH_HALL_SCENE, {}); });
    });
    // The platform's login notice and package refreshes: the plaza reads the
    // controller when it logs in.
    for (const char* name : {"updateGameData", "setUserInfoForPlugin", "login"}) own(name, nothing);
    // A phone registers the app's link scheme for the game box; a desktop
    // opens no app links from outside, and the hall awaits no answer.
    own("addNewScheme", nothing);
}

void LocalPlaza::login(Runtime& rt, bool fromSaved) {
    PlazaController& pc = rt.plazaController();
    int type = pc.getLoginType();
    std::optional<LocalAccount> account;
    std::string serial;
    const char* refusal = kPassWrong;
    bool registered = false;

    if (_accounts->damaged()) {
        loginRefused(rt, kAccountFileDamaged);
        return;
    }
    // loginPlaza without credentials held logs in the last saved account.
    const bool held = !pc.getGuestSerial().empty() || !pc.getUserPwd().empty() || !pc.getAccessToken().empty();
    std::optional<AccountRecord> saved;
    if (fromSaved && !held) {
        saved = rt.configMgr().GetLastLoginAccount();
        if (!saved) {
            loginRefused(rt, kUserNotExist);
            return;
        }
        type = saved->loginType;
    }

    switch (type) {
        case LOGIN_T_GUEST:
            serial = saved ? saved->accessToken : pc.getGuestSerial();
            account = _accounts->loginGuest(serial);
            refusal = kUserNotExist;
            break;
        case LOGIN_T_USER_NAME:
            account = saved ? _accounts->loginWithPassword(saved->userName, saved->userPasswd)
                            : _accounts->loginWithPassword(pc.getUserName(), pc.getUserPwd());
            // The first login with a name nobody has registers it with the
            // password typed; a known name still needs its own password.
            if (!account && !saved && !_accounts->accountNameTaken(pc.getUserName()) &&
                _accounts->addNamedAccount(pc.getUserName(), pc.getUserPwd(),
                                         _accounts->nicknameTaken(pc.getUserName(), 0) ? "" : pc.getUserName())) {
                account = _accounts->loginWithPassword(pc.getUserName(), pc.getUserPwd());
                if (account) {
                    GC_LOG("local plaza: registered user {} at its first login", account->userId);
                    registered = true;
                }
            }
            break;
        case LOGIN_T_MOBILE:
        case LOGIN_T_MOBILE_TOKEN: {
            const int64_t id = saved ? saved->userId : pc.getUserId();
            const std::string token = saved ? saved->accessToken : pc.getAccessToken();
            std::string phone = saved ? std::string() : pc.getLoginMobilephoneNum();
            if (phone.empty())
                if (auto known = _accounts->find(id)) phone = known->phone;
            account = _accounts->loginWithPhoneToken(id, phone, token);
            serial = token;
            refusal = kTokenWrong;
            break;
        }
        default:
            // No outside platform answers for the local plaza.
            refusal = kNoChannel;
            break;
    }
    if (!account) {
        loginRefused(rt, refusal);
        return;
    }
    // The typed form of a saved password is its digest already.
    if (type == LOGIN_T_USER_NAME) rt.myself().SetPasswd(saved ? saved->userPasswd : pc.getUserPwd());
    loggedIn(rt, *account, serial);
    // Told once the hall has come up after the login screen.
    if (registered)
        after(kRegisteredNoticeDelay, [this](Runtime&) { notify(kRegisteredNotice); });
}

void LocalPlaza::loginRefused(Runtime&, const char* text) {
    GC_LOG("local plaza: login refused");
    WaitingLayer::show(false);
    MessageBoxLayer::show(text);
}

void LocalPlaza::fillUser(Runtime& rt, const LocalAccount& a) {
    Myself& me = rt.myself();
    const std::string passwd = me.GetPasswd();
    me.clear();
    me.setId(a.userId);
    me.setSessionKey(randomHex(16));
    // The web service takes the user's requests with this login's key only.
    _accounts->setSessionKey(a.userId, me.GetSessionKey());
    me.setAccount(a.account);
    me.setNickname(a.nickname);
    me.SetUserType(a.userType);
    me.setWealth(a.wealth);
    me.setGold(a.gold);
    me.setDiamond(a.diamond);
    me.setFace(a.faceId, 0);
    me.setBindMobile(a.phone);
    if (!a.account.empty()) me.SetPasswd(passwd);
    for (const auto& [id, count] : a.items) {
        auto item = core::make<UserItem>();
        item->id = id;
        item->count = count;
        me.setItem(item);
    }
}

void LocalPlaza::loggedIn(Runtime& rt, const LocalAccount& a, const std::string& secret) {
    int type = a.userType == UT_GUEST ? LOGIN_T_GUEST : !a.account.empty() ? LOGIN_T_USER_NAME : LOGIN_T_MOBILE;
    fillUser(rt, a);
    rt.myself().setLoginType(type);
    _loggedInUser = a.userId;
    for (const auto& handler : _loginHandlers) handler(rt, a.userId);
    // What the login's features changed (starter items) is in the user record
    // already: it is no outside change to announce.
    _outsideSeen = _accounts->outsideChanges();

    // The saved account is written (atomically, by the credential store) before
    // anything is shown, so a client killed from here on starts logged in.
    NativeConfigMgr& config = rt.configMgr();
    AccountRecord record = config.FindAccount(a.userId).value_or(AccountRecord{});
    record.userId = a.userId;
    record.userName = a.account.empty() ? a.nickname : a.account;
    record.loginType = type;
    record.faceId = a.faceId;
    if (type == LOGIN_T_USER_NAME)
        record.userPasswd = rt.plazaController().getRememberPwd() || !record.userPasswd.empty()
                                ? rt.myself().GetPasswd()
                                : std::string();
    else
        record.accessToken = secret;  // the guest serial or the phone token logs in again
    config.SaveAccount(record);
    config.setCurrentUser(a.userId);
    // The runtime holds the bank password the saved account remembers (empty
    // when the player chose not to remember it).
    rt.myself().SetBankPasswd(record.bankPasswd);

    rt.plazaController().setPlazaInitFinished(true);
    rt.plaza().setNetworkLag(_settings.networkLagMs);
    rt.plaza().setServerTime(core::theClock().epochSeconds());
    GC_LOG("local plaza: user {} logged in, wealth {}", a.userId, a.wealth);
    logHoldings(a);
    WaitingLayer::show(false);
    rt.plaza().dispatch(SessionEvent::EVENT_LOGIN_SUCCESS, {});
    rt.plaza().dispatch(SessionEvent::EVENT_PLAZA_INIT_FINISHED, {});
    // The rest of the plaza's greeting comes a frame later, as from a server.
    later([this](Runtime& r) {
        r.plaza().dispatch(SessionEvent::EVENT_SERVER_TIME, {r.plaza().GetServerTime()});
        sendSystemMessages(r);
    });
}

void LocalPlaza::sendGameTree(Runtime& rt) {
    auto root = core::make<GameTreeNode>(GTI_STATION, 0, "");
    if (_settings.gameTree) addNodes(rt, *root, *_settings.gameTree, 0);
    rt.objectMgr().setGameTreeRoot(root);
    rt.plaza().dispatch(SessionEvent::EVENT_RECEIVE_GAME_TREE_BEFORE, {});
    rt.plaza().dispatch(SessionEvent::EVENT_RECEIVE_GAME_TREE, {});
}

void LocalPlaza::sendSystemMessages(Runtime& rt) {
    if (_settings.systemMessages.empty()) return;
    std::vector<core::RefPtr<PlazaSysMsg>> msgs;
    for (const auto& m : _settings.systemMessages) {
        auto msg = core::make<PlazaSysMsg>();
        msg->content = m.content;
        msg->repeatTimes = m.repeatTimes;
        if (!m.validTimeRange.empty() && !msg->validTimeRange->Parse(m.validTimeRange))
            GC_WARN("local plaza: system message time range \"{}\" is not a range; shown always", m.validTimeRange);
        msgs.push_back(msg);
    }
    rt.objectMgr().setPlazaSysMsgs(std::move(msgs));
    rt.plaza().dispatch(SessionEvent::EVENT_PLAZA_SYS_MSGS, {});
}

void LocalPlaza::logHoldings(const LocalAccount& a) {
    GC_LOG("local plaza: user {} holds {} in hand and {} in the bank", a.userId, a.wealth, a.bankWealth);
}

}  // namespace runtime::local

namespace runtime::local {

namespace {

GameTreeNode* findEntryNode(Runtime& rt, int64_t id, std::initializer_list<int> types) {
    GameTreeNode* root = rt.objectMgr().GetGameTreeRoot();
    if (!root) return nullptr;
    for (int type : types)
        if (GameTreeNode* node = root->find(type, id)) return node;
    return nullptr;
}

// The room a node enters: itself, or a station's first room child.
RoomInfo* entryRoom(Runtime& rt, GameTreeNode* node) {
    if (node->GetType() == GTI_ROOM) return rt.scriptMgr().GetRoomInfoPtr(node);
    for (int64_t i = 0; i < node->GetChildCount(); ++i)
        if (RoomInfo* room = rt.scriptMgr().GetRoomInfoPtr(node->GetChild(i))) return room;
    return nullptr;
}

}  // namespace

void LocalPlaza::tryEnterRoom(Runtime& rt, int64_t nodeId, bool native) {
    GameTreeNode* node = findEntryNode(rt, nodeId, {GTI_ROOM, GTI_STATION});
    RoomInfo* room = node ? entryRoom(rt, node) : nullptr;
    if (!room) {
        GC_WARN("local plaza: no room to enter for node {}", nodeId);
        roomRefused(rt, nullptr, LOGIN_ERR_NOT_ALLOWED, kRoomNotSupported);
        return;
    }
    RoomController& rc = rt.roomController();
    if (rc.script() && !native) {
        // A user's entry runs the script half's checks and its room-information
        // query first; the answer brings the native entry back here.
        NativeStep step(_nativeStep);
        rc.QueryEnterRoom(node);
        return;
    }
    enterRoom(rt, room->GetId());
}

void LocalPlaza::fastStart(Runtime& rt, int64_t nodeId, bool native) {
    GameTreeNode* node = findEntryNode(rt, nodeId, {GTI_GAME, GTI_STATION, GTI_CATEGORY});
    if (!node) {
        GC_WARN("local plaza: no game to start for node {}", nodeId);
        roomRefused(rt, nullptr, LOGIN_ERR_NOT_ALLOWED, kRoomNotSupported);
        return;
    }
    RoomController& rc = rt.roomController();
    if (rc.script() && !native) {
        NativeStep step(_nativeStep);
        rc.QueryFastStartGame(node);
        return;
    }
    // The first room that admits the carried wealth, else the first room (refused at its login).
    RoomInfo* chosen = nullptr;
    for (int64_t i = 0; i < node->GetChildCount(); ++i) {
        RoomInfo* room = rt.scriptMgr().GetRoomInfoPtr(node->GetChild(i));
        if (!room) continue;
        if (!chosen) chosen = room;
        if (admitsScore(*room, rt.myself().GetWealth())) {
            chosen = room;
            break;
        }
    }
    if (!chosen) {
        roomRefused(rt, nullptr, LOGIN_ERR_NOT_ALLOWED, kRoomNotSupported);
        return;
    }
    enterRoom(rt, chosen->GetId());
}

void LocalPlaza::answerRoomsInfo(Runtime& rt, const core::Json& ids) {
    // The tree's information is current already; an id the tree lacks is left out.
    if (ids.is_array())
        for (const auto& id : ids)
            if (!id.is_number_integer() || !rt.objectMgr().GetRoom(id.get<int64_t>()))
                GC_WARN("local plaza: room information asked for a room it does not have");
    WaitingLayer::show(false);
    NativeStep step(_nativeStep);
    rt.plaza().dispatch(SessionEvent::EVENT_ROOM_INFO_UPDATED, {});
}

void LocalPlaza::roomRefused(Runtime& rt, RoomSession* session, int code, const char* text) {
    GC_LOG("local plaza: room entry refused ({})", code);
    WaitingLayer::show(false);
    if (session) {
        session->setClosed(true);
        session->dispatch(RoomSessionEventType::EVENT_LOGIN_ERROR, {code, std::string(text), 0});
        if (rt.roomController().GetRoomSession() == session) rt.roomController().setRoomSession(nullptr);
        // A refused room keeps no session.
        if (rt.sessionMgr().GetRoomSession(session->GetId()) == session)
            rt.sessionMgr().RemoveRoomSession(session->GetId());
    }
    MessageBoxLayer::show(text);
}

void LocalPlaza::enterRoom(Runtime& rt, int64_t roomId) {
    core::RefPtr<RoomInfo> room(rt.objectMgr().GetRoom(roomId));
    if (!room) {
        GC_WARN("local plaza: room {} does not exist", roomId);
        roomRefused(rt, nullptr, LOGIN_ERR_NOT_ALLOWED, kRoomNotSupported);
        return;
    }
    // Connected at once; the room login and the seat follow a frame apart, as from a server.
    core::RefPtr<RoomSession> session(rt.sessionMgr().CreateRoomSession(room.get()));
    rt.roomController().setRoomSession(session);
    session->setClosed(false);
    session->dispatch(RoomSessionEventType::EVENT_CONNECT_SUCCESS, {});
    later([this, session, room](Runtime& r) {
        if (session->IsClosed()) return;
        if (room->GetScoreType() == ScoreType::WEALTH && r.myself().GetWealth() < room->GetMinScore()) {
            roomRefused(r, session.get(), LOGIN_ERR_NO_RIGHT, kRoomWealthNotEnough);
            return;
        }
        core::RefPtr<GameBackend> table = _gameBackendFactory ? _gameBackendFactory(room->GetId()) : nullptr;
        if (!table) {
            GC_WARN("local plaza: no game table for room {}", room->GetId());
            roomRefused(r, session.get(), LOGIN_ERR_NOT_ALLOWED, kRoomNotSupported);
            return;
        }
        auto me = core::make<RoomUser>();
        me->id = r.myself().GetId();
        for (const auto& entered : _roomEntryHandlers) entered(r, *room, *me);
        session->setMyself(me);
        session->setServerTime(core::theClock().epochSeconds());
        session->dispatch(RoomSessionEventType::EVENT_LOGIN_SUCCESS, {});
        session->dispatch(RoomSessionEventType::EVENT_INFO_INIT_FINISHED, {});
        later([this, session, table](Runtime& x) { sitDown(x, session, table); });
    });
}

void LocalPlaza::fishCaught(int64_t fish) {
    if (!_runtime || !_loggedInUser || fish <= 0) return;
    for (const auto& caught : _catchHandlers) caught(*_runtime, _loggedInUser, fish);
}

void LocalPlaza::battleStaked(int64_t staked) {
    if (!_runtime || !_loggedInUser || staked <= 0) return;
    _stakesUntold = core::checkedAdd(_stakesUntold, staked).value_or(INT64_MAX);
    // Each telling may write the account file: once a second at most.
    if (core::theClock().now() - _stakesToldAt >= 1) tellStakes();
}

void LocalPlaza::tellStakes() {
    _stakesToldAt = core::theClock().now();
    if (!_runtime || !_loggedInUser || _stakesUntold <= 0) return;
    const int64_t staked = std::exchange(_stakesUntold, 0);
    for (const auto& handler : _stakeHandlers) handler(*_runtime, _loggedInUser, staked);
}

void LocalPlaza::sitDown(Runtime& rt, core::RefPtr<RoomSession> session, core::RefPtr<GameBackend> table) {
    if (session->IsClosed()) return;
    const int64_t roomId = session->GetId();
    if (!table->myself()) {
        auto user = core::make<GameUser>();
        user->id = rt.myself().GetId();
        user->nickName = rt.myself().GetNickname();
        user->wealth = rt.myself().GetWealth();
        user->chairId = 0;
        table->setMyself(user);
    }
    // The game connection is in place before the game app hears that it starts.
    setCurrentRoomGameBackend(table);
    _seatedTable = table;
    // The wealth the seat sits down with is the account's already.
    _gameWealthKept = table->myself()->wealth;
    _gameWealthKeptAt = core::theClock().now();
    rt.gameApp().setStarted(true, session);
    GC_LOG("local plaza: user {} sits in room {}", rt.myself().GetId(), roomId);
    rt.gameApp().dispatch(GameAppRuntimeEventType::EVENT_START_APP, {true, roomId, 0});
    if (_gameAppStarter) _gameAppStarter(roomId);
}

// What the table's server holds for the seat is what the account keeps: a
// battle's winnings and losses outlive the room and the process.
bool LocalPlaza::settleGameWealth() {
    if (!_seatedTable || !_seatedTable->myself() || _seatedTable->myself()->id != _loggedInUser) return false;
    const int64_t wealth = _seatedTable->myself()->wealth;
    if (_accounts->setWealth(_loggedInUser, wealth)) return true;
    GC_WARN("local plaza: the wealth of user {} was not saved", _loggedInUser);
    return false;
}

// A client killed in a battle loses at most the last second of it: the
// seat's wealth is written as it changes, at most once a second (a write
// waits for the disk; a battle changes the wealth at every shot).
void LocalPlaza::keepGameWealth() {
    constexpr double kBatchSeconds = 1;
    if (!_seatedTable || !_seatedTable->myself() || _seatedTable->myself()->id != _loggedInUser) return;
    const int64_t wealth = _seatedTable->myself()->wealth;
    const double now = core::theClock().now();
    if (wealth == _gameWealthKept || now - _gameWealthKeptAt < kBatchSeconds) return;
    if (!settleGameWealth()) return;
    _gameWealthKept = wealth;
    _gameWealthKeptAt = now;
}

void LocalPlaza::exitGame(Runtime& rt) {
    GameAppRuntime& app = rt.gameApp();
    if (!app.IsStarted()) return;
    // The game's room is left: its session closes, and the table the plaza gave goes with it.
    if (RoomSession* session = app.GetRoomSession()) {
        const int64_t roomId = session->GetId();
        if (rt.roomController().GetRoomSession() == session) rt.roomController().setRoomSession(nullptr);
        if (rt.sessionMgr().GetRoomSession(roomId) == session)
            rt.sessionMgr().RemoveRoomSession(roomId);
        else
            session->Close();
    }
    if (settleGameWealth())
        GC_LOG("local plaza: user {} left the game with wealth {}", _loggedInUser, _seatedTable->myself()->wealth);
    tellStakes();
    if (_seatedTable && currentRoomGameBackend() == _seatedTable.get()) setCurrentRoomGameBackend(nullptr);
    _seatedTable.reset();
    app.setStarted(false);
    app._Reset();
    app.dispatch(GameAppRuntimeEventType::EVENT_EXIT_APP, {});
    // The game's screens are gone: the platform goes back to the hall, whose
    // controller hears it a frame later.
    later([](Runtime& r) {
        if (!r.gameApp().IsStarted())
            r.plazaController().dispatch(PlazaControllerEventType::EVENT_SWITCH_HALL_SCENE, {});
    });
}

}  // namespace runtime::local

// ---- free wealth ----

namespace runtime::local {

void LocalPlaza::announceOutsideChanges() {
    const uint64_t now = _accounts->outsideChanges();
    if (now == _outsideSeen || !_runtime || !_loggedInUser || _seatedTable) return;
    _outsideSeen = now;
    auto account = _accounts->find(_loggedInUser);
    if (!account) return;
    Myself& me = _runtime->myself();
    me.setWealth(account->wealth);
    me.setGold(account->gold);
    me.setDiamond(account->diamond);
    // A number bound through the web service is the account's from then on.
    std::set<int> fields{USER_FIELD_WEALTH, USER_FIELD_GOLD, USER_FIELD_DIAMOND};
    if (account->phone != me.GetBindMobile()) {
        me.setBindMobile(account->phone);
        fields.insert(USER_FIELD_IF_BIND_MOBILE);
    }
    me.markUpdated(std::move(fields));
    // Items whose count changed (bought, given or given away) are told one by one.
    std::vector<int64_t> changed;
    for (const auto& [id, count] : account->items) {
        UserItem* held = me.GetItemByID(id);
        if (held && held->count == count) continue;
        auto item = core::make<UserItem>();
        item->id = id;
        if (held) item->timeExpired = held->timeExpired;
        item->count = count;
        me.setItem(item);
        changed.push_back(id);
    }
    std::vector<int64_t> gone;
    for (const auto& [id, item] : me.items())
        if (!account->items.count(id)) gone.push_back(id);
    for (int64_t id : gone) me.removeItem(id);
    changed.insert(changed.end(), gone.begin(), gone.end());
    logHoldings(*account);
    _runtime->plaza().dispatch(SessionEvent::EVENT_USER_UPDATE, {});
    for (int64_t id : changed) _runtime->plaza().dispatch(SessionEvent::EVENT_ITEM_UPDATE, {id});
}

}  // namespace runtime::local
