/*
 * Checks how runtime events travel from the source that raises them to the registered handlers.
 * Raising only queues an event; deliver stands for the frame that hands it out, and the handler is
 * looked up at that moment. Most tests therefore register, raise, deliver and then compare the
 * list of what was heard. The last test covers answers tied to single plaza requests instead of
 * event types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/runtime/RuntimeHarness.h"

namespace {

using runtime::PlazaSessionEventType;
using support::RuntimeHarness;

class EventSourceTest : public ::testing::Test {
protected:
    RuntimeHarness h;
    std::vector<std::string> heard;
    // Makes a handler that notes its name and its first argument, or a dash when the event has
    // none. It refers to the fixture's list, so it must not outlive the test.
    runtime::ScriptHandler record(std::string who) {
        return [this, who](const core::Args& args) { heard.push_back(who + ":" + core::arg(args, 0).toText("-")); };
    }
};

TEST_F(EventSourceTest, LaterRegistrationReplacesEarlierAndEachTypeKeepsItsOwn) {
    auto& plaza = h.rt().plaza();
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_MALL, record("first"));
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_MALL, record("second"));
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_ITEM, record("item"));
    h.plazaRaises(PlazaSessionEventType::EVENT_BUY_MALL, 0);
    h.plazaRaises(PlazaSessionEventType::EVENT_BUY_ITEM, 3);
    h.deliver();
    // The first handler is replaced and not kept beside the second, so the event is heard once;
    // the other type is untouched.
    EXPECT_EQ(heard, (std::vector<std::string>{"second:0", "item:3"}));
}

TEST_F(EventSourceTest, UnregisteringWithATypeDropsOnlyItWithoutOneDropsAll) {
    struct Case {
        bool all;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{false, {"item:1"}}, Case{true, {}}}) {
        // Both rounds use the same plaza. The item handler left from the first round is replaced
        // in the second, and then dropped along with the rest.
        heard.clear();
        auto& plaza = h.rt().plaza();
        plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_MALL, record("mall"));
        plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_BUY_ITEM, record("item"));
        if (c.all) plaza.UnregisterScriptHandler();
        else plaza.UnregisterScriptHandler(PlazaSessionEventType::EVENT_BUY_MALL);
        h.plazaRaises(PlazaSessionEventType::EVENT_BUY_MALL, 1);
        h.plazaRaises(PlazaSessionEventType::EVENT_BUY_ITEM, 1);
        // The events are raised after the handlers are gone; the empty list of the second round
        // shows that an event without a handler is passed over quietly.
        h.deliver();
        EXPECT_EQ(heard, c.expected) << "all=" << c.all;
    }
}

TEST_F(EventSourceTest, EventsWaitForTheFrameAndReachTheHandlerRegisteredThen) {
    auto& plaza = h.rt().plaza();
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_LOGIN_BANK, record("old"));
    h.plazaRaises(PlazaSessionEventType::EVENT_LOGIN_BANK, 0, 1200);
    EXPECT_TRUE(heard.empty());  // never inside the raising call
    // A screen takes the event over before the frame (the bank login does so).
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_LOGIN_BANK, [&](const core::Args& a) {
        heard.push_back("new:" + core::arg(a, 0).toText() + "," + core::arg(a, 1).toText());
    });
    h.deliver();
    // The event was raised while the old handler was registered, yet only the new one hears it,
    // with both arguments, 0 and 1200, intact.
    EXPECT_EQ(heard, (std::vector<std::string>{"new:0,1200"}));
}

TEST_F(EventSourceTest, AHandlerMayReplaceItselfWhileRunning) {
    auto& plaza = h.rt().plaza();
    // The handler registers its successor from inside its own call, so the source must keep the
    // running function alive until it returns.
    plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_USER_UPDATE, [&](const core::Args&) {
        heard.push_back("once");
        plaza.RegisterScriptHandler(PlazaSessionEventType::EVENT_USER_UPDATE, record("after"));
    });
    h.plazaRaises(PlazaSessionEventType::EVENT_USER_UPDATE);
    h.plazaRaises(PlazaSessionEventType::EVENT_USER_UPDATE);
    // Both events are in the queue before the first is handled. The second still reaches the
    // successor, because the lookup is made per event and not once per delivery.
    h.deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "after:-"}));
}

TEST_F(EventSourceTest, AnEventOfASourceGoneBeforeTheFrameIsDropped) {
    auto info = core::make<runtime::RoomInfo>();
    info->id = 7;
    {
        auto session = core::RefPtr<runtime::RoomSession>(h.rt().sessionMgr().CreateRoomSession(info.get()));
        session->RegisterScriptHandler(runtime::RoomSessionEventType::EVENT_CONNECT_SUCCESS, record("room"));
        session->raise(runtime::RoomSessionEventType::EVENT_CONNECT_SUCCESS);
        // Drops the manager's hold on the session by the id from the room info; the local
        // reference ends with the block, so the session is gone while its event still waits.
        h.rt().sessionMgr().RemoveRoomSession(7);
    }
    h.deliver();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventSourceTest, AppDelegateCallbacksLiveUnderTheirConnectionNames) {
    using Signal = runtime::AppDelegateBase::Signal;
    auto& app = h.rt().appDelegate();
    app.addConnection(Signal::AppWillEnterForeground, "Hall:AppWillEnterForeground", record("hall"));
    app.addConnection(Signal::AppWillEnterForeground, "enterForeground", record("battle-old"));
    // The same name on the same signal replaces the earlier callback, while the differently named
    // hall one stays; both remaining callbacks hear the one signal.
    app.addConnection(Signal::AppWillEnterForeground, "enterForeground", record("battle"));
    app.addConnection(Signal::AppDidEnterBackground, "Hall:AppDidEnterBackground", record("bg"));
    app.raise(Signal::AppWillEnterForeground);
    h.deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"hall:-", "battle:-"}));

    heard.clear();
    // The name alone is enough to remove a connection. The other one on this signal goes on
    // hearing it.
    app.removeConnection("Hall:AppWillEnterForeground");
    app.raise(Signal::AppWillEnterForeground);
    app.raise(Signal::AppDidEnterBackground);
    h.deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"battle:-", "bg:-"}));
}

TEST_F(EventSourceTest, AHandlerThatThrowsReachesTheDeliverer) {
    h.rt().plaza().RegisterScriptHandler(PlazaSessionEventType::EVENT_USER_UPDATE,
                                         [](const core::Args&) { throw std::runtime_error("handler failed"); });
    h.plazaRaises(PlazaSessionEventType::EVENT_USER_UPDATE);
    // The exception comes out of the delivery and not out of the raising call, which only queues.
    EXPECT_THROW(h.deliver(), std::runtime_error);
}

}  // namespace

namespace {

// The plaza's answers go to their requests in the order sent; a request left
// unanswered before a new login (sent while logged out, lost with the
// connection) does not take the first answer after it.
TEST_F(EventSourceTest, APlazaAnswerGoesToItsRequestAndANewLoginDropsTheUnanswered) {
    auto& plaza = h.rt().plaza();
    std::vector<std::string> answered;
    // The name is copied into the returned callback because the parameter ends with this call; the
    // list is referred to and outlives the answers.
    auto asker = [&](std::string who) {
        return [&answered, who](const core::Args& v) { answered.push_back(who + ":" + core::arg(v, 0).toText()); };
    };
    // Sent before the login and left without an answer, so it would be first in line for the next
    // one.
    plaza.SendDepositWealth(100, asker("lost"));
    h.plazaRaises(PlazaSessionEventType::EVENT_LOGIN_SUCCESS);
    // The login has to be delivered before the next two are sent, since it is what clears the
    // waiting requests.
    h.deliver();
    plaza.SendDepositWealth(200, asker("first"));
    plaza.SendDepositWealth(300, asker("second"));
    h.plazaRaises(PlazaSessionEventType::EVENT_DEPOSIT_WEALTH, 0);
    h.plazaRaises(PlazaSessionEventType::EVENT_DEPOSIT_WEALTH, 9);
    h.deliver();
    // The results 0 and 9 differ to show the order. Had the dropped request stayed in line, it
    // would have taken the 0 and the first one the 9.
    EXPECT_EQ(answered, (std::vector<std::string>{"first:0", "second:9"}));
}

}  // namespace
