// The Nerit 28-day sign-in plug-in: the day and week arithmetic, the reward
// table, its framework (touch-to-hide, the handler registry per owner, sounds
// under the hall's effect switch, the custom event), and the dialog and button
// as a player meets them.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "PluginStage.h"
#include "core/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/controller/VexoApiRequest.h"
#include "hall/uibehave_3/mgrs/AudioMgr.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "plugin/PluginButtons.h"
#include "plugin/vexoPluginNeritSignIn/LayerSignIn.h"
#include "plugin/vexoPluginNeritSignIn/NeritSignInBtnLayer.h"
#include "hall/uibehave_3/core/SignInCalendar.h"
#include "plugin/vexoPluginNeritSignIn/SignInConfig.h"
#include "runtime/MessageBoxLayer.h"

namespace {

using core::Json;
using hall::test::HallAppStage;
namespace n = hall::nerit_signin;
namespace cal = hall::calendar;

// Gives epoch seconds for an hour in December 2026 as the machine's own time zone sees it. tm_year
// counts from 1900 and tm_mon from 0, so 11 is December. The tests state days as local calendar
// days, so they hold in whatever zone they run.
int64_t localTime(int day, int hour) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = day;
    t.tm_hour = hour;
    // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
    // shift the hour.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// Day d gives d * 100 of item 0, so day 9 gives 900. A shuffle other than 0 swaps the first row
// with the one at that index and must stay below count: with 3, the rows of days 1 and 4 change
// places.
Json rows(int count, int shuffle = 0) {
    Json r = Json::array();
    for (int d = 1; d <= count; ++d) r.push_back({{"Param", d}, {"Gifts", {{{"Count", d * 100}, {"ItemId", 0}}}}});
    if (shuffle) std::swap(r[0], r[static_cast<size_t>(shuffle)]);
    return r;
}

// signIns sign-ins on the days before the 20th, the last one today when lastToday.
Json reply(int signIns, bool lastToday, int rowCount = 28) {
    Json dates = Json::array();
    // The days run from 1 to 18 and then start again, so 28 sign-ins hold repeated days (i = 18
    // falls on the 1st again). The expected day numbers follow the count of entries, not of
    // distinct dates.
    for (int i = 0; i < signIns; ++i) dates.push_back(localTime(1 + i % 18, 9));
    // Today's sign-in is at midnight while Today is 23:00, so the two match only when compared as
    // calendar days, not as seconds. With no sign-ins there is no last entry to replace.
    if (lastToday && signIns) dates.back() = localTime(20, 0);
    return {{"IsSuccess", true}, {"SignInDates", dates}, {"Today", localTime(20, 23)}, {"Rewards", rows(rowCount, 3)}};
}

// The expected day is the number of sign-ins plus one, or just that number once today is signed.
// The week is (day - 1) / 7 + 1 and stops at 4: day 9 gives week 2, while day 29 would give 5 and
// is held at 4. Signing needs both an unsigned today and a row for the day.
TEST(NeritSignInRecord, DayAndWeek) {
    struct Case {
        const char* name;
        int signIns;
        bool lastToday;
        bool signedToday;
        int day, week;
        bool canSign;
    };
    const Case cases[] = {
        {"8 sign-ins, none today", 8, false, false, 9, 2, true},
        {"7 sign-ins, the last today", 7, true, true, 7, 1, false},
        {"none yet", 0, false, false, 1, 1, true},
        {"27 done, the last day open", 27, false, false, 28, 4, true},
        {"28 done: past the last row", 28, false, false, 29, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = cal::SignInRecord::from(reply(c.signIns, c.lastToday));
        EXPECT_EQ(r.signedToday, c.signedToday);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.week, c.week);
        EXPECT_EQ(r.canSign(), c.canSign);
    }
    // Rows are taken in Param order; a day without a row is none.
    const auto r = cal::SignInRecord::from(reply(0, false, 5));
    // The five rows arrive with Params 4, 2, 3, 1, 5, so taking them by position would give day 1
    // the row of day 4. The null check is fatal because the next line dereferences the row.
    ASSERT_NE(r.row(1), nullptr);
    EXPECT_EQ((*r.row(1))["Param"], 1);
    EXPECT_EQ((*r.row(4))["Param"], 4);
    // Days count from 1, so 6 is just past the five rows and 0 is just before them; both must give
    // null and not a neighbour.
    EXPECT_EQ(r.row(6), nullptr);
    EXPECT_EQ(r.row(0), nullptr);
}

TEST(NeritSignInConfig, RewardPictures) {
    struct Case {
        int64_t itemId, count;
        const char* cell;
        const char* name;
        bool unit;
    };
    // Item 0 changes its picture with the amount: 1499 still has the first one, 1500 starts the
    // second and 3000 has the third. Item 777 is not in the reward table and takes the default
    // picture and name. Of these items, 12 alone carries the unit mark.
    const Case cases[] = {
        {0, 1499, "gold_1.png", "金蛋", false}, {0, 1500, "gold_2.png", "金蛋", false},
        {0, 3000, "gold_3.png", "金蛋", false}, {12, 5, "telephone_fare.png", "话费", true},
        {2, 1, "horn.png", "大喇叭", false},    {777, 1, "default.png", "未知", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        EXPECT_EQ(n::SignInConfig::cellImage(c.itemId, c.count), std::string(n::SignInConfig::kGiftsDir) + c.cell);
        // Both sides are C strings, so this compares their text; EXPECT_EQ would compare the
        // addresses.
        EXPECT_STREQ(n::SignInConfig::row(c.itemId).name, c.name);
        EXPECT_EQ(n::SignInConfig::row(c.itemId).unitMark, c.unit);
    }
    // The pop-up picture is chosen by item alone, with no amount, so item 0 has one picture here
    // against the three of the day cells.
    EXPECT_EQ(n::SignInConfig::popUpImage(0), std::string(n::SignInConfig::kGiftsDir) + "wealth.png");
}

// Several owners may register for one event id, but a delivery reaches one handler, the newest
// whose owner is still alive. When the dialog goes, the button hears again without registering
// anew if it is still there.
TEST(NeritApiEventMgr, TheNewestLiveHandlerHearsAndAnOwnerRemovesOnlyItsOwn) {
    // The registry is a shared instance that outlives this test, while the handlers refer to the
    // local list heard. They must therefore be removed before the test ends.
    auto& api = n::ApiEventMgr::getInstance();
    const int id = n::ApiEventMgr::EVENT_REQUEST_SIGN_IN_INFO;
    auto button = core::make<engine::Node>();
    auto dialog = core::make<engine::Node>();
    std::vector<std::string> heard;
    api.registEventHandler(id, button.get(), [&](bool, const core::Value&) { heard.push_back("button"); });
    api.registEventHandler(id, dialog.get(), [&](bool, const core::Value&) { heard.push_back("dialog"); });
    api.deliver(id, true, {});
    api.removeEventHandler(id, button.get());  // the button leaves the scene
    api.deliver(id, true, {});
    api.removeEventHandler(id, dialog.get());
    api.deliver(id, true, {});  // nobody: dropped
    api.registEventHandler(id, button.get(), [&](bool, const core::Value&) { heard.push_back("button"); });
    // A new node takes the place of the one removed above. Registered after the button, it is the
    // newest owner when it dies, so the last delivery has to pass over it and reach the button.
    dialog = core::make<engine::Node>();
    api.registEventHandler(id, dialog.get(), [&](bool, const core::Value&) { heard.push_back("gone"); });
    dialog = nullptr;  // destroyed without removing: skipped
    api.deliver(id, true, {});
    api.removeEventHandler(id, button.get());
    // Four deliveries leave three entries: the dialog as the newest, the dialog again after the
    // button left, nothing while nobody was registered, then the button past the dead owner.
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog", "dialog", "button"}));
}

// Runs the sign-in screens against the stage's HTTP queue: a test lets the button or dialog send
// its request, answers it by URL, then looks at the scene. The button and the dialog each send
// their own information request, so each needs its own answer.
struct Nerit : hall::test::PluginStage {
    // The user id is read at each call, so the URL follows the account signed in at that moment.
    // Reading the record and signing use the same URL and differ only in their method.
    std::string url() const {
        return std::string(kApi) + "/v2/SignIn/ClassId/20180720/UserId/" + std::to_string(runtime::theMyself->GetId());
    }
    // The result is kept before the tick, which lets the screens act on the reply. Callers assert
    // it, so an answer that finds no request stops the test there.
    bool answer(const Json& body) {
        const bool done = s.hall().http().completeWith(url(), ok(body.dump()));
        s.tick();
        return done;
    }
    int sent(const std::string& method) {
        int count = 0;
        // rfind with position 0 matches only at the start, so a request with something added after
        // the URL still counts.
        for (const auto& r : s.hall().http().sent()) count += r.url.rfind(url(), 0) == 0 && r.method == method;
        return count;
    }
    // Looks at the scene's direct children and gives null when no dialog is open. A second dialog
    // fails the test but does not stop it, so each call also checks that dialogs do not pile up.
    n::LayerSignIn* dialog() {
        n::LayerSignIn* found = nullptr;
        int count = 0;
        for (const auto& child : s.scene()->getChildren())
            if (auto* d = dynamic_cast<n::LayerSignIn*>(child.get())) found = d, ++count;
        EXPECT_LE(count, 1) << "one sign-in dialog at a time";
        return found;
    }
    bool rewardShown() {
        for (const auto& child : s.scene()->getChildren())
            if (dynamic_cast<hall::ReceiveRewardsLayer*>(child.get())) return true;
        return false;
    }
};

// Follows one whole sign-in: the button asks for the record, the dialog opens by itself, the
// player signs, and the dialog leaves after the reward is shown.
TEST(NeritSignInDialog, AnUnsignedDayOpensTheDialogOnTheCurrentWeekAndASignGivesTheDaysReward) {
    Nerit t;
    // Signing needs a bound mobile; without one the tap would end in a question and no POST.
    runtime::theMyself->setBindMobile("13800138000");
    auto button = hall::PluginBtnLayer::registry().create("NeritSignInBtnLayer");
    ASSERT_TRUE(button);
    t.s.scene()->addChild(button);
    t.s.tick();
    ASSERT_EQ(t.sent("GET"), 1);
    // 8 sign-ins, none today: the dialog opens by itself.
    ASSERT_TRUE(t.answer(reply(8, false)));
    n::LayerSignIn* dialog = t.dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(t.s.isShown("tip_flag_img")) << "the red dot while today is not signed";
    ASSERT_TRUE(t.answer(reply(8, false)));  // the dialog's own request
    t.s.advance(0.4);
    EXPECT_EQ(dialog->selectedWeek(), 2);
    // Eight sign-ins make today day 9. Week 2 starts at day 8, so day 9 is the second cell, and it
    // alone is marked.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(dialog->dayCell(i).isSelected(), i == 2) << i;
    EXPECT_EQ(t.s.text("numDayCount"), "8") << "the first day cell of week 2 shows day 8";
    // Another week shows its days, none of them today's.
    dialog->selectWeek(3);
    // The second cell of week 3 is day 16. The mark must go when the week changes, since the same
    // cells are filled again for other days.
    EXPECT_FALSE(dialog->dayCell(2).isSelected());
    dialog->selectWeek(2);
    ASSERT_TRUE(t.s.tap("btnClickToSignIn"));
    ASSERT_EQ(t.sent("POST"), 1);
    // The reply holds no reward, only that the claim succeeded, so what the player is shown must
    // come from the record loaded before.
    ASSERT_TRUE(t.answer({{"IsSuccess", true}}));
    EXPECT_TRUE(t.rewardShown());
    EXPECT_FALSE(t.s.isShown("tip_flag_img")) << "the claim's event hides the red dot";
    t.s.advance(0.5);
    EXPECT_EQ(t.dialog(), nullptr) << "a hidden dialog leaves the scene";
    // A new tap opens one new dialog.
    ASSERT_TRUE(t.s.tap("btn"));
    // The second tap comes with no tick between; if each tap made a dialog, the count check in
    // dialog() would fail.
    ASSERT_TRUE(t.s.tap("btn"));
    EXPECT_NE(t.dialog(), nullptr);
}

// Seven sign-ins with the last one today leave day 7 done, in week 1, with nothing left to claim.
// The dialog is therefore opened by hand, and it marks no cell.
TEST(NeritSignInDialog, SignedTodayDisablesTheSignButtonAndOpensNothingByItself) {
    Nerit t;
    auto button = hall::PluginBtnLayer::registry().create("NeritSignInBtnLayer");
    t.s.scene()->addChild(button);
    t.s.tick();
    ASSERT_TRUE(t.answer(reply(7, true)));
    EXPECT_EQ(t.dialog(), nullptr);
    EXPECT_FALSE(t.s.isShown("tip_flag_img"));
    auto dialog = n::LayerSignIn::open();
    t.s.tick();
    ASSERT_TRUE(t.answer(reply(7, true)));
    EXPECT_EQ(dialog->selectedWeek(), 1);
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(dialog->dayCell(i).isSelected());
    auto* sign = engine::layout::seekWidget<engine::ui::Button>(dialog.get(), "btnClickToSignIn");
    EXPECT_FALSE(sign->isEnabled());
    // The glow on the sign button is a node of its own, so disabling the button is not enough to
    // hide it.
    EXPECT_FALSE(engine::layout::seekWidget<engine::Node>(dialog.get(), "aniBtnClickToSignIn")->isVisible());
}

// Day 1 is open to sign here, so the mobile is what stops the claim. The button stays live and the
// tap leads to a question, where a signed day would disable it.
TEST(NeritSignInDialog, WithoutABoundMobileTheSignAsksToBindAndSendsNothing) {
    Nerit t;
    auto dialog = n::LayerSignIn::open();
    t.s.tick();
    t.s.advance(0.4);
    ASSERT_TRUE(t.answer(reply(0, false)));
    ASSERT_TRUE(t.s.tap("btnClickToSignIn"));
    EXPECT_EQ(t.sent("POST"), 0);
    auto* box = t.s.runtime().topMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), n::LayerSignIn::kNoBindMessage);
}

TEST(NeritSignInDialog, RowsTheRecordLacksAreNeverShownAndARefusedInfoToastsItsMessage) {
    Nerit t;
    runtime::theMyself->setBindMobile("13800138000");
    auto dialog = n::LayerSignIn::open();
    t.s.tick();
    // 28 signed: day 29 has no row; only 10 rows: weeks 2 to 4 lack rows.
    ASSERT_TRUE(t.answer(reply(28, false, 10)));
    EXPECT_EQ(dialog->selectedWeek(), 4);
    EXPECT_FALSE(engine::layout::seekWidget<engine::ui::Button>(dialog.get(), "btnClickToSignIn")->isEnabled());
    // Opening again gives back the same dialog but asks for the record once more, which is why
    // another answer is needed below.
    auto second = n::LayerSignIn::open();
    EXPECT_EQ(second.get(), dialog.get()) << "the open dialog is shown again, not a copy";
    t.s.tick();
    ASSERT_TRUE(t.answer({{"IsSuccess", false}, {"Message", "绑定手机后才可参加签到活动"}}));
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), "绑定手机后才可参加签到活动");
}

// Hiding depends on where a touch began as well as where it ended, so dragging off the panel does
// not close the dialog. The three gestures share one touch id, so a flag left over from one would
// show in the next.
TEST(NeritFramework, TouchToHideNeedsATouchThatBeginsAndEndsOutsideThePanel) {
    Nerit t;
    auto dialog = n::LayerSignIn::open();
    t.s.tick();
    ASSERT_TRUE(t.answer(reply(0, false)));  // the waiting indicator goes
    t.s.advance(0.4);
    ASSERT_TRUE(dialog->isShown());
    EXPECT_EQ(dialog->getOpacity(), n::BaseLayer::kShownOpacity);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 inside{682, 384}, outside{20, 20};
    dispatcher->touchBegan(0, inside);
    dispatcher->touchEnded(0, outside);
    t.s.advance(0.4);
    EXPECT_TRUE(dialog->isShown()) << "began inside";
    dispatcher->touchBegan(0, outside);
    // If the cancel left the flag of the outside start set, the next gesture, which starts inside
    // and ends outside, would close the dialog.
    dispatcher->touchCancelled(0, outside);
    dispatcher->touchBegan(0, inside);
    dispatcher->touchEnded(0, outside);
    t.s.advance(0.4);
    EXPECT_TRUE(dialog->isShown()) << "a cancelled touch clears the flag";
    dispatcher->touchBegan(0, outside);
    dispatcher->touchEnded(0, outside);
    // No time passes before this check: the dialog counts as hidden from the moment the touch
    // ends.
    EXPECT_FALSE(dialog->isShown());
}

TEST(NeritFramework, SoundsFollowTheVolumeAndTheHallsEffectSwitch) {
    Nerit t;
    struct Case {
        float volume;
        bool effects;
        bool plays;
    };
    // A sound needs both a volume above zero and the hall's switch; the last two cases take away
    // one of them each. A result of 0 or more means it played.
    for (const Case& c : {Case{1, true, true}, Case{0, true, false}, Case{1, false, false}}) {
        n::GameSoundMgr::setEffectVolume(c.volume);
        hall::theAudioMgr->setEffectSwitch(c.effects);
        EXPECT_EQ(n::GameSoundMgr::playEffect(n::kClickSound) >= 0, c.plays) << c.volume << c.effects;
    }
    // The volume is set through a static call and not on the stage, so it is put back for the
    // tests that follow.
    n::GameSoundMgr::setEffectVolume(1);
    hall::theAudioMgr->setEffectSwitch(true);
}

}  // namespace
