// The hub's registry: first registration counts, collect-then-call sends,
// removal by owner or number, and owners that die before or during a send.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/scene/Node.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"

namespace {

using hall::HallEventMgr;

// A plain counted object outside the scene tree, so its handlers end by removal or by its
// destruction, not by leaving a scene.
struct Owner : core::Ref {};

// Works on a hub of its own instead of the global one. The handlers capture this, so a Hub must
// stay where it was made while they can still be called.
struct Hub {
    HallEventMgr hub;
    core::RefPtr<Owner> a = core::make<Owner>();
    core::RefPtr<Owner> b = core::make<Owner>();
    core::RefPtr<Owner> c = core::make<Owner>();
    std::vector<std::string> calls;

    // A handler that records its tag and the first value it got.
    void on(const core::RefPtr<Owner>& owner, int id, std::string tag, std::function<void()> then = {}) {
        // The hub gets a bare pointer and does not keep the owner alive; the cases that reset a, b
        // or c depend on that to destroy it.
        hub.registerUiHandler(id, owner.get(), [this, tag, then](const core::Args& v) {
            // The tag is recorded before the follow-up runs, so calls made by a nested send appear
            // after the handler that caused them.
            calls.push_back(v.empty() ? tag : tag + ":" + v[0].toText());
            if (then) then();
        });
    }
    void send(int id) { hub.sendUiHandler(id); }
};

struct HubCase {
    const char* name;
    std::function<void(Hub&)> script;
    std::vector<std::string> calls;
    // Compares both lists sorted, for a case where the order between owners is not the point; a
    // missing or doubled call still fails.
    bool anyOrder = false;
};

TEST(HallEventMgr, RegistryEdgeCases) {
    const HubCase cases[] = {
        {"the first registration of an owner and number counts",
         [](Hub& h) { h.on(h.a, 1, "first"); h.on(h.a, 1, "second"); h.send(1); },
         {"first"}},
        {"one send reaches every owner registered for the number",
         [](Hub& h) { h.on(h.a, 1, "a"); h.on(h.b, 1, "b"); h.on(h.c, 2, "c"); h.send(1); },
         {"a", "b"}, true},
        {"an owner removed by an earlier handler is still called in that send, not in the next",
         [](Hub& h) {
             // By the time a removes b, the send has already collected both handlers, so b still
             // runs. The second send collects afresh and finds a alone, which gives a, b, a.
             h.on(h.a, 1, "a", [&h] { h.hub.removeUiHandler(h.b.get()); });
             h.on(h.b, 1, "b");
             h.send(1);
             h.send(1);
         },
         {"a", "b", "a"}},
        {"one number of an owner removed by an earlier handler is still called in that send, not in the next",
         [](Hub& h) {
             // The same rule for the overload that takes a number, which removes one registration
             // instead of the whole owner.
             h.on(h.a, 1, "a", [&h] { h.hub.removeUiHandler(h.b.get(), 1); });
             h.on(h.b, 1, "b");
             h.send(1);
             h.send(1);
         },
         {"a", "b", "a"}},
        {"removeUIAllMess in a handler lets that send finish and empties the next",
         [](Hub& h) {
             h.on(h.a, 1, "a", [&h] { h.hub.removeUIAllMess(); });
             h.on(h.b, 1, "b");
             h.send(1);
             h.send(1);
         },
         {"a", "b"}},
        {"a handler that removes its own owner leaves the others of the send in place",
         [](Hub& h) {
             // The second send reaches b alone, so the result is a, b, b; dropping an entry in
             // mid-send must not make the loop skip its neighbour.
             h.on(h.a, 1, "a", [&h] { h.hub.removeUiHandler(h.a.get()); });
             h.on(h.b, 1, "b");
             h.send(1);
             h.send(1);
         },
         {"a", "b", "b"}},
        {"a handler registered during a send is first called by the next send",
         [](Hub& h) {
             // The handler registers c in both sends. The second attempt meets an existing
             // registration and does not count, so c is called once.
             h.on(h.a, 1, "a", [&h] { h.on(h.c, 1, "c"); });
             h.send(1);
             h.send(1);
         },
         {"a", "a", "c"}},
        {"removing one number of an owner keeps its other handlers",
         [](Hub& h) {
             h.on(h.a, 1, "a1");
             h.on(h.a, 2, "a2");
             h.hub.removeUiHandler(h.a.get(), 1);
             h.send(1);
             h.send(2);
         },
         {"a2"}},
        {"removing an owner drops all its handlers; removing a stranger is harmless",
         [](Hub& h) {
             h.on(h.a, 1, "a1");
             h.on(h.a, 2, "a2");
             h.on(h.b, 2, "b2");
             // Owner c has registered nothing, so both forms of removal must pass without touching
             // the handlers of a and b.
             h.hub.removeUiHandler(h.c.get());
             h.hub.removeUiHandler(h.c.get(), 2);
             h.hub.removeUiHandler(h.a.get());
             h.send(1);
             h.send(2);
         },
         {"b2"}},
        {"after removeUIAllMess a send reaches nobody until screens register again",
         [](Hub& h) {
             h.on(h.a, 1, "a");
             h.on(h.b, 1, "b");
             h.hub.removeUIAllMess();
             h.send(1);
             h.on(h.a, 1, "again");
             h.send(1);
         },
         {"again"}},
        {"a handler may send further events, handled at once",
         [](Hub& h) {
             // The nested send runs to its end inside a's handler, so b2 comes before b1 although
             // b1 belongs to the outer send.
             h.on(h.a, 1, "a1", [&h] { h.send(2); });
             h.on(h.b, 2, "b2");
             h.on(h.b, 1, "b1");
             h.send(1);
         },
         {"a1", "b2", "b1"}},
        {"the values reach the handler as sent",
         [](Hub& h) {
             h.on(h.a, 8, "bank");
             // Two values are sent, but the recorder keeps the first, hence "bank:3" and no 5000.
             h.hub.sendUiHandler(8, {core::Value(3), core::Value(5000)});
         },
         {"bank:3"}},
        {"a destroyed owner is skipped and forgotten; a new owner never inherits its handlers",
         [](Hub& h) {
             h.on(h.a, 1, "a");
             h.a.reset();
             h.send(1);
             // The new owner may be placed at the address of the destroyed one. If the old entry
             // were matched by address alone, "a" would run again, or "fresh" would be refused as
             // a repeated registration.
             h.a = core::make<Owner>();
             h.on(h.a, 1, "fresh");
             h.send(1);
         },
         {"fresh"}},
        {"an owner destroyed by an earlier handler is still called safely in that send only",
         [](Hub& h) {
             // Drops the last reference to b while its handler is already collected. That handler
             // uses the Hub and not b itself, so it can still run; the second send finds b gone.
             h.on(h.a, 1, "a", [&h] { h.b.reset(); });
             h.on(h.b, 1, "b");
             h.send(1);
             h.send(1);
         },
         {"a", "b", "a"}},
    };
    for (const auto& tc : cases) {
        Hub h;
        tc.script(h);
        auto got = h.calls;
        auto want = tc.calls;
        if (tc.anyOrder) {
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
        }
        EXPECT_EQ(got, want) << tc.name;
    }
}

// For an owner the hub does not see leave: the scope's registrations end when
// it is cleared (and may start again) and when the scope ends.
TEST(HallEventMgr, AScopeOfHandlersEndsThemWhenClearedAndWhenItEnds) {
    Hub h;
    // The scope below is given an owner but no hub and works through the global pointer, so the
    // pointer is redirected for this test. Being declared after h, it is restored before the hub
    // it points to is destroyed.
    struct Bind {
        HallEventMgr* saved = hall::theHallEventMgr;
        explicit Bind(HallEventMgr* hub) { hall::theHallEventMgr = hub; }
        ~Bind() { hall::theHallEventMgr = saved; }
    } bind(&h.hub);
    auto record = [&h](const char* tag) { return [&h, tag](const core::Args&) { h.calls.push_back(tag); }; };
    {
        hall::HubHandlers scope(h.a.get());
        scope.add(1, record("first"));
        h.send(1);
        scope.clear();
        h.send(1);
        scope.add(1, record("again"));
        h.send(1);
    }
    // The scope has ended with the block above, so this send must add nothing after "again".
    h.send(1);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"first", "again"}));
    EXPECT_FALSE(h.hub.hasUiHandler(h.a.get(), 1)) << "the owner lives on without them";
}

TEST(HallEventMgr, AThrowingHandlerEndsTheSendAndReachesTheSender) {
    Hub h;
    h.on(h.a, 1, "a", [] { throw std::runtime_error("handler failed"); });
    h.on(h.b, 1, "b");
    // The exception passes through the hub to the caller, and b, next in line, is not called.
    EXPECT_THROW(h.send(1), std::runtime_error);
    EXPECT_EQ(h.calls, std::vector<std::string>{"a"});
    // The registry is intact after the failure.
    EXPECT_TRUE(h.hub.hasUiHandler(h.a.get(), 1));
    EXPECT_TRUE(h.hub.hasUiHandler(h.b.get(), 1));
}

// A screen's handlers end when it leaves the scene, with no removal of its own.
TEST(HallEventMgr, ANodeOwnerIsForgottenWhenItLeavesTheSceneAndHeardAgainWhenItRegistersAgain) {
    auto scene = engine::Node::create();
    // The scene is entered by hand, as no director runs it here, so that nodes added below enter
    // and leave with it.
    scene->onEnter();
    auto dialog = engine::Node::create();
    auto panel = engine::Node::create();
    dialog->addChild(panel);
    scene->addChild(dialog);
    std::vector<std::string> calls;
    auto on = [&](HallEventMgr& hub, engine::Node* owner, const std::string& tag) {
        hub.registerUiHandler(1, owner, [&calls, tag](const core::Args&) { calls.push_back(tag); });
    };
    {
        HallEventMgr hub;
        on(hub, dialog.get(), "dialog");
        on(hub, panel.get(), "panel");  // a child leaves with its dialog
        hub.sendUiHandler(1);
        // The test still holds references to dialog and panel, so both stay alive: it is the
        // leaving that ends their handlers, not destruction.
        dialog->removeFromParent();
        EXPECT_FALSE(hub.hasUiHandler(dialog.get(), 1));
        EXPECT_FALSE(hub.hasUiHandler(panel.get(), 1));
        hub.sendUiHandler(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"dialog", "panel"}));

        scene->addChild(dialog);
        // Coming back into the scene does not revive the old registration; the dialog has to
        // register again to be heard.
        on(hub, dialog.get(), "again");
        // Closing itself in its own handler: the send goes on, nothing dangles.
        hub.registerUiHandler(2, dialog.get(), [&](const core::Args&) { dialog->removeFromParent(); });
        on(hub, scene.get(), "scene");
        hub.sendUiHandler(1);
        hub.sendUiHandler(2);
        EXPECT_FALSE(hub.hasUiHandler(dialog.get(), 1));
        EXPECT_TRUE(hub.hasUiHandler(scene.get(), 1));
        scene->addChild(dialog);
        // Leaves a live registration behind when the hub is destroyed at the end of this block,
        // which sets up the removal that follows.
        on(hub, dialog.get(), "outlives");
    }
    // The hub went first: the node's exit calls nothing.
    dialog->removeFromParent();
    EXPECT_EQ(calls, (std::vector<std::string>{"dialog", "panel", "again", "scene"}));
    scene->onExit();
}

// The hub writes the owner's type name into its removal lines, so renaming this type changes the
// expected text below.
struct LoginPanel : core::Ref {};

TEST(HallEventMgr, LogsItsLinesAsWritten) {
    std::vector<std::string> lines;
    // The sink is shared by the process, so the previous one is kept and put back after the hub
    // and the panel are gone; lines logged by their destruction would be caught too.
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    {
        HallEventMgr hub;
        auto panel = core::make<LoginPanel>();
        hub.registerUiHandler(5, panel.get(), [](const core::Args&) {});
        // The repeat does not count as a registration but is logged like the first.
        hub.registerUiHandler(5, panel.get(), [](const core::Args&) {});
        hub.sendUiHandler(5);
        // A number without handlers gives two lines, the usual one and then the notice that it is
        // not registered.
        hub.sendUiHandler(6);
        hub.removeUiHandler(panel.get(), 5);
        // Nothing is left to remove for this owner, and the line is logged all the same.
        hub.removeUiHandler(panel.get());
    }
    core::setLogSink(previous);
    const std::vector<std::string> want = {
        "HallEventMgr.registerUiHandler ui messange eventid is 5",
        "HallEventMgr.registerUiHandler ui messange eventid is 5",
        "HallEventMgr.sendUiHandler ui messange eventid is 5",
        "HallEventMgr.sendUiHandler ui messange eventid is 6",
        "HallEventMgr.sendUiHandler ui messange eventid is not register",
        "HallEventMgr.removeUiHandler : LoginPanel\t , eventId: 5",
        "HallEventMgr.removeUiHandler : LoginPanel",
    };
    EXPECT_EQ(lines, want);
}

}  // namespace
