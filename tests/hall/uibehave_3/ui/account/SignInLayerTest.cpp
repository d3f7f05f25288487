// The daily sign-in: what the five cells show for a run, the calendar-day
// rules, the record's own update after a sign-in, the captcha branch, the
// one-at-a-time sign button, the reward pop-up, the queue on closing, and the
// SignIn plug-in's copy with its amount read from the reward's name.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "../AccountWebApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ClientString.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/ui/account/ReceiveRewardsLayer.h"
#include "hall/uibehave_3/ui/account/SignInLayer.h"
#include "hall/uibehave_3/ui/account/SignInRecord.h"
#include "plugin/vexoPluginSignIn/SignInLayer.h"

namespace {

using namespace hall::test;
namespace signin = hall::signin;
namespace E = hall::HallEventType;

// Builds a time in March 2026, since tm_year counts from 1900 and tm_mon from 0. mktime reads the
// fields as local time, so a day here is a calendar day in whatever time zone the test runs, and
// -1 leaves daylight saving for the library to settle.
int64_t at(int mday, int hour, int minute = 0, int second = 0) {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = mday;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

// One number fills all three counters, so a test that changes them knows they started equal. Today
// is part of the record, so the rules tested here follow it and not the machine's clock.
core::Json record(int64_t cont, std::vector<int64_t> dates, int64_t today) {
    return {{"SignInDates", dates}, {"ContSignInTimes", cont}, {"TotalSignInTimes", cont},
            {"MaxContSignInTimes", cont}, {"Today", today}, {"IsSuccess", true}};
}

TEST(SignInRecord, TheCellsShowTheRunAndTodaysCell) {
    using C = signin::CellChange;
    // A nullopt means that this part of the cell is not changed, so an empty change leaves a cell
    // as the layout made it. Days already in the run get the signed mark and are dimmed to 123.
    const C run{true, 123, signin::kCellBackground, std::nullopt};
    const C next{std::nullopt, std::nullopt, signin::kCellBackground, std::nullopt};
    const C tomorrow{std::nullopt, std::nullopt, signin::kTomorrowBackground, std::nullopt};
    const C none{};
    // The fifth cell is the only one with its own text. With today still open it is unmarked and
    // at full opacity, 255, even when the run has reached 5.
    const C fifthOpen{false, 255, signin::kCellBackground, std::string("5/")};
    const C fifthSigned{true, 123, signin::kCellBackground, std::string("5/")};
    // With a run of 3, cells 1 to 3 are signed and cell 4 is the next one: open if today is not
    // signed yet, tomorrow's if it is. A run of 7 gives the same cells as a run of 5, because
    // there are only five to show.
    struct Case {
        int64_t cont;
        bool signedToday;
        std::array<C, 5> cells;
    } cases[] = {
        {0, false, {next, none, none, none, none}},
        {0, true, {tomorrow, none, none, none, none}},
        {3, false, {run, run, run, next, none}},
        {3, true, {run, run, run, tomorrow, none}},
        {5, false, {run, run, run, run, fifthOpen}},
        {5, true, {run, run, run, run, fifthSigned}},
        {7, false, {run, run, run, run, fifthOpen}},
        {7, true, {run, run, run, run, fifthSigned}},
    };
    for (const auto& c : cases) EXPECT_EQ(signin::cellChanges(c.cont, c.signedToday), c.cells) << c.cont << c.signedToday;
}

TEST(SignInRecord, DaysAreLocalCalendarDaysAcrossMidnight) {
    // Only the last date is compared with Today, and by calendar day, not by hours passed. No
    // dates at all means not signed.
    struct Case {
        std::vector<int64_t> dates;
        int64_t today;
        bool signedToday;
    } cases[] = {
        {{}, at(10, 12), false},
        {{at(9, 23, 59, 59)}, at(10, 0, 0, 1), false},  // two seconds apart, two days
        {{at(10, 0, 0, 1)}, at(10, 23, 59, 59), true},  // almost a day apart, one day
        {{at(8, 12), at(10, 8)}, at(10, 20), true},      // the last entry counts
    };
    for (const auto& c : cases) EXPECT_EQ(signin::signedToday(record(1, c.dates, c.today)), c.signedToday) << c.today;
}

TEST(SignInRecord, ASuccessfulSignInUpdatesTheRecordByCalendarDay) {
    // The expected numbers are the dates, the total, the run and the longest run, in that order.
    // 08:00 to 23:00 the next day is 39 hours, yet the days are neighbours and the run goes from 2
    // to 3. 23:00 to 01:00 two days later is only 26 hours, yet a day lies between and the run
    // does not grow. A time equal to the last entry changes nothing.
    struct Case {
        const char* what;
        core::Json before;
        int64_t dates, total, cont, max;
    } cases[] = {
        {"no dates yet", record(0, {}, at(10, 9)), 1, 1, 1, 1},
        {"the same time value again", record(2, {at(9, 9), at(10, 9)}, at(10, 9)), 2, 2, 2, 2},
        {"08:00, then 23:00 the next day", record(2, {at(9, 8)}, at(10, 23)), 2, 3, 3, 2},
        {"23:00, then 01:00 two days later", record(2, {at(8, 23)}, at(10, 1)), 2, 3, 2, 2},
    };
    // Taken by value because applySignIn() changes the record in place.
    for (auto c : cases) {
        signin::applySignIn(c.before);
        EXPECT_EQ(c.before["SignInDates"].size(), static_cast<size_t>(c.dates)) << c.what;
        EXPECT_EQ(c.before["TotalSignInTimes"], c.total) << c.what;
        EXPECT_EQ(c.before["ContSignInTimes"], c.cont) << c.what;
        EXPECT_EQ(c.before["MaxContSignInTimes"], c.max) << c.what;
    }
}

TEST(SignInRecord, ThePlugInsAmountIsEveryDigitOfTheRewardsName) {
    // The digits are joined in the order they stand, with nothing between them, so a 3 and a 500
    // become "3500". The result is text, and a name without digits gives an empty one.
    struct Case {
        const char* name;
        const char* digits;
    } cases[] = {{"金蛋500", "500"}, {"第3天送500金蛋", "3500"}, {"金蛋", ""}, {"", ""}, {"x1y2z3", "123"}};
    for (const auto& c : cases) EXPECT_EQ(signin::digitsOf(c.name), c.digits) << c.name;
}

struct SignInStage {
    HallAppStage s;
    WebApiOn web{s};
    // Writes the record into the shared store before a test creates the dialog, because what the
    // store holds on opening decides whether the dialog asks the server.
    explicit SignInStage(core::Json info) { *hall::theHallDataMgr->signInInfo = std::move(info); }
    engine::ui::Button* button() { return s.stage().find<engine::ui::Button>("signin_btn"); }
    // Searches from the end, so it finds the newest request whose URL holds the path. It gives
    // nullptr if there is none, so check it before reading the body.
    const enginetest::ScriptedHttpTransport::Sent* last(std::string_view path) {
        const auto& all = s.hall().http().sent();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->url.find(path) != std::string::npos) return &*it;
        return nullptr;
    }
    // Matches part of the URL. "/v2/SignIn/" does not match a "/v2/SignInV2/" request, as a slash
    // must follow SignIn, and so asking for the record and signing in are counted apart.
    size_t sent(std::string_view path) {
        size_t n = 0;
        for (const auto& r : s.hall().http().sent())
            if (r.url.find(path) != std::string::npos) ++n;
        return n;
    }
};

TEST(SignInLayer, AStoredRunShowsItsCellsAndASignInMarksTodayAndShowsTheGifts) {
    // The last of the three sign-ins was on the 9th and today is the 10th, so the run is alive and
    // today is still open: cell 4 is next and the button is enabled.
    const int64_t today = at(10, 20);
    SignInStage t(record(3, {at(7, 9), at(8, 9), at(9, 9)}, today));
    auto dialog = hall::SignInLayer::create();
    t.s.scene()->addChild(dialog);
    t.s.advance(0.3);
    EXPECT_EQ(t.sent("/v2/SignIn/"), 0u) << "a stored record is shown without asking";
    auto* cell3 = t.s.stage().find("item_3");
    auto* item3 = engine::layout::seekWidget<engine::ui::ImageView>(cell3, "item");
    EXPECT_EQ(item3->getOpacity(), 123);
    EXPECT_TRUE(engine::layout::seekWidget<engine::Node>(cell3, "signed_text")->isVisible());
    auto* item4 = engine::layout::seekWidget<engine::ui::ImageView>(t.s.stage().find("item_4"), "item");
    EXPECT_EQ(item4->getRenderFile(), signin::kCellBackground);
    ASSERT_TRUE(t.button()->isEnabled());

    ASSERT_TRUE(t.s.tap("signin_btn"));
    // Signing in uses a different path from asking for the record.
    EXPECT_EQ(t.sent("/v2/SignInV2/ClassId/1/UserId/"), 1u);
    EXPECT_FALSE(t.button()->isEnabled()) << "one sign-in at a time";
    // The outcome is fed in as the sign-in event. A failure with no data must both release the
    // button, which was locked on the tap, and show a toast.
    replyEvent(E::EVENT_SIGNIN, false, "null");
    EXPECT_TRUE(t.button()->isEnabled()) << "a failed sign-in can be tried again";
    EXPECT_EQ(hall::theHallDataMgr->toastMsg.value_or(""), hall::ClientString::STRING_FAILED_TO_GET_DATA);

    ASSERT_TRUE(t.s.tap("signin_btn"));
    // The new run of 4 picks the fourth reward in the list, the only one here that has gifts.
    replyEvent(E::EVENT_SIGNIN, true, R"({"IsSuccess": true, "ContSignInTimes": 4, "HasGivenReward": [
        {"Name": "1"}, {"Name": "2"}, {"Name": "3"},
        {"Name": "第4天", "Gifts": [{"Type": 0, "Count": 3000}, {"Type": 11, "Count": 5},
                                   {"Type": 2, "Count": 1, "ItemId": 7}, {"Type": 9, "Count": 2}]}]})");
    // The stored run moves from 3 to 4, so the cells and the button now show today as signed.
    EXPECT_EQ((*hall::theHallDataMgr->signInInfo)["ContSignInTimes"], 4);
    EXPECT_FALSE(t.button()->isEnabled());
    EXPECT_TRUE(engine::layout::seekWidget<engine::Node>(t.s.stage().find("item_4"), "signed_text")->isVisible());
    // The search starts at the dialog and not at the scene, so a pop-up added beside the dialog
    // would not be found.
    auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(dialog.get());
    EXPECT_NE(rewards, nullptr) << "the pop-up is the dialog's child";
}

TEST(SignInLayer, AnEmptyStoreAsksForTheRecordAndShowsItsAnswer) {
    SignInStage t(core::Json::object());
    t.s.scene()->addChild(hall::SignInLayer::create());
    t.s.advance(0.3);
    // An empty object counts as no record, so opening the dialog sends exactly one request for it.
    ASSERT_EQ(t.sent("/v2/SignIn/ClassId/1/UserId/"), 1u);
    // Until the answer comes, the dialog treats the empty record as a run of 0 with nothing
    // signed.
    EXPECT_TRUE(t.button()->isEnabled()) << "an empty record: nothing signed";
    // Two days in a row, the second on the same day as Today, so cell 2 is dimmed and the button
    // goes off.
    const core::Json answer = record(2, {at(9, 9), at(10, 9)}, at(10, 21));
    // Answered as a web reply and not as an event, so the code that stores the record takes part
    // too.
    ASSERT_TRUE(hall::test::webAnswer(t.s, "/v2/SignIn/ClassId/1/UserId/", answer.dump()));
    EXPECT_EQ((*hall::theHallDataMgr->signInInfo)["ContSignInTimes"], 2) << "the request builder keeps the answer";
    auto* item2 = engine::layout::seekWidget<engine::ui::ImageView>(t.s.stage().find("item_2"), "item");
    EXPECT_EQ(item2->getOpacity(), 123);
    EXPECT_FALSE(t.button()->isEnabled()) << "signed today";
}

TEST(SignInLayer, TheGiftsOfTheRunsDayNameTheirKinds) {
    SignInStage t(record(0, {}, at(10, 9)));
    auto dialog = hall::SignInLayer::create();
    t.s.scene()->addChild(dialog);
    t.s.advance(0.3);
    ASSERT_TRUE(t.s.tap("signin_btn"));
    // The run is cut to the list's length: row 2 of 2.
    replyEvent(E::EVENT_SIGNIN, true, R"({"IsSuccess": true, "ContSignInTimes": 6, "HasGivenReward": [{"Name": "a"},
        {"Name": "第二天", "Gifts": [{"Type": 11, "Count": 5}, {"Type": 0, "Count": 3000},
                                  {"Type": 2, "Count": 1, "ItemId": 999}, {"Type": 9, "Count": 2}]}]})");
    auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(dialog.get());
    ASSERT_NE(rewards, nullptr);
    t.s.advance(0.1);
    // Read from the pop-up's whole list and not from its current page, which would show only three
    // of the four.
    const auto& list = rewards->entries();
    ASSERT_EQ(list.size(), 4u);
    // The entries keep the order of the gifts. Type 11 is named as diamonds and type 0 as wealth.
    // Type 2 carries an item id, and an unknown one gets the general reward name. A type with no
    // name of its own, like 9, takes the name of the day's row. The last two share the default
    // picture.
    EXPECT_EQ(list[0].name, hall::ClientString::STRING_SCORE_TYPE_DIAMOND);
    EXPECT_EQ(list[0].img, "images/Task3/diamond.png");
    EXPECT_EQ(list[1].name, hall::ClientString::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(list[1].wealth.toInt(), 3000);
    EXPECT_EQ(list[2].name, hall::ClientString::STRING_SCORE_TYPE_REWARD) << "an item the runtime does not know";
    EXPECT_EQ(list[2].img, "images/Package3/default.png");
    EXPECT_EQ(list[3].name, "第二天");
    EXPECT_EQ(list[3].img, "images/Package3/default.png");
}

TEST(SignInLayer, ACaptchaIsAskedFirstWhenTheRecordSaysSoAndItsAnswerIsSentEncoded) {
    // The last sign-in was on the 8th and Today is the 10th, so the button is enabled and the tap
    // can reach the captcha branch.
    core::Json info = record(1, {at(8, 9)}, at(10, 9));
    info["IsVerify"] = true;
    SignInStage t(info);
    int verifies = 0;
    // Puts a plain node in place of the captcha screen and counts how often it is opened. The
    // factory refers to a local counter, which is why the name is removed at the end.
    hall::screenRegistry().add("VerifyLayer", [&] {
        ++verifies;
        return core::make<engine::Node>();
    });
    auto dialog = hall::SignInLayer::create();
    t.s.scene()->addChild(dialog);
    t.s.advance(0.3);
    ASSERT_TRUE(t.s.tap("signin_btn"));
    EXPECT_EQ(verifies, 1);
    EXPECT_EQ(t.sent("/v2/SignInV2/"), 0u) << "nothing is sent before the answer";
    // The answer comes back as an event with the typed text. It holds & and =, so it must be
    // escaped to stay one value in the body.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_VERIFY_CODE_CALL_BACK, {core::Value(std::string("7&Uid=1"))});
    ASSERT_EQ(t.sent("/v2/SignInV2/"), 1u);
    const auto* sent = t.last("/v2/SignInV2/");
    ASSERT_TRUE(sent && sent->body);
    EXPECT_NE(sent->body->find("ValidateCode=7%26Uid%3D1"), std::string::npos) << *sent->body;
    // A second answer with no new tap must send nothing, so the count stays at 1.
    hall::theHallEventMgr->sendUiHandler(E::EVENT_VERIFY_CODE_CALL_BACK, {core::Value(std::string("8"))});
    EXPECT_EQ(t.sent("/v2/SignInV2/"), 1u) << "the answer's registration is dropped";
    hall::screenRegistry().remove("VerifyLayer");
}

TEST(SignInLayer, ClosingMovesTheDailyQueueOnOnlyWhenTheQueueOpenedIt) {
    for (bool queued : {true, false}) {
        SignInStage t(record(1, {at(8, 9)}, at(10, 9)));
        core::Json& list = hall::theConfigMgr->getPopupJson();
        // Two entries are queued, with signIn in front. The test looks only at how many are left,
        // not at a screen that opens.
        list = core::Json::array({{{"event", "signIn"}, {"src", "NoSuchLayer"}}, {{"event", "extra"}, {"src", "NoSuchLayer"}}});
        t.s.runtime().rt().configMgr().setSwitchOptions(static_cast<uint32_t>(hall::HallConstants::SWITCH_OPT_POPUP_HIDE));
        // The list is filled before this call, and its two entries are the length that the
        // unqueued case still expects at the end.
        hall::theHallEventMgr->registerPopUpHandler();
        auto dialog = hall::SignInLayer::create();
        // The name matches the event of the first entry. It is the only difference between the two
        // cases, so it alone decides whether closing moves the queue on.
        if (queued) dialog->setPopUpName("signIn");
        t.s.scene()->addChild(dialog);
        t.s.advance(0.3);
        ASSERT_TRUE(t.s.tap("back_btn"));
        t.s.advance(0.5);
        EXPECT_EQ(dialogOf<hall::SignInLayer>(t.s.scene()), nullptr);
        // A dialog opened by the queue takes one entry off, 2 to 1. One opened by hand leaves
        // both.
        EXPECT_EQ(hall::theHallEventMgr->popUpEvents().size(), queued ? 1u : 2u) << queued;
    }
}

TEST(PluginSignInLayer, SignsAtOnceWithoutACaptchaAndShowsTheNamesDigits) {
    // The pop-up needs both a run of at least 1 and a digit in the name. "500" with a run of 0
    // shows nothing, and neither does a name without digits.
    struct Case {
        int64_t cont;
        const char* name;
        bool popUp;
        const char* amount;
    } cases[] = {{1, "金蛋500", true, "500"}, {1, "第3天送500金蛋", true, "3500"}, {1, "金蛋", false, ""},
                 {0, "500", false, ""}};
    for (const auto& c : cases) {
        core::Json info = record(0, {}, at(10, 9));
        // The same flag makes the hall's own dialog ask for a captcha first. It is set here to
        // show that the plug-in's dialog goes on without one.
        info["IsVerify"] = true;
        SignInStage t(info);
        auto dialog = hall::vexoPluginSignIn::SignInLayer::create();
        t.s.scene()->addChild(dialog);
        t.s.advance(0.3);
        ASSERT_TRUE(t.s.tap("signin_btn"));
        // The plug-in signs in on the path where the hall's dialog asks for the record. A count of
        // exactly 1 therefore also shows that the stored record was not asked for again.
        ASSERT_EQ(t.sent("/v2/SignIn/ClassId/1/UserId/"), 1u) << "the captcha is not asked";
        EXPECT_EQ(t.last("/v2/SignIn/")->body->find("ValidateCode"), std::string::npos);
        core::Json reply = {{"IsSuccess", true}, {"ContSignInTimes", c.cont}, {"HasGivenReward", {{{"Name", c.name}}}}};
        // The event carries two values, the success flag and then the reply.
        hall::theHallEventMgr->sendUiHandler(E::EVENT_SIGNIN, {core::Value(true), core::Value(reply)});
        auto* rewards = dialogOf<hall::ReceiveRewardsLayer>(dialog.get());
        EXPECT_EQ(rewards != nullptr, c.popUp) << c.name;
        // The rows that expect no pop-up end here, as there are no entries to look at.
        if (!rewards) continue;
        ASSERT_EQ(rewards->entries().size(), 1u);
        // Compared as text, with the digits just as they were joined from the name.
        EXPECT_EQ(rewards->entries()[0].wealth.toText(), c.amount);
        // The plug-in sets no picture, while the hall's dialog gives even an unknown gift the
        // default one.
        EXPECT_TRUE(rewards->entries()[0].img.empty());
    }
}

}  // namespace
