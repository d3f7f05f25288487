/*
 * Keeps one match room's session going from connecting to starting its game, and tells the screens
 * about it through hub events and message boxes. Control moves by callbacks: connect() leads to
 * onConnectSuccess(), login() and then onInfoInitFinished(), which picks the match instance to
 * follow and opens the sign-up dialog, confirms the entry or starts the game. Later status, sign,
 * quit and message events move that state on. The session and the followed instance are shared by
 * nearly all methods and may be null, and reset() drops the session together with its hub
 * handlers, so initRoomSession() must run before connecting again.
 */
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"

#include <map>
#include <utility>

#include "core/Log.h"
#include "core/Text.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/config/ServiceString.h"
#include "hall/uibehave_3/core/VexoAppHelper.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/GameAppRuntime.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/PlazaController.h"
#include "runtime/SessionMgr.h"
#include "runtime/TextCodec.h"
#include "runtime/WaitingLayer.h"

namespace hall {

namespace {

namespace E = HallEventType;
namespace C = HallConstants;
namespace L = ServiceString::LoginResult;
namespace G = ServiceString::GameDefine;
using Ev = runtime::RoomSessionEventType;

// Joined with the room id to name the timer node, so the timers of two rooms in one scene can be
// told apart.
constexpr const char* kTimerPrefix = "MatchTimerLayer";

// The text is copied into a string before the box is shown, so callers may pass a temporary.
// Without a handler the box only informs.
void message(std::string_view text, runtime::MessageBoxLayer::Handler handler = {}) {
    runtime::MessageBoxLayer::show(std::string(text), runtime::MSGBOX_TYPE_OK, std::move(handler));
}

// Callers test the result for null before adding or removing a layer.
engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

// One registry shared by every daemon, built on first use. Layers are created by name, which keeps
// the dialog classes out of this code; callers check the result, since a layer may not be created.
MatchRoomDaemon::LayerRegistry& MatchRoomDaemon::layers() {
    static LayerRegistry registry;
    return registry;
}

// Set-up is a second step after construction because registerSession() takes weak references to
// the daemon, which by then is held by a RefPtr.
core::RefPtr<MatchRoomDaemon> MatchRoomDaemon::create(core::RefPtr<runtime::RoomInfo> room) {
    auto daemon = core::make<MatchRoomDaemon>(std::move(room));
    daemon->initRoomSession();
    return daemon;
}

MatchRoomDaemon::MatchRoomDaemon(core::RefPtr<runtime::RoomInfo> room) : _roomInfo(std::move(room)) {}

// Only detaches the handlers and lets go of the reference. Closing the connection and removing the
// session from the session manager is the work of reset().
MatchRoomDaemon::~MatchRoomDaemon() {
    if (_roomSession) {
        _roomSession->UnregisterScriptHandler();
        _roomSession = nullptr;
    }
}

void MatchRoomDaemon::send(int eventId, core::Args values) {
    theHallEventMgr->sendUiHandler(eventId, values);
}

// Null without a session or before the session has a game room, so a non-null result also proves
// that _roomSession is set.
runtime::MatchInfo* MatchRoomDaemon::getMatch() const {
    if (!_roomSession || !_roomSession->GetGameRoom()) return nullptr;
    return _roomSession->GetGameRoom()->GetMatch();
}

runtime::RoomUser* MatchRoomDaemon::roomUser() const { return _roomSession ? _roomSession->GetMyself() : nullptr; }

// True only when a game is started and its session has this room's id; a game running for another
// room gives false.
bool MatchRoomDaemon::gameRunsHere() const {
    auto* app = runtime::theGameAppRuntime;
    return app && app->IsStarted() && app->GetRoomSession() && app->GetRoomSession()->GetId() == roomId();
}

// Registers in two stages. With false it binds what connecting and login need, plus the app-wide
// hub events; with true it adds only the remaining handlers, which make sense once an instance is
// followed. The caller must have set _roomSession, as it is dereferenced here unchecked.
void MatchRoomDaemon::registerSession(bool all) {
    core::WeakRef<MatchRoomDaemon> weak(this);
    // Wraps a method so that an event arriving after the daemon is gone is dropped. The locked
    // reference also keeps the daemon alive until the handler returns, even if the handler leads
    // to its owner releasing it.
    auto bind = [weak](void (MatchRoomDaemon::*m)(const core::Args&)) {
        return [weak, m](const core::Args& v) {
            if (auto self = weak.lock()) (self.get()->*m)(v);
        };
    };
    auto& s = *_roomSession;
    if (!all) {
        s.RegisterScriptHandler(Ev::EVENT_CONNECT_SUCCESS, bind(&MatchRoomDaemon::onConnectSuccess));
        s.RegisterScriptHandler(Ev::EVENT_CONNECT_CLOSED, bind(&MatchRoomDaemon::onConnectClosed));
        s.RegisterScriptHandler(Ev::EVENT_CONNECT_FAILED, bind(&MatchRoomDaemon::onConnectFailed));
        s.RegisterScriptHandler(Ev::EVENT_LOGIN_SUCCESS, bind(&MatchRoomDaemon::onLoginSuccess));
        s.RegisterScriptHandler(Ev::EVENT_LOGIN_ERROR, bind(&MatchRoomDaemon::onLoginFailed));
        s.RegisterScriptHandler(Ev::EVENT_INFO_INIT_FINISHED, bind(&MatchRoomDaemon::onInfoInitFinished));
        s.RegisterScriptHandler(Ev::EVENT_MATCH_STATUS, bind(&MatchRoomDaemon::onMatchStatusUpdate));
        _hubHandlers.add(E::EVENT_APP_RESET, [weak](const core::Args&) {
            if (auto self = weak.lock()) self->reset();
        });
        _hubHandlers.add(E::EVENT_SWITCH_HALL_SCENE, [weak](const core::Args&) {
            if (auto self = weak.lock()) self->onSwitchToHallScene();
        });
        _hubHandlers.add(E::EVENT_START_APP, bind(&MatchRoomDaemon::onStartGameApp));
        return;
    }
    s.RegisterScriptHandler(Ev::EVENT_SIGN_MATCH, bind(&MatchRoomDaemon::onSignMatch));
    s.RegisterScriptHandler(Ev::EVENT_QUIT_MATCH, bind(&MatchRoomDaemon::onQuitMatch));
    s.RegisterScriptHandler(Ev::EVENT_USER_UPDATE, bind(&MatchRoomDaemon::onUserUpdate));
    s.RegisterScriptHandler(Ev::EVENT_LOGIN_OTHER_WHERE, bind(&MatchRoomDaemon::onLoginOtherWhere));
    s.RegisterScriptHandler(Ev::EVENT_ROOM_MSG, bind(&MatchRoomDaemon::onRoomMsg));
    _hubHandlers.add(E::EVENT_ROOM_INFO_UPDATED, [weak](const core::Args&) {
        if (auto self = weak.lock()) self->onRoomInfoUpdate();
    });
}

// Leaves _roomSession null when there is no room or the manager gives no session; later methods
// test for that. Handlers are bound before anything connects, so the first connection event is not
// missed.
void MatchRoomDaemon::initRoomSession() {
    if (!_roomInfo) return;
    runtime::RoomSession* session = runtime::theSessionMgr->CreateRoomSession(_roomInfo.get());
    if (!session) return;
    _roomSession = core::RefPtr<runtime::RoomSession>(session);
    registerSession(false);
    auto* controller = runtime::thePlazaController;
    // The version is optional: without a controller or its app info the session keeps whatever it
    // had.
    if (controller && controller->getPlazaAppInfo()) session->SetClientVersion(controller->getPlazaAppInfo()->GetAppVersion());
    std::string appName = theConfigMgr->GetAppName();
    std::string channel = theVexoAppHelper->getAppChannel();
    // An app name of "abc" and a channel of "x1" give "abc.mobile.x1".
    session->SetClientId(appName + ".mobile." + channel);
    session->SetClientType(2);
    session->SetDeviceName(theVexoAppHelper->getDeviceName().value_or(""));
    session->SetAppId(theConfigMgr->GetAppId());
    session->SetOSName(engine::Application::getInstance()->getPlatformName());
}

// Returns at once; the outcome arrives in onConnectSuccess(), onConnectFailed() or
// onConnectClosed(). The waiting layer stays up through login and is taken down by the failure
// handlers or by onInfoInitFinished().
void MatchRoomDaemon::connect() {
    if (!_roomSession) return;
    core::WeakRef<MatchRoomDaemon> weak(this);
    runtime::WaitingLayer::show(true, true, 0, [weak](runtime::WaitingLayer* layer) {
        auto self = weak.lock();
        // The callback also runs for other results, so only a cancel by the player throws the
        // session away.
        if (!self || layer->getResult() != runtime::WAITINGLAYER_RESULT_CANCEL) return;
        // A cancelled session is replaced by a fresh, unconnected one with its handlers bound, so
        // the next signMatch() can connect again.
        self->reset();
        self->initRoomSession();
    });
    _roomSession->Connect(0);
}

// Ends everything tied to the session, including the hub subscriptions. The daemon can't react to
// hub events again until initRoomSession() has run.
void MatchRoomDaemon::reset() {
    _hubHandlers.clear();
    if (_roomSession) {
        // Handlers go before Close(), so closing on purpose doesn't come back as a lost connection
        // and trigger a reconnect.
        _roomSession->UnregisterScriptHandler();
        _roomSession->Close();
        // The id is read while the session is still held, because the manager needs it after the
        // reference is dropped.
        const int64_t id = _roomSession->GetId();
        _roomSession = nullptr;
        runtime::theSessionMgr->RemoveRoomSession(id);
    }
    _isConnect = false;
}

void MatchRoomDaemon::onConnectSuccess(const core::Args&) {
    send(E::EVENT_ROOM_CONNECT_SUCCESS, {core::Value(roomId())});
    // Fetched before login(), which sends it with every kind of login except the guest one.
    _deviceId = runtime::theAppDelegateBase->getDeviceId();
    _isConnect = true;
    login();
}

// The branches are ordered: platform and token logins come first and never look at the stored
// password. The guest branch also takes the case of no user object, which is why the last branch
// may use it without a check.
void MatchRoomDaemon::login() {
    auto* controller = runtime::thePlazaController;
    auto* me = runtime::theMyself;
    if (!_roomSession || !controller) return;
    const int kind = controller->getLoginType();
    if (kind == ServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM) {
        _roomSession->SendThirdPlatformLogin(controller->getUserId(), controller->getPlatformId(),
                                             controller->getAccessToken(), _deviceId, "");
    } else if (kind == ServiceString::GlobalDef::LOGIN_T_MOBILE_TOKEN) {
        _roomSession->SendLoginWithToken(controller->getUserId(), controller->getAccessToken(), "", _deviceId);
    } else if (!me || me->GetPasswd() == C::EMPTY_MD5_STRING ||
               me->GetUserType() == ServiceString::UserDefine::UT_GUEST ||
               // The plaza's login kind, not the user type: a normal user's
               // type has the guest kind's value and must not log in as a guest.
               kind == ServiceString::GlobalDef::LOGIN_T_GUEST) {
        _roomSession->SendGuestLogin(controller->getGuestSerial());
    } else {
        _roomSession->SendLogin(me->GetId(), me->GetPasswd(), "", _deviceId);
    }
}

// Clears the state first, then chooses: a game running in this room sends the player back to the
// hall after the message, a signed-up player is reconnected, and otherwise only the events go out.
// The session object is kept, so isSignedMatch() can still read the user and connect() can reuse
// it.
void MatchRoomDaemon::onConnectClosed(const core::Args&) {
    send(E::EVENT_ROOM_CONNECT_CLOSED, {core::Value(roomId())});
    removeMatchTimer();
    runtime::WaitingLayer::show(false);
    _isConnect = false;
    _isRestartApp = false;
    if (gameRunsHere()) {
        message(ClientString::STRING_ROOM_CONNECT_CLOSED, [](runtime::MessageBoxLayer*) {
            runtime::thePlazaController->swithToHallScene();
        });
    } else if (isSignedMatch()) {
        message(ClientString::STRING_ROOM_CONNECT_CLOSED);
        // A room that closes every connection at once would otherwise be
        // reconnected without end.
        if (_reconnects < kMaxReconnects) {
            ++_reconnects;
            // Makes onInfoInitFinished() announce the login instead of opening the sign-up dialog
            // a second time.
            _isReConnect = true;
            connect();
        } else {
            GC_WARN("MatchRoomDaemon: room {} closed {} reconnects in a row, left to the player", roomId(), _reconnects);
        }
    }
    send(E::EVENT_CONNECT_CLOSED, {core::Value(_roomInfo)});
}

void MatchRoomDaemon::onConnectFailed(const core::Args& v) {
    send(E::EVENT_ROOM_CONNECT_FAILED, {core::arg(v, 0), core::arg(v, 1), core::Value(roomId())});
    runtime::WaitingLayer::show(false);
    _isConnect = false;
    // The runtime's text is GBK and must be converted for the message box; an empty one is
    // replaced by the general failure text.
    std::string text = core::arg(v, 1).toText();
    message(text.empty() ? std::string(ClientString::STRING_CONNECT_FAILED) : runtime::GBKToUTF8(text));
}

void MatchRoomDaemon::onLoginSuccess(const core::Args&) {
    // The limit counts closes without a login in between. After two reconnects and a successful
    // login, counting starts again from zero.
    _reconnects = 0;
    send(E::EVENT_ROOM_LOGIN_SUCCESS, {core::Value(roomId())});
}

// The server's own text wins, then the table by code. A code not in the table goes into the
// general text in place of $ErrorId$, so code 77, if not listed, would show as "77".
std::string MatchRoomDaemon::loginErrorText(int64_t code, const std::string& text) {
    if (!text.empty()) return text;
    static const std::map<int64_t, std::string_view> texts = {
        {L::LOGIN_ERR_USER_NOT_EXIST, ClientString::STRING_LOGIN_ERR_USER_NOT_EXIST},
        {L::LOGIN_ERR_PASS_WRONG, ClientString::STRING_LOGIN_PASS_WRONG},
        {L::LOGIN_ERR_FULL, ClientString::STRING_ROOM_FULL},
        {L::LOGIN_ERR_NO_RIGHT, ClientString::STRING_ROOM_NO_RIGHT},
        {L::LOGIN_ERR_LOCKED, ClientString::STRING_ROOM_USER_LOCKED},
        {L::LOGIN_ERR_CLIENT_MISMATCH, "您的账号已被锁定机器，请与客服联系！"},
        {L::LOGIN_ERR_LOCK_WELATH_FAILED, ClientString::STRING_ROOM_WEALTH_LOCKED},
        {L::LOGIN_ERR_NOT_ALLOWED, ClientString::STRING_ROOM_NOT_ALLOWED_IN},
        {L::LOGIN_ERR_USER_NOT_ALLOWED, ClientString::STRING_ROOM_USER_NOT_ALLOWED},
        {L::LOGIN_ERR_IP_NOT_ALLOWED, ClientString::STRING_ROOM_IP_NOT_ALLOWED},
        {L::LOGIN_ERR_OUT_OF_TIME_RANGE, ClientString::STRING_ROOM_OUT_OF_TIME_RANGE},
        {L::LOGIN_ERR_MATCH_NOT_BEGIN, "比赛未开始，敬请关注！"},
        {L::LOGIN_ERR_NEED_ROOMPASS, "请输入房间密码！"},
        {L::LOGIN_ERR_ROOMPASS_WRONG, "您的房间密码输入错误，请确认后重新进入该房间！"},
        {L::LOGIN_ERR_GUEST_NOT_ALLOWED, "游客不允许进入该房间，请升级账号！"},
        {L::LOGIN_ERR_LOCKED_IN_GAME, "锁定在游戏中！"},
        {L::LOGIN_ERR_NOT_REAL_AUTH_NAME, "您没有实名认证,请先实名认证！"},
        {L::LOGIN_ERR_ACCESS_TOKEN_WRONG, "您的登录信息过时，请重新登录"},
    };
    if (auto it = texts.find(code); it != texts.end()) return std::string(it->second);
    return core::replaceAll(std::string(ClientString::STRING_ROOM_LOGIN_ERROR), "$ErrorId$", std::to_string(code));
}

void MatchRoomDaemon::onLoginFailed(const core::Args& v) {
    // Falls back to -1 when the code can't be read as a number.
    const int64_t code = core::arg(v, 0).toInt(-1);
    // The error event can also carry the success code; it is then handled as a login and no error
    // is shown.
    if (code == L::LOGIN_ERR_SUCCESS) {
        onLoginSuccess(v);
        return;
    }
    send(E::EVENT_ROOM_LOGIN_ERROR, {core::arg(v, 1), core::arg(v, 2), core::Value(roomId())});
    runtime::WaitingLayer::show(false);
    _isConnect = false;
    message(loginErrorText(code, core::arg(v, 1).toText()));
}

// The room's data is complete only here, so this is where the match, the user and the instance can
// first be looked up. Without a match, a user or an instance the method stops, and the second
// group of handlers stays unbound.
void MatchRoomDaemon::onInfoInitFinished(const core::Args&) {
    runtime::WaitingLayer::show(false);
    send(E::EVENT_ROOM_INFO_INIT_FINISHED, {core::Value(roomId())});
    if (!_roomSession) return;
    _roomSession->SetSendRequestId(1);
    runtime::MatchInfo* match = getMatch();
    runtime::RoomUser* user = roomUser();
    if (!match || !user) return;
    runtime::MatchInstance* own = user->GetMatchInstance();
    // The user may carry just the index of the instance; it is then looked up in the match.
    if (!own && user->GetMatchInstIndex() != runtime::NO_MATCH_INSTANCE) own = match->GetInstance(user->GetMatchInstIndex());
    runtime::MatchInstance* follow = nullptr;
    // Preference order: the user's own instance while it accepts sign-ups or is being played, then
    // the one in preparation, then the first in the list. A user whose own instance is in another
    // stage therefore follows the next one.
    if (own && (own->GetMatchStage() == C::MATCH_STATUS_STAGE_ACCEPTSIGN || own->GetMatchStage() == C::MATCH_STATUS_STAGE_MATCHING))
        follow = own;
    else if (match->GetPrepareInstance())
        follow = match->GetPrepareInstance();
    else if (match->GetInstanceCount() > 0)
        follow = match->GetInstance(0);
    if (!follow) return;
    _currentInstance = core::RefPtr<runtime::MatchInstance>(follow);
    registerSession(true);
    if (!_isReConnect) signMatch();
    else send(E::EVENT_MATCH_LOGIN_SUCCESS, {core::Value(_roomInfo)});
    // Tested again because the calls above send events and open dialogs, which may have changed
    // the followed instance.
    if (_currentInstance) {
        const int64_t stage = _currentInstance->GetMatchStage();
        // Entry is confirmed only for a user who already belongs to an instance; others have yet
        // to sign up.
        if (stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN && own) confirmEntryMatch();
        else if (stage == C::MATCH_STATUS_STAGE_MATCHING) startApp();
    }
    // The room goes with the flag, so a dialog of another room ignores it.
    send(E::EVENT_MATCH_CAN_SIGN, {core::Value(canSignMatch()), core::Value(roomId())});
}

// Entry point for a player who wants to join. When not connected it only starts connecting, and
// onInfoInitFinished() calls it again once the room's data is there. A player whose match is being
// played goes straight to the game instead of the dialog.
void MatchRoomDaemon::signMatch() {
    if (_isReConnect) return;
    if (!_isConnect) {
        connect();
        return;
    }
    runtime::RoomUser* user = roomUser();
    if (user && user->GetMatchInstance() && user->GetMatchInstance()->GetMatchStage() == C::MATCH_STATUS_STAGE_MATCHING) {
        startApp();
        return;
    }
    auto* scene = runningScene();
    if (auto layer = layers().create("MatchInfoLayer", this); layer && scene) scene->addChild(layer);
}

// Returns whether a request was sent; the answer comes to onSignMatch(). _signing blocks a second
// request while one is pending. The getMatch() test also covers a missing session.
bool MatchRoomDaemon::sign() {
    if (_signing || !getMatch()) return false;
    runtime::RoomUser* user = roomUser();
    if (!user) return false;
    // A user who still has an instance but has finished in it can't sign up again from here.
    if (user->GetMatchInstance() && user->HasMatchFlags(G::USER_MATCH_FLAG_FINISHED)) return false;
    _signing = true;
    _roomSession->SendUserSignMatch();
    return true;
}

void MatchRoomDaemon::quit() {
    if (_roomSession) _roomSession->SendQuitMatch();
}

std::string MatchRoomDaemon::signErrorText(int64_t result) {
    static const std::map<int64_t, std::string_view> texts = {
        {C::SIGN_MATCH_ERR_PREPARE, ClientString::STRING_MATCH_NOT_START},
        {C::SIGN_MATCH_ERR_MATCHING, ClientString::STRING_SIGN_MATCH_ERR_MATCHING},
        {C::SIGN_MATCH_ERR_NO_QUALIFICATION, ClientString::STRING_SIGN_MATCH_ERR_NO_QUALIFICATION},
        {C::SIGN_MATCH_ERR_WEALTH_LOCKED, ClientString::STRING_SIGN_MATCH_ERR_WEALTH_LOCKED},
        {C::SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH},
        {C::SIGN_MATCH_ERR_ITEM_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_ITEM_NOT_ENOUGH},
        {C::SIGN_MATCH_ERR_HAS_NO_ITEM, ClientString::STRING_SIGN_MATCH_ERR_HAS_NO_ITEM},
        {C::SIGN_MATCH_ERR_ENDED, ClientString::STRING_SIGN_MATCH_ERR_ENDED},
        {C::SIGN_MATCH_ERR_NO_INSTANCE, ClientString::STRING_SIGN_MATCH_ERR_NO_INSTANCE},
        {C::SIGN_MATCH_ERR_CLIENT_MATCHER_FULL, ClientString::STRING_SIGN_MATCH_ERR_CLIENT_MATCHER_FULL},
        {C::SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH, ClientString::STRING_SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH},
    };
    auto it = texts.find(result);
    return std::string(it != texts.end() ? it->second : ClientString::STRING_SIGN_MATCH_ERR_FAILED);
}

// Clears _signing for every result, so the player can try again after a refusal. Success is
// announced only while the session still has its game room.
void MatchRoomDaemon::onSignMatch(const core::Args& v) {
    const int64_t result = core::arg(v, 0).toInt(-1);
    send(E::EVENT_ROOM_SIGN_MATCH, {core::arg(v, 0), core::Value(roomId())});
    _signing = false;
    if (result == C::SIGN_MATCH_ERR_SUCCESS) {
        if (_roomSession && _roomSession->GetGameRoom()) {
            send(E::EVENT_MATCH_SIGN_SUCCESS, {core::Value(_roomInfo)});
            message(ClientString::STRING_MATCH_SIGN_SUCCESS);
        }
        return;
    }
    message(signErrorText(result));
    send(E::EVENT_MATCH_SIGN_FAILED);
}

std::string MatchRoomDaemon::quitText(int64_t result) {
    switch (result) {
        case C::QUIT_MATCH_ERR_SUCCESS: return std::string(ClientString::STRING_QUIT_MATCH_SUCCESS);
        case C::QUIT_MATCH_ERR_NOT_ALLOW: return std::string(ClientString::STRING_QUIT_MATCH_NOT_ALLOW);
        case C::QUIT_MATCH_ERR_MATCHING: return std::string(ClientString::STRING_QUIT_MATCH_MATCHING);
        default: return std::string(ClientString::STRING_QUIT_MATCH_FAILED);
    }
}

void MatchRoomDaemon::onQuitMatch(const core::Args& v) {
    const int64_t result = core::arg(v, 0).toInt(-1);
    send(E::EVENT_ROOM_QUIT_MATCH, {core::arg(v, 0), core::Value(roomId())});
    message(quitText(result));
    // A refused quit leaves the timer in place, since the player is still in the match.
    if (result == C::QUIT_MATCH_ERR_SUCCESS) {
        send(E::EVENT_MATCH_QUIT_SUCCESS, {core::Value(_roomInfo)});
        removeMatchTimer();
    }
}

// Decides which instance the report concerns, drops reports about others, then acts on the stage
// and tells the dialogs whether signing is possible.
void MatchRoomDaemon::onMatchStatusUpdate(const core::Args& v) {
    send(E::EVENT_ROOM_MATCH_STATUS, {core::arg(v, 0), core::Value(roomId())});
    core::RefPtr<runtime::MatchInstance> reported(core::arg(v, 0).as<runtime::MatchInstance>());
    if (!reported) return;
    runtime::RoomUser* user = roomUser();
    // A user without an instance, or done with the challenge, is moved on to the instance in
    // preparation. If instance 4 is reported while 5 is being prepared, 5 takes its place and
    // becomes the followed one.
    if (user && (!user->GetMatchInstance() || user->HasMatchFlags(G::USER_MATCH_FLAG_CHALLENGE_FINISHED))) {
        if (auto* match = getMatch(); match && match->GetPrepareInstance() &&
                                      match->GetPrepareInstance()->GetIndex() != reported->GetIndex())
            reported = core::RefPtr<runtime::MatchInstance>(match->GetPrepareInstance());
        if (!_currentInstance || _currentInstance->GetIndex() != reported->GetIndex()) _currentInstance = reported;
    }
    // For a player signed up in instance 4, a report about 5 ends here.
    if (_currentInstance && _currentInstance->GetIndex() != reported->GetIndex()) return;
    const int64_t stage = reported->GetMatchStage();
    if (stage == C::MATCH_STATUS_STAGE_ENDING) {
        // Letting go of the ended instance makes canSignMatch() false until another one is
        // followed.
        _currentInstance = nullptr;
        return;
    }
    if (stage == C::MATCH_STATUS_STAGE_MATCHING) {
        removeMatchTimer();
        // Only a user flagged as a matcher is taken into the game; for the others only the timer
        // is removed.
        if (user && user->HasMatchFlags(G::USER_MATCH_FLAG_MATCHER)) startApp();
    }
    bool can = false;
    if (_currentInstance && user && !user->GetMatchInstance()) {
        const int64_t s = _currentInstance->GetMatchStage();
        // Signing needs a user without an instance and a stage that accepts sign-ups; in loop mode
        // a match already being played counts too.
        can = s == C::MATCH_STATUS_STAGE_ACCEPTSIGN ||
              (getMatchMode() == C::MATCH_MODE_LOOP && s == C::MATCH_STATUS_STAGE_MATCHING);
    }
    send(E::EVENT_MATCH_CAN_SIGN, {core::Value(can), core::Value(roomId())});
}

// A user who already has an instance can't sign again. In loop mode the stage doesn't matter; in
// other modes it must be the sign-up stage.
bool MatchRoomDaemon::canSignMatch() const {
    if (!_roomSession || _roomSession->IsClosed() || !_currentInstance) return false;
    runtime::RoomUser* user = roomUser();
    if (!user || user->GetMatchInstance()) return false;
    if (getMatchMode() == C::MATCH_MODE_LOOP) return true;
    return _currentInstance->GetMatchStage() == C::MATCH_STATUS_STAGE_ACCEPTSIGN;
}

bool MatchRoomDaemon::isSignedMatch() const {
    runtime::RoomUser* user = roomUser();
    return user && user->GetMatchInstance();
}

void MatchRoomDaemon::onUserUpdate(const core::Args& v) {
    send(E::EVENT_ROOM_USER_UPDATE, {core::Value(roomId()), core::arg(v, 0)});
    auto* user = core::arg(v, 0).as<runtime::RoomUser>();
    // Every user's update is passed on above, but only a changed match instance index can affect
    // the matcher count.
    if (!user || !user->IsFieldUpdate(ServiceString::UpdateDefine::USER_GAME_FIELD_MATCH_INST_INDEX)) return;
    if (user != roomUser() || !_currentInstance || !_roomInfo) return;
    // With 12 matchers in the room info and 13 in the followed instance, the event goes out with
    // 13; equal counts send nothing.
    if (_roomInfo->GetMatcherCount() != _currentInstance->GetMatcherCount())
        send(E::EVENT_MATCHER_COUNT_CHANGED, {core::Value(_roomInfo), core::Value(_currentInstance->GetMatcherCount())});
}

void MatchRoomDaemon::onLoginOtherWhere(const core::Args&) {
    send(E::EVENT_ROOM_LOGIN_OTHER_WHERE, {core::Value(roomId())});
    message(ClientString::STRING_LOGIN_OTHER_WHERE);
    // A pending sign-up is reported as failed, so a dialog waiting for it gets an answer, and the
    // flag is cleared so that a later sign() isn't refused. Otherwise the match is reported as
    // closed.
    if (_signing) {
        _signing = false;
        send(E::EVENT_MATCH_SIGN_ERROR);
    } else {
        send(E::EVENT_MATCH_CLOSED);
    }
}

// Every message goes to the hub, but only system messages to a signed-up player are acted on here.
void MatchRoomDaemon::onRoomMsg(const core::Args& v) {
    send(E::EVENT_ROOM_MSG, {core::arg(v, 0), core::arg(v, 1), core::arg(v, 2), core::Value(roomId())});
    if (core::arg(v, 0).toInt() != G::MSG_TYPE_SYSTEM || !isSignedMatch()) return;
    const int64_t flag = core::arg(v, 1).toInt();
    if (flag == G::MSG_FLAG_SHOW_INFO) {
        // A non-empty timer name doubles as the mark that the prepare layer was already opened. It
        // is set before the layer is created, so repeated messages don't stack layers;
        // removeMatchTimer() clears it.
        if (!_matchTimerName.empty()) return;
        setMatchTimerName();
        auto* scene = runningScene();
        if (auto layer = layers().create("MatchPrepareLayer", this); layer && scene) scene->addChild(layer);
    } else if (flag == G::MSG_FLAG_SHOW_SCROLLER) {
        // Sent again in the form of a plaza message, so listeners for the plaza's scrolling text
        // show it too.
        send(E::EVENT_PLAZA_MESSAGE, {core::Value(G::MSG_TYPE_SYSTEM), core::Value(G::MSG_FLAG_SHOW_SCROLLER), core::arg(v, 2)});
    }
}

// Room 42 gets "MatchTimerLayer42"; a name already set is kept.
void MatchRoomDaemon::setMatchTimerName() {
    if (_matchTimerName.empty()) _matchTimerName = kTimerPrefix + std::to_string(roomId());
}

// Confirms the entry and starts the game, but only close enough to the start of the match. Returns
// false, having sent nothing, when it is too early or there is no session.
bool MatchRoomDaemon::confirmEntryMatch() {
    int64_t remain = 0;
    if (_currentInstance) {
        remain = _currentInstance->GetMatchStageRemainSeconds();
    } else if (_roomInfo && _roomSession) {
        auto* c = runtime::thePlazaController;
        auto seconds = [c](int64_t t) {
            return c ? core::Value(c->formatTimeToString(t)).toInt() : t;
        };
        remain = seconds(_roomInfo->GetValidTime()) - seconds(_roomSession->GetServerTime());
    }
    int64_t limit = kConfirmEntrySeconds;
    // The match's own limit replaces the default when it is positive: 5 minutes give 300 seconds,
    // so 301 remaining is refused and 300 is accepted.
    if (auto* match = getMatch(); match && match->GetMinSignStageEndingMins() > 0)
        limit = match->GetMinSignStageEndingMins() * 60;
    if (remain > limit || !_roomSession) return false;
    setMatchTimerName();
    _roomSession->SendConfirmEntryMatch();
    startApp();
    return true;
}

// Does nothing while this room's game is running or before setMatchTimerName() has given a name.
void MatchRoomDaemon::addMatchTimer() {
    if (gameRunsHere() || _matchTimerName.empty()) return;
    auto* scene = runningScene();
    if (!scene) return;
    // Both must hold for the timer to count as present. After a scene change the new scene has no
    // such child, so a new layer is made.
    if (_timerLayer.lock() && scene->getChildByName(_matchTimerName)) return;
    auto layer = layers().create("MatchTimerLayer", this);
    if (!layer) return;
    layer->setName(_matchTimerName);
    scene->addChild(layer);
    _timerLayer = core::WeakRef<engine::Node>(layer.get());
}

void MatchRoomDaemon::removeMatchTimer() {
    if (_matchTimerName.empty()) return;
    if (auto* scene = runningScene()) scene->removeChildByName(_matchTimerName);
    // Cleared only after the node is removed, because the name is what finds it.
    _matchTimerName.clear();
    _timerLayer = {};
}

// If this room's game is already started, nothing happens. If another room's is, the player is
// asked first, and on OK the start is put off until that game has been left.
void MatchRoomDaemon::startApp() {
    auto* app = runtime::theGameAppRuntime;
    if (app && app->IsStarted()) {
        if (!app->GetRoomSession() || app->GetRoomSession()->GetId() != roomId()) {
            core::WeakRef<MatchRoomDaemon> weak(this);
            runtime::MessageBoxLayer::show(std::string(ClientString::STRING_SWITCH_OTHER_GAMEROOM),
                                           runtime::MSGBOX_TYPE_OK_CANCEL, [weak](runtime::MessageBoxLayer* box) {
                                               auto self = weak.lock();
                                               if (!self || box->getResult() != runtime::MSGBOX_RESULT_OK) return;
                                               // Set before Exit(), so onSwitchToHallScene() finds
                                               // it even if the scene changes during that call, and
                                               // then starts this room's game.
                                               self->_isSwitchGameApp = true;
                                               runtime::theGameAppRuntime->Exit();
                                           });
        }
        return;
    }
    runtime::GameAppInfo* info =
        _roomInfo ? runtime::thePlazaController->getGameAppInfo(_roomInfo->GetGameId()) : nullptr;
    if (!info || !_roomSession) {
        message(ClientString::STRING_START_GAME_FAILD);
        return;
    }
    // Set before the start call, so a failure reported while it runs is still recognised as this
    // daemon's own in onStartGameApp().
    _isStarting = true;
    info->StartAppFromScript(_roomSession.get());
}

void MatchRoomDaemon::onSwitchToHallScene() {
    // Other switches to the hall scene are ignored; only one that follows the player's consent in
    // startApp() continues here.
    if (!_isSwitchGameApp) return;
    startApp();
    _isSwitchGameApp = false;
}

// Reacts only to a failed start that this daemon asked for: the first value is the success flag
// and the second the room id.
void MatchRoomDaemon::onStartGameApp(const core::Args& v) {
    if (core::arg(v, 0).toBool() || !_isStarting || core::arg(v, 1).toInt() != roomId()) return;
    _isStarting = false;
    core::WeakRef<MatchRoomDaemon> weak(this);
    message(ClientString::STRING_START_GAME_FAILD, [weak](runtime::MessageBoxLayer*) {
        auto self = weak.lock();
        if (!self || !self->_roomInfo) return;
        auto* info = runtime::thePlazaController->getGameAppInfo(self->_roomInfo->GetGameId());
        // For apps that start directly or fast, the session is replaced by a fresh, unconnected
        // one once the message is closed; for others it is kept.
        if (info && (info->IsDirectStartApp() || info->IsFastStartApp())) {
            self->reset();
            self->initRoomSession();
        }
    });
}

// The incoming hub event is not tied to a room, so it is sent on under another id with this
// daemon's room attached.
void MatchRoomDaemon::onRoomInfoUpdate() { send(E::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO, {core::Value(_roomInfo)}); }

}  // namespace hall
