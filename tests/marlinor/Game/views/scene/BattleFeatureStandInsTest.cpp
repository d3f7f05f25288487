// The battle-feature panels that hear game events of their own: the rune
// panel, the hero gallery and the online-gift node get what the server sends,
// and a panel that is gone is never called.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../../models/BattleClient.h"
#include "core/FrameInbox.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Game/views/Hero/LayerHero.h"
#include "marlinor/Game/views/OnlineGift/NodeOnlineGift.h"
#include "marlinor/Game/views/SkillRunes/PanelRune.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::GameClient;
using wire::Bytes;

namespace {

// Connects a battle client to a scripted server, so a test can push messages and read what was
// sent. The server is a member initializer and therefore ready when SetUp hands it to the client.
struct BattleFeatureStandInsTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::RefPtr<GameClient> client;

    void SetUp() override {
        client = wire::battleClient(server);
    }
    // The version source is set on the class, not on one client, so it would otherwise last into
    // the next test.
    void TearDown() override { GameClient::setAppVersionSource(nullptr); }
    // Pushing a message merely queues it. Delivering the frame inbox runs the handlers, so the
    // effects can be checked as soon as this returns.
    void game(uint16_t opcode, const Bytes& body) {
        server->pushGameMessage(body.packet(opcode));
        core::theFrameInbox().deliver();
    }
};

}  // namespace

TEST_F(BattleFeatureStandInsTest, PanelsHearTheirGameEvents) {
    auto rune = marlinor::PanelRune::create("Left", client.get());
    auto gift = marlinor::NodeOnlineGift::create(client.get());
    auto hero = marlinor::LayerHero::create(client.get());
    EXPECT_FALSE(gift->isVisible());
    EXPECT_FALSE(hero->isVisible());

    game(140, Bytes().b(true).i32(45));
    // The list messages start with a u16 count, here 2, followed by that many entries. The order
    // and width of the fields must match what the client reads.
    game(143, Bytes().u16(2).u32(41688).i32(3600).u32(41690).i32(0));
    game(144, Bytes().u16(0).i32(120));
    // Sets gift 1 to state 2 and gift 2 to state 1. The next two messages then change single
    // gifts: 146 moves gift 2 to state 2 and 147 puts gift 3 in state 1.
    game(145, Bytes().u16(2).u16(1).i32(2).u16(2).i32(1));
    game(146, Bytes().u16(2).i32(8000));
    game(147, Bytes().u16(3));

    EXPECT_TRUE(rune->autoLockOn());
    EXPECT_EQ(rune->autoLockSeconds(), 45);
    EXPECT_EQ(hero->skinSecondsLeft(), (std::map<int64_t, double>{{41688, 3600}, {41690, 0}}));
    // One more than the 120 sent.
    EXPECT_EQ(gift->countdown().left(), 121) << "shown from the given value on";
    EXPECT_EQ(*gift->giftStates(), (std::map<int64_t, int64_t>{{1, 2}, {2, 2}, {3, 1}}));
    // Of the final states 2, 2 and 1, just the 1 counts as available.
    EXPECT_EQ(gift->availableCount(), 1);
}

TEST_F(BattleFeatureStandInsTest, TheGalleryAsksForTheTimeLimitedSkinsOnEnterAndAGonePanelIsSkipped) {
    auto hero = marlinor::LayerHero::create(client.get());
    // Drops whatever was sent while connecting and creating, so the one message left is the
    // request made on entering the scene.
    server->clearSent();
    s.scene()->addChild(hero);
    ASSERT_EQ(server->sent().size(), 1u);
    EXPECT_EQ(server->sent()[0].opcode, 28);
    // The body holds 2 bytes and then ten values of 4 bytes, 42 bytes in all.
    EXPECT_EQ(server->sent()[0].body.size(), 2u + 10u * 4u);

    auto rune = marlinor::PanelRune::create("Right", client.get());
    std::vector<bool> autoFire;
    // A listener needs a node to belong to; this one is in the scene and stands in for the part of
    // the battle that reacts to auto-fire.
    auto ear = engine::Node::create();
    s.scene()->addChild(ear);
    marlinor::GameEvents::addEvent("SetAutoFire", ear.get(), [&](engine::Node*, engine::EventCustom* e) {
        autoFire.push_back(e->getUserData().json()["isAutoFire"].get<bool>());
    });
    rune->setAutoFire(true);
    EXPECT_EQ(autoFire, std::vector<bool>{true});
    rune->setItemCount(41010, 3);
    EXPECT_EQ(rune->getCount(41010), 3);
    // Counts are kept per item, and an item that was not set reads as 0.
    EXPECT_EQ(rune->getCount(41011), 0);

    // The panel was not added to the scene, so this drops the test's own reference and the panel
    // goes away while the client lives on. Message 140 is the one the panel handled in the test
    // above, so a handler left behind would be called on a destroyed object.
    rune.reset();
    game(140, Bytes().b(false).i32(0));  // the panel is gone: nothing is called
}
