// The lobby's app commands as links carry them: the parse rule, each command's
// request to the runtime, pop-ups only from the registry, the sub-game start
// check with its mobile-data question, and the quick-start room choice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/ClientLogic.h"
#include "marlinor/Common/LobbyActions.h"
#include "runtime/AppDelegateBase.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/Myself.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/RoomInfo.h"
#include "runtime/Runtime.h"
#include "support/marlinor/FishStage.h"

namespace marlinor {
namespace {

// A bare counted object that serves only as the owner under which a hub handler is registered.
struct Listener : core::Ref {};

// Each test starts from its own stage, sends links or direct calls into ClientLogic, and compares
// what the backend recorded, or what registered callbacks noted, with the expected list.
class ClientLogicFixture : public ::testing::Test {
protected:
    // The module registry and the lobby actions are reached through static functions and are not
    // part of the stage, so entries would stay for the next test. The callbacks put there hold
    // references to a test's local vectors, which are gone once the test body ends.
    void TearDown() override {
        ClientLogic::modules().clear();
        lobbyActions().remove(ClientLogic::kShowUpdateGame);
    }
    support::RuntimeHarness& rt() { return stage.hall().runtime(); }
    // Registers a new record with default flags and returns a reference to that same record, so a
    // test can change a flag afterwards and the check sees it. Another call with the same id
    // starts again from the defaults.
    runtime::GameAppInfo& app(int64_t gameId) {
        auto info = core::make<runtime::GameAppInfo>();
        info->gameId = gameId;
        rt().rt().plazaController().setGameAppInfo(info);
        return *info;
    }
    // The game id and the tree node id are separate numbers. A link names the game id, while the
    // quick start is sent with the node id: game 410 on node 900 leads to FastStartGame(900).
    void game(int64_t gameId, int64_t nodeId) {
        auto g = core::make<runtime::Game>();
        g->id = gameId;
        g->treeNode = core::make<runtime::GameTreeNode>(runtime::GTI_GAME, nodeId);
        rt().rt().objectMgr().addGame(g);
    }
    std::vector<std::string> requests() { return rt().backend().requestTexts(); }

    test::FishStage stage;
};

// The scheme may stand anywhere in the text, and both a command and a non-empty query are
// required. The command reaches to the last "?", and pairs without a name or without a value are
// dropped: "=x", "y=" and "z" leave no entry. Values are percent-decoded after the split, so
// "%3Fd%3D1" ends up as "?d=1" inside the url value, while the command name keeps its escapes.
TEST_F(ClientLogicFixture, ParseRule) {
    struct Case {
        const char* text;
        std::optional<std::string> command;
        std::map<std::string, std::string> query;
    };
    const std::vector<Case> cases = {
        {"rorevira://goto_game?&gameid=410", "goto_game", {{"gameid", "410"}}},
        {"see rorevira://entergamebox?boxid=7&x=1", "entergamebox", {{"boxid", "7"}, {"x", "1"}}},
        {"rorevira://open_layer?name=a.b&pageid=2&=x&y=&z", "open_layer", {{"name", "a.b"}, {"pageid", "2"}}},
        // A "?" inside the query moves the split: the command takes in the first "?".
        {"rorevira://share?url=http%3A%2F%2Fa.b%2Fc?d=1", "share?url=http%3A%2F%2Fa.b%2Fc", {{"d", "1"}}},
        {"rorevira://share?url=http%3A%2F%2Fa.b%2Fc%3Fd%3D1", "share", {{"url", "http://a.b/c?d=1"}}},
        {"rorevira://goto_game?", std::nullopt, {}},
        {"rorevira://?gameid=1", std::nullopt, {}},
        {"http://goto_game?gameid=1", std::nullopt, {}},
        {"", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto cmd = ClientLogic::parse(c.text);
        // A mismatch ends the test here. Past this line both sides have a value or neither has,
        // which makes the two dereferences below valid.
        ASSERT_EQ(cmd.has_value(), c.command.has_value());
        if (!cmd) continue;
        EXPECT_EQ(cmd->name, *c.command);
        EXPECT_EQ(cmd->query, c.query);
    }
}

TEST_F(ClientLogicFixture, CommandsReachTheRuntime) {
    app(410);
    game(410, 900);
    auto room = core::make<runtime::RoomInfo>();
    room->id = 55;
    room->gameId = 410;
    rt().rt().objectMgr().addRoom(room);
    struct Case {
        const char* link;
        std::vector<std::string> sent;
    };
    // An empty list means the link is ignored without any request: a box id that is not all
    // digits, a room that was not registered, a missing game id, an unknown command. For room 55
    // the game is taken from the room's own gameId, and 410 is selected before the room is
    // entered, so the order in the list matters.
    const std::vector<Case> cases = {
        {"rorevira://entergamebox?boxid=123456", {"tryEnterGameBox(123456)"}},
        {"rorevira://entergamebox?boxid=12ab", {}},
        {"rorevira://goto_room?roomid=55", {"setSelectGameId(410)", "EnterRoom(55)"}},
        {"rorevira://goto_room?roomid=56", {}},
        {"rorevira://goto_game?&gameid=410", {"setSelectGameId(410)", "FastStartGame(900)"}},
        {"rorevira://goto_game?gameid=", {}},
        {"rorevira://unknown_cmd?gameid=410", {}},
        {"rorevira://goto_game?", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The backend adds to its list with each request, so it is emptied before each link to
        // leave only that link's requests.
        rt().backend().clearRequests();
        ClientLogic::excuteUrlCmd(c.link);
        EXPECT_EQ(requests(), c.sent);
    }

    // A game that must first be downloaded shows its progress pop-up instead.
    app(420).installed = false;
    std::vector<int64_t> shown;
    // The action receives the game id as its first argument. Both effects are expected for game
    // 420: the pop-up is told the id, and the download request goes out. No FastStartGame follows,
    // since the game is not installed yet.
    lobbyActions().add(ClientLogic::kShowUpdateGame, [&](const core::Args& a) {
        shown.push_back(core::arg(a, 0).toInt());
        return true;
    });
    rt().backend().clearRequests();
    ClientLogic::excuteUrlCmd("rorevira://goto_game?gameid=420");
    EXPECT_EQ(shown, std::vector<int64_t>{420});
    EXPECT_EQ(requests(), std::vector<std::string>{"updateGameApp(420)"});
}

TEST_F(ClientLogicFixture, PopupsComeOnlyFromTheRegistry) {
    std::vector<std::string> opened;
    // Registers a factory that returns the opener, which notes its path and, if given, the page:
    // "marlinor/Hall/Bag/LayerBag 2". The path is copied into both lambdas because they run long
    // after this call has returned, while the opened list is shared by reference.
    auto reg = [&](const std::string& path) {
        ClientLogic::modules().add(path, [&opened, path] {
            return ClientLogic::Opener([&opened, path](std::optional<int64_t> page) {
                opened.push_back(path + (page ? " " + std::to_string(*page) : ""));
            });
        });
    };
    reg("marlinor/Hall/Bag/LayerBag");
    reg("marlinor/Hall/Task/LayerQuest");
    reg("plugin/vexoPluginX/src/64bit/LayerY");
    reg("plugin/vexoPluginX/src/LayerY");
    struct Case {
        const char* link;
        bool is64bit;
        std::vector<std::string> opened;
    };
    // Dots in a name become slashes, and the result must match a registered path, otherwise
    // nothing opens. UserInfo is a short name that leads to the bag layer. A page id that is not a
    // number is dropped, but the layer still opens. The plugin link appears twice to show that the
    // same name leads to the 64bit folder or to the plain one, depending on the flag.
    const std::vector<Case> cases = {
        {"rorevira://open_layer?&name=marlinor.Hall.Task.LayerQuest", true, {"marlinor/Hall/Task/LayerQuest"}},
        {"rorevira://open_layer?name=UserInfo&pageid=2", false, {"marlinor/Hall/Bag/LayerBag 2"}},
        {"rorevira://open_layer?name=plugin.vexoPluginX.src.LayerY", true, {"plugin/vexoPluginX/src/64bit/LayerY"}},
        {"rorevira://open_layer?name=plugin.vexoPluginX.src.LayerY", false, {"plugin/vexoPluginX/src/LayerY"}},
        {"rorevira://open_layer?name=marlinor.Hall.Bag.LayerBag&pageid=x", false, {"marlinor/Hall/Bag/LayerBag"}},
        {"rorevira://open_layer?name=..%2F..%2Fetc%2Fpasswd", false, {}},
        {"rorevira://open_layer?name=os.execute", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The flag is set before the link runs, since the module path depends on it.
        rt().rt().plazaController().set64bit(c.is64bit);
        opened.clear();
        ClientLogic::excuteUrlCmd(c.link);
        EXPECT_EQ(opened, c.opened);
    }
    // The 64bit folder is inserted right after "src", so a plugin path without that folder stays
    // the same even when the flag is on.
    EXPECT_EQ(ClientLogic::layerModuleName("plugin.vexoPluginX.LayerY", true), "plugin/vexoPluginX/LayerY")
        << "no src folder: no 64-bit place";
}

// The check answers whether the game may start now and, if it may not, can begin a download as a
// side effect. The two answers are separate: a game not yet checked or already updating neither
// starts nor asks for another download.
TEST_F(ClientLogicFixture, MayTheGameStart) {
    struct Case {
        const char* what;
        // Changes the one or two flags that make the case; the other flags keep their defaults,
        // which describe an installed and current game.
        std::function<void(runtime::GameAppInfo&)> set;
        bool start;
        bool downloads;
    };
    const std::vector<Case> cases = {
        {"installed and current", [](runtime::GameAppInfo&) {}, true, false},
        {"built in", [](runtime::GameAppInfo& a) { a.builtIn = true; a.installed = false; }, true, false},
        {"not checked", [](runtime::GameAppInfo& a) { a.updateChecked = false; }, false, false},
        {"updating", [](runtime::GameAppInfo& a) { a.updateStatus = runtime::GameAppInfo::UPDATE_RUNNING; }, false, false},
        {"not installed", [](runtime::GameAppInfo& a) { a.installed = false; }, false, true},
        {"update waiting", [](runtime::GameAppInfo& a) { a.hasUpdate = true; }, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so a flag set by the case before cannot leak into this one.
        c.set(app(430));
        rt().backend().clearRequests();
        EXPECT_EQ(ClientLogic::checkUpdateGame(430), c.start);
        EXPECT_EQ(requests(), c.downloads ? std::vector<std::string>{"updateGameApp(430)"} : std::vector<std::string>{});
    }
    EXPECT_FALSE(ClientLogic::checkUpdateGame(999)) << "no app information";

    // On mobile data the player is asked first: OK downloads, Cancel tells the hub.
    auto listener = core::make<Listener>();
    int cancelled = 0;
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, listener.get(),
                                             [&](const core::Args&) { ++cancelled; });
    rt().scene();
    // Status 2 is the network state in which the check asks before it downloads.
    runtime::theAppDelegateBase->setNetWorkStatus(2);
    app(430).installed = false;
    rt().backend().clearRequests();
    // The check does not wait for the player: it returns false at once, and the request is sent
    // only when the box is answered. That is why the list is still empty on the next line.
    EXPECT_FALSE(ClientLogic::checkUpdateGame(430));
    EXPECT_TRUE(requests().empty());
    ASSERT_TRUE(rt().topMessageBox());
    rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    EXPECT_EQ(requests(), std::vector<std::string>{"updateGameApp(430)"});
    // The request from the OK answer has to go, or the empty list expected after Cancel would
    // fail.
    rt().backend().clearRequests();
    // The earlier OK is not remembered: the game still counts as not installed, so the question
    // comes up again.
    ClientLogic::checkUpdateGame(430);
    rt().answerMessageBox(runtime::MSGBOX_RESULT_CANCEL);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(cancelled, 1);
}

// Walking from the last child to the first, a wealth room whose range holds the player's wealth
// wins over a normal room, even if the normal one is met earlier. In the first case room 3 is
// passed as a possible fallback and room 2, with 5000 to 9000, is chosen for a wealth of exactly
// 5000. Without a fitting wealth room the normal room met first is taken, then the first room
// child of any type.
TEST_F(ClientLogicFixture, QuickStartRoomWalksBackward) {
    using S = runtime::ScoreType;
    runtime::theMyself->setWealth(5000);
    struct Room {
        int64_t id;
        S type;
        // Both ends belong to the range, and a max of 0 leaves it open upward.
        int64_t min, max;
    };
    struct Case {
        const char* what;
        std::vector<Room> rooms;  // in child order
        std::optional<int64_t> chosen;
    };
    const std::vector<Case> cases = {
        {"wealth room holding the wealth, ends included",
         {{1, S::WEALTH, 0, 4999}, {2, S::WEALTH, 5000, 9000}, {3, S::NORMAL, 0, 0}}, 2},
        {"no wealth room fits: the first normal met walking backward",
         {{1, S::PRACTICE, 0, 0}, {2, S::WEALTH, 6000, 9000}, {3, S::HAPPYBEAN, 0, 0}}, 3},
        {"a highest score of 0 is no upper limit",
         {{1, S::WEALTH, 0, 4999}, {2, S::WEALTH, 5000, 0}, {3, S::NORMAL, 0, 0}}, 2},
        {"nothing fits: the first room child",
         {{1, S::WEALTH, 0, 10}, {2, S::MATCH, 0, 0}}, 1},
        {"no children", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder keeps the station alive while the raw pointer is in use.
        auto holder = core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 700);
        runtime::GameTreeNode* station = holder.get();
        station->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_GAME, 1));  // not a room: skipped
        // Room ids are shifted by ten times the case index, because all cases share one runtime
        // and would otherwise reuse ids. Room 2 of the third case gets id 22, and the shift is
        // taken off again before the comparison.
        for (const auto& r : c.rooms) rt().addRoom(station, r.id + 10 * (&c - &cases[0]), r.type, r.min, r.max);
        runtime::RoomInfo* room = ClientLogic::fastStartGame(station);
        std::optional<int64_t> chosen;
        if (room) chosen = room->GetId() - 10 * (&c - &cases[0]);
        EXPECT_EQ(chosen, c.chosen);
    }
    // A null station is accepted and gives no room.
    EXPECT_EQ(ClientLogic::fastStartGame(nullptr), nullptr);
}

}  // namespace
}  // namespace marlinor
