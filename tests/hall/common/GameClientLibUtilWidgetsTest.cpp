// The utilities that work on the node tree: widget search, grid layout in a
// scroll view, cascading, layout-component copy, the shared waiting layer, and
// the image choices for month cards and rewards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ScrollView.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/controller/VexoClientLogic.h"
#include "hall/uibehave_3/ui/prompts/DownloadProgressLayer.h"
#include "runtime/Game.h"
#include "runtime/GameAppInfo.h"
#include "runtime/GameTreeNode.h"
#include "runtime/ItemPrototype.h"
#include "runtime/ObjectMgr.h"
#include "runtime/PlazaController.h"
#include "runtime/WaitingLayer.h"
#include "support/hall/HallHarness.h"

namespace hall {
namespace {

core::RefPtr<engine::Node> named(const char* name) {
    auto n = engine::Node::create();
    n->setName(name);
    return n;
}

// The first btn_ok sits three levels down under panel and the second directly under the root. A
// search level by level would return the second, so the tree tells the two orders apart.
TEST(GameClientLibUtil, SeekChildByNameIsDepthFirstAndStopsAtTheFirstHit) {
    GameClientLibUtil util;
    auto root = named("root");
    auto panel = named("panel");
    auto deep = named("btn_ok");
    auto later = named("btn_ok");
    auto other = named("other");
    root->addChild(panel);
    panel->addChild(other);
    other->addChild(deep);
    root->addChild(later);
    EXPECT_EQ(util.seekChildByName(root.get(), "root"), root.get()) << "the root itself counts";
    EXPECT_EQ(util.seekChildByName(root.get(), "btn_ok"), deep.get()) << "inside the first child before the second";
    EXPECT_EQ(util.seekChildByName(root.get(), "missing"), nullptr);
    EXPECT_EQ(util.seekChildByName(nullptr, "root"), nullptr);
}

// One layout with its expected result. The positions may list fewer entries than there are items;
// the loop then checks just the leading ones.
struct GridCase {
    const char* name;
    engine::ui::Grid::Lines lines;
    int items;
    int perLine;
    std::optional<double> spacing;
    engine::Size inner;
    std::vector<engine::Vec2> positions;
};

TEST(GameClientLibUtil, AverageGridsLayOutRowsAndColumns) {
    using Lines = engine::ui::Grid::Lines;
    // A 600 by 400 view and 100 by 110 items.
    const double h = 110;
    // In rows, the first cell starts a third of gapX from the left and the next ones follow at
    // item width plus gapX: 100 / 3, then 200 further. The top row lies at inner height + half the
    // spacing - (item height + spacing), so 420 + 5 - 120 = 305, and the next row is 120 lower. In
    // columns, x starts at 0 and moves by 100 + 20 = 120, the two cells are 110 + 90 = 200 apart
    // in height, and the inner height stays 400 without the factor 1.05.
    const GridCase cases[] = {
        // Three a row: gapX (600 - 300) / 3 = 100, gapY 10; three rows need
        // 360, less than the view, so the inner height is 400 * 1.05 = 420.
        {"seven items at three a row make three rows", Lines::Rows, 7, 3, 10.0, {600, 420},
         {{100.0 / 3, 420 + 5 - 120}, {100.0 / 3 + 200, 305}, {100.0 / 3 + 400, 305},
          {100.0 / 3, 185}, {100.0 / 3 + 200, 185}, {100.0 / 3 + 400, 185},
          {100.0 / 3, 65}}},
        // Without a spacing the gap is h / 11 = 10, the same grid.
        {"no spacing means an eleventh of the item height", Lines::Rows, 4, 3, std::nullopt, {600, 420},
         {{100.0 / 3, 305}, {100.0 / 3 + 200, 305}, {100.0 / 3 + 400, 305}, {100.0 / 3, 185}}},
        // Nine rows of 120 are higher than the view: 1080 * 1.05.
        {"a tall list grows the inner container", Lines::Rows, 9, 1, 10.0, {600, 1134},
         {{500.0 / 3, 1134 + 5 - 120}}},
        // Two a column: gapY (400 - 220) / 2 = 90, gapX 20; three columns of 120 = 360 < 600.
        {"columns of two", Lines::Columns, 5, 2, 20.0, {600, 400},
         {{0, 63}, {0, 263}, {120, 63}, {120, 263}, {240, 63}}},
        // Eight of 100 in 600: the share is (600 - 800) / 8 = -25, kept, so the cells overlap.
        {"a row too wide for the view overlaps", Lines::Rows, 8, 8, 10.0, {600, 420},
         {{-25.0 / 3, 305}, {-25.0 / 3 + 75, 305}, {-25.0 / 3 + 150, 305}}},
        {"no children sizes the container and places nothing", Lines::Rows, 0, 3, 10.0, {600, 420}, {}},
    };
    for (const auto& c : cases) {
        test::HallHarness harness;
        GameClientLibUtil util;
        auto view = engine::ui::ScrollView::create();
        view->setContentSize({600, 400});
        // This node is just the measure for the cell size. It is not added to the view, so it
        // takes no place in the grid.
        auto item = engine::Node::create();
        item->setContentSize({100, h});
        // Keeps the children in the order they were added, so that the index of a child matches
        // the index of its expected position.
        std::vector<core::RefPtr<engine::Node>> children;
        for (int i = 0; i < c.items; ++i) {
            children.push_back(engine::Node::create());
            view->addChild(children.back());
        }
        // Set to a value that is neither purely rows nor purely columns, so a layout that left its
        // own direction behind would show.
        view->setDirection(engine::ui::ScrollView::Direction::BOTH);
        // The utility only describes the grid from the item size, the count per line and the
        // spacing; alignGrid() then sizes the container and places the children.
        engine::ui::alignGrid(view.get(), c.lines == Lines::Rows ? util.averageRows(item.get(), c.perLine, c.spacing)
                                                                 : util.averageColumns(item.get(), c.perLine, c.spacing));
        EXPECT_EQ(view->getDirection(), engine::ui::ScrollView::Direction::BOTH) << c.name << ": the view keeps its direction";
        EXPECT_NEAR(view->getInnerContainerSize().width, c.inner.width, 1e-6) << c.name;
        EXPECT_NEAR(view->getInnerContainerSize().height, c.inner.height, 1e-6) << c.name;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_NEAR(children[i]->getPosition().x, c.positions[i].x, 1e-6) << c.name << " item " << i;
            EXPECT_NEAR(children[i]->getPosition().y, c.positions[i].y, 1e-6) << c.name << " item " << i;
            // The expected positions are lower-left corners, which holds only with the anchor at
            // the origin.
            EXPECT_EQ(children[i]->getAnchorPoint(), (engine::Vec2{0, 0})) << c.name;
        }
    }
}

TEST(GameClientLibUtil, CascadingReachesEveryDescendant) {
    GameClientLibUtil util;
    auto root = named("root");
    auto child = named("child");
    // Two levels below the root, because a pass over the direct children alone would miss this
    // node.
    auto grandchild = named("grandchild");
    root->addChild(child);
    child->addChild(grandchild);
    util.setAllChildCascadeColorAndCascadeOpacityEnabled(root.get());
    for (auto* n : {root.get(), child.get(), grandchild.get()}) {
        EXPECT_TRUE(n->isCascadeColorEnabled()) << n->getName();
        EXPECT_TRUE(n->isCascadeOpacityEnabled()) << n->getName();
    }
}

TEST(GameClientLibUtil, CopyLayoutComponentTakesEverySetting) {
    using engine::ui::LayoutComponent;
    GameClientLibUtil util;
    auto from = engine::Node::create();
    auto to = engine::Node::create();
    LayoutComponent* source = LayoutComponent::bindLayoutComponent(from.get());
    LayoutComponent* target = LayoutComponent::bindLayoutComponent(to.get());
    // The values differ within each group, so a copy that mixes up two margins, the two position
    // percentages or the two sizes is caught.
    source->setHorizontalEdge(LayoutComponent::HorizontalEdge::Right);
    source->setVerticalEdge(LayoutComponent::VerticalEdge::Top);
    source->setLeftMargin(1);
    source->setRightMargin(2);
    source->setTopMargin(3);
    source->setBottomMargin(4);
    source->setPositionPercentX(0.25);
    source->setPositionPercentY(0.75);
    source->setPositionPercentXEnabled(true);
    source->setPositionPercentYEnabled(true);
    source->setStretchWidthEnabled(true);
    source->setStretchHeightEnabled(true);
    source->setPercentWidth(0.5);
    source->setPercentHeight(0.6);
    source->setPercentWidthEnabled(true);
    source->setPercentHeightEnabled(true);
    util.copyLayoutComponent(target, source);
    EXPECT_EQ(target->getHorizontalEdge(), LayoutComponent::HorizontalEdge::Right);
    EXPECT_EQ(target->getVerticalEdge(), LayoutComponent::VerticalEdge::Top);
    EXPECT_EQ(target->getLeftMargin(), 1);
    EXPECT_EQ(target->getRightMargin(), 2);
    EXPECT_EQ(target->getTopMargin(), 3);
    EXPECT_EQ(target->getBottomMargin(), 4);
    EXPECT_EQ(target->getPositionPercentX(), 0.25);
    EXPECT_EQ(target->getPositionPercentY(), 0.75);
    EXPECT_TRUE(target->isPositionPercentXEnabled() && target->isPositionPercentYEnabled());
    EXPECT_TRUE(target->isStretchWidthEnabled() && target->isStretchHeightEnabled());
    EXPECT_EQ(target->getPercentWidth(), 0.5);
    EXPECT_EQ(target->getPercentHeight(), 0.6);
    EXPECT_TRUE(target->isPercentWidthEnabled() && target->isPercentHeightEnabled());
    // Either side missing: nothing happens.
    util.copyLayoutComponent(nullptr, source);
    util.copyLayoutComponent(target, nullptr);
}

TEST(GameClientLibUtil, TheWaitingLayerIsSharedAndOutlivesNoParent) {
    test::HallHarness h;
    GameClientLibUtil util;
    auto parent = engine::Layer::create();
    // The parent is moved off the origin so that the layer has something to make up for: 100 - 100
    // and 50 - 50 put it back at the screen's corner.
    parent->setPosition(100, 50);
    h.scene()->addChild(parent);
    auto other = engine::Layer::create();
    h.scene()->addChild(other);

    util.showWaitingLayer(parent.get(), true);
    // Kept as a plain pointer to compare with later. It must not be used once the layer is hidden
    // or its parent is gone.
    engine::Node* layer = util.waitingLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(dynamic_cast<runtime::WaitingLayer*>(layer), nullptr) << "the runtime's waiting layer";
    EXPECT_EQ(layer->getParent(), parent.get());
    EXPECT_EQ(layer->getLocalZOrder(), 10);
    EXPECT_EQ(layer->getAnchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(layer->getPosition(), (engine::Vec2{-100, -50})) << "at the screen's origin";

    // One layer serves the whole utility object. While it is up, a show for another parent neither
    // moves it nor adds a second one.
    util.showWaitingLayer(other.get(), true);
    EXPECT_EQ(util.waitingLayer(), layer) << "a second show, even elsewhere, shows nothing more";
    EXPECT_EQ(other->getChildrenCount(), 0u);

    util.showWaitingLayer(parent.get(), false);
    EXPECT_EQ(util.waitingLayer(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    util.showWaitingLayer(parent.get(), false);  // nothing up: nothing happens

    // The parent closes while the layer shows: the next show works again.
    util.showWaitingLayer(parent.get(), true);
    parent->removeFromParent();
    // The local reference would keep the parent alive after it left the scene, and the layer with
    // it. Once it is dropped, waitingLayer() has to answer null and not a stale pointer, or the
    // next show would take the layer for still being up.
    parent.reset();
    EXPECT_EQ(util.waitingLayer(), nullptr);
    util.showWaitingLayer(other.get(), true);
    ASSERT_NE(util.waitingLayer(), nullptr);
    EXPECT_EQ(util.waitingLayer()->getParent(), other.get());
}

TEST(GameClientLibUtil, MonthCardImagesFollowTheCardName) {
    GameClientLibUtil util;
    struct Case {
        std::string_view card;
        const char* title;
        const char* content;
    };
    // The three known names have a title and a content picture of their own. Another name, as in
    // the last row, gets one general picture for both.
    const Case cases[] = {
        {ClientString::STRING_MONTHCARD_HUANGJIN, "images/MonthCard3/huangjinzi.png", "images/MonthCard3/yk_huangjin.png"},
        {ClientString::STRING_MONTHCARD_BAIYIN, "images/MonthCard3/baiyinzi.png", "images/MonthCard3/yk_baiyin.png"},
        {ClientString::STRING_MONTHCARD_QINGTONG, "images/MonthCard3/qingtongzi.png", "images/MonthCard3/yk_qingtong.png"},
        {"钻石月卡", "images/MonthCard3/yuekazi.png", "images/MonthCard3/yuekazi.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.getMonthCardTitleImage(c.card), c.title) << c.card;
        EXPECT_EQ(util.getMonthCardContentImage(c.card), c.content) << c.card;
    }
}

TEST(GameClientLibUtil, RewardIconsAndNamesByKind) {
    namespace fs = std::filesystem;
    test::HallHarness h;
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("reward_icons_" + std::to_string(::getpid()));
    fs::create_directories(dir / "items/img");
    // The picture's file name is the item id padded to three digits, so item 7 is 007.png. The
    // content is no real image: the lookup works without decoding it.
    std::ofstream(dir / "items/img/007.png") << "png";
    engine::theFileUtils().setDefaultResourceRootPath(dir.string());
    auto skin = core::make<runtime::ItemPrototype>();
    skin->itemId = 7;
    skin->name = "合金装备";
    // The object manager belongs to the harness, so the harness has to exist before the item is
    // added. Item 7 now has a name and a picture; item 12, used below, gets neither.
    runtime::theObjectMgr->addItemPrototype(skin);

    GameClientLibUtil util;
    const std::string reward(ClientString::STRING_SCORE_TYPE_REWARD);
    struct Case {
        int64_t kind, id;
        std::optional<std::string> name;
        RewardIcon expected;
    };
    // The kind is looked at first: 11 and 0 have fixed looks and 2 asks for the item by id. For
    // the rest the default picture is used with the name passed in, or with the general reward
    // name when there is none.
    const Case cases[] = {
        {11, 0, std::nullopt, {"images/Task3/diamond.png", std::string(ClientString::STRING_SCORE_TYPE_DIAMOND)}},
        {0, 0, std::nullopt, {"images/Task3/wealth.png", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)}},
        {2, 7, std::nullopt, {"items/img/007.png", "合金装备"}},
        {2, 12, std::nullopt, {"images/Package3/default.png", reward}},
        {5, 3, "话费券", {"images/Package3/default.png", "话费券"}},
        {5, 3, std::nullopt, {"images/Package3/default.png", reward}},
        {4, 0, "奖券", {"images/Package3/default.png", "奖券"}},  // tickets only where a reply names them
        {-1, 0, std::nullopt, {"images/Package3/default.png", reward}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(util.getRewardIconPathAndName(c.kind, c.id, c.name), c.expected) << c.kind << "/" << c.id;

    // A copy of the hall's lookup with tickets switched on. Kind 4 then gets the ticket picture
    // and its fixed name, and the passed "x" is ignored, whereas the same kind went by its passed
    // name in the table above.
    RewardLookup claim = hallRewardLookup();
    claim.tickets = true;
    EXPECT_EQ(rewardLook(4, 0, "x", claim),
              (RewardIcon{"images/Misc3/ticket_img.png", std::string(ClientString::STRING_SCORE_TYPE_TICKET)}));
    // A lookup whose item source has no row for the id: the default and the row's own name.
    const RewardLookup bag{[](int64_t) { return std::optional<RewardIcon>(); }, "奖品", false};
    EXPECT_EQ(rewardLook(2, 7, "红包", bag), (RewardIcon{"images/Package3/default.png", "红包"}));
    EXPECT_EQ(rewardLook(2, 7, std::nullopt, bag), (RewardIcon{"images/Package3/default.png", "奖品"}));

    // Rows that carry their own picture and name keep them for a kind the table does not know.
    struct Own {
        int64_t kind;
        const char *icon, *name;
        RewardIcon expected;
    };
    // Kinds 2 and 11 are known, so the table wins over the row's x.png. Kind 12 is not: the row
    // keeps its own look, and empty texts fall back to the default.
    const Own own[] = {
        {2, "x.png", "x", {"items/img/007.png", "合金装备"}},
        {11, "x.png", "x", {"images/Task3/diamond.png", std::string(ClientString::STRING_SCORE_TYPE_DIAMOND)}},
        {12, "images/signin/phone.png", "话费", {"images/signin/phone.png", "话费"}},
        {12, "", "", {"images/Package3/default.png", reward}},
    };
    // The id is 7 in each call, which is why kind 2 finds the item registered above.
    for (const auto& c : own) EXPECT_EQ(util.rewardOrOwnLook(c.kind, 7, c.icon, c.name), c.expected) << c.kind;
    engine::theFileUtils().reset();
    fs::remove_all(dir);
}

TEST(GameClientLibUtil, EveryPictureOfTheRewardTableShips) {
    namespace fs = std::filesystem;
    EXPECT_TRUE(fs::exists(fs::path(GC_RES_DIR) / kDefaultRewardIcon)) << kDefaultRewardIcon;
    // Walks the real table, so a new row is covered without a change here and fails until its
    // picture is in the resource folder.
    for (const RewardKindRow& row : kRewardKindRows) EXPECT_TRUE(fs::exists(fs::path(GC_RES_DIR) / row.icon)) << row.icon;
}

TEST(GameClientLibUtil, ExchangeGameRoomEntersTheRoomOrQuickStartsOrOffersTheDownload) {
    // One call with its starting state and what it must cause. The requests are compared in order,
    // so the resets have to come before the room is entered or the game started.
    struct Case {
        const char* name;
        std::optional<int64_t> roomId;
        bool inRoom;
        bool canStart;  // the game is built in; else it still has to be downloaded
        bool result;
        std::vector<std::string> requests;
        bool downloadShown;
    };
    // The result tells whether the player is on the way into a game. It is false for a download,
    // although updateGameApp(416) is sent, and false without a room session, where there is no
    // current game to fall back on even though the game is installed.
    const Case cases[] = {
        {"a known room is entered", 3002, true, true, true, {"Reset()", "_Reset()", "EnterRoom(3002)"}, false},
        {"an unknown room quick-starts the current game", 9999, true, true, true, {"_Reset()", "FastStartGame(416)"}, false},
        {"no room: the current game quick-starts", std::nullopt, true, true, true, {"_Reset()", "FastStartGame(416)"}, false},
        {"a game to download shows its progress", std::nullopt, true, false, false, {"updateGameApp(416)"}, true},
        {"no room session changes nothing", std::nullopt, false, true, false, {}, false},
    };
    for (const auto& c : cases) {
        test::HallHarness h;
        VexoClientLogic logic;
        // Set after the harness is up, so it takes the place of whatever the harness bound. The
        // object lives for one round, which is why the pointer is cleared at the end of the loop.
        theVexoClientLogic = &logic;
        auto& rt = h.runtime();
        auto station = rt.addStation(1);
        // Room 3002 is the one room the runtime is told about through addRoom(), which makes 9999
        // the unknown one.
        rt.addRoom(station, 3002);
        auto fishing = core::make<runtime::Game>();
        fishing->id = 416;
        fishing->treeNode = core::make<runtime::GameTreeNode>(runtime::GTI_GAME, 416);
        rt.rt().objectMgr().addGame(fishing);
        auto app = core::make<runtime::GameAppInfo>();
        app->gameId = 416;
        // Both flags follow canStart: with either of them set, the game would not need the
        // download that the fourth case expects.
        app->builtIn = c.canStart;
        app->installed = c.canStart;
        rt.rt().plazaController().setGameAppInfo(app);
        // Puts the user in room 3001 of game 416. That makes 416 the current game, the one the
        // quick start and the download name.
        if (c.inRoom) rt.userIsInRoom(3001, 416);
        h.scene();
        // Marks where the call under test begins, so requests sent while setting up are left out
        // of the comparison.
        size_t before = rt.backend().requests().size();

        // Goes through the bound global and not a local object as in the other tests, so it relies
        // on the harness having run the bindings.
        EXPECT_EQ(theGameClientLibUtil->ExchangeGameRoom(c.roomId), c.result) << c.name;
        // App info queries are filtered out, so the expected lists need not say whether or when
        // one is sent.
        std::vector<std::string> sent;
        const auto& requests = rt.backend().requests();
        for (size_t i = before; i < requests.size(); ++i)
            if (requests[i].name != "SendQueryGameAppInfo") sent.push_back(requests[i].text());
        EXPECT_EQ(sent, c.requests) << c.name;
        // Looks among the scene's direct children, so a progress layer nested deeper would not
        // count as shown.
        bool shown = false;
        for (const auto& child : h.scene()->getChildren())
            shown = shown || dynamic_cast<DownloadProgressLayer*>(child.get()) != nullptr;
        EXPECT_EQ(shown, c.downloadShown) << c.name;
        theVexoClientLogic = nullptr;
    }
}

}  // namespace
}  // namespace hall
