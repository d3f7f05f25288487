// The game tree as the lobby lists it: which children are shown (channel
// black list, wealth range at the wealth of the first listing), large icons
// and small pairs, the click of each kind of node, the download progress on
// an icon, and the update pop-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Hall/gameTree/LayerUpdateGame.h"
#include "marlinor/Hall/gameTree/NodeGameIcon.h"
#include "marlinor/Hall/gameTree/NodeGameTree.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaController.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

using Click = NodeGameIcon::Click;

// The tests build a tree of nodes under root, list it with view(), and then compare listing(), the
// recorded level changes and the requests the runtime heard.
class NodeGameTreeTest : public test::LobbyFixture {
protected:
    // A view of the main level (or of levelNode) on the running scene; each
    // level change it asks for is recorded.
    NodeGameTree& view(runtime::GameTreeNode* levelNode = nullptr) {
        // A test may call view() several times. The earlier view is detached first so that two of
        // them never share the scene and the taps.
        if (tree) tree->removeFromParent();
        tree = NodeGameTree::create(
            [this](runtime::GameTreeNode* node, std::optional<int64_t> gameId, bool fast) {
                // One text per level change, such as "45 game 410", or "46 game 700 fast" when the
                // fast start was asked for. A change without a game is the bare node id.
                entered.push_back(std::to_string(node->GetId()) + (gameId ? " game " + std::to_string(*gameId) : "") +
                                  (fast ? " fast" : ""));
            },
            levelNode, &stack);
        stage.scene()->addChild(tree.get());
        // One frame lets the new view settle before a test reads its icons or taps them.
        stage.tick();
        return *tree;
    }
    // Data of the listed nodes, icon by icon ("|" between the nodes of a pair).
    std::vector<std::string> listing() {
        // A large icon of node 1 reads "L:1", a small pair "S:20|21", and a pair with one node
        // "S:24".
        std::vector<std::string> out;
        for (auto* icon : tree->getIcons()) {
            std::string text = dynamic_cast<NodeMainGame*>(icon) ? "L" : "S";
            for (size_t k = 0; k < icon->getNodeCount(); ++k) text += (k ? "|" : ":") + std::to_string(icon->getNode(k)->GetId());
            out.push_back(text);
        }
        return out;
    }
    void sendStatus(int64_t gameId, int status, int64_t percent) {
        // The shared record is written before the event goes out, since the event carries a
        // pointer to that record and no copy of the figures. In these tests status 1 is progress,
        // 2 a failure and 3 the end.
        auto* info = rt().rt().plazaController().getGameAppInfo(gameId);
        info->updateStatus = status;
        info->updatePercent = percent;
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {core::Value(info)});
    }

    core::RefPtr<NodeGameTree> tree;
    // It is passed to the views by address, so the views of one test work on the same list.
    hall::TreeNodeList stack;
    std::vector<std::string> entered;
};

TEST_F(NodeGameTreeTest, ShownChildrenFollowTheChannelAndTheWealthOfTheFirstListing) {
    // At a wealth of 999 both bounds are inclusive: "999~" and "100~999" show the node, "1000~"
    // and "100~200" hide it. An upper bound without a readable lower one hides nothing, as "~200"
    // and "abc~5" show. "1000" without the tilde hides like "1000~". In the black list, release is
    // found as one item between commas.
    const struct {
        const char* black;
        const char* range;
        bool shown;
    } cases[] = {
        {"", "", true},           {"Vivo,ALi", "", true}, {"Vivo,release", "", false},
        {"", "1000~", false},     {"", "999~", true},     {"", "~200", true},
        {"", "100~200", false},   {"", "100~999", true},  {"", "999~999", true},
        {"", "abc~5", true},      {"", "1000", false},
    };
    me().setWealth(999);
    for (const auto& c : cases) {
        // Node and game ids come from the row's place in the table: row 0 is node 10 with game
        // 500, row 4 is node 14 with game 504. New rows at the end need no other change.
        auto* node = game(root.get(), 10 + (&c - cases), 500 + (&c - cases));
        node->blackChannel = c.black;
        node->validWealthRange = c.range;
    }
    view();
    std::vector<std::string> expected;
    // The expected list follows the table, so the test also fixes the order: children are listed
    // as they were added.
    for (const auto& c : cases)
        if (c.shown) expected.push_back("L:" + std::to_string(10 + (&c - cases)));
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(hall::theHallDataMgr->originalWealth, 999);

    // The wealth crosses every bound: the same listing until the store is cleaned.
    me().setWealth(5000000);
    // Judged by the new wealth, "1000~" would now appear and "100~999" would vanish. The listing
    // stays because the range is checked against the stored 999.
    view();
    EXPECT_EQ(listing(), expected);
    EXPECT_EQ(hall::theHallDataMgr->originalWealth, 999);
}

TEST_F(NodeGameTreeTest, LargeIconsFirstThenSmallOnesInPairs) {
    game(root.get(), 1, 501, 99999999);
    // Five small nodes are added between the two large ones. The listing must still put node 2
    // before them and keep the order inside each group.
    for (int i = 0; i < 5; ++i) game(root.get(), 20 + i, 520 + i, 100041003);
    game(root.get(), 2, 502, 0);
    view();
    EXPECT_EQ(listing(), (std::vector<std::string>{"L:1", "L:2", "S:20|21", "S:22|23", "S:24"}));
    // The prefix of a small icon is dropped: 100041003 less 100000000 gives 41003. The two checks
    // below pin the border, with 99999999 the last large id and 100000000 the first small one.
    EXPECT_EQ(NodeGameIcon::iconIdOf(100041003), 41003);
    EXPECT_TRUE(NodeGameIcon::isMainIcon(99999999));
    EXPECT_FALSE(NodeGameIcon::isMainIcon(100000000));
    // A pair of one keeps only its first panel.
    EXPECT_EQ(engine::layout::seekNodeDepthFirst(tree->getIcons().back(), "panelSub_1"), nullptr);
    // A level whose children are all hidden shows the stored main listing.
    auto* empty = category(root.get(), 30);
    // The lower bound is far above the player's wealth, so this only child is hidden and the level
    // has nothing to show.
    game(empty, 31, 531)->validWealthRange = "100000000~";
    view(empty);
    // Five is the number of icons of the first view: two large ones and three for the small nodes.
    EXPECT_EQ(listing().size(), 5u);
}

TEST_F(NodeGameTreeTest, AClickDoesWhatTheNodesKindAsks) {
    // One node per kind of click. They are built before view(), because the icons are made from
    // the children present at that time.
    auto* station = root->AddChild(core::make<runtime::GameTreeNode>(runtime::GTI_STATION, 40));
    auto* match = category(root.get(), 41, runtime::CATEGORY_TYPE_MATCH);
    auto* boxes = category(root.get(), 42);
    boxes->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    auto* plain = category(root.get(), 43);
    plain->uiBehaveId = 41004;
    game(plain, 49, 416);
    auto* roomNode = rt().addRoom(root.get(), 4902);
    // The room is tied to game 416, the same game that stands below the plain category.
    rt().rt().objectMgr().GetRoom(4902)->gameId = 416;
    auto* custom = game(root.get(), 44, 600);
    rt().rt().plazaController().getGameAppInfo(600)->roomEntry = "game600/RoomScene";
    auto* own = game(root.get(), 45, 410);
    rt().rt().plazaController().getGameAppInfo(410)->roomEntry = "game410/RoomScene";
    // Both 600 and 410 have a room entry. Making 410 the running app's own game is what sends its
    // click into the level, while 600 asks for its custom scene.
    rt().rt().configMgr().setGameId(410);
    auto* fast = game(root.get(), 46, 700);
    rt().rt().plazaController().getGameAppInfo(700)->fastStartApp = true;
    // With a room below it, the fast-start game enters room 4601 directly. Game 800 has the same
    // flag but no room, and so falls back to an ordinary level change.
    room(fast, 4601);
    auto* fastNoRoom = game(root.get(), 47, 800);
    rt().rt().plazaController().getGameAppInfo(800)->fastStartApp = true;

    EXPECT_EQ(NodeGameIcon::clickOf(*station), Click::None);
    EXPECT_EQ(NodeGameIcon::clickOf(*match), Click::MatchList);
    EXPECT_EQ(NodeGameIcon::clickOf(*boxes), Click::GameBoxHall);
    EXPECT_EQ(NodeGameIcon::clickOf(*plain), Click::Category);
    EXPECT_EQ(NodeGameIcon::clickOf(*custom), Click::Game);

    std::vector<std::string> opened;
    // The real screens are replaced by functions that note the call and return an empty node, so
    // the test sees what was opened without building it.
    hall::theVexoClientLogic->layers().add("MatchScene", [&](const core::Args& a) {
        opened.push_back("match " + std::to_string(a[0].as<runtime::GameTreeNode>()->GetId()));
        return core::make<engine::Node>();
    });
    hall::screenRegistry().add("GameBoxHallScene", [&] {
        opened.push_back("game-box hall");
        return core::RefPtr<engine::Node>(engine::Scene::create());
    });
    view();
    // Finds the icon that holds the node, in either half of a pair, scrolls to it and taps the
    // middle of that half. The centre is worked out after the scroll, since scrolling moves the
    // icon.
    auto tapNode = [&](runtime::GameTreeNode* node) {
        for (auto* icon : tree->getIcons())
            for (size_t k = 0; k < icon->getNodeCount(); ++k)
                if (icon->getNode(k) == node) {
                    // Scrolled so that the icon is in the view.
                    tree->getScrollView()->setInnerContainerPosition({-icon->getPanelGame()->getPositionX(), 0});
                    stage.tap(engine::test::Stage::centreOf(*static_cast<engine::Node*>(icon->getClickable(k))));
                    stage.tick();
                    return;
                }
        // Without this a node that is not listed would be skipped silently, and rows that expect
        // nothing would pass.
        ADD_FAILURE() << "no icon for node " << node->GetId();
    };
    struct Tap {
        runtime::GameTreeNode* node;
        int64_t uiBehave;  // the configured UI behaviour
        std::vector<std::string> entered;
        std::vector<std::string> opened;
        std::string sent;  // a request the runtime hears, "" for none of note
        std::string analytics;
    };
    // The game-box category is there twice: with behaviour 0 its click is logged but opens
    // nothing, with 2 it opens the hall. The room must stay last, because the check after the loop
    // answers its question.
    const std::vector<Tap> taps = {
        {station, 0, {}, {}, "", ""},
        {match, 0, {}, {"match 41"}, "", ""},
        {boxes, 0, {}, {}, "", "goto_gamebox_layer/hall_scene"},
        {boxes, 2, {}, {"game-box hall"}, "", "goto_gamebox_layer/hall_scene"},
        {plain, 0, {"43"}, {}, "", "hall_cj_clicked/hall_cj_clicked"},
        {custom, 0, {}, {}, "StartCustomRoomScene(600, 44)", "game_btn_clicked/hall_scene"},
        {own, 0, {"45 game 410"}, {}, "", "game_btn_clicked/hall_scene"},
        {fast, 0, {"46 game 700 fast"}, {}, "EnterRoom(4601)", "game_btn_clicked/hall_scene"},
        {fastNoRoom, 0, {"47 game 800"}, {}, "", "game_btn_clicked/hall_scene"},
        {roomNode, 0, {}, {}, "queryRoomsOpened(4902)", ""},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.node->GetId());
        rt().rt().configMgr().setUInt32Config(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE, t.uiBehave);
        // Opening the game-box hall makes another scene the running one, which leaves the tree
        // behind. A new scene is put up, a frame makes it current, and the old view is let go
        // before a new one is built for the remaining rows.
        if (engine::Director::getInstance()->getRunningScene() != tree->getScene()) {
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
            stage.tick();
            tree = nullptr;
            view();
        }
        entered.clear();
        opened.clear();
        // The results of this call and the next are dropped on purpose, so that the setup or the
        // row before cannot satisfy the checks of this one.
        heard();
        analytics();
        tapNode(t.node);
        const auto sent = heard();
        EXPECT_EQ(entered, t.entered);
        EXPECT_EQ(opened, t.opened);
        // An empty text means that nothing is checked here, not that nothing was sent. The same
        // holds for the analytics below.
        if (!t.sent.empty()) {
            EXPECT_TRUE(has(sent, t.sent)) << testing::PrintToString(sent);
        }
        const auto logged = analytics();
        if (!t.analytics.empty()) {
            EXPECT_TRUE(has(logged, t.analytics)) << testing::PrintToString(logged);
        }
    }
    // The registered function refers to locals of this test, so it must not outlive it.
    hall::screenRegistry().remove("GameBoxHallScene");
    // The open-rooms answer enters the room the icon asked about.
    hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
    EXPECT_TRUE(has(heard(), "TryEnterRoom(4902)"));
}

// A game that cannot start yet: the icon shows the progress of its own
// download, until the download ends or fails; later news of that game shows
// nothing until an icon asks again.
TEST_F(NodeGameTreeTest, AnIconShowsItsGamesDownloadUntilItEnds) {
    auto* g = game(root.get(), 50, 900);
    auto* info = rt().rt().plazaController().getGameAppInfo(900);
    // Not built in and with an update waiting, the game cannot start, so the tap asks for the
    // download instead of entering.
    info->builtIn = false;
    info->hasUpdate = true;
    view();
    auto* icon = tree->getIcons().front();
    engine::Node* overlay = icon->getOverlay(0);
    stage.tap(engine::test::Stage::centreOf(*static_cast<engine::Node*>(icon->getClickable(0))));
    EXPECT_TRUE(has(heard(), "updateGameApp(900)"));
    // The tap alone shows nothing. The overlay waits for the first progress news.
    EXPECT_FALSE(overlay->isVisible());
    auto* bar = engine::layout::seekWidget<engine::ui::LoadingBar>(overlay, "loadingbarUpdate");
    const struct {
        int status;
        int64_t percent;
        // The last row is the point: after status 3 the icon has let go of the game, so progress
        // at 10 must not bring the overlay back.
        bool visible;
    } news[] = {{1, 40, true}, {1, 70, true}, {3, 100, false}, {1, 10, false}};
    for (const auto& n : news) {
        SCOPED_TRACE(testing::Message() << n.status << " at " << n.percent);
        sendStatus(900, n.status, n.percent);
        EXPECT_EQ(overlay->isVisible(), n.visible);
        if (n.visible) {
            EXPECT_DOUBLE_EQ(bar->getPercent(), static_cast<double>(n.percent));
        }
    }
    (void)g;
}

TEST_F(NodeGameTreeTest, AnAnimatedIconReportsTheWidthOfTheButtonItReplaced) {
    // The fixtures folder is put on the search path before the view is built, as the icon's files
    // are looked up at that time.
    engine::theFileUtils().addSearchPath(GC_SOURCE_ROOT "/tests/marlinor/Hall/fixtures/", true);
    game(root.get(), 60, 610, 41003);
    game(root.get(), 61, 611, 0);
    view();
    ASSERT_EQ(tree->getIcons().size(), 2u);
    auto* animated = tree->getIcons()[0];
    EXPECT_EQ(animated->getClickable(0)->getName(), "imgBg");
    // The replaced button's width is still reported. It also sets the distance to the next icon,
    // so a wrong value here would shift node 61.
    EXPECT_DOUBLE_EQ(animated->getImgWidth(), 280);
    // The layout pass puts the second icon one button width further right.
    EXPECT_DOUBLE_EQ(tree->getIcons()[1]->getPanelGame()->getPositionX() - animated->getPanelGame()->getPositionX(),
                     280 * 300 / 290.0);
}

TEST_F(NodeGameTreeTest, TheUpdatePopUpFollowsOnlyItsOwnGame) {
    game(root.get(), 70, 900);
    game(root.get(), 71, 901);
    const struct {
        const char* news;  // what arrives after a status 1 at 30 % of game 900
        bool closes;
        bool box;
    } cases[] = {{"other game", false, false}, {"failed", true, true}, {"done", true, false}, {"declined", true, false}};
    // showUpdateGame() is given no parent, so a scene has to be up before the first pop-up.
    stage.scene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.news);
        auto* layer = LayerUpdateGame::showUpdateGame(900);
        ASSERT_NE(layer, nullptr);
        // The weak reference tells whether the layer was freed, not merely detached. Once the news
        // is sent, the raw pointer may be dead and is not used again.
        core::WeakRef<LayerUpdateGame> weak(layer);
        stage.advance(0.4);
        // Progress of the pop-up's own game must arrive first, so that the row about the other
        // game cannot pass just because the layer hears nothing.
        sendStatus(900, 1, 30);
        EXPECT_DOUBLE_EQ(engine::layout::seekWidget<engine::ui::LoadingBar>(layer, "barUpdateGame")->getPercent(), 30);
        const std::string news = c.news;
        // This is a failure, but of game 901. Heard by mistake, it would close the pop-up and
        // raise the message box.
        if (news == "other game") sendStatus(901, 2, 0);
        if (news == "failed") sendStatus(900, 2, 0);
        if (news == "done") sendStatus(900, 3, 100);
        if (news == "declined") hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
        stage.advance(0.5);
        EXPECT_EQ(weak.lock() == nullptr, c.closes);
        EXPECT_EQ(rt().topMessageBox() != nullptr, c.box);
        if (c.box) {
            EXPECT_EQ(rt().topMessageBox()->getText(), LayerUpdateGame::kFailed);
        }
        while (rt().topMessageBox()) rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
        if (auto open = weak.lock()) open->removeFromParent();
    }
}

}  // namespace
}  // namespace marlinor
