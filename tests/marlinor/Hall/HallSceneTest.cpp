// The lobby scene as a player walks it: levels of the game tree, the level
// stack and the last room in the data store, the quick-start target, the
// back step, a return from a battle and a tree replaced meanwhile; the two
// modes by app name; the scene's checks on entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ListView.h"
#include "hall/common/ScreenServices.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/MsgBoxLayer.h"
#include "marlinor/Common/NeritServiceString.h"
#include "marlinor/Hall/HallInit.h"
#include "marlinor/Hall/HallScene.h"
#include "marlinor/Hall/Message/LayerTrumpet.h"
#include "marlinor/Hall/NodeAmount.h"
#include "marlinor/Hall/Room/LayerSunvaleRoom.h"
#include "marlinor/Hall/Room/NodeSunvaleRoom.h"
#include "marlinor/Hall/Vip/LayerVipUpgrade.h"
#include "runtime/AristocratInfo.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/NativeConfigMgr.h"
#include "support/engine/ScratchWritable.h"
#include "LobbyFixture.h"

namespace marlinor {
namespace {

// root (1) -> category C (20) {G1: game 200 (2), G2: game 300 (3)}, the fishing game 416 (100).
class HallSceneTest : public test::LobbyFixture {
protected:
    HallSceneTest() {
        auto* c = category(root.get(), 20);
        room(game(c, 2, 200), 2001);
        room(game(c, 3, 300), 3001);
        fishingGame(root.get());
        me().setWealth(20000);
    }
    // Node ids of the level stack, bottom first.
    static std::vector<int64_t> ids(const hall::TreeNodeList& list) {
        std::vector<int64_t> out;
        for (const auto& n : list) out.push_back(n ? n->GetId() : -1);
        return out;
    }
    hall::HallDataMgr& data() { return *hall::theHallDataMgr; }
};

TEST_F(HallSceneTest, LevelsStackLastRoomAndQuickStartAlongTheTree) {
    data().isBackToMain = true;
    lobby();
    struct Step {
        const char* action;
        int level;
        std::vector<int64_t> stack;
        std::vector<int64_t> stored;  // the data store's copy, written at each level change
        std::optional<int64_t> lastGame;
        int64_t lastTree;  // -1: none
        bool isRoom;
        int64_t quickStart;
        bool back;
    };
    const std::vector<Step> steps = {
        {"start", 1, {1}, {}, std::nullopt, -1, false, 416, false},
        {"category", 2, {1, 20}, {1, 20}, 200, 20, false, 200, true},
        {"game 200", 3, {1, 20, 2}, {1, 20, 2}, 200, 2, true, 200, true},
        {"back", 2, {1, 20}, {1, 20}, 200, 20, false, 200, true},
        {"back", 1, {1}, {1}, 0, 1, false, 0, false},
        {"game 416", 2, {1, 100}, {1, 100}, 416, 100, true, 416, true},
        {"battle and back", 2, {1, 100}, {1, 100}, 416, 100, true, 416, true},
        {"back", 1, {1}, {1}, 0, 1, false, 0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.action);
        const std::string a = s.action;
        if (a == "category") tapIcon(0);
        if (a == "game 200") tapIcon(200);
        if (a == "game 416") tapIcon(416);
        if (a == "back") stage.tap("back_btn");
        if (a == "battle and back") {
            // The battle replaces the scene; the next entry builds a new lobby from the data store.
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
            stage.advance(0.1);
            lobby();
        }
        stage.advance(0.5);
        EXPECT_EQ(scene->currentScene(), s.level);
        EXPECT_EQ(data().currentScene, s.level);
        EXPECT_EQ(ids(scene->levelStack()), s.stack);
        EXPECT_EQ(ids(data().previousTreeNode), s.stored);
        EXPECT_EQ(data().lastRoom.gameId, s.lastGame);
        EXPECT_EQ(data().lastRoom.gameTree ? data().lastRoom.gameTree->GetId() : -1, s.lastTree);
        EXPECT_EQ(data().lastRoom.isRoom.value_or(false), s.isRoom);
        EXPECT_EQ(scene->quickStartTarget(), s.quickStart);
        EXPECT_EQ(stage.stage().isShown("back_btn"), s.back);
        EXPECT_EQ(scene->roomLayer() != nullptr, s.isRoom);
        EXPECT_EQ(scene->gameTreeView() != nullptr, !s.isRoom);
    }
}

// A tree that arrives anew keeps the player where they were as far as the
// new tree still has those nodes; the old nodes are not shown.
TEST_F(HallSceneTest, ATreeReplacedMeanwhileIsFollowedByIdAndLosesWhatItLacks) {
    data().isBackToMain = true;
    lobby();
    tapIcon(0);
    tapIcon(200);
    ASSERT_EQ(ids(data().previousTreeNode), (std::vector<int64_t>{1, 20, 2}));
    const core::RefPtr<runtime::GameTreeNode> old = data().lastRoom.gameTree;

    // The same tree, rebuilt by the plaza: new nodes of the same ids.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE);
    EXPECT_EQ(scene->roomLayer(), nullptr);
    root = core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 1);
    auto* c = category(root.get(), 20);
    room(game(c, 2, 200), 2001);
    rt().rt().objectMgr().setGameTreeRoot(root);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECEIVE_GAME_TREE);
    stage.advance(0.5);
    ASSERT_NE(scene->roomLayer(), nullptr);
    EXPECT_NE(data().lastRoom.gameTree, old);
    EXPECT_EQ(data().lastRoom.gameTree.get(), root->find(runtime::GTI_GAME, 2));
    EXPECT_EQ(scene->levelStack().back().get(), root->find(runtime::GTI_CATEGORY, 20)->GetChild(0));

    // A tree without the category: the stack keeps what is left, the room is not reopened.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECEIVE_GAME_TREE_BEFORE);
    root = core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 1);
    fishingGame(root.get());
    rt().rt().objectMgr().setGameTreeRoot(root);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_RECEIVE_GAME_TREE);
    stage.advance(0.5);
    EXPECT_EQ(ids(scene->levelStack()), (std::vector<int64_t>{1}));
    EXPECT_EQ(scene->roomLayer(), nullptr);
    EXPECT_EQ(data().lastRoom.gameTree, nullptr);
}

TEST_F(HallSceneTest, TheModeFollowsTheAppName) {
    const struct {
        const char* appName;
        bool hosted;
        bool roomLayerAtOnce;
    } cases[] = {{"marlinor", false, false}, {"游戏中心", true, true}, {"Marlinor", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appName);
        rt().rt().configMgr().setAppName(c.appName);
        data().lastRoom.clear();
        data().isBackToMain = true;
        const size_t signIns = webRequests("/v2/SignIn/ClassId/");
        scene = HallInit::run();
        EXPECT_EQ(IsSunvaleNewVersion, !c.hosted);
        engine::Director::getInstance()->replaceScene(scene);
        stage.advance(0.5);
        EXPECT_EQ(scene->isRoomEntry(), c.hosted);
        EXPECT_EQ(webRequests("/v2/SignIn/ClassId/") - signIns, c.hosted ? 0u : 1u);
        ASSERT_EQ(scene->roomLayer() != nullptr, c.roomLayerAtOnce);
        heard();
        stage.stage().pressBack();
        const auto sent = heard();
        // Hosted: back hands over to the hall; stand-alone on the main level: the quit request.
        EXPECT_EQ(has(sent, "swithToHallScene()"), c.hosted);
        EXPECT_EQ(has(sent, "tryClose()"), !c.hosted);
    }
}

TEST_F(HallSceneTest, TheBackKeyStepsBackOnceAndQuitsOnlyFromTheMainLevel) {
    data().isBackToMain = true;
    lobby();
    tapIcon(0);
    heard();
    analytics();
    stage.stage().pressBack();
    EXPECT_EQ(scene->currentScene(), 1);
    EXPECT_FALSE(has(heard(), "tryClose()"));
    using P = engine::Application::Platform;
    for (P platform : {P::OS_ANDROID, P::OS_WINDOWS, P::OS_LINUX, P::OS_IPHONE}) {
        engine::Application::getInstance()->setTargetPlatform(platform);
        stage.stage().pressBack();
        EXPECT_TRUE(has(heard(), "tryClose()"));
        const bool logged = platform == P::OS_ANDROID || platform == P::OS_WINDOWS;
        EXPECT_EQ(analytics(), logged ? std::vector<std::string>{"close/hall_scene"} : std::vector<std::string>{});
    }
    engine::Application::getInstance()->setTargetPlatform(P::OS_LINUX);
}

TEST_F(HallSceneTest, AHostedLobbyWithoutTheFishingGameShowsNothingAndStillGoesBack) {
    root = core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 1);
    room(game(root.get(), 2, 410), 4101);
    rt().rt().objectMgr().setGameTreeRoot(root);
    lobby(true);
    EXPECT_EQ(scene->roomLayer(), nullptr);
    EXPECT_EQ(scene->gameTreeView(), nullptr);
    heard();
    stage.tap("back_btn");
    EXPECT_TRUE(has(heard(), "swithToHallScene()"));
}

TEST_F(HallSceneTest, QuickStartRoutesByTheListedGame) {
    auto* box = game(root.get(), 7, 700);
    box->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    auto* match = category(root.get(), 8, runtime::CATEGORY_TYPE_MATCH);
    match->data = 800;
    data().isBackToMain = true;
    lobby();
    std::vector<std::string> opened;
    hall::theVexoClientLogic->layers().add("GameBoxMiniHallLayer", [&](const core::Args& a) {
        opened.push_back("box " + a[0].toText());
        return core::make<engine::Node>();
    });
    hall::theVexoClientLogic->layers().add("MatchScene", [&](const core::Args&) {
        opened.push_back("match");
        return core::make<engine::Node>();
    });
    const struct {
        int64_t gameId;
        const char* opens;
        const char* sent;
    } cases[] = {
        {700, "box 700", ""},
        {800, "match", ""},
        {416, "", "FastStartGame(100)"},
        {999, "", ""},  // not listed: the app command, which finds no such game
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameId);
        opened.clear();
        heard();
        scene->onBtnQuickStart(c.gameId);
        const auto sent = heard();
        EXPECT_EQ(opened, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
        EXPECT_TRUE(has(sent, "setSelectGameId(" + std::to_string(c.gameId) + ")"));
        if (*c.sent) {
            EXPECT_TRUE(has(sent, c.sent));
        }
    }
}

TEST_F(HallSceneTest, EntryChecksShowTheKickBoxAndKeptMessagesOnce) {
    data().isKickByNerit = true;
    data().plazaMessage = std::make_shared<core::Json>(core::Json::parse(
        R"([{"msgType": 0, "msgFlag": 1, "msg": "系统维护"}, {"msgType": 0, "msgFlag": 2, "msg": "留下"},
            {"msgType": 1, "msgFlag": 1, "msg": "也留下"}])"));
    lobby();
    std::vector<std::string> texts;
    for (auto* box : rt().messageBoxes()) texts.push_back(box->getText());
    EXPECT_EQ(texts, (std::vector<std::string>{HallScene::kKickedText, "系统维护"}));
    EXPECT_EQ(data().plazaMessage->size(), 2u);
    EXPECT_FALSE(data().isKickByNerit.value_or(true));
    while (rt().topMessageBox()) rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
    lobby();
    EXPECT_EQ(rt().topMessageBox(), nullptr);
}

TEST_F(HallSceneTest, AmountsFollowOnlyTheFieldsThatChanged) {
    me().setGold(30);
    lobby();
    me().setWealth(123456);
    me().setGold(99);
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    // No field marked as changed: both stay.
    NodeAmount* wealth = scene->wealthAmount();
    NodeAmount* gold = scene->goldAmount();
    auto amountOf = [](NodeAmount* amount) { return amount->getAmount(); };
    EXPECT_EQ(amountOf(wealth), 20000);
    EXPECT_EQ(amountOf(gold), 30);
    me().markUpdated({NeritServiceString::UpdateDefine::USER_FIELD_WEALTH});
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(amountOf(wealth), 123456);
    EXPECT_EQ(amountOf(gold), 30);
}

TEST_F(HallSceneTest, TheFishingIconOpensTheCarouselWhoseFrontRoomEnters) {
    data().isBackToMain = true;
    lobby();
    tapIcon(416);
    LayerRoom* rooms = scene->roomLayer();
    ASSERT_NE(rooms, nullptr);
    ASSERT_TRUE(rooms->isExclusive());
    stage.advance(1);
    heard();
    auto* panel = engine::layout::seekWidget<engine::Node>(rooms->getRoom(1), "panelRoom");
    stage.tap(engine::test::Stage::centreOf(*panel));
    EXPECT_TRUE(has(heard(), "TryEnterRoom(1002)"));
}

// Lobby log lines are written in every build; none of them carries the
// session key (sent with the lobby's web requests) or the app secret.
TEST_F(HallSceneTest, NoLobbyLogLineCarriesTheSessionKeyOrTheAppSecret) {
    const std::string key = "5e55107e5e55107e5e55107e5e55107e";
    const std::string secret = "app-secret-4f1c9a";
    me().setSessionKey(key);
    rt().rt().configMgr().setAppSecret(secret);
    data().verifyRealAuthName = true;
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    data().isBackToMain = true;
    lobby();
    tapIcon(0);
    tapIcon(200);
    stage.tap("btnRoom");
    stage.tap("back_btn");
    stage.tap("back_btn");
    tapIcon(416);
    stage.advance(31);
    core::setLogSink(previous);
    ASSERT_GT(webRequests("/v2/Lottery/FishFieldPoolInfo"), 1u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_F(HallSceneTest, VipNewsShowTheFrozenNoticeOnceTheThawAndTheLevelUps) {
    auto vip = core::make<runtime::AristocratInfo>();
    vip->level = 3;
    me().setAristocratInfo(1, vip);
    lobby();
    // The levels of the level-up show now on the scene ("" for none), which is then closed.
    auto upgrade = [&] {
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* show = dynamic_cast<LayerVipUpgrade*>(child.get())) {
                const std::string levels = std::to_string(show->getCurLevel()) + "-" + std::to_string(show->getLastLevel());
                show->removeFromParent();
                return levels;
            }
        return std::string();
    };
    const struct {
        bool frozen;
        int64_t level;
        int64_t scheme;
        const char* levels;
        int boxes;         // themed notices shown
        const char* show;  // the level-up show's levels
    } news[] = {
        {true, 3, 1, "", 1, ""},         // frozen: the notice
        {true, 3, 1, "", 0, ""},         // frozen again in the same login: nothing
        {false, 3, 1, "", 1, ""},        // thawed: the thaw notice
        {true, 3, 2, "", 0, ""},         // another scheme: not read
        {false, 6, 1, "5,6", 0, "5-6"},  // two levels gained
        {false, 6, 2, "5,6", 0, ""},
    };
    for (const auto& n : news) {
        SCOPED_TRACE(testing::Message() << n.frozen << " " << n.scheme << " " << n.levels);
        vip->isFrozen = n.frozen;
        vip->level = n.level;
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_UPDATE_ARISTOCRAT_INFO,
                                             {core::Value(n.scheme), core::Value(std::string(n.levels))});
        stage.advance(0.5);
        EXPECT_EQ(MsgBoxLayer::openCount(), n.boxes);
        EXPECT_EQ(upgrade(), n.show);
        if (MsgBoxLayer::openCount()) {
            stage.tap("btn_close");
            stage.advance(0.5);
        }
    }
}

// A fast start from a tree icon enters the room at once; the lobby only
// remembers it: same level, same screen, the last room at the current level.
TEST_F(HallSceneTest, AFastStartFromAnIconOnlyFillsTheLastRoom) {
    auto* fast = game(root.get(), 7, 700);
    rt().rt().plazaController().getGameAppInfo(700)->fastStartApp = true;
    room(fast, 7001);
    data().isBackToMain = true;
    lobby();
    heard();
    tapIcon(700);
    EXPECT_TRUE(has(heard(), "EnterRoom(7001)"));
    EXPECT_EQ(scene->currentScene(), 1);
    EXPECT_NE(scene->gameTreeView(), nullptr);
    EXPECT_EQ(scene->roomLayer(), nullptr);
    EXPECT_EQ(data().lastRoom.isFastStart, true);
    EXPECT_EQ(data().lastRoom.isRoom, false);
    EXPECT_EQ(data().lastRoom.gameId, 700);
    EXPECT_EQ(data().lastRoom.gameTree, root);
}

// What the lobby asks the hall's screen services to show.
struct RecordingScreens : hall::ScreenServices {
    std::vector<std::string>* pages;
    explicit RecordingScreens(std::vector<std::string>* p) : pages(p) {}
    void toast(const std::string&, double) override {}
    void openWebView(engine::Node&, const std::string& url) override { pages->push_back(url); }
    void showDownloadProgress(engine::Node&, int64_t) override {}
    core::RefPtr<engine::Node> openClosePrompt(engine::Node&, int) override { return nullptr; }
};

// The real-name page opens once a run, at the configured https address, with
// the user's id, session key, app id and time, and never the app secret.
TEST_F(HallSceneTest, TheRealNamePageOpensOnceARunWithoutTheAppSecret) {
    engine::test::ScratchWritable folder;
    std::filesystem::create_directories(folder.path() / "config");
    std::ofstream(folder.path() / "config" / "config.ini")
        << "[Public]\nRealNameAuthUrl=https://auth.example.test/qdhd/desktop/views/authmobile.html\n";
    engine::theFileUtils().addSearchPath(folder.path().string() + "/", true);
    std::vector<std::string> pages;
    hall::setScreenServices(std::make_unique<RecordingScreens>(&pages));
    me().setId(10001);
    me().setSessionKey("5e55107e5e55107e5e55107e5e55107e");
    rt().rt().configMgr().setAppId(1001);
    rt().rt().configMgr().setAppSecret("app-secret-4f1c9a");
    data().verifyRealAuthName = true;
    lobby();
    lobby();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& url = pages[0];
    EXPECT_EQ(url.rfind("https://auth.example.test/qdhd/desktop/views/authmobile.html?Uid=10001&Key=5e55107e", 0), 0u) << url;
    EXPECT_NE(url.find("&Appid=1001&t="), std::string::npos) << url;
    EXPECT_EQ(url.find("Secret"), std::string::npos) << url;
    EXPECT_EQ(url.find("app-secret"), std::string::npos) << url;
}

// The button rows of the channel table: a row whose VIP limit the user does
// not pass stays out, list 3's single button stands in its middle.
TEST_F(HallSceneTest, ButtonRowsFollowTheVipLimitAndCentreALonelyButton) {
    auto names = [&](int list) {
        std::vector<std::string> out;
        auto* view = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns" + std::to_string(list));
        for (auto* item : view->getItems()) out.push_back(item->getName());
        return out;
    };
    auto vip = core::make<runtime::AristocratInfo>();
    me().setAristocratInfo(1, vip);
    for (int64_t level : {0, 1}) {
        SCOPED_TRACE(level);
        vip->level = level;
        lobby();
        const auto fourth = names(4);
        EXPECT_EQ(std::count(fourth.begin(), fourth.end(), "BtnFriend"), level > 0 ? 1 : 0);
        EXPECT_EQ(names(3), std::vector<std::string>{"BtnShop"});
    }
    auto* third = engine::layout::seekWidget<engine::ui::ListView>(scene->root(), "listviewBtns3");
    const double middle = third->getPositionX() + third->getItems().front()->getContentSize().width / 2;
    EXPECT_DOUBLE_EQ(middle, 480 + third->getContentSize().width / 2);
}

}  // namespace
}  // namespace marlinor
