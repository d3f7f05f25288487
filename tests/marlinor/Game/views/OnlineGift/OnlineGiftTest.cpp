// The online gift as a battle player meets it: the button's look from the
// server's messages, the countdown text, who may receive, the dialog sharing
// the button's table, and a closed dialog that no longer hears the server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "../../models/BattleClient.h"
#include "core/FrameInbox.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "marlinor/Game/models/GameClient.h"
#include "marlinor/Game/views/OnlineGift/LayerOnlineGift.h"
#include "marlinor/Game/views/OnlineGift/NodeOnlineGift.h"
#include "marlinor/Game/views/OnlineGift/OnlineGiftRules.h"
#include "marlinor/Game/views/OnlineGift/PanelQuest.h"
#include "runtime/game/ScriptedGameBackend.h"
#include "support/marlinor/FishStage.h"

using marlinor::LayerOnlineGift;
using marlinor::NodeOnlineGift;
using marlinor::OnlineGiftRules;
using wire::Bytes;

namespace {

// Labels come in two widget classes, so both are tried. A missing node or another class gives the
// fallback text, because dynamic_cast of null is null, and the test then fails on a readable
// mismatch instead of crashing.
std::string labelOf(engine::Node* parent, std::string_view name) {
    auto* node = engine::layout::seekWidget<engine::Node>(parent, name);
    if (auto* t = dynamic_cast<engine::ui::Text*>(node)) return t->getString();
    if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(node)) return t->getString();
    return "(no text)";
}

// Tests play the server: game sends a message through the scripted backend to the real client, and
// the button and the dialog react to it. The client is declared after the server, so it is
// destroyed first.
struct OnlineGiftTest : ::testing::Test {
    marlinor::test::FishStage s;
    core::RefPtr<runtime::ScriptedGameBackend> server = core::make<runtime::ScriptedGameBackend>();
    core::RefPtr<marlinor::GameClient> client;

    void SetUp() override {
        client = wire::battleClient(server);
    }
    // The version source is static and would otherwise carry over into the next test.
    void TearDown() override { marlinor::GameClient::setAppVersionSource(nullptr); }
    void game(uint16_t opcode, const Bytes& body) {
        server->pushGameMessage(body.packet(opcode));
        // Delivers the queued message at once, so a test can check the result right after game
        // returns.
        core::theFrameInbox().deliver();
    }
    // Builds the gift table's body: a 16-bit count, then a 16-bit gift id and a 32-bit state for
    // each gift. Two gifts make 2 + 2 * 6 = 14 bytes.
    static Bytes info(std::vector<std::pair<uint16_t, int32_t>> gifts) {
        Bytes b;
        b.u16(static_cast<uint16_t>(gifts.size()));
        for (auto [g, st] : gifts) b.u16(g).i32(st);
        return b;
    }
};

}  // namespace

TEST(OnlineGiftRules, CountdownTextsAndWhoMayReceive) {
    // 299 seconds are 4 * 60 + 59. The fraction in the next case is dropped, not rounded up to
    // 05/00.
    EXPECT_EQ(OnlineGiftRules::countdownText(299), "04/59");
    EXPECT_EQ(OnlineGiftRules::countdownText(299.9), "04/59") << "minutes and seconds are cut";
    EXPECT_EQ(OnlineGiftRules::countdownText(0), "00/00");
    struct Case {
        bool third, windows;
        int64_t platform;
        bool may;
    };
    // Without the first flag the answer is no, whatever the others say. With it, only the windows
    // case looks at the platform, where 1001 passes and 1006 does not.
    for (const Case& c : {Case{true, false, 1006, true}, Case{true, true, 1006, false}, Case{true, true, 1001, true},
                          Case{false, false, 0, false}, Case{false, true, 1001, false}})
        EXPECT_EQ(OnlineGiftRules::mayReceive(c.third, c.windows, c.platform), c.may)
            << c.third << c.windows << c.platform;
    EXPECT_STREQ(OnlineGiftRules::refusalText("release"), "只有微信登录的用户可领取在线奖励，请使用微信登录。");
    EXPECT_STREQ(OnlineGiftRules::refusalText("huawei"), "只有微信登录或应用市场账号登录的用户可领取在线奖励。");
    // The bonus is the product of both numbers, 3 * 150 = 450, and a zero is written out instead
    // of leaving the text empty.
    EXPECT_EQ(OnlineGiftRules::bonusText(3, 150), "(+450)");
    EXPECT_EQ(OnlineGiftRules::bonusText(0, 150), "(+0)");
    // An empty table counts as all received, since no gift in it is open; a single gift in another
    // state than 2 is enough for a no.
    EXPECT_TRUE(OnlineGiftRules::allReceived({}));
    EXPECT_FALSE(OnlineGiftRules::allReceived({{1, 2}, {2, 0}}));
}

TEST(OnlineGiftCountdown, TheTextFollowsTheWholeSecondsUnlessAGiftWaits) {
    marlinor::OnlineGiftCountdown c;
    c.set(299);
    EXPECT_EQ(c.tick(1.0 / 60, false), "04/59") << "the first frame shows the given value";
    EXPECT_EQ(c.tick(1.0 / 60, false), std::nullopt) << "no change within the second";
    // The time still runs while a gift waits; only the text is held back.
    EXPECT_EQ(c.tick(2, true), std::nullopt) << "a waiting gift keeps its text";
    // About 3.03 seconds have passed by now, including the two under the waiting gift. Three whole
    // seconds off 299 leave 296, which is 4 * 60 + 56.
    EXPECT_EQ(c.tick(1, false), "04/56");
}

TEST(PanelQuest, TheRoomIdOfAQuestLink) {
    using marlinor::PanelQuest;
    struct Case {
        const char* url;
        std::optional<int64_t> room;
    };
    // The id is looked for only after a question mark, and the part before it does not matter. An
    // empty parameter is skipped, an empty value gives no room, and twenty nines do not fit 64
    // bits and give none either. 7b is read up to the first non-digit, and the first roomid wins
    // over a later one.
    for (const Case& c : {Case{"rorevira://goto_room?&gameid=416&roomid=123&x=1", 123}, Case{"goto_room?roomid=", std::nullopt},
                          Case{"goto_game?gameid=416", std::nullopt}, Case{"roomid=5", std::nullopt},
                          Case{"a?roomid=5", 5}, Case{"a?roomid=99999999999999999999", std::nullopt},
                          Case{"a?roomid=7b&roomid=8", 7}})
        EXPECT_EQ(PanelQuest::targetRoom(c.url), c.room) << c.url;
}

TEST_F(OnlineGiftTest, TheButtonsLookFollowsTheServer) {
    auto button = NodeOnlineGift::create(client.get());
    s.scene()->addChild(button);
    EXPECT_FALSE(button->isVisible()) << "hidden at creation";
    game(145, info({{1, 2}, {2, 0}}));
    EXPECT_TRUE(button->isCountdownShown());
    EXPECT_FALSE(button->isAttentionOn());
    game(144, Bytes().u16(0).i32(299));
    // The countdown text is written by the frame update, so one frame must pass before the label
    // shows the new value.
    s.tick();
    EXPECT_EQ(labelOf(button.get(), "numCountDown"), "04/59");
    // Gift 2 becomes available. Label and attention mark change with the message itself, without
    // waiting for a frame.
    game(147, Bytes().u16(2));
    EXPECT_EQ(labelOf(button.get(), "numCountDown"), "00/00");
    EXPECT_TRUE(button->isAttentionOn());
    s.advance(3);
    EXPECT_EQ(labelOf(button.get(), "numCountDown"), "00/00") << "the countdown runs under the waiting gift";
    // Gift 2 is now received and gift 1 was so from the start, so nothing is left to collect and
    // the attention mark goes out.
    game(146, Bytes().u16(2).i32(600));
    EXPECT_EQ(button->availableCount(), 0);
    EXPECT_FALSE(button->isAttentionOn());
    game(145, info({}));
    EXPECT_FALSE(button->isCountdownShown()) << "an empty table counts as all received";
}

TEST_F(OnlineGiftTest, TheDialogSharesTheTableAndAClosedDialogIsSkipped) {
    auto button = NodeOnlineGift::create(client.get());
    s.scene()->addChild(button);
    game(145, info({{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    // The dialog is handed the button's own table, not a copy, which the check after the received
    // message relies on.
    auto dialog = LayerOnlineGift::create(button->giftStates(), 120, 0, client.get());
    s.scene()->addChild(dialog);
    dialog->show();
    s.advance(0.5);
    EXPECT_FALSE(dialog->mayReceive()) << "a guest login may not receive";
    auto* item1 = engine::layout::seekWidget<engine::Node>(dialog.get(), "panelItem_1");
    auto* accept1 = engine::layout::seekWidget<engine::ui::Widget>(item1, "btnAccept");
    // State 1 enables the button even for a user who may not receive: the refusal comes on the
    // press. Gift 2 in state 0 has its button disabled.
    EXPECT_TRUE(accept1->isEnabled());
    EXPECT_FALSE(engine::layout::seekWidget<engine::ui::Widget>(
                     engine::layout::seekWidget<engine::Node>(dialog.get(), "panelItem_2"), "btnAccept")
                     ->isEnabled());
    EXPECT_EQ(labelOf(engine::layout::seekWidget<engine::Node>(dialog.get(), "panelVip"), "textAddition"), "0%");
    EXPECT_EQ(labelOf(item1, "textAddition"), "(+0)");

    // Forgets what was sent while the client and the dialog were set up, so the check below sees
    // only what the press sends.
    server->clearSent();
    dialog->onAccept(1);
    EXPECT_TRUE(server->sent().empty()) << "refused: nothing is sent";

    game(146, Bytes().u16(1).i32(150));
    EXPECT_FALSE(accept1->isVisible());
    EXPECT_EQ((*button->giftStates())[1], OnlineGiftRules::Received) << "one table for both";

    // The dialog needs time to close, and the test gives up its own reference before the next
    // message. A listener left behind would then be called for a dialog that is gone.
    dialog->hide();
    s.advance(1);
    dialog.reset();
    game(147, Bytes().u16(2));  // reaches the button only
    // Gift 2 alone counts, as gift 1 has already been received.
    EXPECT_EQ(button->availableCount(), 1);
}

// A table of fewer than six gifts sets the buttons it has and leaves the rest.
TEST_F(OnlineGiftTest, AShortTableShowsWhatItHas) {
    auto table = std::make_shared<OnlineGiftRules::Table>(OnlineGiftRules::Table{{1, 2}});
    auto dialog = LayerOnlineGift::create(table, 0, 0, client.get());
    s.scene()->addChild(dialog);
    // Each item has a button of the same name, so the item's panel is found first and the button
    // inside it.
    auto accept = [&](int i) {
        return engine::layout::seekWidget<engine::ui::Widget>(
            engine::layout::seekWidget<engine::Node>(dialog.get(), "panelItem_" + std::to_string(i)), "btnAccept");
    };
    EXPECT_FALSE(accept(1)->isVisible());
    // Gift 2 is not in the table, so its button keeps the visible state it had, while the received
    // gift 1 loses its button.
    EXPECT_TRUE(accept(2)->isVisible());
    EXPECT_TRUE(engine::layout::seekWidget<engine::Node>(dialog.get(), "imgTipTomorrowCome")->isVisible())
        << "every gift it holds is received";
}
