#include <gtest/gtest.h>

#include "runtime/PlazaSession.h"
#include "runtime/RoomController.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

using runtime::PlazaSessionEventType;
using support::RuntimeHarness;

TEST(ScriptedBackend, RecordsEveryRequestWithItsArgumentsInOrder) {
    RuntimeHarness h;
    runtime::thePlazaSession->SendBuyMallItem(161, 1);
    runtime::thePlazaSession->SendModifyNickname("新名字");
    runtime::thePlazaController->tryEnterGameBox(880021);
    runtime::thePlazaSession->SendQueryRoomsInfo({3, 7});
    // The log shows the arguments as they were sent: the purchase has a third value, 0, that the
    // caller left to its default. Text is quoted and lists are bracketed without spaces, so
    // expected strings elsewhere must match this form exactly.
    EXPECT_EQ(h.backend().requestTexts(),
              (std::vector<std::string>{"SendBuyMallItem(161, 1, 0)", "SendModifyNickname(\"新名字\")",
                                        "tryEnterGameBox(880021)", "SendQueryRoomsInfo([3,7])"}));
    EXPECT_EQ(h.lastRequest(), "SendQueryRoomsInfo([3,7])");
    EXPECT_EQ(h.backend().requests().back().source.address(), runtime::thePlazaSession);
}

TEST(ScriptedBackend, AnAnswerRaisedInsideTheRequestArrivesAtTheNextFrame) {
    RuntimeHarness h;
    // Neither answer uses -1, so it marks that no event has arrived yet.
    int result = -1;
    runtime::thePlazaSession->RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_MALL,
                                                    [&](const core::Args& a) { result = static_cast<int>(core::arg(a, 0).toInt()); });
    // The hook runs inside the send, but the event it raises is only queued. The result is
    // therefore still -1 when the send returns and becomes 0, the answer for item 161, after
    // deliver(). Callers are thus not re-entered in the middle of a request.
    h.backend().onRequest("SendBuyMallItem", [&](const runtime::Request& r) {
        h.plazaRaises(PlazaSessionEventType::EVENT_BUY_MALL, r.args[0].toInt() == 161 ? 0 : 1);
    });
    runtime::thePlazaSession->SendBuyMallItem(161, 1);
    EXPECT_EQ(result, -1);
    h.deliver();
    EXPECT_EQ(result, 0);
}

TEST(ScriptedBackend, LoginSuccessFillsTheUserAndRaisesBothEventsInOrder) {
    RuntimeHarness h;
    std::vector<std::string> seen;
    // The type is captured by value because the loop variable is gone when the handler runs; the
    // list is shared by reference so that it records the order across both events.
    for (auto type : {PlazaSessionEventType::EVENT_LOGIN_SUCCESS, PlazaSessionEventType::EVENT_PLAZA_INIT_FINISHED})
        runtime::thePlazaSession->RegisterScriptHandler(type, [&seen, type](const core::Args&) {
            seen.push_back(runtime::eventName(type));
        });
    runtime::thePlazaController->setLoginType(runtime::LOGIN_T_USER_NAME);
    runtime::thePlazaController->connectPlaza();
    h.plazaAnswersLoginSuccess({.userId = 42, .wealth = 900});
    h.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"EVENT_LOGIN_SUCCESS", "EVENT_PLAZA_INIT_FINISHED"}));
    EXPECT_EQ(runtime::theMyself->GetId(), 42);
    EXPECT_EQ(runtime::theMyself->GetWealth(), 900);
    EXPECT_TRUE(runtime::thePlazaController->isPlazaInitFinished());
    // The folder is named after the user id, and the runtime's path ends in a slash that the
    // joined path lacks.
    EXPECT_EQ(runtime::theConfigMgr->GetCurrentUserDir(), (h.dataDir() / "users" / "42").string() + "/");
}

TEST(ScriptedBackend, TheRuntimeUnbindsOnlyItsOwnGlobals) {
    runtime::PlazaSession* first = nullptr;
    {
        RuntimeHarness outer;
        first = runtime::thePlazaSession;
        ASSERT_NE(first, nullptr);
    }
    // The shared pointers are set only while the harness lives and are null again after it, so a
    // copy such as the one above must not be used past that scope.
    EXPECT_EQ(runtime::thePlazaSession, nullptr);
    EXPECT_EQ(runtime::theMyself, nullptr);
    EXPECT_EQ(runtime::theAppDelegateBase, nullptr);
}

// Writes each callback and its node id into one list. The list is public so that the test's event
// handler can add its own entry and the order between the two be compared.
class RecordingScript : public runtime::RoomControllerScript {
public:
    void QueryEnterRoom(runtime::GameTreeNode* node) override { calls.push_back("QueryEnterRoom " + std::to_string(node->GetId())); }
    void QueryFastStartGame(runtime::GameTreeNode* node) override {
        calls.push_back("QueryFastStartGame " + std::to_string(node->GetId()));
    }
    void EnterQueriedRoom() override { calls.push_back("EnterQueriedRoom"); }
    std::vector<std::string> calls;
};

TEST(ScriptedBackend, RoomInfoAnswerLetsTheScriptHalfEnterAfterTheHubHasSeenIt) {
    RuntimeHarness h;
    RecordingScript script;
    runtime::theRoomController->setScript(&script);
    auto* station = h.addStation(1);
    h.addRoom(station, 3);
    runtime::theRoomController->QueryEnterRoom(station);
    // The handler is registered after the query but still runs before the controller calls
    // EnterQueriedRoom, so the hub sees the new room data first.
    runtime::thePlazaSession->RegisterScriptHandler(PlazaSessionEventType::EVENT_ROOM_INFO_UPDATED,
                                                    [&](const core::Args&) { script.calls.push_back("hub"); });
    h.plazaRaises(PlazaSessionEventType::EVENT_ROOM_INFO_UPDATED);
    h.deliver();
    EXPECT_EQ(script.calls, (std::vector<std::string>{"QueryEnterRoom 1", "hub", "EnterQueriedRoom"}));

    // The controller keeps a raw pointer to the script, which is destroyed before the harness
    // because it was declared later. Clearing it prevents a dangling pointer, and with no script
    // the controller sends the request for room 3 itself.
    runtime::theRoomController->setScript(nullptr);
    runtime::theRoomController->QueryEnterRoom(station->GetChild(0));
    EXPECT_EQ(h.lastRequest(), "TryEnterRoom(3)");
}

}  // namespace

TEST(ScriptedBackend, TheUserInARoomHasOneSessionSeenByControllerAndGameRuntime) {
    support::RuntimeHarness h;
    h.plazaAnswersLoginSuccess();
    EXPECT_EQ(h.rt().roomController().GetRoomSession(), nullptr);
    runtime::RoomSession* session = h.userIsInRoom(3007);
    EXPECT_EQ(h.rt().roomController().GetRoomSession(), session);
    EXPECT_EQ(h.rt().gameApp().GetRoomSession(), session);
    EXPECT_TRUE(h.rt().gameApp().IsStarted());
    EXPECT_EQ(session->GetId(), 3007);
    EXPECT_EQ(session->GetGameRoom()->GetGameId(), 416);
    // The id 10001 comes from the login answer's defaults, as no user was given above.
    EXPECT_EQ(session->GetMyself()->GetId(), 10001);

    // Leaving has to clear the session in the room controller, the game runtime and the session
    // manager alike. The local session pointer is not used after this.
    h.userLeavesRoom();
    EXPECT_EQ(h.rt().roomController().GetRoomSession(), nullptr);
    EXPECT_FALSE(h.rt().gameApp().IsStarted());
    EXPECT_EQ(h.rt().sessionMgr().GetRoomSession(3007), nullptr);
}
