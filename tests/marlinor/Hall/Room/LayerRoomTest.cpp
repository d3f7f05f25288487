// The room choice as a player meets it: the carousel's start room by carried
// wealth, swipes and arrows on the manual clock, the front room's tap, the
// bonus pools of the two highest rooms; the grid's wealth gate and the
// entry through the open-rooms answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "hall/uibehave_3/mgrs/HallEventType.h"
#include "marlinor/Common/LobbyActions.h"
#include "marlinor/Hall/BonusPool/NodeBonusPool.h"
#include "marlinor/Hall/Room/LayerSunvaleRoom.h"
#include "marlinor/Hall/Room/NodeSunvaleRoom.h"
#include "runtime/MessageBoxLayer.h"
#include "runtime/PlazaSession.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

class LayerRoomTest : public test::LobbyFixture {
protected:
    LayerRoom& carousel(runtime::GameTreeNode* node) {
        layer = LayerRoom::create(node, true, 416);
        place();
        return *layer;
    }
    LayerRoom& grid(runtime::GameTreeNode* node, int64_t gameId) {
        layer = LayerRoom::create(node, false, gameId);
        place();
        return *layer;
    }
    void place() {
        layer->setPosition(682, 384);
        stage.scene()->addChild(layer.get());
        stage.advance(0.7);
    }
    // A finger moved dx to the side and lifted.
    // Whether room i is in view (the others wait hidden until brought forward).
    bool shown(int i) { return layer->getRoom(i)->getChildren().front()->isVisible(); }
    void swipe(double dx) { stage.stage().drag({682, 384}, {682 + dx, 384}); }
    engine::ui::Widget* panelRoom(int index) {
        return engine::layout::seekWidget<engine::ui::Widget>(layer->getRoom(index), "panelRoom");
    }

    core::RefPtr<LayerRoom> layer;
};

TEST_F(LayerRoomTest, TheStartRoomFollowsTheCarriedWealthOnlyAndFitsTheRooms) {
    const struct {
        int64_t wealth;
        int rooms;
        int front;
    } cases[] = {
        {0, 4, 0}, {9999, 4, 0}, {10000, 4, 1}, {199999, 4, 1}, {200000, 4, 2}, {10000000, 4, 3},
        // A node with fewer rooms than the table's place starts on its last room.
        {10000000, 2, 1}, {200000, 3, 2}, {200000, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wealth << " with " << c.rooms << " rooms");
        auto* g = game(root.get(), 100 + c.rooms * 10 + (&c - cases), 416);
        for (int i = 0; i < c.rooms; ++i) room(g, g->GetId() * 10 + i, 0);
        me().setWealth(c.wealth);
        hall::theHallDataMgr->BankWealth = 100000000;
        carousel(g);
        EXPECT_EQ(layer->getMidIndex(), c.front);
        for (int i = 0; i < c.rooms; ++i) EXPECT_EQ(shown(i), i == c.front) << i;
        layer->removeFromParent();
    }
}

// Back from a battle the room the player left is in front, whatever the
// wealth points to; a room of another game leaves the wealth rule.
TEST_F(LayerRoomTest, TheRoomThePlayerLeftComesBackInFront) {
    auto* g = fishingGame(root.get());
    const struct {
        int64_t wealth;
        int64_t satIn;
        int front;
    } cases[] = {{54265, 1001, 0}, {54265, 1003, 2}, {20000000, 1002, 1}, {54265, 9999, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.satIn);
        rt().userIsInRoom(c.satIn, 416);
        rt().userLeavesRoom();
        me().setWealth(c.wealth);
        carousel(g);
        EXPECT_EQ(layer->getMidIndex(), c.front);
        EXPECT_TRUE(shown(c.front));
        layer->removeFromParent();
    }
}

TEST_F(LayerRoomTest, ASwipeBeyondFiftyUnitsMovesOneRoomInOnePointTwoSeconds) {
    auto* g = fishingGame(root.get());
    me().setWealth(10000);
    carousel(g);
    const struct {
        double dx;
        int front;  // after the move
    } cases[] = {{50, 1}, {-50, 1}, {51, 0}, {-51, 1}, {-51, 2}, {120, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        swipe(c.dx);
        const bool moves = c.dx > 50 || c.dx < -50;
        EXPECT_EQ(layer->isRoomNodeMoving(), moves);
        stage.advance(0.55);
        swipe(-c.dx);  // ignored while the move runs
        stage.advance(0.1);
        EXPECT_EQ(layer->getMidIndex(), c.front);
        stage.advance(0.6);
        EXPECT_FALSE(layer->isRoomNodeMoving());
        EXPECT_EQ(layer->getMidIndex(), c.front);
    }
}

TEST_F(LayerRoomTest, ArrowsWrapBothWaysAndOnlyTheFrontRoomEnters) {
    auto* g = fishingGame(root.get());
    me().setWealth(10000000);
    carousel(g);
    ASSERT_EQ(layer->getMidIndex(), 3);
    stage.tap("btnRight");
    stage.advance(0.3);
    stage.tap("btnRight");  // during the move: nothing
    stage.advance(1.0);
    EXPECT_EQ(layer->getMidIndex(), 0);
    stage.tap("btnLeft");
    stage.advance(1.3);
    EXPECT_EQ(layer->getMidIndex(), 3);
    stage.tap("btnLeft");
    stage.advance(1.3);
    EXPECT_EQ(layer->getMidIndex(), 2);

    heard();
    stage.tap(engine::test::Stage::centreOf(*panelRoom(2)));
    EXPECT_TRUE(has(heard(), "TryEnterRoom(1003)"));
    // The room that left keeps its status false and no longer takes taps.
    EXPECT_FALSE(layer->getRoom(3)->getStatus());
}

TEST_F(LayerRoomTest, TheTwoHighestRoomsShowTheirPoolsAndABadAnswerKeepsThem) {
    auto* g = fishingGame(root.get());
    carousel(g);
    EXPECT_EQ(webRequests("/v2/Lottery/FishFieldPoolInfo"), 1u);
    EXPECT_EQ(layer->getRoom(0)->getNodeBonusPool(), nullptr);
    EXPECT_EQ(layer->getRoom(1)->getNodeBonusPool(), nullptr);
    auto* third = layer->getRoom(2)->getNodeBonusPool();
    auto* fourth = layer->getRoom(3)->getNodeBonusPool();
    answerWeb(R"({"IsSuccess": true, "FieldPoolWealth41001": 7, "FieldPoolWealth41002": 8,
                  "FieldPoolWealth41003": 1285600, "FieldPoolWealth41004": 123456789})");
    EXPECT_EQ(third->getBonusPoolsGold(), 1285600);
    EXPECT_EQ(third->getDigitCount(), 8);
    EXPECT_EQ(fourth->getBonusPoolsGold(), 123456789);
    EXPECT_EQ(fourth->getDigitCount(), 9);

    const char* bad[] = {R"({"IsSuccess": false, "FieldPoolWealth41003": 5})",
                         R"({"IsSuccess": true, "FieldPoolWealth41003": "many", "FieldPoolWealth41004": -3})",
                         R"([1, 2])", "not json"};
    for (const char* body : bad) {
        SCOPED_TRACE(body);
        stage.advance(30);
        answerWeb(body);
        EXPECT_EQ(third->getBonusPoolsGold(), 1285600);
        EXPECT_EQ(fourth->getBonusPoolsGold(), 123456789);
    }
    EXPECT_EQ(webRequests("/v2/Lottery/FishFieldPoolInfo"), 5u);
    layer->removeFromParent();
    stage.advance(61);
    EXPECT_EQ(webRequests("/v2/Lottery/FishFieldPoolInfo"), 5u);
}

TEST_F(LayerRoomTest, TheWealthGateCountsTheBankAgainstTheRoomAndTheReliefThreshold) {
    auto* g = game(root.get(), 200, 200);
    room(g, 2001, 1000);
    // A plaza older than the open-rooms query: a room that passes is entered at once.
    rt().rt().plaza().setServerProtoVer(runtime::PROTO_ORVALIS_VER_20 - 1);
    std::vector<std::string> opened;
    lobbyActions().add(LayerRoom::kShowRelief, [&](const core::Args&) { opened.push_back("relief"); return true; });
    lobbyActions().add(kShowShopPage, [&](const core::Args& a) {
        opened.push_back("shop " + a[0].toText());
        return true;
    });
    const struct {
        int64_t wealth, bank;
        const char* relief;  // the relief record, "" when not fetched
        const char* outcome;
    } cases[] = {
        {100, 200, R"({"Wealth": 5000, "CurrentCount": 2})", "relief"},
        {100, 200, R"({"Wealth": 5000, "CurrentCount": 0})", "recharge"},
        {100, 200, R"({"Wealth": 200, "CurrentCount": 2})", "enter"},
        {100, 900, R"({"Wealth": 5000, "CurrentCount": 2})", "enter"},
        {100, 0, "", "enter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wealth << "+" << c.bank << " " << c.relief);
        me().setWealth(c.wealth);
        hall::theHallDataMgr->BankWealth = c.bank;
        hall::theHallDataMgr->reliefWealthInfo =
            std::make_shared<core::Json>(*c.relief ? core::Json::parse(c.relief) : core::Json::object());
        grid(g, 200);
        opened.clear();
        heard();
        stage.tap("btnRoom");
        const auto sent = heard();
        const std::string outcome = opened == std::vector<std::string>{"relief"} ? "relief"
                                    : rt().topMessageBox()                     ? "recharge"
                                    : has(sent, "TryEnterRoom(2001)")          ? "enter"
                                                                               : "nothing";
        EXPECT_EQ(outcome, c.outcome);
        if (rt().topMessageBox()) {
            rt().answerMessageBox(runtime::MSGBOX_RESULT_OK);
            EXPECT_EQ(opened, std::vector<std::string>{"shop 2"});
        }
        layer->removeFromParent();
    }
    lobbyActions().remove(LayerRoom::kShowRelief);
    lobbyActions().remove(kShowShopPage);
}

// A current plaza answers the open-rooms query first; its answer enters the
// room that was asked about, once, and an answer nobody waits for enters nothing.
TEST_F(LayerRoomTest, TheOpenRoomsAnswerEntersTheQueriedRoomOnce) {
    auto* g = game(root.get(), 200, 200);
    room(g, 2001);
    grid(g, 200);
    rt().rt().plaza().setServerProtoVer(runtime::PROTO_ORVALIS_VER_20);
    heard();
    stage.tap("btnRoom");
    EXPECT_EQ(heard(), (std::vector<std::string>{"queryRoomsOpened(2001)"}));
    for (int i = 0; i < 2; ++i) {
        hall::theHallEventMgr->sendUiHandler(hall::HallEventType::EVENT_QUERY_ROOMS_OPENED);
        EXPECT_EQ(has(heard(), "TryEnterRoom(2001)"), i == 0);
    }
}

TEST_F(LayerRoomTest, TheGameBoxFlagIsTheLastChildsAndTheGridLaysRowsOfThree) {
    auto* g = game(root.get(), 200, 200);
    room(g, 2001)->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    room(g, 2002);
    grid(g, 200);
    EXPECT_FALSE(layer->getIsGameBox());
    layer->removeFromParent();
    room(g, 2003)->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    room(g, 2004);
    room(g, 2005)->options = runtime::GT_NODE_OPT_SHOW_GAMEBOX;
    grid(g, 200);
    EXPECT_TRUE(layer->getIsGameBox());
    // Three to a row from the top, the fourth starting the second row.
    const double c = layer->getScrollView()->getContentSize().width / 3;
    EXPECT_DOUBLE_EQ(layer->getRoom(1)->getPositionX() - layer->getRoom(0)->getPositionX(), c);
    EXPECT_DOUBLE_EQ(layer->getRoom(3)->getPositionX(), layer->getRoom(0)->getPositionX());
    EXPECT_LT(layer->getRoom(3)->getPositionY(), layer->getRoom(0)->getPositionY());
    EXPECT_EQ(layer->getRoom(0)->getGridAction(), NodeSunvaleRoom::GridAction::GameBox);
    EXPECT_EQ(layer->getRoom(1)->getGridAction(), NodeSunvaleRoom::GridAction::Room);
}

}  // namespace
}  // namespace marlinor
