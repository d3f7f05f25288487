// Room entry on the local plaza: a tapped room goes through the open-rooms
// query, the room controller's script half and its room-information query, to
// a room session with its game connection and the game app's start, each
// answer a frame later; and the rooms it refuses.
#include "runtime/Quest.h"
#include "runtime/RoomControllerScript.h"
#include "runtime/RoomInfo.h"
#include "runtime/RoomUser.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/WaitingLayer.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "runtime/local/LocalPlaza.h"
#include "runtime/local/LocalTestFixture.h"
#include "support/runtime/RuntimeHarness.h"

namespace localtest {
namespace {

constexpr const char* kNotSupported = "此房间暂不支持，请更换房间";
constexpr const char* kWealthNotEnough = "您的金蛋不足，无法进入该房间，是否前往充值？";

// Sits in front of the plaza and records the name of each entry request with its arguments.
class Recorder : public runtime::Backend {
public:
    explicit Recorder(runtime::Backend& plaza) : _plaza(plaza) {}
    void attach(runtime::Runtime* rt) override { _plaza.attach(rt); }
    void request(const runtime::Request& r) override {
        static const std::set<std::string> entry = {"queryRoomsOpened", "TryEnterRoom",       "FastStartGame",
                                                    "EnterRoom",        "SendQueryRoomsInfo", "CreateRoomSession"};
        if (entry.count(r.name)) texts.push_back(r.text());
        _plaza.request(r);
    }
    std::vector<std::string> texts;

private:
    runtime::Backend& _plaza;
};

// The script half's shape, reduced to what the plaza meets: a remembered node,
// its room-information query, and the native entry once the answer is in.
class QueryingScript : public runtime::RoomControllerScript {
public:
    void QueryEnterRoom(runtime::GameTreeNode* node) override {
        ++queries;
        _node = core::RefPtr<runtime::GameTreeNode>(node);
        runtime::thePlazaSession->SendQueryRoomsInfo({node->GetId()});
    }
    void QueryFastStartGame(runtime::GameTreeNode* node) override { runtime::theRoomController->FastStartGame(node); }
    void EnterQueriedRoom() override {
        if (auto node = std::move(_node)) runtime::theRoomController->TryEnterRoom(node.get());
    }
    int queries = 0;

private:
    core::RefPtr<runtime::GameTreeNode> _node;
};

struct RoomClient {
    explicit RoomClient(const std::filesystem::path& dir, const core::Json& settings = testSettings()) {
        std::string error;
        deployment = runtime::local::LocalDeployment::create(settings, dir.string(), error);
        EXPECT_TRUE(deployment) << error;
        if (deployment) deployment->accept();
        recorder = std::make_unique<Recorder>(deployment->plaza());
        rt = std::make_unique<runtime::Runtime>(*recorder, std::make_shared<runtime::MemoryCredentialStore>(),
                                                (dir / "users").string() + "/");
        rt->bind();
        // A guest with the shipped start (wealth 5,000), holding the game tree.
        auto reg = deployment->plaza().accounts().registerGuest("device-1");
        EXPECT_TRUE(reg.created);
        rt->plazaController().setLoginType(runtime::LOGIN_T_GUEST);
        rt->plazaController().setGuestSerial("device-1");
        rt->plazaController().connectPlaza();
        rt->plaza().SendQueryDistrictGameTree();
        deliverAll();
        EXPECT_EQ(rt->myself().GetWealth(), 5000);
        recorder->texts.clear();

        rt->gameApp().RegisterScriptHandler(runtime::GameAppRuntimeEventType::EVENT_START_APP,
                                            [this](const core::Args& a) {
                                                events.push_back("EVENT_START_APP");
                                                startArgs = a;
                                            });
        deployment->plaza().setGameBackendFactory([this](int64_t roomId) -> core::RefPtr<runtime::GameBackend> {
            factoryRooms.push_back(roomId);
            return table;
        });
    }
    ~RoomClient() {
        runtime::setCurrentRoomGameBackend(nullptr);
        engine::Director::getInstance()->reset();
        rt.reset();
        core::clearSecretLiterals();
    }
    void deliverAll() {
        for (int i = 0; i < 8; ++i) core::theFrameInbox().deliver();
    }
    runtime::GameTreeNode* node(int type, int64_t id) { return rt->objectMgr().GetGameTreeRoot()->find(type, id); }
    // Records the session events of the room session the plaza makes, once it exists.
    void listenToSession(runtime::RoomSession* s) {
        using E = runtime::RoomSessionEventType;
        for (auto type :
             {E::EVENT_CONNECT_SUCCESS, E::EVENT_LOGIN_SUCCESS, E::EVENT_LOGIN_ERROR, E::EVENT_INFO_INIT_FINISHED})
            s->RegisterScriptHandler(type, [this, type](const core::Args& a) {
                events.push_back(runtime::eventName(type));
                if (type == E::EVENT_LOGIN_ERROR) loginError = a;
            });
    }
    std::string topBoxText() {
        auto* top = support::RuntimeHarness::topMessageBox();
        return top ? top->getText() : std::string();
    }

    std::unique_ptr<runtime::local::LocalDeployment> deployment;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<runtime::Runtime> rt;
    core::RefPtr<runtime::ScriptedGameBackend> table = core::make<runtime::ScriptedGameBackend>();
    std::vector<int64_t> factoryRooms;
    std::vector<std::string> events;
    core::Args startArgs, loginError;
};

using LocalRoomEntryTest = LocalFixture;

TEST_F(LocalRoomEntryTest, ATappedRoomEndsInARoomSessionWithItsGameConnectionAndTheAppStart) {
    RoomClient c(dir);
    QueryingScript script;
    c.rt->roomController().setScript(&script);
    auto* room = c.node(runtime::GTI_ROOM, 4101);
    ASSERT_NE(room, nullptr);
    // The room list's tap: ask which rooms are open, enter the room on the answer.
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_QUERY_ROOMS_OPENED,
                                        [&](const core::Args&) {
                                            c.events.push_back("EVENT_QUERY_ROOMS_OPENED");
                                            c.rt->roomController().TryEnterRoom(room);
                                        });
    c.rt->plaza().RegisterScriptHandler(runtime::PlazaSessionEventType::EVENT_ROOM_INFO_UPDATED,
                                        [&](const core::Args&) { c.events.push_back("EVENT_ROOM_INFO_UPDATED"); });
    runtime::WaitingLayer::show(true, true, 5);

    c.rt->plazaController().queryRoomsOpened(room);
    EXPECT_TRUE(c.events.empty()) << "answered inside the call";

    // One frame at a time: each answer waits for the next delivery.
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 8; ++frame) {
        core::theFrameInbox().deliver();
        auto* made = c.rt->sessionMgr().GetRoomSession(4101);
        if (made && std::find(c.events.begin(), c.events.end(), "listening") == c.events.end()) {
            c.listenToSession(made);
            c.events.push_back("listening");
        }
        perFrame.push_back(c.events.size());
    }

    EXPECT_EQ(c.recorder->texts,
              (std::vector<std::string>{"queryRoomsOpened(4101)", "TryEnterRoom(4101)", "SendQueryRoomsInfo([4101])",
                                        "TryEnterRoom(4101)", "CreateRoomSession(4101)"}));
    EXPECT_EQ(script.queries, 1) << "the native entry after the answer asks the script half again";
    // The connect success is raised as the session is made, before a test can listen; the login and seat follow.
    EXPECT_EQ(c.events,
              (std::vector<std::string>{"EVENT_QUERY_ROOMS_OPENED", "EVENT_ROOM_INFO_UPDATED", "listening",
                                        "EVENT_LOGIN_SUCCESS", "EVENT_INFO_INIT_FINISHED", "EVENT_START_APP"}));
    // Open-rooms answer, entry check, room information, session, login, seat: six frames.
    EXPECT_EQ(perFrame[0], 1u);
    EXPECT_EQ(perFrame[2], 2u);
    EXPECT_EQ(perFrame[3], 3u);
    EXPECT_EQ(perFrame[4], 5u);
    EXPECT_EQ(perFrame[5], 6u);
    EXPECT_EQ(runtime::WaitingLayer::shared(), nullptr);

    auto* session = c.rt->gameApp().GetRoomSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetId(), 4101);
    EXPECT_FALSE(session->IsClosed());
    EXPECT_EQ(session->GetMyself()->GetId(), c.rt->myself().GetId());
    EXPECT_EQ(c.rt->roomController().GetRoomSession(), session);
    EXPECT_TRUE(c.rt->gameApp().IsStarted());
    ASSERT_EQ(c.startArgs.size(), 3u);
    EXPECT_TRUE(c.startArgs[0].toBool());
    EXPECT_EQ(c.startArgs[1].toInt(), 4101);
    EXPECT_EQ(c.factoryRooms, std::vector<int64_t>{4101});
    EXPECT_EQ(runtime::currentRoomGameBackend(), c.table.get());
    ASSERT_NE(c.table->myself(), nullptr);
    EXPECT_EQ(c.table->myself()->GetId(), c.rt->myself().GetId());
    EXPECT_EQ(c.table->myself()->GetChairId(), 0);
    EXPECT_EQ(c.table->myself()->GetWealth(), 5000);
}

TEST_F(LocalRoomEntryTest, RefusedRoomsHideTheWaitStartNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::function<void(RoomClient&)> enter;
        bool factory;
        const char* text;
        bool sessionRefused;  // the room login itself answered with an error
    };
    const std::vector<Case> cases = {
        {"node not in the tree",
         [](RoomClient& c) {
             auto ghost = core::make<runtime::GameTreeNode>(runtime::GTI_ROOM, 999, "无");
             c.rt->roomController().TryEnterRoom(ghost.get());
         },
         true, kNotSupported, false},
        {"room information of no room",
         [](RoomClient& c) {
             auto ghost = core::make<runtime::RoomInfo>();
             ghost->id = 999;
             c.rt->roomController().EnterRoom(ghost.get());
         },
         true, kNotSupported, false},
        {"wealth below the room's lowest score",
         [](RoomClient& c) { c.rt->roomController().TryEnterRoom(c.node(runtime::GTI_ROOM, 4102)); }, true,
         kWealthNotEnough, true},
        {"no game table for the room",
         [](RoomClient& c) { c.rt->roomController().TryEnterRoom(c.node(runtime::GTI_ROOM, 4101)); }, false,
         kNotSupported, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        auto caseDir = dir / tc.name;
        std::filesystem::create_directories(caseDir);
        RoomClient c(caseDir);
        if (!tc.factory) c.deployment->plaza().setGameBackendFactory({});
        runtime::WaitingLayer::show(true, true, 5);
        tc.enter(c);
        for (int frame = 0; frame < 8; ++frame) {
            core::theFrameInbox().deliver();
            auto* s = c.rt->sessionMgr().GetRoomSession(4102);
            if (!s) s = c.rt->sessionMgr().GetRoomSession(4101);
            if (s && c.events.empty()) {
                c.listenToSession(s);
                c.events.push_back("listening");
            }
        }
        EXPECT_EQ(c.topBoxText(), tc.text);
        EXPECT_EQ(runtime::WaitingLayer::shared(), nullptr);
        EXPECT_FALSE(c.rt->gameApp().IsStarted());
        EXPECT_EQ(c.rt->roomController().GetRoomSession(), nullptr);
        EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);
        EXPECT_TRUE(c.factoryRooms.empty()) << "a table made for a refused room";
        if (tc.sessionRefused) {
            EXPECT_EQ(c.events, (std::vector<std::string>{"listening", "EVENT_LOGIN_ERROR"}));
            ASSERT_GE(c.loginError.size(), 2u);
            EXPECT_EQ(c.loginError[0].toInt(),
                      tc.factory ? runtime::LOGIN_ERR_NO_RIGHT : runtime::LOGIN_ERR_NOT_ALLOWED);
            EXPECT_EQ(c.loginError[1].toText(), tc.text);
            EXPECT_EQ(c.rt->sessionMgr().GetRoomSession(4101), nullptr);
            EXPECT_EQ(c.rt->sessionMgr().GetRoomSession(4102), nullptr);
        }
    }
}

// A feature's room-login hook sees the room and its new user once per granted
// login, before the client hears the login; a refused room runs none.
TEST_F(LocalRoomEntryTest, TheRoomLoginHookGivesTheRoomsUserItsDataBeforeTheLoginIsHeard) {
    RoomClient c(dir);
    std::vector<std::pair<int64_t, int64_t>> heard;  // room, game
    c.deployment->plaza().onRoomEntered([&](runtime::Runtime& rt, const runtime::RoomInfo& room, runtime::RoomUser& me) {
        heard.emplace_back(room.GetId(), room.GetGameId());
        EXPECT_EQ(me.GetId(), rt.myself().GetId());
        auto quest = core::make<runtime::Quest>();
        quest->id = 77;
        me.quests[77] = quest;
    });
    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4102));  // 5,000 is below its lowest score
    c.deliverAll();
    EXPECT_TRUE(heard.empty()) << "a refused room";

    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
    core::theFrameInbox().deliver();
    auto* session = c.rt->sessionMgr().GetRoomSession(4101);
    ASSERT_NE(session, nullptr);
    size_t questsAtLogin = 0;
    session->RegisterScriptHandler(runtime::RoomSessionEventType::EVENT_LOGIN_SUCCESS, [&](const core::Args&) {
        questsAtLogin = session->GetMyself()->GetQuests().size();
    });
    c.deliverAll();
    EXPECT_EQ(heard, (std::vector<std::pair<int64_t, int64_t>>{{4101, 410}}));
    EXPECT_EQ(questsAtLogin, 1u);
}

TEST_F(LocalRoomEntryTest, QuickStartWithoutAScriptHalfEntersTheFirstRoomThatAdmitsTheWealth) {
    // Lowest scores 10,000 then 0: a wealth of 5,000 passes over the first room.
    core::Json settings = testSettings();
    auto& rooms = settings["gameTree"][0]["children"];
    std::swap(rooms[0], rooms[1]);
    RoomClient c(dir, settings);
    c.rt->roomController().FastStartGame(c.node(runtime::GTI_GAME, 1));
    c.deliverAll();
    EXPECT_EQ(c.factoryRooms, std::vector<int64_t>{4101});
    ASSERT_NE(c.rt->gameApp().GetRoomSession(), nullptr);
    EXPECT_EQ(c.rt->gameApp().GetRoomSession()->GetId(), 4101);
    EXPECT_EQ(c.recorder->texts, (std::vector<std::string>{"FastStartGame(1)", "CreateRoomSession(4101)"}));
}

TEST_F(LocalRoomEntryTest, ExitingTheGameLeavesItsRoomAndDropsItsTableAtTheNextFrame) {
    RoomClient c(dir);
    c.rt->gameApp().RegisterScriptHandler(runtime::GameAppRuntimeEventType::EVENT_EXIT_APP,
                                          [&](const core::Args&) { c.events.push_back("EVENT_EXIT_APP"); });
    c.rt->plazaController().RegisterScriptHandler(runtime::PlazaControllerEventType::EVENT_SWITCH_HALL_SCENE,
                                                  [&](const core::Args&) { c.events.push_back("back to the hall"); });
    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
    c.deliverAll();
    core::RefPtr<runtime::RoomSession> session(c.rt->gameApp().GetRoomSession());
    ASSERT_NE(session, nullptr);
    ASSERT_EQ(runtime::currentRoomGameBackend(), c.table.get());

    c.rt->gameApp().Exit();
    EXPECT_TRUE(c.rt->gameApp().IsStarted()) << "answered inside the call";
    core::theFrameInbox().deliver();
    EXPECT_EQ(c.events, (std::vector<std::string>{"EVENT_START_APP", "EVENT_EXIT_APP"}));
    // The hall comes back a frame after the game app's end, as the platform returns to it.
    c.deliverAll();
    EXPECT_EQ(c.events, (std::vector<std::string>{"EVENT_START_APP", "EVENT_EXIT_APP", "back to the hall"}));
    EXPECT_FALSE(c.rt->gameApp().IsStarted());
    EXPECT_EQ(c.rt->gameApp().GetRoomSession(), nullptr);
    EXPECT_EQ(c.rt->roomController().GetRoomSession(), nullptr);
    EXPECT_EQ(c.rt->sessionMgr().GetRoomSession(4101), nullptr);
    EXPECT_TRUE(session->IsClosed());
    EXPECT_EQ(runtime::currentRoomGameBackend(), nullptr);

    // A second exit, with no game running, raises nothing.
    c.rt->gameApp().Exit();
    c.deliverAll();
    EXPECT_EQ(c.events.size(), 3u);
}

// The game app's own code starts once the start event has been heard, with
// the table in place; what the table's server held for the seat when the
// user leaves is the account's wealth from then on, in the account file.
TEST_F(LocalRoomEntryTest, TheGameAppStartsAfterItsEventAndTheSeatsWealthOutlivesTheRoom) {
    RoomClient c(dir);
    std::vector<int64_t> started;
    c.deployment->plaza().setGameAppStarter([&](int64_t roomId) {
        c.events.push_back("starter");
        EXPECT_EQ(runtime::currentRoomGameBackend(), c.table.get());
        started.push_back(roomId);
    });
    c.rt->roomController().EnterRoom(c.rt->objectMgr().GetRoom(4101));
    c.deliverAll();
    EXPECT_EQ(c.events, (std::vector<std::string>{"EVENT_START_APP", "starter"}));
    EXPECT_EQ(started, std::vector<int64_t>{4101});
    ASSERT_NE(c.table->myself(), nullptr);
    const int64_t user = c.rt->myself().GetId();
    // The app ending with the game still running keeps what the table holds.
    c.table->myself()->wealth = 6500;
    EXPECT_TRUE(c.deployment->plaza().settleGameWealth());
    EXPECT_EQ(c.deployment->plaza().accounts().find(user)->wealth, 6500);
    c.table->myself()->wealth = 7321;  // what the battle left

    c.rt->gameApp().Exit();
    c.deliverAll();
    ASSERT_TRUE(c.deployment->plaza().accounts().find(user));
    EXPECT_EQ(c.deployment->plaza().accounts().find(user)->wealth, 7321);
    runtime::local::LocalAccounts reread(c.deployment->plaza().accounts().file(), {});
    ASSERT_TRUE(reread.find(user));
    EXPECT_EQ(reread.find(user)->wealth, 7321);
    EXPECT_FALSE(c.deployment->plaza().settleGameWealth()) << "no game runs";
}

}  // namespace
}  // namespace localtest
