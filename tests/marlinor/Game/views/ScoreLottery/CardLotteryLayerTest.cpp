/*
 * Plays whole draws of the six-card lottery on a scripted server, with taps and simulated time,
 * and checks the state, tip panels, sounds and sent opcodes at each stage. The fixture puts a
 * shown layer for level 3 in the scene and keeps just a weak reference, so a test can see the
 * layer remove itself. The helpers build on one another: startAndShuffle needs the start state,
 * drawUpToTheDoubleOffer goes on from there, and doubleAndPick needs the double offer. Server
 * replies are played by calling handleShowDouble and hide on the layer directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "ScoreLotteryFixture.h"
#include "core/Random.h"
#include "engine/ui/Text.h"
#include "marlinor/Common/Utility.h"
#include "marlinor/Game/views/ScoreLottery/CardLotteryLayer.h"

using marlinor::CardLotteryLayer;
using marlinor::RewardCard;
using marlinor::Utility;
using scorelottery::amountOf;
using scorelottery::kItems;
using State = CardLotteryLayer::State;

namespace {

constexpr int kLevel = 3;
// That is item 41627 with 3 * 4 * 1000 = 12000 pieces, the amount the tests look for on the picked
// card.
constexpr int kDrawnPosition = 4;  // the server draws reward 4 of level 3
constexpr int kEnd = 15, kDouble = 14;

// The 32-bit table values are widened here so that the pairs compare directly with those from
// rewardOn.
std::pair<int64_t, int64_t> reward(int64_t item, int64_t num) { return {item, num}; }

struct CardLotteryLayerTest : scorelottery::ScoreLotteryTest {
    // The base class constructor has already decoded config when this runs, and weak below is
    // built from layer, so layer must stay declared before it.
    core::RefPtr<CardLotteryLayer> layer = CardLotteryLayer::create(config);
    core::WeakRef<CardLotteryLayer> weak{layer.get()};
    int hideEnds = 0;
    CardLotteryLayerTest() {
        stage.scene()->addChild(layer.get(), 3);
        layer->setHideEndEvent([this] { ++hideEnds; });
        layer->reset(kLevel);
        layer->setRewardInfo(kItems[kDrawnPosition - 1], amountOf(kLevel, kDrawnPosition));
        layer->show();
        layer = nullptr;  // the scene holds it; it removes itself at its end
        // Drops whatever the setup sent, so the opcode lists in the tests hold the draw's own
        // messages.
        server->clearSent();
        // Lets the layer finish appearing. The start countdown still reads 10 after this step, so
        // the tests count their seconds from here.
        stage.advance(0.31);
    }
    // Valid while the scene still holds the layer. Once a draw has closed, the tests look at
    // weak.lock() itself, because dereferencing it would then be a null access.
    CardLotteryLayer& draw() { return *weak.lock(); }
    // Searches in two steps because names repeat between panels: count_down is in three of them
    // and finish_btn in both double_panel and finish_panel.
    engine::Node* in(const char* panel, const char* name) {
        return Utility::seekChildByName(Utility::seekChildByName(draw().getRootNode(), panel), name);
    }
    // A failed ASSERT leaves this helper but not the test that called it, so later checks still
    // run and may fail as a consequence.
    void tapIn(const char* panel, const char* name) {
        engine::Node* node = in(panel, name);
        ASSERT_NE(node, nullptr) << panel << "/" << name;
        stage.stage().tap(engine::test::Stage::centreOf(*node));
    }
    void tapCard(int i) { ASSERT_TRUE(stage.tap("card_panel_" + std::to_string(i))); }
    // The cast is unchecked, so the panel must be one that has a count_down text.
    std::string countdown(const char* panel) {
        return static_cast<engine::ui::Text*>(in(panel, "count_down"))->getString();
    }
    bool shown(const char* panel) { return Utility::seekChildByName(draw().getRootNode(), panel)->isVisible(); }
    // Which of the four tip panels are shown, in the order start, choose, double, finish.
    std::string panels() {
        // One digit per panel, so "0010" means that the double panel alone is visible.
        std::string out;
        for (const char* p : {"start_panel", "choose_panel", "double_panel", "finish_panel"})
            out += shown(p) ? '1' : '0';
        return out;
    }
    std::pair<int64_t, int64_t> rewardOn(int card) {
        const auto& e = draw().getCard(card)->getEntry();
        return {e.item, e.num};
    }
    std::string backOf(int card) { return draw().getCard(card)->getEntry().backPic; }
    int count(const char* sound) {
        const auto s = stage.sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), sound));
    }
    // From the start state through the shuffle to the choice.
    void startAndShuffle() {
        tapIn("start_panel", "start_btn");
        // The first test finds the shuffle still running at 2.65 s and over at 2.75 s, so this is
        // just long enough.
        stage.advance(2.75);
        ASSERT_EQ(draw().getState(), State::Choose);
    }
    // A normal draw up to the double offer, picking card i.
    void drawUpToTheDoubleOffer(int i) {
        startAndShuffle();
        tapCard(i);
        // The reveal takes between 1.9 and 2.05 s, as the first test pins down.
        stage.advance(2.05);
        ASSERT_EQ(draw().getState(), State::DoubleOffer);
    }
    // Leaves the layer in Waiting, which no timer ends: the test must go on with handleShowDouble
    // or hide.
    void doubleAndPick(int i) {
        tapIn("double_panel", "double_btn");
        // This is 0.1 s longer than the wait after the start button.
        stage.advance(2.85);
        ASSERT_EQ(draw().getState(), State::Choose);
        tapCard(i);
        ASSERT_EQ(draw().getState(), State::Waiting);
    }
};

}  // namespace

TEST_F(CardLotteryLayerTest, ADrawWithoutDoublesShufflesRevealsTheDrawnRewardAndEndsOnce) {
    EXPECT_EQ(draw().getState(), State::Start);
    EXPECT_EQ(panels(), "1000");
    EXPECT_EQ(countdown("start_panel"), "10");
    // Before the shuffle the cards lie in table order, so card 4 shows 41627 with 12000.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(rewardOn(i), reward(kItems[i - 1], amountOf(kLevel, i)));
    tapCard(1);  // cards take no taps before the shuffle
    EXPECT_EQ(draw().getState(), State::Start);

    tapIn("start_panel", "start_btn");
    EXPECT_EQ(draw().getState(), State::Shuffling);
    EXPECT_EQ(panels(), "0000");
    // The two steps bracket the shuffle sound, which must come between 0.65 and 0.75 s after the
    // tap.
    stage.advance(0.65);
    EXPECT_EQ(count("sunvaleSound/draw_shuffle.mp3"), 0);
    stage.advance(0.1);
    EXPECT_EQ(count("sunvaleSound/draw_shuffle.mp3"), 1);
    stage.advance(1.9);
    EXPECT_EQ(draw().getState(), State::Shuffling);
    stage.advance(0.1);  // 2.75 s after the start
    EXPECT_EQ(draw().getState(), State::Choose);
    EXPECT_EQ(panels(), "0100");
    EXPECT_EQ(countdown("choose_panel"), "5");
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(draw().getCard(i)->isEffectShown(RewardCard::Effect::GoldenLight)) << i;

    // Starts the sound counts afresh, so the checks below see what the card tap and the later
    // closing play.
    stage.clearSounds();
    tapCard(2);
    EXPECT_EQ(count("sunvaleSound/draw_flop.mp3"), 1);
    EXPECT_EQ(count("sunvaleSound/click.mp3"), 0);
    EXPECT_EQ(draw().getState(), State::Revealing);
    // Card 2 showed 6000 of item 41626 before the shuffle. The picked card takes the drawn reward
    // whichever card it is.
    EXPECT_EQ(rewardOn(2), reward(kItems[kDrawnPosition - 1], 12000));
    // 12000 is above 10000, so it is written in ten thousands: 12000 / 10000 = 1.2.
    EXPECT_EQ(static_cast<engine::ui::Text*>(Utility::seekChildByName(draw().getCard(2), "reward_num"))->getString(),
              "x1.2万");
    // Sets, because the order of the other rewards is not fixed. Five cards that yield these five
    // distinct pairs must show each left-over reward exactly once, and reward 4 not a second time.
    std::set<std::pair<int64_t, int64_t>> others;
    for (int i : {1, 3, 4, 5, 6}) others.insert(rewardOn(i));
    std::set<std::pair<int64_t, int64_t>> expected;
    for (int j : {1, 2, 3, 5, 6}) expected.insert({kItems[j - 1], amountOf(kLevel, j)});
    EXPECT_EQ(others, expected);

    stage.advance(1.9);
    EXPECT_EQ(draw().getState(), State::Revealing);
    stage.advance(0.15);
    EXPECT_EQ(draw().getState(), State::DoubleOffer);
    EXPECT_EQ(panels(), "0010");
    EXPECT_EQ(countdown("double_panel"), "10");

    tapIn("double_panel", "finish_btn");
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kEnd});
    EXPECT_EQ(draw().getState(), State::Closing);
    draw().hide();  // the server's end message while closing changes nothing
    // Exactly one close sound shows that the second request to close did not start the closing
    // again.
    EXPECT_EQ(count("sunvaleSound/close.mp3"), 1);
    stage.advance(0.35);
    EXPECT_EQ(hideEnds, 1);
    EXPECT_EQ(weak.lock(), nullptr);  // removed itself
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kEnd});
}

TEST_F(CardLotteryLayerTest, CountdownsCarryAnIdleDrawToItsEnd) {
    // Seeds the shared generator to make the run repeatable. The checks below still accept any
    // card from 1 to 6.
    core::theRandom().seed(7);
    stage.advance(3.5);
    EXPECT_EQ(countdown("start_panel"), "7");  // 6.5 s left, rounded up
    // One tick for each whole second gone by: three after 3.5 s, ten when the countdown has run
    // out.
    EXPECT_EQ(count("sunvaleSound/draw_countdown.mp3"), 3);
    // 3.5 + 6.52 = 10.02 s, just past the ten seconds, so the shuffle has hardly begun and the
    // full 2.75 s wait still fits.
    stage.advance(6.52);
    EXPECT_EQ(count("sunvaleSound/draw_countdown.mp3"), 10);
    EXPECT_EQ(countdown("start_panel"), "0");
    EXPECT_EQ(draw().getState(), State::Shuffling);

    stage.advance(2.75);
    ASSERT_EQ(draw().getState(), State::Choose);
    // The choice counts down from 5, so 5.02 s without a tap makes the layer pick a card itself.
    stage.advance(5.02);
    ASSERT_EQ(draw().getState(), State::Revealing);  // a card was picked at random
    const int picked = draw().getPickedPosition();
    ASSERT_GE(picked, 1);
    ASSERT_LE(picked, 6);
    EXPECT_EQ(rewardOn(picked), reward(kItems[kDrawnPosition - 1], 12000));

    stage.advance(2.05);
    ASSERT_EQ(draw().getState(), State::DoubleOffer);
    // The double offer counts down from 10, and running out counts as declining: the end message
    // goes out without a tap.
    stage.advance(10.05);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kEnd});
    stage.advance(1);
    EXPECT_EQ(weak.lock(), nullptr);
    // Closing and removal must not send the end a second time.
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kEnd});
}

TEST_F(CardLotteryLayerTest, AWonFirstDoubleOffersASecondWhichAlwaysLeadsToTheFinish) {
    drawUpToTheDoubleOffer(3);
    tapIn("double_panel", "double_btn");
    // The count reads 0 during the first double and 1 during the second.
    EXPECT_EQ(draw().getDoubleCount(), 0);
    // The first double turns the six cards into the double deck at once.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(backOf(i), i % 2 == 0 ? "double_win" : "double_fail") << i;
    stage.advance(2.85);
    ASSERT_EQ(draw().getState(), State::Choose);
    tapCard(5);
    EXPECT_EQ(draw().getState(), State::Waiting);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kDouble});
    // Longer than any of the 5 and 10 s countdowns, so one still running would have changed the
    // state.
    stage.advance(20);  // no countdown while the server answers
    EXPECT_EQ(draw().getState(), State::Waiting);

    // The first argument decides the face of the picked card, the second whether another double
    // may be offered.
    draw().handleShowDouble(true, true);
    // Card 5 carried double_fail in the deck above. The server's result decides what the picked
    // card shows, not its place in the deck.
    EXPECT_EQ(backOf(5), "double_win");
    EXPECT_EQ(draw().getState(), State::Revealing);
    stage.advance(2.05);
    ASSERT_EQ(draw().getState(), State::DoubleOffer);

    // Remembers all six faces after the reveal, because the second double must start from them and
    // not from the alternating deck.
    std::vector<std::string> shownDeck;
    for (int i = 1; i <= 6; ++i) shownDeck.push_back(backOf(i));
    tapIn("double_panel", "double_btn");
    EXPECT_EQ(draw().getDoubleCount(), 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(backOf(i), shownDeck[i - 1]) << i;  // the deck already shown
    stage.advance(2.85);
    tapCard(1);
    EXPECT_EQ(sentOpcodes(), (std::vector<int>{kDouble, kDouble}));
    // Another double is allowed here as well, yet the draw goes to the finish, since the second
    // double is the last.
    draw().handleShowDouble(false, true);
    EXPECT_EQ(backOf(1), "double_fail");
    stage.advance(2.05);
    EXPECT_EQ(draw().getState(), State::Finish);
    EXPECT_EQ(panels(), "0001");
    tapIn("finish_panel", "finish_btn");
    EXPECT_EQ(sentOpcodes(), (std::vector<int>{kDouble, kDouble, kEnd}));
}

TEST_F(CardLotteryLayerTest, ALostDoubleWithoutAgainWaitsInTheFinishForTheButton) {
    drawUpToTheDoubleOffer(6);
    doubleAndPick(2);
    draw().handleShowDouble(false, false);
    EXPECT_EQ(backOf(2), "double_fail");
    stage.advance(2.05);
    ASSERT_EQ(draw().getState(), State::Finish);
    // Three times the longest countdown: the finish has none, so the end is sent on the button
    // alone.
    stage.advance(30);
    EXPECT_EQ(draw().getState(), State::Finish);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kDouble});
    tapIn("finish_panel", "finish_btn");
    EXPECT_EQ(sentOpcodes(), (std::vector<int>{kDouble, kEnd}));
}

TEST_F(CardLotteryLayerTest, ADrawnRewardOfNoPositionStillShowsOnThePickedCard) {
    // Item 41000 is reward 1, but there with 3000 pieces, so 777 matches no position in the table.
    draw().setRewardInfo(41000, 777);
    startAndShuffle();
    tapCard(3);
    EXPECT_EQ(rewardOn(3), reward(41000, 777));
    std::set<std::pair<int64_t, int64_t>> others, expected;
    for (int i : {1, 2, 4, 5, 6}) others.insert(rewardOn(i));
    // With no position to leave out, six rewards remain for five cards. The first five are dealt
    // and reward 6 is dropped.
    for (int j = 1; j <= 5; ++j) expected.insert({kItems[j - 1], amountOf(kLevel, j)});
    EXPECT_EQ(others, expected);
}

TEST_F(CardLotteryLayerTest, TheServersEndClosesTheDrawFromAnyStateWithoutAnEndMessage) {
    drawUpToTheDoubleOffer(1);
    draw().handleShowDouble(true, true);  // no double asked: ignored
    EXPECT_EQ(draw().getState(), State::DoubleOffer);
    doubleAndPick(4);

    draw().hide();  // the server's end message, while waiting
    EXPECT_EQ(draw().getState(), State::Closing);
    // A repeated end and a late double result both arrive while closing. Neither may restart the
    // draw or raise hideEnds above 1.
    draw().hide();
    draw().handleShowDouble(true, true);
    stage.advance(0.35);
    EXPECT_EQ(hideEnds, 1);
    EXPECT_EQ(weak.lock(), nullptr);
    // Outlasts the countdowns to show that none is left to send an end for a draw the server has
    // already ended.
    stage.advance(15);
    EXPECT_EQ(sentOpcodes(), std::vector<int>{kDouble});
}
