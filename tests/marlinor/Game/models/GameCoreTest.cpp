/*
 * Checks how long the battle singleton and its client live, and what start-up does to modules,
 * search paths and the shown scene. The first group seats a user on a scripted server, makes that
 * server the room backend, and only then asks for the client, because the client takes its session
 * at that moment. Messages pushed by the server wait in the frame inbox until it is delivered. The
 * second group runs the start-up routine on a small module cache and ticks the hall harness to let
 * a requested scene appear. Both groups work on process-wide state, so set-up and tear-down put it
 * back between tests.
 */
#include "marlinor/Game/models/GameCore.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WireBytes.h"
#include "core/FrameInbox.h"
#include "core/ModuleCache.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "hall/uibehave_3/mgrs/PayEventMgr.h"
#include "marlinor/Game/models/GameInit.h"
#include "runtime/AnalyticsMgr.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/hall/HallHarness.h"

using marlinor::GameClient;
using marlinor::GameCore;
using marlinor::GameInit;
using runtime::ScriptedGameBackend;
using wire::Bytes;

namespace {

// The field order and widths have to match what the client reads from a scene message: 18 bytes of
// header, 7 bytes for each of the four chairs and 5 bytes of tail, 51 in all.
Bytes sceneBody() {
    Bytes b;
    b.u32(1).i32(2).i32(3).u16(0).u16(1000).u16(10);
    for (int chair = 0; chair < 4; ++chair) b.i16(0).u32(0).b(false);
    return b.u16(0).u16(0).b(false);
}

// Returns the server without making it the room's backend, so that a test can choose when the
// session becomes current, before or after the client is first asked for.
core::RefPtr<ScriptedGameBackend> seatedServer(int chair) {
    auto server = core::make<ScriptedGameBackend>();
    auto me = core::make<runtime::GameUser>();
    me->id = 77;
    me->chairId = chair;
    server->setMyself(me);
    return server;
}

struct GameCoreTest : ::testing::Test {
    void SetUp() override {
        // The inbox is shared by the whole process; a message left over from an earlier test would
        // otherwise be handed out by the first deliver() of this one.
        core::theFrameInbox().clear();
        GameClient::setAppVersionSource([] { return std::string("300"); });
    }
    void TearDown() override {
        // The singleton outlives a test, and with it the session it was created on, so the next
        // test would send to this test's server if it stayed.
        GameCore::deletIntance();
        runtime::setCurrentRoomGameBackend(nullptr);
        GameClient::setAppVersionSource(nullptr);
        core::theFrameInbox().clear();
    }
    // The server opens the gate and then switches the scene.
    void switchScene(ScriptedGameBackend& server, uint16_t index) {
        // The scene body travels as a scene message and the index as game opcode 121, whose body
        // is just two bytes: index 2 becomes 02 00. Neither is handled before deliver().
        server.pushSceneMessage(sceneBody().packet(0));
        server.pushGameMessage(Bytes().u16(index).packet(121));
        core::theFrameInbox().deliver();
    }
};

}  // namespace

TEST_F(GameCoreTest, OneClientForTheBattleOnTheRoomSessionCurrentWhenFirstAsked) {
    auto first = seatedServer(2);
    runtime::setCurrentRoomGameBackend(first);
    GameClient* client = GameCore::getInstance()->getGameClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(GameCore::getInstance()->getGameClient(), client);
    EXPECT_EQ(client->getMyViewId(), 2);

    // A different chair is seated here, so a client rebuilt on the new session would differ from
    // the one already held.
    runtime::setCurrentRoomGameBackend(seatedServer(3));
    EXPECT_EQ(GameCore::getInstance()->getGameClient(), client) << "the singleton keeps its session";
    client->sendSetBonus(1);
    // The message count on the first server shows that the session itself was kept, and not merely
    // the client's address.
    EXPECT_EQ(first->sent().size(), 1u);
}

// The first battle's scene registered its handlers and left; the second battle
// must start on a client that knows none of them.
TEST_F(GameCoreTest, ASecondBattleGetsANewClientWithNoHandlerCarriedOver) {
    auto firstServer = seatedServer(0);
    runtime::setCurrentRoomGameBackend(firstServer);
    std::vector<std::string> heard;
    GameCore::getInstance()->getGameClient()->registerGameEventHandler(
        GameClient::EVENT_SWITCH_SCENE, [&](const core::Args&) { heard.push_back("first battle"); });
    switchScene(*firstServer, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"first battle"});

    GameCore::deletIntance();
    auto secondServer = seatedServer(1);
    runtime::setCurrentRoomGameBackend(secondServer);
    GameClient* second = GameCore::getInstance()->getGameClient();
    EXPECT_EQ(second->getMyViewId(), 1);
    // Asked before the second server has pushed anything, so a true here could only be state from
    // the first battle.
    EXPECT_FALSE(second->initFinished());
    switchScene(*secondServer, 2);
    EXPECT_EQ(second->getSceneIndex(), 2);
    // The new client did take scene index 2, so the unchanged list means that the old handler is
    // gone and not that the message was lost.
    EXPECT_EQ(heard, std::vector<std::string>{"first battle"});

    second->registerGameEventHandler(GameClient::EVENT_SWITCH_SCENE,
                                     [&](const core::Args&) { heard.push_back("second battle"); });
    // This is the counter-check: a handler registered on the new client does hear the event, so
    // the silence above was not a dead event path.
    switchScene(*secondServer, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first battle", "second battle"}));
}

// No backend is set here and TearDown unsets the one of the test before. The sends have no
// expectation of their own; they pass by returning without a session to write to.
TEST_F(GameCoreTest, NoRoomSessionGivesAClientWhoseSendsAreDropped) {
    GameClient* client = GameCore::getInstance()->getGameClient();
    ASSERT_NE(client, nullptr);
    client->sendFire(1, 0, 0, -1, {});
    client->sendQuerySceneInfo();
    EXPECT_EQ(GameCore::getInstance()->GetRoomSession(), nullptr);
}

namespace {

struct Module : core::Ref {};
struct LoadingLayer : engine::Node {};

struct GameInitTest : ::testing::Test {
    void SetUp() override {
        engine::theFileUtils().setSearchPaths({});
        GameInit::setPackageFolder("");
        GameInit::clearBinders();
        // Two modules belong to the package and one to the hall, so that a purge that takes too
        // much shows up as well as one that takes too little.
        for (const char* name : {"marlinor.Game.views.GameScene", "marlinor.Common.Utility", "hall.HallScene"}) {
            modules.define(name, [] { return core::RefPtr<core::Ref>(core::make<Module>()); });
            // A defined module is not yet a loaded one; it has to be required once, or the purge
            // would have nothing to remove.
            modules.require(name);
        }
    }
    void TearDown() override {
        GameInit::clearBinders();
        // The layer registry is static. The test for a missing loading scene depends on no earlier
        // test leaving this entry behind.
        GameInit::layers().remove("FishLoadingScene");
        engine::theFileUtils().setSearchPaths({});
        engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_LINUX);
        GameCore::deletIntance();
    }

    hall::test::HallHarness hall;
    core::ModuleCache modules;
};

}  // namespace

// The globals are bound before the purge, so the services bound there survive
// it, while every module of the package (the battle singleton among them) is
// made afresh.
TEST_F(GameInitTest, BindsInOrderThenPurgesThePackageAndShowsTheLoadingScene) {
    std::vector<std::string> order;
    // Each binder keeps a reference to its name, so the list behind globalOrder() has to last
    // until run() calls the binders.
    for (const auto& name : GameInit::globalOrder())
        GameInit::setBinder(name, [&order, &name, this] {
            EXPECT_TRUE(modules.loaded("marlinor.Common.Utility")) << name << " bound after the purge";
            order.push_back(name);
        });
    GameInit::layers().add("FishLoadingScene", [] { return core::RefPtr<engine::Node>(core::make<LoadingLayer>()); });
    runtime::setCurrentRoomGameBackend(seatedServer(0));
    GameClient* oldClient = GameCore::getInstance()->getGameClient();
    // A weak reference watches the old client without keeping it alive; a strong one would make
    // the later check fail by itself.
    core::WeakRef<GameClient> old(oldClient);

    GameInit::run(modules);

    EXPECT_EQ(order, GameInit::globalOrder());
    EXPECT_EQ(modules.loadedNames(), std::vector<std::string>{"hall.HallScene"});
    EXPECT_FALSE(old.lock()) << "the last battle's client is gone";
    // The scene asked for by run() becomes the running one only with a tick.
    hall.tick();
    auto* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(scene->getChildren()[0].get()), nullptr);
    // TearDown of this fixture does not touch the room backend, so the test unsets it itself.
    runtime::setCurrentRoomGameBackend(nullptr);
}

TEST_F(GameInitTest, SearchPathsPutDownloadsFirstExceptForTheBattleImages) {
    auto& files = engine::theFileUtils();
    const std::string savedWritable = files.getWritablePath();
    files.setWritablePath("/tmp/writable-under-test");
    // Read back after setting, because the expected paths are joined to it directly and need the
    // exact form the file utils hold.
    const std::string w = files.getWritablePath();
    const struct {
        engine::Application::Platform platform;
        const char* src;
    } cases[] = {{engine::Application::Platform::OS_ANDROID, "src/"},
                 {engine::Application::Platform::OS_IPHONE, "src/64bit/"},
                 {engine::Application::Platform::OS_MAC, "src/64bit/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        files.setSearchPaths({});
        engine::Application::getInstance()->setTargetPlatform(c.platform);
        GameInit::setPackageFolder("pkg/marlinor");
        GameInit::run(modules);
        auto got = files.getSearchPaths();
        const std::string p = "pkg/marlinor/";
        const std::string battle = "res/marlinor/game/images/battle/";
        // The expected list goes through the same setter as the real one, so any change the setter
        // makes to a path applies to both sides. The battle images come last, with the package's
        // copy ahead of the downloaded one.
        files.setSearchPaths({w + p + c.src, w + p + "res/", p + c.src, p + "res/", p + battle, w + p + battle});
        EXPECT_EQ(got, files.getSearchPaths());
    }
    files.setWritablePath(savedWritable);
}

TEST_F(GameInitTest, AnUnboundGlobalEndsTheStartUpBeforeTheLoadingScene) {
    GameInit::layers().add("FishLoadingScene", [] { return core::RefPtr<engine::Node>(core::make<LoadingLayer>()); });
    auto* pay = hall::thePayEventMgr;
    hall::thePayEventMgr = nullptr;
    try {
        GameInit::run(modules);
        // Records a failure without leaving the test, so the manager below is put back even when
        // run() returns normally.
        ADD_FAILURE() << "the battle started without thePayEventMgr";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "GameInit: unbound globals: thePayEventMgr");
    }
    hall::thePayEventMgr = pay;
    // The tick gives a scene requested before the exception the chance to appear; without it the
    // next check would prove little.
    hall.tick();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(GameInitTest, TheAnalyticsObjectExistsAfterStartUp) {
    auto* saved = runtime::theAnalyticsMgr;
    // With the global cleared first, only run() can be the source of a non-null value.
    runtime::theAnalyticsMgr = nullptr;
    GameInit::run(modules);
    EXPECT_NE(runtime::theAnalyticsMgr, nullptr);
    runtime::theAnalyticsMgr = saved;
}

TEST_F(GameInitTest, AMissingLoadingSceneIsLoggedAndNothingIsShown) {
    auto* before = engine::Director::getInstance()->getRunningScene();
    GameInit::run(modules);
    hall.tick();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
    // The purge is carried out even when there is no loading scene to show.
    EXPECT_EQ(modules.loadedNames(), std::vector<std::string>{"hall.HallScene"});
}
