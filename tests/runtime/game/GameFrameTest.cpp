/*
 * Checks the game frame, the link between a game's script handlers and its room server, against a
 * scripted server. Events from the server wait in the process-wide frame inbox and reach the
 * handlers on deliver(), while sends go straight into the server's record. User events also update
 * the table, so the seating is checked after delivery.
 */
#include "runtime/game/GameFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrameInbox.h"
#include "runtime/game/ByteArchive.h"
#include "runtime/game/ScriptedGameBackend.h"

using namespace runtime;

namespace {

core::RefPtr<GameUser> user(int64_t id, uint16_t chair) {
    auto u = core::make<GameUser>();
    u->id = id;
    u->chairId = chair;
    return u;
}

// The inbox is shared by the whole process, so it is cleared on both sides of a test to keep
// undelivered events out of the next one. The server is declared before the frame because the
// frame is built from it.
struct GameFrameTest : ::testing::Test {
    void SetUp() override { core::theFrameInbox().clear(); }
    void TearDown() override { core::theFrameInbox().clear(); }

    core::RefPtr<ScriptedGameBackend> server = core::make<ScriptedGameBackend>();
    core::RefPtr<GameFrame> frame = core::make<GameFrame>(server);
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(GameFrameTest, EventsArriveAtTheNextDeliveryToTheLatestHandler) {
    frame->RegisterScriptHandler(GameFrame::EVENT_SYS_MSG, [&](const core::Args&) { heard.push_back("first"); });
    // An event has one handler, and registering again replaces it. The message text is the third
    // argument, after the two numbers.
    frame->RegisterScriptHandler(GameFrame::EVENT_SYS_MSG,
                                 [&](const core::Args& a) { heard.push_back("second " + a.at(2).toText()); });
    server->sysMsg(1, 2, "公告");
    EXPECT_TRUE(heard.empty());
    core::theFrameInbox().deliver();
    EXPECT_EQ(heard, std::vector<std::string>{"second 公告"});

    // A null handler ends the registration, so the next message is delivered to nobody and the
    // list stays at one entry.
    frame->RegisterScriptHandler(GameFrame::EVENT_SYS_MSG, nullptr);
    server->sysMsg(1, 2, "x");
    core::theFrameInbox().deliver();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GameFrameTest, AFrameGoneBeforeDeliveryHearsNothing) {
    frame->RegisterScriptHandler(GameFrame::EVENT_GAME_OPCODE, [&](const core::Args&) { heard.push_back("late"); });
    server->pushGameMessage(core::make<ClientPacket>(0, 0, 100));
    // Drops the frame while its event is still queued. Delivery must notice that it is gone, and
    // the server must not keep pointing to it.
    frame.reset();
    core::theFrameInbox().deliver();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(server->frame(), nullptr);
}

TEST_F(GameFrameTest, UsersAreSeatedAndTheForcedStandUpReportsTheOwnUserLeft) {
    auto me = user(7, 2);
    server->setMyself(me);
    frame->RegisterScriptHandler(GameFrame::EVENT_USER_COME,
                                 [&](const core::Args& a) { heard.push_back("come " + std::to_string(a.at(0).as<GameUser>()->GetId())); });
    frame->RegisterScriptHandler(GameFrame::EVENT_USER_LEFT,
                                 [&](const core::Args& a) { heard.push_back("left " + std::to_string(a.at(0).as<GameUser>()->GetId())); });
    server->userCome(me);
    server->userCome(user(9, 4));  // no such chair: seats nobody
    core::theFrameInbox().deliver();
    EXPECT_EQ(frame->GetTable().GetChair(2), me.get());
    EXPECT_EQ(frame->GetTable().GetChair(4), nullptr);
    EXPECT_EQ(frame->GetMyself(), me.get());

    frame->SendForceStandUp();
    core::theFrameInbox().deliver();
    // User 9 is announced even though no chair took him. The last entry comes from the scripted
    // server's own reply to the forced stand-up, which also empties chair 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"come 7", "come 9", "left 7"}));
    EXPECT_EQ(frame->GetTable().GetChair(2), nullptr);
    ASSERT_EQ(server->sent().size(), 1u);
    EXPECT_EQ(server->sent()[0].kind, ScriptedGameBackend::Sent::ForceStandUp);
}

TEST_F(GameFrameTest, SendsAreRecordedWithTheirBytes) {
    ClientPacket packet(0, 0, 5);
    // The temporary archive writes straight into the packet, which keeps the bytes: 41003 is
    // 0xA02B, so the body starts 2B A0.
    ByteArchive(packet).WriteUInt32(41003);
    frame->SendGamePacket(packet);
    frame->SendFrameInit(false);
    ClientPacket init(0, 0, 1000);
    ByteArchive(init).WriteUInt8(1);
    frame->SendFrameInit(false, &init);

    const auto& sent = server->sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].opcode, 5);
    EXPECT_EQ(sent[0].body, (std::vector<uint8_t>{0x2B, 0xA0, 0, 0}));
    EXPECT_EQ(sent[1].kind, ScriptedGameBackend::Sent::FrameInit);
    // An init sent without a packet is recorded as such, which keeps it apart from one with an
    // empty packet.
    EXPECT_FALSE(sent[1].hasPacket);
    EXPECT_EQ(sent[2].opcode, 1000);
    EXPECT_EQ(sent[2].body, (std::vector<uint8_t>{1}));
}

TEST(GameFrame, WithoutARoomSessionSendsAreDroppedAndTheTableIsEmpty) {
    // A frame without a server still has a table, with empty chairs, so callers need no check
    // before asking for one.
    auto frame = core::make<GameFrame>(nullptr);
    frame->SendGamePacket(ClientPacket(0, 0, 1));
    frame->SendForceStandUp();
    EXPECT_EQ(frame->GetMyself(), nullptr);
    EXPECT_EQ(frame->GetTable().GetChair(0), nullptr);
}
