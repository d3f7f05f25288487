// The seats on their own: built from the battle layout with stand-in widgets,
// they report a seat's wealth, the own skin and an emptied seat through their
// hooks, and a leaving player empties the seat of their last chair.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "engine/layout/LayoutLoader.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/scene/BattleSeats.h"
#include "marlinor/Game/views/scene/GameScene.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

namespace {

using marlinor::BattleSeats;
using W = marlinor::GameSceneWidgets;

// The nickname is derived from the id, so user 77 is called "p77". No last chair is set here;
// tests that need one set it afterwards.
core::RefPtr<runtime::GameUser> makeUser(int64_t id, uint16_t chair, int64_t wealth) {
    auto user = core::make<runtime::GameUser>();
    user->id = id;
    user->chairId = chair;
    user->nickName = "p" + std::to_string(id);
    user->wealth = wealth;
    return user;
}

// Builds the seats without a battle scene and records what their hooks report. As `seats` is
// declared after the stage, the client and the host, it is destroyed before them.
struct BattleSeatsTest : ::testing::Test {
    void SetUp() override {
        // Messages left in the shared inbox by an earlier test would otherwise be delivered to
        // this client.
        core::theFrameInbox().clear();
        W::factories().clear();  // the stand-ins, which the test reads
        // The own player is set before the client and the seats are made, and the seats are later
        // compared against this user to tell the own seat from others.
        server->setMyself(me);
        client = core::make<marlinor::GameClient>(server);
        seats.emplace(client.get(), host.get());
        root = engine::layout::LayoutLoader::createNode(marlinor::GameScene::kLayout);
        auto* mainPanel = marlinor::Utility::seekChildByName(root.get(), "main_panel");
        // The seats look up their widgets below the two panels of the loaded layout, so the layout
        // must exist before build() and `root` keeps it alive afterwards.
        seats->build(W::Slots{}, marlinor::Utility::seekChildByName(mainPanel, "panelBattle"),
                     marlinor::Utility::seekChildByName(mainPanel, "panelBtn"), mainPanel);
        BattleSeats::Hooks hooks;
        // The hooks write into the vectors below, which lets a test compare both the values and
        // the number of calls.
        hooks.showWealth = [this](int view, int64_t wealth) { shown.push_back({view, wealth}); };
        hooks.dressOwnSkin = [this](int64_t skin) { ownSkins.push_back(skin); };
        hooks.seatEmptied = [this](int view) { emptied.push_back(view); };
        seats->setHooks(std::move(hooks));
    }
    void TearDown() override { core::theFrameInbox().clear(); }

    marlinor::test::FishStage stage;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::RefPtr<runtime::GameUser> me = makeUser(77, 1, 500);
    core::RefPtr<marlinor::GameClient> client;
    core::RefPtr<engine::Node> host = engine::Node::create();
    core::RefPtr<engine::Node> root;
    // Optional because the seats need the client, which is made in SetUp().
    std::optional<BattleSeats> seats;
    std::vector<std::pair<int, int64_t>> shown;
    std::vector<int64_t> ownSkins;
    std::vector<int> emptied;
};

}  // namespace

// Both users go through the same handleUserCome(), and the seat number reported equals the chair:
// 1 for the own player, 3 for the stranger.
TEST_F(BattleSeatsTest, ASeatFilledShowsItsWealthAndOnlyTheOwnSeatDressesTheOwnSkin) {
    struct Case {
        const char* who;
        int64_t id;
        uint16_t chair;
        bool own;
    };
    for (const Case& c : {Case{"the own player", 77, 1, true}, Case{"a stranger", 88, 3, false}}) {
        SCOPED_TRACE(c.who);
        // The records are emptied for each case, so exactly one wealth report per arrival is
        // accepted and a repeated one would fail.
        shown.clear();
        ownSkins.clear();
        auto user = c.own ? me : makeUser(c.id, c.chair, 900);
        seats->handleUserCome(user.get());
        EXPECT_EQ(seats->getUser(c.chair), user.get());
        EXPECT_EQ(shown, (std::vector<std::pair<int, int64_t>>{{c.chair, user->GetWealth()}}));
        // The skin hook must stay silent for a stranger, or another player's arrival would change
        // the own skin.
        EXPECT_EQ(ownSkins.size(), c.own ? 1u : 0u);
        EXPECT_TRUE(seats->cannonNode(c.chair)->isVisible());
        EXPECT_FALSE(seats->flagWaitingPlayer(c.chair)->isVisible());
        // Only the own cannon asks the server for another level.
        EXPECT_EQ(static_cast<bool>(seats->getCannon(c.chair)->funcChangeCannon), c.own);
    }
}

TEST_F(BattleSeatsTest, ALeavingPlayerEmptiesTheSeatOfTheirLastChairOrElseTheirChair) {
    struct Case {
        const char* what;
        uint16_t chair;
        uint16_t lastChair;
        int emptiedView;
    };
    // In "moved since" the user sits on chair 3 but has last chair 0, so view 0 is emptied. With
    // INVALID_CHAIR_ID there is no last chair and the current one, 3, is used.
    for (const Case& c : {Case{"last chair kept", 2, 2, 2}, Case{"moved since", 3, 0, 0},
                          Case{"no last chair", 3, marlinor::GameShare::INVALID_CHAIR_ID, 3}}) {
        SCOPED_TRACE(c.what);
        emptied.clear();
        auto user = makeUser(88, c.chair, 10);
        user->lastChairId = c.lastChair;
        seats->handleUserCome(user.get());
        seats->handleUserLeft(*user);
        // The whole list is compared, so emptying a second seat or emptying the same one twice
        // also fails.
        EXPECT_EQ(emptied, std::vector<int>{c.emptiedView});
        EXPECT_EQ(seats->getUser(c.emptiedView), nullptr);
        EXPECT_TRUE(seats->flagWaitingPlayer(c.emptiedView)->isVisible());
        EXPECT_FALSE(seats->reliefPanelNode(c.emptiedView)->isVisible());
        // In "moved since" the user was seated at view 3 while view 0 was emptied. Clearing the
        // chair's own view keeps that user out of the next case.
        seats->clearViewUser(c.chair);
    }
    EXPECT_TRUE(seats->isMyself(*me));
    // A different user object with another id, 88 against 77, must not pass for the own player.
    EXPECT_FALSE(seats->isMyself(*makeUser(88, 2, 0)));
}
