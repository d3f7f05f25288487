/*
 * Plays catches, bombs and lotteries through a CatchStaging and compares the wealth each seat's
 * panel shows with a small ledger kept on the test's side. A test stages an event, states the new
 * wealth through serverPays, then moves the manual stage time on until the coins have landed. The
 * staging has to hold back the part still in flight, so the shown wealth lags behind the ledger
 * and meets it at the end. Further tests use the same fixture to check which win effect, drop
 * display, bomb lock or relief marker a seat gets, with view 0 as the player's own seat.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../BattleField.h"
#include "core/Clock.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "marlinor/Game/views/field/CatchStaging.h"
#include "marlinor/Game/views/Config/BombConfig.h"
#include "marlinor/Game/views/hud/CountDownPanel.h"
#include "marlinor/Game/views/GameSceneWidgets.h"
#include "marlinor/Game/views/effects/NodeDropItem.h"
#include "marlinor/Game/views/effects/NodeEffectBoss.h"
#include "marlinor/Game/views/effects/NodeEffectMedium.h"
#include "marlinor/Game/views/effects/NodeEffectSpecial.h"
#include "marlinor/Game/views/effects/RichEffectBig.h"
#include "marlinor/Game/views/hud/UseBombPanel.h"
#include "marlinor/Game/views/hud/UserPanel.h"

namespace marlinor::test {
namespace {

// Starting wealth of every seat, in the ledger and on the panel alike, so expectations read as
// this plus what was won.
constexpr int64_t kStartWealth = 1000;

// A caught-fish record as the protocol client gives it.
core::Json caught(uint32_t index, int type, int64_t value, core::Json related = core::Json::array(),
                  core::Json items = core::Json::object(), int64_t addition = 0) {
    // The related records nest under relateFishes and have the same form as the outer one. The
    // value and the addition stay separate fields, so a record of value 20 and addition 5 stands
    // for 25 gold.
    return {{"index", index}, {"fishType", type},       {"effect", -1}, {"value", value}, {"wealthAddition", addition},
            {"items", items}, {"relateFishes", related}};
}

// The battle's staging over a real field, with every seat's panel, effects
// and drop display, and a server that states each seat's wealth.
struct CatchStagingTest : BattleField {
    CatchStagingTest() {
        // A fixed start time lets the bomb test compare the stored time of use with the clock by
        // equality. The destructor goes back to real time, since the clock is shared by the whole
        // process.
        core::theClock().setEpochMillis(1'700'000'000'000);
        mainPanel = engine::Node::create();
        stage.scene()->addChild(mainPanel, 2);
        staging = CatchStaging::create(stage.scene(), mainPanel.get(), field.get());
        stage.scene()->addChild(staging);
        // View 0 is the own seat from here on. The choice between the big and the medium effect,
        // the countdown and the relief event without a view all depend on it.
        staging->setMyViewId(0);
        big = RichEffectBig::create();
        mainPanel->addChild(big);
        staging->setRichEffectBig(big.get());
        // The staging reaches the cannon's lock through this hook, so a test can read the result
        // back with isBombLock.
        staging->funcSetBombLock = [this](int view, bool on) { cannon(view).setBombLock(on); };
        for (int v = 0; v < 4; ++v) {
            auto& s = seats[static_cast<size_t>(v)];
            s.panel = UserPanel::create(v);
            s.medium = NodeEffectMedium::create(v);
            s.special = NodeEffectSpecial::create(v);
            s.boss = NodeEffectBoss::create(1);
            s.dropItem = NodeDropItem::create(v);
            s.tip = engine::ui::ImageView::create();
            // The braced list needs one element type, hence the casts of the six widget classes to
            // their common base.
            for (engine::Node* n :
                 {static_cast<engine::Node*>(s.panel.get()), static_cast<engine::Node*>(s.medium.get()),
                  static_cast<engine::Node*>(s.special.get()), static_cast<engine::Node*>(s.boss.get()),
                  static_cast<engine::Node*>(s.dropItem.get()), static_cast<engine::Node*>(s.tip.get())})
                mainPanel->addChild(n);
            // The seat is given raw pointers. The references in seats keep the widgets alive for
            // as long as the fixture lives.
            staging->setSeat(v, {s.panel.get(), &cannon(v), s.medium.get(), s.special.get(), s.boss.get(),
                                 s.dropItem.get(), s.tip.get()});
            // Ledger and panel must start equal, or every later comparison would be off by the
            // difference.
            server[static_cast<size_t>(v)] = kStartWealth;
            staging->handleUpdateUserWealth(v, kStartWealth);
        }
    }
    ~CatchStagingTest() override { core::theClock().useRealTime(); }

    // The server's side of a catch: the wealth goes up by the total, and it
    // says so (as a later fire answer or wealth update would).
    void serverPays(int view, int64_t total) {
        // The staging is told the new absolute wealth, not the increase. After a catch of 20 it
        // hears 1020, and has to work out for itself how much of that is still in flight.
        server[static_cast<size_t>(view)] += total;
        staging->handleUpdateUserWealth(view, server[static_cast<size_t>(view)]);
    }
    // What the player would read on the panel, which may be less than the ledger while coins are
    // flying.
    int64_t shown(int view) { return seats[static_cast<size_t>(view)].panel->getWealth(); }

    // Owning references to one seat's widgets; the array index is the view.
    struct SeatWidgets {
        core::RefPtr<UserPanel> panel;
        core::RefPtr<NodeEffectMedium> medium;
        core::RefPtr<NodeEffectSpecial> special;
        core::RefPtr<NodeEffectBoss> boss;
        core::RefPtr<NodeDropItem> dropItem;
        core::RefPtr<engine::ui::ImageView> tip;
    };
    core::RefPtr<engine::Node> mainPanel;
    core::RefPtr<CatchStaging> staging;
    core::RefPtr<RichEffectBig> big;
    std::array<SeatWidgets, 4> seats;
    std::array<int64_t, 4> server{};
};

// ---- the ledger ----

struct CatchShape {
    // One catch to play. The total is handed over beside the records instead of being summed from
    // them, and the fish on the field need not match the records, so a shape can name a fish that
    // is absent.
    const char* name;
    std::vector<std::pair<uint32_t, int>> fishes;  // on the field: index and type
    core::Json records;
    int64_t total;
};

// The shapes differ in how the gold can get lost or be paid twice: fish that are not on the field,
// related fish worth 0, a type 99 record, and gold outside the values. In the skin shape the
// record says 20 with an addition of 5, so the total of 25 is reached only if the addition is paid
// too. In the electric shape the related record 9 has no fish, and the 700 must still arrive once.
std::vector<CatchShape> catchShapes() {
    using J = core::Json;
    return {
        {"ordinary", {{1, 1}}, J::array({caught(1, 1, 20)}), 20},
        {"ordinary with items",
         {{1, 16}},
         J::array({caught(1, 16, 200, J::array(), {{"41626", 2}, {"41627", 1}})}),
         200},
        {"two ordinary", {{1, 1}, {2, 22}}, J::array({caught(1, 1, 20), caught(2, 22, 600)}), 620},
        {"bomb",
         {{1, 151}, {2, 1}, {3, 1}},
         J::array({caught(1, 151, 900, J::array({caught(2, 1, 0), caught(3, 1, 0)}))}),
         900},
        {"electric",
         {{1, 154}, {2, 1}},
         J::array({caught(1, 154, 700, J::array({caught(2, 1, 0), caught(9, 1, 0)}))}),
         700},
        {"missing fish", {}, J::array({caught(5, 1, 20)}), 20},
        {"missing bomb fish", {{2, 1}}, J::array({caught(5, 151, 900, J::array({caught(2, 1, 0)}))}), 900},
        {"hit-only fish with value", {{1, 153}}, J::array({caught(1, 153, 300)}), 300},
        {"hit-only fish without value", {{1, 153}}, J::array({caught(1, 153, 0)}), 0},
        {"unknown type", {{1, 1}}, J::array({caught(1, 1, 20), caught(7, 99, 40)}), 60},
        {"zero total", {{1, 1}}, J::array({caught(1, 1, 0)}), 0},
        {"skin extra beyond the values", {{1, 1}}, J::array({caught(1, 1, 20, J::array(), J::object(), 5)}), 25},
    };
}

TEST_F(CatchStagingTest, AfterEveryCoinLandsEachSeatShowsTheServersWealth) {
    // Each shape is played for the own seat 0 and for seat 2, on one staging. The wealth therefore
    // adds up from shape to shape, and an error in one would carry over into the next.
    for (const auto& shape : catchShapes())
        for (int view : {0, 2}) {
            SCOPED_TRACE(std::string(shape.name) + ", view " + std::to_string(view));
            // The index spreads the fish out: fish 1 stands at x 360 and fish 2 at x 420.
            for (const auto& [index, type] : shape.fishes) fishAt(index, {300.0 + 60 * index, 400}, type);
            staging->handleCatchFish(view, shape.records, shape.total, false);
            // The server speaks while the coins are still flying, which is the hard case: the
            // panel must not take over the new wealth at once and then add the coins on top.
            serverPays(view, shape.total);
            // Nothing of the catch shows before its coins land, nor does anything overshoot.
            EXPECT_LE(shown(view), server[static_cast<size_t>(view)]);
            // Long enough for the four second wait of a bomb fish and the coin flights after it.
            stage.advance(12);
            // Gold still waiting would be held back from every later wealth update, so the pending
            // sum has to return to exactly 0.
            EXPECT_EQ(staging->getWaitFishGold(view), 0);
            EXPECT_EQ(shown(view), server[static_cast<size_t>(view)]);
            // A later word of the server changes nothing either.
            staging->handleUpdateUserWealth(view, server[static_cast<size_t>(view)]);
            EXPECT_EQ(shown(view), server[static_cast<size_t>(view)]);
            // The next round uses the same indexes again, so a fish that outlived its catch has to
            // go first.
            for (const auto& [index, type] : shape.fishes)
                if (auto* f = field->findRunningFish(index)) f->destroy();
        }
}

TEST_F(CatchStagingTest, AMissingFishIsPaidOnceAtOnceAndABombFishAfterFourSeconds) {
    // No fish 5 was put on the field, so there is nothing to wait for: 700 shows as soon as the
    // server's word is in, although type 154 is a special fish.
    staging->handleCatchFish(1, core::Json::array({caught(5, 154, 700)}), 700, false);
    serverPays(1, 700);
    EXPECT_EQ(shown(1), kStartWealth + 700);
    // Six more seconds show that no delayed payment follows; a second one would give 2400.
    stage.advance(6);
    EXPECT_EQ(shown(1), kStartWealth + 700);

    fishAt(1, {500, 400}, 151);
    staging->handleCatchFish(0, core::Json::array({caught(1, 151, 900)}), 900, false);
    serverPays(0, 900);
    // The two readings, at 3.9 s and 4.1 s, pin the payment to the four second mark: 1000 before
    // it and 1900 after it.
    stage.advance(3.9);
    EXPECT_EQ(shown(0), kStartWealth);
    stage.advance(0.2);
    EXPECT_EQ(shown(0), kStartWealth + 900);
}

TEST_F(CatchStagingTest, ItemsOfACatchShowOnTheSeatsDropDisplayHalfASecondApart) {
    fishAt(1, {500, 400}, 1);
    staging->handleCatchFish(
        2, core::Json::array({caught(1, 1, 20, core::Json::array(), {{"41626", 1}, {"41627", 1}})}), 20, false);
    auto* display = seats[2].dropItem.get();
    bool shownFirst = false;
    double firstAt = 0, secondAt = 0;
    // The loop ends with the second item or after 6 s. If that item never comes, secondAt stays 0
    // and the check of the difference below fails.
    for (double t = 0; t < 6 && secondAt == 0; t += 1.0 / 60) {
        stage.tick();
        // Both items appear on this one sprite in turn, so the change of its frame to 41627.png
        // marks the start of the second.
        auto* img = dynamic_cast<engine::Sprite*>(Utility::seekChildByName(display, "imgItem"));
        ASSERT_NE(img, nullptr);
        if (!shownFirst && display->isVisible()) {
            shownFirst = true;
            firstAt = t;
        }
        if (shownFirst && img->getSpriteFrameName() == "41627.png") secondAt = t;
    }
    ASSERT_TRUE(shownFirst);
    // The tolerance is three frames of 1/60 s, as the times are read once a frame.
    EXPECT_NEAR(secondAt - firstAt, 0.5, 0.05);
}

// ---- the win effect ----

enum class Win { None, Big, Medium, Special, Boss };

// Reports the first visible effect in the order big, boss, special, medium. The big effect belongs
// to no seat, so it counts for whichever view is asked; the others are looked up in the view's own
// seat.
Win shownWin(CatchStagingTest& t, int view) {
    const auto& s = t.seats[static_cast<size_t>(view)];
    if (t.big->isVisible()) return Win::Big;
    if (s.boss->isVisible()) return Win::Boss;
    if (s.special->isVisible()) return Win::Special;
    if (s.medium->isVisible()) return Win::Medium;
    return Win::None;
}

// Plays one catch per case and looks twice, just before the effect is due and just after, so that
// an early effect fails as much as a late one.
TEST_F(CatchStagingTest, WinEffectChoice) {
    struct Case {
        const char* name;
        int view;
        std::vector<int> types;  // one caught fish per type, 100 gold each
        int64_t total;
        double before, at;  // none shown at before seconds, the win shown at at
        Win win;
        const char* picture;  // the medium badge's icon, when it has one
    };
    // The own seat gets the big effect at multiple 60, where another seat gets the medium badge.
    // When several fish are caught the badge shows the one with the highest multiple: 34 then 22
    // shows 22's icon, while the tie of 16 and 34 keeps 16's. The bomb fish rows show two delays:
    // the own win comes at about 4 s, and the other seat's is still absent at 4.5 s and there by
    // 5.1 s.
    const Case cases[] = {
        {"own multiple 60", 0, {22}, 100, 0, 1.0 / 30, Win::Big, nullptr},
        {"other multiple 60", 1, {22}, 100, 0, 1.0 / 30, Win::Medium, "jinjiaodawang"},
        {"own multiple 20", 0, {16}, 100, 0, 1.0 / 30, Win::Medium, "sheyao"},
        {"tie keeps the earlier", 3, {16, 34}, 200, 0, 1.0 / 30, Win::Medium, "sheyao"},
        {"bigger later wins", 3, {34, 22}, 200, 0, 1.0 / 30, Win::Medium, "jinjiaodawang"},
        {"own multiple 2", 0, {1}, 100, 0, 1, Win::None, nullptr},
        {"total 0", 0, {22}, 0, 0, 1, Win::None, nullptr},
        {"own hit-only fish is never big", 0, {153}, 100, 0.5, 1.5, Win::Special, nullptr},
        {"other boss", 2, {201}, 100, 0, 1.0 / 30, Win::Boss, nullptr},
        {"own boss is big", 0, {201}, 100, 0, 1.0 / 30, Win::Big, nullptr},
        {"other bomb fish after four seconds and the special delay", 1, {151}, 100, 4.5, 5.1, Win::Special, nullptr},
        {"own bomb fish after four seconds", 0, {151}, 100, 3.9, 4.1, Win::Big, nullptr},
    };
    // Counts on over all cases, so a fish left from an earlier case cannot be mistaken for one of
    // the current case.
    uint32_t next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Json records = core::Json::array();
        for (int type : c.types) {
            fishAt(next, {600, 400}, type);
            // A case with total 0 must have records worth 0 as well, or records and total would
            // contradict each other.
            records.push_back(caught(next++, type, c.total == 0 ? 0 : 100));
        }
        staging->handleCatchFish(c.view, records, c.total, false);
        // With before at 0 this checks the moment right after the call: the effect starts on a
        // later frame, not inside handleCatchFish.
        stage.advance(c.before);
        EXPECT_EQ(shownWin(*this, c.view), Win::None);
        stage.advance(c.at - c.before);
        EXPECT_EQ(shownWin(*this, c.view), c.win);
        if (c.picture) {
            auto* role =
                dynamic_cast<engine::ui::ImageView*>(Utility::seekChildByName(seats[c.view].medium.get(), "imgRole"));
            ASSERT_NE(role, nullptr);
            EXPECT_EQ(role->getRenderFile(), std::string(NodeEffectMedium::kIconFolder) + c.picture + ".png");
        }
        // Lets the effects and coins of this case run out before the widgets are reset, so that
        // none of them appears during the next case.
        stage.advance(8);
        for (auto& s : seats) s.medium->setVisible(false);
        big->setVisible(false);
        for (const auto& [index, fish] : field->getRunningFishes()) fish->setVisible(true);
    }
}

TEST_F(CatchStagingTest, QuakeStepsFollowTheMultiple) {
    struct Case {
        double t;
        int moves;
    };
    // The steps are a hundred times the argument without the fraction: the root of 0.6 is about
    // 0.7746, which gives 77.
    for (const Case c : {Case{std::sqrt(0.6), 77}, Case{1, 100}, Case{1.5, 150}}) {
        SCOPED_TRACE(c.t);
        // Each step is a 0.01 s wait, so the shake lasts one frame of 0.01 s per step.
        int frames = 0;
        staging->quakeScreen(c.t);
        // The shake runs as an action of the scene itself, so its end shows in the action count.
        // The cap of 400 keeps a shake that does not end from hanging the test, and is far enough
        // from the expected counts to fail the check.
        while (stage.scene()->getNumberOfRunningActions() > 0 && frames < 400) {
            stage.tick(0.01);
            ++frames;
        }
        EXPECT_NEAR(frames, c.moves, 1);
        // The steps must bring the scene back to its origin, or each quake would leave the whole
        // picture shifted.
        EXPECT_EQ(stage.scene()->getPosition(), (engine::Vec2{0, 0}));
    }
}

// ---- bombs ----

TEST_F(CatchStagingTest, BombFlowOnTheManualClock) {
    BombConfig::reload();
    auto drawer = UseBombPanel::create();
    auto countDown = CountDownPanel::create();
    stage.scene()->addChild(drawer);
    stage.scene()->addChild(countDown);
    staging->setBombWidgets(drawer.get(), countDown.get());
    int launches = 0;
    // Counts how often the countdown runs out by itself. After a launch by hand it has to stay at
    // 0.
    countDown->setCountDownCallFunc([&] { ++launches; });
    const int64_t copper = BombConfig::BombId::Copper;
    // The drawer needs a stock of this bomb before getBomb has an entry to return, which the
    // progress check below relies on.
    drawer->setBombCount(copper, 2);
    ASSERT_NE(drawer->getBomb(copper), nullptr);

    staging->handleUseBomb(0, copper, 0);
    EXPECT_TRUE(staging->isWaitingLaunch());
    EXPECT_TRUE(countDown->isVisible());
    EXPECT_TRUE(field->isBombLocking());
    EXPECT_TRUE(cannon(0).isBombLock());
    // Equality holds because no stage time passes between the use and this read.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UseBombPanel::lastUseKey(copper)),
              core::theClock().epochSeconds());
    EXPECT_DOUBLE_EQ(drawer->getBomb(copper)->getProgress()->getPercentage(), 100);

    // Three whole seconds have gone, so a count from ten stands at 7. The extra 0.05 s keeps the
    // reading clear of the frame on which the number changes.
    stage.advance(3.05);
    EXPECT_EQ(stage.stage().text("Time"), "7");

    staging->handleLaunchBomb(0);
    EXPECT_FALSE(countDown->isVisible());
    EXPECT_FALSE(field->isBombLocking());
    EXPECT_FALSE(cannon(0).isBombLock());
    // The locks go at the launch itself, but the waiting state lasts about half a second longer:
    // still set at 0.45 s, cleared by 0.55 s.
    stage.advance(0.45);
    EXPECT_TRUE(staging->isWaitingLaunch());
    stage.advance(0.1);
    EXPECT_FALSE(staging->isWaitingLaunch());
    // More than the seven seconds that were left on the countdown, so a timer still running would
    // reach its end here.
    stage.advance(10);
    EXPECT_EQ(launches, 0);  // stopped on launch, so its hook never fires

    staging->handleBombExplode(0, 5000, copper, 1);
    serverPays(0, 5000);
    EXPECT_EQ(shown(0), kStartWealth);
    // Gold and effect come together between 1.35 s and 1.45 s after the explosion. Until then the
    // 5000 already stated by the server must stay off the panel.
    stage.advance(1.35);
    EXPECT_EQ(shown(0), kStartWealth);
    EXPECT_FALSE(big->isVisible());
    stage.advance(0.1);
    EXPECT_TRUE(big->isVisible());
    EXPECT_EQ(shown(0), kStartWealth + 5000);
    EXPECT_EQ(staging->getWaitFishGold(0), 0);

    // Another seat's bomb: its own lock and sound, none of the own widgets.
    staging->handleUseBomb(2, copper, 0);
    EXPECT_TRUE(cannon(2).isBombLock());
    EXPECT_FALSE(countDown->isVisible());
    EXPECT_FALSE(staging->isWaitingLaunch());
    // For another seat the same explosion leads to the medium effect, and the 800 go to that
    // seat's own wealth.
    staging->handleBombExplode(2, 800, copper, 1);
    serverPays(2, 800);
    stage.advance(1.5);
    EXPECT_TRUE(seats[2].medium->isVisible());
    EXPECT_EQ(shown(2), kStartWealth + 800);
}

TEST_F(CatchStagingTest, TheFinalSkillsEndShowsTheServersWealthAtOnceAndItsCoinsPayNothingMore) {
    fishAt(1, {500, 400}, 1);
    fishAt(2, {600, 400}, 151);
    fishAt(3, {700, 400}, 152);
    int angerWins = 0;
    // The values 20, 900, 0 and 50 add up to the 970 of the total. Fish 9 is not on the field, and
    // fish 3 is worth nothing yet has to die like the others.
    const auto records =
        core::Json::array({caught(1, 1, 20), caught(2, 151, 900), caught(3, 152, 0), caught(9, 1, 50)});
    // Here the server's wealth comes with the call, so serverPays is not used and the panel must
    // stand at 1970 at once.
    staging->handleEndFinalSkill(0, kStartWealth + 970, 970, records, [&](int64_t) { ++angerWins; });
    EXPECT_EQ(shown(0), kStartWealth + 970);
    EXPECT_EQ(angerWins, 1);
    // A dying fish may already be off the list of running fish, so either state counts. The null
    // test comes first to guard the second lookup.
    EXPECT_TRUE(field->findRunningFish(3) == nullptr || field->findRunningFish(3)->isDead());
    // Covers the four second delay of the bomb fish. If its coins were still paid, the panel would
    // rise by another 900.
    stage.advance(8);
    EXPECT_EQ(shown(0), kStartWealth + 970);
    EXPECT_EQ(staging->getWaitFishGold(0), 0);
}

// ---- lotteries ----

TEST_F(CatchStagingTest, OverlappingDragonLotteriesOfTwoSeatsLoseNoReward) {
    // Each start announces a reward that is to stay hidden until the end, while the server counts
    // it at once. The two lotteries overlap so that one shared record of the pending reward would
    // be caught out.
    staging->handleStartDragonLottery(0, 3000);
    serverPays(0, 3000);
    staging->handleStartDragonLottery(2, 5000);
    serverPays(2, 5000);
    EXPECT_TRUE(seats[2].tip->isVisible());
    EXPECT_EQ(shown(0), kStartWealth);
    EXPECT_EQ(shown(2), kStartWealth);
    // The second start cleared the client's record of the first seat's reward.
    staging->handleEndDragonLottery(0, std::nullopt);
    staging->handleEndDragonLottery(2, 5000);
    EXPECT_FALSE(seats[2].tip->isVisible());
    EXPECT_TRUE(big->isVisible());
    EXPECT_TRUE(seats[2].special->isVisible());
    // Seat 0 has to reach 4000 although its end came without an amount, and seat 2 has to reach
    // 6000.
    stage.advance(2);
    for (int view : {0, 2}) {
        EXPECT_EQ(staging->getWaitFishGold(view), 0);
        EXPECT_EQ(shown(view), server[static_cast<size_t>(view)]);
    }
}

TEST_F(CatchStagingTest, ScoreLotteryGoldGoesToTheWealthAndOtherItemsToTheDropDisplay) {
    auto drawer = UseBombPanel::create();
    stage.scene()->addChild(drawer);
    // The countdown may be null when a test needs the drawer alone.
    staging->setBombWidgets(drawer.get(), nullptr);
    // Gold won here is added to the panel directly, with no word from the server: 1000 becomes
    // 1400.
    staging->handleEndScoreLottery(0, CatchStaging::kGoldItem, 400);
    EXPECT_EQ(shown(0), kStartWealth + 400);
    EXPECT_TRUE(big->isVisible());
    // The 2 is a number of bombs, not gold, so the wealth has to stay at 1400 while the drop
    // display shows.
    staging->handleEndScoreLottery(0, BombConfig::BombId::Gold, 2);
    EXPECT_EQ(shown(0), kStartWealth + 400);
    EXPECT_TRUE(seats[0].dropItem->isVisible());
    EXPECT_TRUE(stage.stage().isShown("arrow"));
    // The room lottery's reward arrives as text and must be added as a number, giving 2500.
    staging->handleEndRoomLottery(3, "1500");
    EXPECT_EQ(shown(3), kStartWealth + 1500);
    EXPECT_TRUE(seats[3].medium->isVisible());
}

TEST_F(CatchStagingTest, TheReliefMarkerShowsOnlyForABrokeSeat) {
    std::array<core::RefPtr<GameSceneWidgets::StandInReliefMarker>, 4> markers;
    for (int v = 0; v < 4; ++v) {
        markers[v] = core::make<GameSceneWidgets::StandInReliefMarker>();
        markers[v]->setVisible(false);
        stage.scene()->addChild(markers[v]);
        // This is a copy of the seat's pointers, so the marker takes effect only when the copy is
        // handed back with setSeat.
        auto seat = staging->getSeat(v);
        seat.relief = markers[v].get();
        staging->setSeat(v, seat);
    }
    // Own seat: broke on screen but a catch still pending.
    fishAt(1, {500, 400}, 1);
    server[0] = 0;
    staging->handleCatchFish(0, core::Json::array({caught(1, 1, 20)}), 20, false);
    // The server says 20 and all 20 are still in flight, so the panel shows 0 although the player
    // is not broke.
    staging->handleUpdateUserWealth(0, 20);
    ASSERT_EQ(shown(0), 0);
    // Without a view the event is for the own seat. The marker must stay hidden, as the pending 20
    // would soon end the shortage.
    staging->onEventReliefShow(std::nullopt, true);
    EXPECT_FALSE(markers[0]->isVisible());
    // Once the coins have landed nothing is pending, so a wealth of 0 now really means an empty
    // seat.
    stage.advance(3);
    staging->handleUpdateUserWealth(0, 0);
    staging->onEventReliefShow(std::nullopt, true);
    EXPECT_TRUE(markers[0]->isVisible());
    staging->onEventReliefShow(0, false);
    EXPECT_FALSE(markers[0]->isVisible());
    // Another seat only needs an empty wealth.
    staging->onEventReliefShow(2, true);
    EXPECT_FALSE(markers[2]->isVisible());
    staging->handleUpdateUserWealth(2, 0);
    staging->onEventReliefShow(2, true);
    EXPECT_TRUE(markers[2]->isVisible());
}

TEST(CatchStagingWidgets, TheSceneGetsTheseClassesByName) {
    // Fills a table of factories that outlives this test, which is why the names are removed again
    // at the end.
    CatchStaging::registerWidgets();
    FishStage stage;
    using W = GameSceneWidgets;
    EXPECT_NE(dynamic_cast<UserPanel*>(W::make<W::SeatPanel, W::StandInSeatPanel>("UserPanel", 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<UseBombPanel*>(W::make<W::BombDrawer, W::StandInBombDrawer>("UseBombPanel", -1).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CountDownPanel*>(W::make<W::CountDown, W::StandInCountDown>("CountDownPanel", -1).get()),
              nullptr);
    // The registered name and the class differ here: RichEffectMedium yields a NodeEffectMedium.
    EXPECT_NE(dynamic_cast<NodeEffectMedium*>(W::makePlain("RichEffectMedium", 2).get()), nullptr);
    EXPECT_NE(dynamic_cast<NodeDropItem*>(W::makePlain("NodeDropItem", 2).get()), nullptr);
    // Takes out more names than were checked above, since registerWidgets adds them all at once; a
    // leftover would change which widgets later tests in this process receive.
    for (const char* name :
         {"UserPanel", "UseBombPanel", "CountDownPanel", "RichEffectBig", "RichEffectMedium", "NodeEffectSpecial",
          "NodeDropItem", "PanelUserInfo", "TipPanel", "RichEffectAnger", "NodeSpecialComing", "ReliefPanel"})
        W::factories().remove(name);
}

}  // namespace
}  // namespace marlinor::test
