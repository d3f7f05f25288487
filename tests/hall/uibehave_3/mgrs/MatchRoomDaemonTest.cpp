// The match-room daemon on its own room session: the login by the plaza's
// kind, the texts of sign-up, quit and room-login answers, the confirm-entry
// limit, the connect wait's cancel, and a closed connection that keeps closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/MatchRoomDaemon.h"
#include "runtime/Runtime.h"
#include "runtime/SessionMgr.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::MatchRoomDaemon;
using hall::test::HallHarness;
namespace CS = hall::ClientString;
namespace C = hall::HallConstants;
// Both ids reappear as literals further down, in "StartAppFromScript(416, 701)" and in the timer
// name "MatchTimerLayer701", so a change here has to be carried into those strings.
constexpr int64_t kRoom = 701;
constexpr int64_t kGame = 416;

// One daemon with its room, match and single instance. The table tests build a new Match for each
// row, because an unanswered sign-up, an open message box or a logged request would otherwise
// carry over into the next row. The harness is the first member, so it is destroyed last, after
// the daemon and the runtime objects that were made under it.
struct Match {
    HallHarness h;
    core::RefPtr<runtime::RoomInfo> room = core::make<runtime::RoomInfo>();
    core::RefPtr<MatchRoomDaemon> daemon;
    core::RefPtr<runtime::MatchInfo> match = core::make<runtime::MatchInfo>();
    core::RefPtr<runtime::MatchInstance> instance = core::make<runtime::MatchInstance>();

    // The order matters here: the room and the game's app info are registered before the daemon is
    // created for that room, and the match can only be set afterwards, because the session that
    // holds it is reached through the daemon. The request log is emptied last, so a test sees only
    // what it caused itself.
    Match() {
        h.scene();
        room->id = kRoom;
        room->gameId = kGame;
        room->scoreType = runtime::ScoreType::MATCH;
        h.runtime().rt().objectMgr().addRoom(room);
        auto app = core::make<runtime::GameAppInfo>();
        app->gameId = kGame;
        h.runtime().rt().plazaController().setGameAppInfo(app);
        daemon = MatchRoomDaemon::create(room);
        instance->matchStage = C::MATCH_STATUS_STAGE_ACCEPTSIGN;
        match->instances.push_back(instance);
        session()->setMatch(match);
        h.runtime().backend().clearRequests();
    }
    // Asks the daemon each time instead of keeping the pointer, since cancelling a connect wait
    // gives the daemon a different session object.
    runtime::RoomSession* session() { return daemon->getRoomSession(); }
    // Lists the logged requests whose source is the daemon's present session, as text and in the
    // order sent. Starting the app is let in by name, whatever its source. Requests of a session
    // that has since been replaced drop out of the list. The log is not emptied by reading, so
    // repeated calls add up until clearRequests.
    std::vector<std::string> sessionRequests() {
        std::vector<std::string> out;
        for (const auto& r : h.runtime().backend().requests())
            if (r.source.lock().get() == session() || r.name == "StartAppFromScript") out.push_back(r.text());
        return out;
    }
    // No open box reads as an empty text, which lets a table row say "nothing is shown" with "".
    std::string boxText() {
        auto* box = h.runtime().topMessageBox();
        return box ? box->getText() : "";
    }
    // Answers OK to one box after another, with a tick after each so that the follow-up of an
    // answer can run and perhaps open the next box. The bound of five keeps a box that reopens
    // itself from looping forever.
    void closeBoxes() {
        for (int i = 0; i < 5 && h.runtime().topMessageBox(); ++i) {
            h.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
            h.tick();
        }
    }
};

TEST(MatchRoomDaemon, SignUpAnswersShowTheirTexts) {
    // Two rows share the general failure text: the full-address code, which has no text of its
    // own, and 99, which stands for a code that is not in the list.
    const std::pair<int, std::string_view> cases[] = {
        {C::SIGN_MATCH_ERR_SUCCESS, CS::STRING_MATCH_SIGN_SUCCESS},
        {C::SIGN_MATCH_ERR_PREPARE, CS::STRING_MATCH_NOT_START},
        {C::SIGN_MATCH_ERR_MATCHING, CS::STRING_SIGN_MATCH_ERR_MATCHING},
        {C::SIGN_MATCH_ERR_NO_QUALIFICATION, CS::STRING_SIGN_MATCH_ERR_NO_QUALIFICATION},
        {C::SIGN_MATCH_ERR_WEALTH_LOCKED, CS::STRING_SIGN_MATCH_ERR_WEALTH_LOCKED},
        {C::SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH, CS::STRING_SIGN_MATCH_ERR_WEALTH_NOT_ENOUGH},
        {C::SIGN_MATCH_ERR_ITEM_NOT_ENOUGH, CS::STRING_SIGN_MATCH_ERR_ITEM_NOT_ENOUGH},
        {C::SIGN_MATCH_ERR_HAS_NO_ITEM, CS::STRING_SIGN_MATCH_ERR_HAS_NO_ITEM},
        {C::SIGN_MATCH_ERR_ENDED, CS::STRING_SIGN_MATCH_ERR_ENDED},
        {C::SIGN_MATCH_ERR_NO_INSTANCE, CS::STRING_SIGN_MATCH_ERR_NO_INSTANCE},
        {C::SIGN_MATCH_ERR_CLIENT_MATCHER_FULL, CS::STRING_SIGN_MATCH_ERR_CLIENT_MATCHER_FULL},
        {C::SIGN_MATCH_ERR_CURR_IP_MATCHERS_FULL, CS::STRING_SIGN_MATCH_ERR_FAILED},
        {C::SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH, CS::STRING_SIGN_MATCH_ERR_DIAMOND_NOT_ENOUGH},
        {99, CS::STRING_SIGN_MATCH_ERR_FAILED},
    };
    for (const auto& [result, text] : cases) {
        Match m;
        // The first sign() sends the request and the second is refused while the answer is
        // outstanding. The single entry in the log shows that the refused call sent nothing. This
        // must be an ASSERT, as the later checks mean nothing if no sign-up went out.
        ASSERT_TRUE(m.daemon->sign());
        EXPECT_FALSE(m.daemon->sign()) << "a second sign-up while the first is unanswered";
        EXPECT_EQ(m.sessionRequests(), std::vector<std::string>{"SendUserSignMatch()"});
        m.daemon->onSignMatch({core::Value(result)});
        EXPECT_EQ(m.boxText(), text) << result;
        // Checked for every row, success included: what frees the next sign-up is that an answer
        // came, not which answer it was.
        EXPECT_TRUE(m.daemon->sign()) << "answered: a new sign-up may go";
    }
}

TEST(MatchRoomDaemon, QuitAnswersShowTheirTexts) {
    // The 7 is a code outside the three named ones and must end in the general failure text.
    const std::pair<int, std::string_view> cases[] = {
        {C::QUIT_MATCH_ERR_SUCCESS, CS::STRING_QUIT_MATCH_SUCCESS},
        {C::QUIT_MATCH_ERR_NOT_ALLOW, CS::STRING_QUIT_MATCH_NOT_ALLOW},
        {C::QUIT_MATCH_ERR_MATCHING, CS::STRING_QUIT_MATCH_MATCHING},
        {7, CS::STRING_QUIT_MATCH_FAILED},
    };
    for (const auto& [result, text] : cases) {
        Match m;
        m.daemon->quit();
        EXPECT_EQ(m.sessionRequests(), std::vector<std::string>{"SendQuitMatch()"});
        // The answer handler is called directly with the result as its only argument, so no
        // connection is needed for the request to be answered.
        m.daemon->onQuitMatch({core::Value(result)});
        EXPECT_EQ(m.boxText(), text) << result;
    }
}

TEST(MatchRoomDaemon, RoomLoginErrorsShowTheRoomsTextElseTheCodesText) {
    namespace L = runtime;
    // Columns are the login code, the text sent by the room, and the text expected in the box. The
    // literals are compared exactly, punctuation included: one of them has a half-width comma and
    // one ends without a mark. The last three rows show the rules: an unlisted code such as 77 is
    // written into the general text, a text from the room wins over the code's own, and success
    // opens no box.
    const std::tuple<int, std::string, std::string> cases[] = {
        {L::LOGIN_ERR_USER_NOT_EXIST, "", std::string(CS::STRING_LOGIN_ERR_USER_NOT_EXIST)},
        {L::LOGIN_ERR_PASS_WRONG, "", "用户名或密码错误，请检查后重新输入！"},
        {L::LOGIN_ERR_FULL, "", "房间已满，请选择其他房间！"},
        {L::LOGIN_ERR_NO_RIGHT, "", "您无权限进入该游戏房间！"},
        {L::LOGIN_ERR_LOCKED, "", "登录账号被禁，请联系管理员。"},
        {L::LOGIN_ERR_CLIENT_MISMATCH, "", "您的账号已被锁定机器，请与客服联系！"},
        {L::LOGIN_ERR_LOCK_WELATH_FAILED, "", "您的金蛋被锁，如有疑问，请联系客服解锁！"},
        {L::LOGIN_ERR_NOT_ALLOWED, "", "本房间正在维护，请尝试其他房间，对您造成的不便敬请谅解！"},
        {L::LOGIN_ERR_USER_NOT_ALLOWED, "", "您的账号不允许进入该房间，如有疑问，请与客服联系！"},
        {L::LOGIN_ERR_IP_NOT_ALLOWED, "", "您的IP不允许进入该房间，如有疑问，请与客服联系！"},
        {L::LOGIN_ERR_OUT_OF_TIME_RANGE, "", "该房间还未正式开放，暂时无法进入！"},
        {L::LOGIN_ERR_MATCH_NOT_BEGIN, "", "比赛未开始，敬请关注！"},
        {L::LOGIN_ERR_NEED_ROOMPASS, "", "请输入房间密码！"},
        {L::LOGIN_ERR_ROOMPASS_WRONG, "", "您的房间密码输入错误，请确认后重新进入该房间！"},
        {L::LOGIN_ERR_GUEST_NOT_ALLOWED, "", "游客不允许进入该房间，请升级账号！"},
        {L::LOGIN_ERR_LOCKED_IN_GAME, "", "锁定在游戏中！"},
        {L::LOGIN_ERR_NOT_REAL_AUTH_NAME, "", "您没有实名认证,请先实名认证！"},
        {L::LOGIN_ERR_ACCESS_TOKEN_WRONG, "", "您的登录信息过时，请重新登录"},
        {77, "", "无法登录房间，错误号: 77，详情请咨询客服！"},
        {L::LOGIN_ERR_FULL, "房间维护中", "房间维护中"},
        {L::LOGIN_ERR_SUCCESS, "", ""},
    };
    for (const auto& [code, roomText, shown] : cases) {
        Match m;
        m.daemon->onLoginFailed({core::Value(code), core::Value(roomText), core::Value(0)});
        EXPECT_EQ(m.boxText(), shown) << code;
    }
}

TEST(MatchRoomDaemon, ConfirmEntryWithinTheLimitBeforeTheStart) {
    struct Case {
        int64_t remain, minSignMins;
        bool fromRoomTimes;
        bool confirmed;
    };
    // The limit is minSignMins in minutes, with 0 counting as one minute, and the limit itself
    // still passes. So 60 seconds pass and 61 do not with 0, while 180 pass and 181 do not with 3.
    // The rows with fromRoomTimes repeat this for the other source of the remaining time.
    const Case cases[] = {
        {60, 0, false, true}, {61, 0, false, false}, {180, 3, false, true}, {181, 3, false, false},
        {60, 0, true, true},  {61, 0, true, false},  {180, 3, true, true},
    };
    for (const auto& c : cases) {
        Match m;
        m.match->minSignStageEndingMins = c.minSignMins;
        if (c.fromRoomTimes) {
            // No followed instance: the room's valid time against the session's server time.
            m.session()->setServerTime(1'700'000'000);
            // The remaining time is the difference of the two: a validTime of 1'700'000'061
            // against a server time of 1'700'000'000 leaves 61 seconds, one too many for the
            // one-minute limit.
            m.room->validTime = 1'700'000'000 + c.remain;
        } else {
            m.instance->remainSeconds = c.remain;
            // Following an instance makes its remainSeconds the time that counts, and the room's
            // validTime is left unset in this branch.
            m.daemon->_currentInstance = m.instance;
        }
        EXPECT_EQ(m.daemon->confirmEntryMatch(), c.confirmed) << c.remain << " " << c.minSignMins;
        std::vector<std::string> want;
        // The confirmation has to go out before the game is started. A refused entry leaves the
        // list empty, so neither request may appear.
        if (c.confirmed) want = {"SendConfirmEntryMatch()", "StartAppFromScript(416, 701)"};
        EXPECT_EQ(m.sessionRequests(), want) << c.remain;
        // The timer's name is built from the room id and stays empty when the entry was refused.
        EXPECT_EQ(m.daemon->getMatchTimer(), c.confirmed ? "MatchTimerLayer701" : "");
    }
}

TEST(MatchRoomDaemon, LogsInByThePlazasLoginKind) {
    struct Case {
        int kind, userType;
        std::string passwd, request;
    };
    const std::string md5 = "0cc175b9c0f1b6a831c399e269772661";
    // The three guest rows each differ from the last row in a single field: the password is the
    // EMPTY_MD5_STRING constant, the user type is guest, or the login kind is guest. Any one of
    // these is enough to turn the password login into SendGuestLogin.
    const Case cases[] = {
        {runtime::LOGIN_T_THIRD_PLATFORM, runtime::UT_NORMAL, md5, "SendThirdPlatformLogin(55, 3, \"tok\", \"dev-1\", \"\")"},
        {runtime::LOGIN_T_MOBILE_TOKEN, runtime::UT_NORMAL, md5, "SendLoginWithToken(55, \"tok\", \"\", \"dev-1\")"},
        {runtime::LOGIN_T_USER_NAME, runtime::UT_NORMAL, std::string(C::EMPTY_MD5_STRING), "SendGuestLogin(\"serial-9\")"},
        {runtime::LOGIN_T_USER_NAME, runtime::UT_GUEST, md5, "SendGuestLogin(\"serial-9\")"},
        {runtime::LOGIN_T_GUEST, runtime::UT_NORMAL, md5, "SendGuestLogin(\"serial-9\")"},
        {runtime::LOGIN_T_USER_NAME, runtime::UT_NORMAL, md5, "SendLogin(55, \"" + md5 + "\", \"\", \"dev-1\")"},
    };
    for (const auto& c : cases) {
        Match m;
        auto& rt = m.h.runtime().rt();
        // Every credential is filled in for every row, so the request chosen depends on the kind,
        // user type and password and not on some value being absent. The id 55 is set in three
        // places, which means the test does not tell which of them a request takes it from.
        rt.appDelegate().setDeviceId("dev-1");
        rt.plazaController().setLoginType(c.kind);
        rt.plazaController().setThirdPlatform(55, 3, "tok", false);
        rt.plazaController().setUserId(55);
        rt.plazaController().setAccessToken("tok");
        rt.plazaController().setGuestSerial("serial-9");
        rt.myself().setId(55);
        rt.myself().SetPasswd(c.passwd);
        rt.myself().SetUserType(c.userType);
        m.h.runtime().backend().clearRequests();
        m.daemon->onConnectSuccess({});
        auto requests = m.sessionRequests();
        // Exactly one login may be sent per connection. The ASSERT also guards the index on the
        // next line.
        ASSERT_EQ(requests.size(), 1u) << c.request;
        EXPECT_EQ(requests[0], c.request);
    }
}

TEST(MatchRoomDaemon, CancellingTheConnectWaitLeavesAFreshUnconnectedSession) {
    Match m;
    // Held, so the fresh session cannot take the old one's freed address.
    core::RefPtr<runtime::RoomSession> first(m.session());
    m.daemon->connect();
    EXPECT_EQ(m.sessionRequests(), std::vector<std::string>{"Connect(0)"});
    // Back is pressed while the connect request is still unanswered, and the tick lets the cancel
    // take effect before the session is looked at.
    m.h.runtime().pressBack();
    m.h.tick();
    ASSERT_NE(m.session(), nullptr);
    EXPECT_NE(m.session(), first.get());
    EXPECT_TRUE(m.session()->IsClosed());
    // The new session must carry the daemon's handlers too; without them a later connect would
    // succeed unheard and no login would follow.
    EXPECT_TRUE(m.session()->HasScriptHandler(runtime::RoomSessionEventType::EVENT_CONNECT_SUCCESS));
    // A lookup by room id has to find the same new session, or other code would go on using the
    // discarded one.
    EXPECT_EQ(runtime::theSessionMgr->GetRoomSession(kRoom), m.session());
}

TEST(MatchRoomDaemon, ASignedUpRoomThatKeepsClosingIsReconnectedAFewTimesOnly) {
    Match m;
    m.session()->GetMyself()->matchInstance = m.instance;  // signed up
    int connects = 0;
    // Ten closures show a stop only as long as kMaxReconnects is below ten. The log is emptied in
    // each round because sessionRequests would otherwise count earlier connects again, and the
    // boxes are closed before reading so that a reconnect waiting for an answer is counted as
    // well.
    for (int i = 0; i < 10; ++i) {
        m.h.runtime().backend().clearRequests();
        m.daemon->onConnectClosed({});
        m.closeBoxes();
        for (const auto& r : m.sessionRequests()) connects += r == "Connect(0)";
    }
    EXPECT_EQ(connects, MatchRoomDaemon::kMaxReconnects);
    // A login in between starts the count again.
    m.daemon->onLoginSuccess({});
    m.h.runtime().backend().clearRequests();
    m.daemon->onConnectClosed({});
    // No box is closed before this check, so after a login the reconnect must go out directly from
    // the closed-connection handler.
    EXPECT_EQ(m.sessionRequests(), std::vector<std::string>{"Connect(0)"});
}

}  // namespace

namespace {

TEST(MatchRoomDaemon, AGameOfAnotherRoomIsExitedFirstAndThisMatchStartsWhenTheHallReturns) {
    Match m;
    // Room 900 has to exist first, because the running game is tied to the session that the
    // manager returns for that id.
    m.h.runtime().userIsInRoom(900);
    m.h.runtime().rt().gameApp().setStarted(true, core::RefPtr<runtime::RoomSession>(runtime::theSessionMgr->GetRoomSession(900)));
    m.h.runtime().backend().clearRequests();
    m.daemon->startApp();
    EXPECT_EQ(m.boxText(), CS::STRING_SWITCH_OTHER_GAMEROOM);
    m.h.runtime().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    // Only the OK answer sends the exit; the start of this match is held back until the hall scene
    // is reported.
    EXPECT_EQ(m.h.runtime().backend().requestsNamed("Exit").size(), 1u);
    // The exit is played out by hand: the game is marked as stopped and the log emptied, so the
    // next list holds only what the return to the hall sets off.
    m.h.runtime().rt().gameApp().setStarted(false);
    m.h.runtime().backend().clearRequests();
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_SWITCH_HALL_SCENE);
    EXPECT_EQ(m.sessionRequests(), std::vector<std::string>{"StartAppFromScript(416, 701)"});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_SWITCH_HALL_SCENE);
    // The log was not emptied between the two events, so a size of one proves that the second
    // return to the hall started nothing: the pending start is used up by the first.
    EXPECT_EQ(m.sessionRequests().size(), 1u) << "once only";
    // A start failure reported for another room is not this daemon's.
    m.h.runtime().rt().gameApp().raise(runtime::GameAppRuntimeEventType::EVENT_START_APP,
                                       {core::Value(false), core::Value(900), core::Value(0)});
    m.h.tick();
    EXPECT_EQ(m.boxText(), "");
    // The same failure with this daemon's own room id as the second argument does open the box,
    // which shows that the id alone decided the silent case before it.
    m.h.runtime().rt().gameApp().raise(runtime::GameAppRuntimeEventType::EVENT_START_APP,
                                       {core::Value(false), core::Value(kRoom), core::Value(0)});
    m.h.tick();
    EXPECT_EQ(m.boxText(), CS::STRING_START_GAME_FAILD);
}

}  // namespace
