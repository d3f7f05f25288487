// What the lobby puts up after its entry: the pop-up queue (switched on by
// the pop-up table, once a day with day control, one dialog at a time), the
// daily sign-in prompt and the first-login intro, once per user.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "engine/platform/Application.h"
#include "engine/storage/UserDefault.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "marlinor/Common/ApiEventMgr.h"
#include "marlinor/Common/GameEvents.h"
#include "marlinor/Common/SunvaleConfig.h"
#include "marlinor/Hall/Config/PopoutConfig.h"
#include "marlinor/Hall/Popout/NodePopout.h"
#include "marlinor/Hall/Sail/LayerSail.h"
#include "../LobbyFixture.h"

namespace marlinor {
namespace {

// The queue, the intro and the sign-in prompt run against a whole lobby. Dialogs named to record()
// turn up in `opened` under their names, so a test tells by count() whether the queue has opened
// one.
class PopoutQueueTest : public test::LobbyFixture {
protected:
    // The user id goes in first: the intro is remembered per user and firstLoginKey() takes no
    // argument, so the key is asked for after the user is known. Clearing it makes the user one
    // who has not been greeted.
    PopoutQueueTest() {
        me().setId(20002);
        for (const char* name : {"LayerBag", "LayerActivity", "LayerFriend", "LayerSignIn"}) record(name);
        engine::UserDefault::getInstance()->setBoolForKey(LayerSail::firstLoginKey(), false);
    }
    // The config gets its own copy of the table, so a later change to `t` has no effect until
    // table() is called again.
    void table(const core::Json& t) { theSunvaleConfig->set("PopoutConfig", std::make_shared<core::Json>(t)); }
    // Three rows for three cases: LayerBag names a page, LayerActivity leaves it out, and
    // LayerFriend is switched off by its own isShow. `on` switches the table as a whole.
    static core::Json rows(bool on) {
        return {{"isShowPopout", on},
                {"isDayControl", false},
                {"PopoutLayer", {{{"layer", "LayerBag"}, {"isShow", true}, {"pageId", 2}},
                                 {{"layer", "LayerActivity"}, {"isShow", true}},
                                 {{"layer", "LayerFriend"}, {"isShow", false}}}}};
    }
    // Looked up afresh at each call and null when no queue is up, so a null result also tells that
    // a finished queue has taken itself off the scene.
    NodePopout* queue() { return dynamic_cast<NodePopout*>(stage.scene()->getChildByName("NodePopout")); }
    // The user-info and sign-in replies, as the web client hands them to the lobby.
    void userInfo(const core::Json& reply) { scene->handleRequstUserInfo(true, reply); }
};

TEST_F(PopoutQueueTest, TheQueueShowsItsRowsOneAtATimeAndOnlyOnceARun) {
    table(rows(false));
    lobby();
    EXPECT_EQ(queue(), nullptr) << "switched off";
    // The entry with the table switched off must not count as this run's showing, or the queue
    // would be missing here.
    table(rows(true));
    lobby();
    ASSERT_NE(queue(), nullptr);
    ASSERT_TRUE(opened.count("LayerBag"));
    // The row's pageId arrives as the dialog's sole argument.
    EXPECT_EQ(opened["LayerBag"]->shownWith, core::Args{int64_t{2}});
    EXPECT_EQ(opened["LayerBag"]->getParent(), queue());
    EXPECT_FALSE(opened.count("LayerActivity"));

    // Closed: its notice comes after its own 0.3 s, the next one 0.3 s later.
    opened["LayerBag"]->hide();
    // At 0.35 s the notice (0.3 s) is out but the wait after it is not over. The next 0.3 s brings
    // the clock to 0.65 s, past the 0.6 s at which LayerActivity is due.
    stage.advance(0.35);
    EXPECT_FALSE(opened.count("LayerActivity"));
    stage.advance(0.3);
    ASSERT_TRUE(opened.count("LayerActivity"));
    EXPECT_EQ(opened["LayerActivity"]->shownWith, core::Args{int64_t{1}}) << "no page: 1";
    EXPECT_FALSE(opened.count("LayerFriend"));
    opened["LayerActivity"]->hide();
    // The one row left is LayerFriend with isShow false, so the queue has nothing more to open and
    // goes within this half second.
    stage.advance(0.5);
    EXPECT_EQ(queue(), nullptr);
    // noShowPopout is optional: unset counts as not yet seen. The queue sets it on reaching its
    // end, and with the table still switched on it is what keeps the next entry free of a queue.
    EXPECT_TRUE(hall::theHallDataMgr->noShowPopout.value_or(false));
    opened.clear();
    lobby();
    EXPECT_EQ(queue(), nullptr) << "seen to its end once this run";
}

TEST_F(PopoutQueueTest, DayControlShowsTheQueueOnTheFirstTableOfADay) {
    auto& storage = *engine::UserDefault::getInstance();
    for (bool sameDay : {true, false}) {
        SCOPED_TRACE(sameDay);
        // The stored date is written anew for both passes, because handling the table leaves
        // today's date behind.
        storage.setStringForKey(PopoutConfig::kDateKey, sameDay ? PopoutConfig::today() : "01/01/99");
        core::Json t = rows(true);
        t["isDayControl"] = true;
        // build() gets the table before table() copies it, so the config holds `t` as build() left
        // it.
        PopoutConfig::build(t);
        table(t);
        lobby();
        EXPECT_EQ(queue() != nullptr, !sameDay);
        // Today's date is stored whether or not the queue came up, so a second table on the same
        // day would fall under the first pass and show nothing.
        EXPECT_EQ(storage.getStringForKey(PopoutConfig::kDateKey, ""), PopoutConfig::today());
    }
}

// A dialog that goes without its notice never holds the lobby under the queue.
TEST_F(PopoutQueueTest, TheQueueMovesOnWhenADialogLeavesOrStaysHiddenWithoutItsNotice) {
    table(rows(true));
    lobby();
    ASSERT_TRUE(opened.count("LayerBag"));
    // Taken off without hide(), so no notice follows; the queue has to see for itself that its
    // dialog has gone.
    opened["LayerBag"]->removeFromParent();
    stage.advance(1);
    ASSERT_TRUE(opened.count("LayerActivity"));
    opened["LayerActivity"]->setPopoutLayer();
    // Here the dialog stays a child of the queue and is merely invisible, which the queue puts up
    // with for kHiddenLimit seconds.
    opened["LayerActivity"]->setVisible(false);
    // The check falls 0.6 s before the limit, when the queue must still wait, and the next one 0.4
    // s after it, when it must have given up.
    stage.advance(NodePopout::kHiddenLimit - 0.6);
    EXPECT_NE(queue(), nullptr);
    stage.advance(1);
    EXPECT_EQ(queue(), nullptr);
}

TEST_F(PopoutQueueTest, ARowWhoseDialogIsNotBuiltIsPassedOver) {
    // The row stays in the table with isShow true; what is missing is the layer to build for it.
    // LayerActivity is expected without any further advance, so the pass over costs no closing
    // wait.
    lobbyLayers().remove("LayerBag");
    table(rows(true));
    lobby();
    ASSERT_TRUE(opened.count("LayerActivity"));
    EXPECT_EQ(opened["LayerActivity"]->getParent(), queue());
}

TEST_F(PopoutQueueTest, TheIntroGreetsAFirstLoginOncePerUser) {
    // The intro's button leads to the fishing game, which therefore has to be there before the
    // lobby is entered.
    fishingGame(root.get());
    table(rows(false));
    lobby();
    auto intro = [&] { return dynamic_cast<LayerSail*>(scene->getChildByName("LayerSail")); };
    struct Case {
        const char* what;
        core::Json reply;
        bool shown;
    };
    // The order counts, as the cases share one user and one lobby. The first three must leave the
    // key unset, or the fourth would show nothing, and the fifth stays away because the fourth has
    // set it. A RegisterPkgId of 0 bars the intro, while a missing one does not.
    const std::vector<Case> cases = {
        {"not successful", {{"IsSuccess", false}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}}, false},
        {"not the first login", {{"IsSuccess", true}, {"IsFirstLogin", false}, {"RegisterPkgId", 5}}, false},
        {"registered by no package", {{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 0}}, false},
        {"no package given", {{"IsSuccess", true}, {"IsFirstLogin", true}}, true},
        {"again", {{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        userInfo(c.reply);
        stage.advance(0.5);
        ASSERT_EQ(intro() != nullptr, c.shown);
        if (!c.shown) continue;
        // The key is set by showing the intro, before its button is tapped, so leaving without a
        // tap uses it up as well.
        EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LayerSail::firstLoginKey()));
        // What was heard so far is taken off first, so the check after the tap concerns the tap
        // alone.
        heard();
        stage.tap("btnStart");
        stage.advance(0.5);
        EXPECT_EQ(intro(), nullptr);
        // Its start takes the player to the fishing game's rooms.
        EXPECT_TRUE(has(heard(), "setSelectGameId(416)"));
    }
    // Another user on this device is greeted too.
    me().setId(20003);
    engine::UserDefault::getInstance()->setBoolForKey(LayerSail::firstLoginKey(), false);
    userInfo({{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}});
    EXPECT_NE(intro(), nullptr);
}

// A first login meets the intro and the queue: the queue's dialogs never
// open under the intro, whichever came first.
TEST_F(PopoutQueueTest, TheQueueWaitsForTheIntroAndAnIntroAfterADialogWaitsUnderIt) {
    fishingGame(root.get());
    table(rows(true));
    const core::Json first = {{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}};
    auto intro = [&] { return dynamic_cast<LayerSail*>(scene->getChildByName("LayerSail")); };

    // The reply before the queue is put up.
    scene = HallScene::create(false);
    engine::Director::getInstance()->replaceScene(scene);
    stage.advance(0.1);
    userInfo(first);
    stage.advance(1);
    ASSERT_NE(intro(), nullptr);
    ASSERT_NE(queue(), nullptr);
    EXPECT_FALSE(opened.count("LayerBag")) << "no dialog while the intro is up";
    EXPECT_GT(intro()->getLocalZOrder(), queue()->getLocalZOrder()) << "the intro is in front, to be tapped";
    stage.tap("btnStart");
    stage.advance(1.5);
    EXPECT_EQ(intro(), nullptr);
    ASSERT_TRUE(opened.count("LayerBag")) << "the queue goes on once the intro has gone";

    // The reply after the queue's first dialog opened.
    opened.clear();
    // The second half starts like a new run: nothing opened, no queue seen to its end, and a user
    // who has not been greeted.
    hall::theHallDataMgr->noShowPopout.reset();
    me().setId(20004);
    engine::UserDefault::getInstance()->setBoolForKey(LayerSail::firstLoginKey(), false);
    lobby();
    ASSERT_TRUE(opened.count("LayerBag"));
    userInfo(first);
    stage.advance(0.5);
    ASSERT_NE(intro(), nullptr);
    // The reverse of the first half's order: an intro that finds a dialog already open goes behind
    // the queue, so the player is not interrupted in it.
    EXPECT_LT(intro()->getLocalZOrder(), queue()->getLocalZOrder()) << "the open dialog stays in front";
}

// Windows, channel "release", the Zeph edition: the intro goes through the
// pop-up table; a table without its row neither shows it nor uses up its key.
TEST_F(PopoutQueueTest, AnIntroWithNoRowToGoOnIsKeptForLater) {
    table(rows(false));
    lobby();
    EXPECT_FALSE(HallScene::isNeedAddToPopout());
    engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::OS_WINDOWS);
    rt().rt().configMgr().setAppType(hall::HallConstants::APP_CLIENT_ZEPH);
    ASSERT_TRUE(HallScene::isNeedAddToPopout());
    userInfo({{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}});
    // With no LayerSail row the intro cannot be shown, so its key must stay unset; a later reply
    // can then still bring it up.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey(LayerSail::firstLoginKey()));
    core::Json t = rows(false);
    // The row arrives switched off. The reply switches it on in the config's copy, which is why
    // the check below reads theSunvaleConfig and not `t`, and this time the key is used up.
    t["PopoutLayer"].push_back({{"layer", "LayerSail"}, {"isShow", false}});
    table(t);
    userInfo({{"IsSuccess", true}, {"IsFirstLogin", true}, {"RegisterPkgId", 5}});
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LayerSail::firstLoginKey()));
    EXPECT_EQ((*theSunvaleConfig->PopoutConfig())["PopoutLayer"].back()["isShow"], true);
    // On this path the intro is left to the queue and is not added to the lobby directly.
    EXPECT_EQ(scene->getChildByName("LayerSail"), nullptr);
    // Application is one shared instance, so the platform set above would otherwise carry over
    // into the tests that follow.
    engine::Application::getInstance()->reset();
}

TEST_F(PopoutQueueTest, TheSignInPromptComesOnADayWithoutASignIn) {
    table(rows(false));
    lobby();
    const int64_t today = 1767268800;  // 2026-01-01 12:00 UTC
    struct Case {
        const char* what;
        core::Json dates;
        bool prompt;
    };
    // The day is judged against the reply's Today. 37 hours back is an earlier date in any time
    // zone, and 31 days back is 1 December, which has the same day number as 1 January, so
    // comparing day numbers alone would wrongly hold the prompt back.
    const std::vector<Case> cases = {
        {"signed in today", {today - 7 * 86400, today - 3600}, false},
        {"last sign-in yesterday", {today - 86400 - 3600 * 13}, true},
        {"never signed in", core::Json::array(), true},
        // The same day of another month is another day.
        {"a month ago", {today - 31 * 86400}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        scene->handleSignInInfo(true, {{"IsSuccess", true}, {"SignInDates", c.dates}, {"Today", today}});
        EXPECT_EQ(opened.count("LayerSignIn") == 1, c.prompt);
        closeOpened();
    }
}

}  // namespace
}  // namespace marlinor
