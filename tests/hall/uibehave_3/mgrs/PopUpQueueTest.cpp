// The daily pop-up queue as a player meets it: after a login the hall scene
// asks for the next pop-up, the player closes each one, and the switch bits,
// configuration flags, stored dates and user type decide what appears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "hall/common/ScreenRegistry.h"
#include "hall/uibehave_3/config/ConfigIndex.h"
#include "hall/uibehave_3/config/HallConfigMgr.h"
#include "hall/uibehave_3/config/HallConstants.h"
#include "hall/uibehave_3/mgrs/HallDataMgr.h"
#include "hall/uibehave_3/mgrs/HallEventMgr.h"
#include "runtime/Runtime.h"
#include "support/hall/HallHarness.h"

namespace {

using hall::test::HallHarness;
namespace C = hall::HallConstants;
namespace B = hall::ConfigBoolValues;

constexpr int64_t kDay = 24 * 3600;
const int64_t kMonday = 1767600000;  // 2026-01-05, around noon UTC

// The constructor registers these names and the destructor removes them. A screen missing from
// this list would not be recorded in shown, so a new expected name has to be added here as well.
const char* const kScreens[] = {"SignInLayer", "ActivityLayer", "TaskLayer", "LotteryLayer",
                                "GuideLayer",  "GuestGuideLayer", "ExtraLayer"};

// Stand-ins for the pop-up screens: each records its name when it opens.
struct Queue {
    HallHarness h;
    std::vector<std::string> shown;
    // The flags named in flagsOn are switched on and the others are left as the harness has them.
    // The screens are registered before the scene is built, and each factory keeps its own copy of
    // the name.
    explicit Queue(uint32_t switches, std::vector<int> flagsOn, bool extra = false) {
        for (const char* name : kScreens) {
            std::string n(name);
            hall::screenRegistry().add(n, [this, n] {
                shown.push_back(n);
                return core::make<engine::Node>();
            });
        }
        h.scene();
        auto& cfg = h.runtime().rt().configMgr();
        cfg.setSwitchOptions(switches);
        for (int f : flagsOn) cfg.setBoolConfig(f, true);
        // The pop-up list as shipped, sorted, with two extra entries when asked.
        core::Json& list = hall::theConfigMgr->getPopupJson();
        list = core::Json::array();
        // The size is read before the entry is added, so the sort ids run from 1 to 5. These five
        // have an empty src and are still shown, each by a screen that belongs to its event name.
        for (const char* event : {"signIn", "activity", "task", "lottery", "guide"})
            list.push_back({{"event", event}, {"src", ""}, {"sortId", list.size() + 1}});
        if (extra) {
            list.push_back({{"event", "extra"}, {"src", "ExtraLayer"}, {"sortId", 9}});
            // An event with neither a known screen nor a src: no expected list contains it, so the
            // queue must pass over it without getting stuck.
            list.push_back({{"event", "noScreen"}, {"src", ""}, {"sortId", 10}});
        }
    }
    // The screen registry and the clock outlive the fixture. The factories hold a pointer to this
    // object, and a clock left at a fixed day would change the dates of later tests.
    ~Queue() {
        for (const char* name : kScreens) hall::screenRegistry().remove(name);
        core::theClock().useRealTime();
    }
    // A login on the given day; the hall scene then asks for the queue's head
    // and the player closes each pop-up as it appears. Returns what appeared.
    std::vector<std::string> loginOn(int64_t day, int userType = runtime::UT_NORMAL) {
        // The clock takes milliseconds, and the day is set before the login so that the login
        // already sees it. Day 1 is 1767600000 + 86400 = 1767686400 seconds.
        core::theClock().setEpochMillis((kMonday + day * kDay) * 1000);
        support::LoginUser user;
        user.userType = userType;
        h.runtime().plazaAnswersLoginSuccess(user);
        h.tick();
        // Anything that opened during the login itself is dropped; the result counts from the
        // request for the first pop-up.
        shown.clear();
        hall::theHallEventMgr->PopUpEvent();
        // Closing the head opens the next screen, which makes shown grow while the loop runs. The
        // loop ends when a closing brings up nothing new, and the limit of 20 stops a queue that
        // never runs empty.
        for (size_t closed = 0; closed < shown.size() && closed < 20; ++closed) {
            auto events = hall::theHallEventMgr->popUpEvents();
            // A screen can be up while the queue holds nothing, and then there is no event to
            // close.
            if (events.empty()) break;
            hall::theHallEventMgr->removePopUpHandler(events.front());
        }
        return shown;
    }
};

const std::vector<int> kAllFlags = {B::CONFIG_BOOL_SHOW_ACTIVITY, B::CONFIG_BOOL_SHOW_TASK, B::CONFIG_BOOL_SHOW_LOTTERY};

TEST(PopUpQueue, SwitchesFlagsDatesAndUserTypeDecideTheScreensShown) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        uint32_t switches;
        std::vector<int> flags;
        bool extra;
        int userType;
        V first, sameDayAgain, nextDay;
    };
    // Despite its name, this bit has to be set for the queue to show anything; the first row
    // leaves it clear and gets no screens.
    const uint32_t on = C::SWITCH_OPT_POPUP_HIDE;
    // The last three columns are what appears at the first login, at another login that day, and
    // on the following day. The guide is missing from every third column because it is shown once
    // and not once a day.
    const Case cases[] = {
        {"the queue bit clear: nothing but the guest check", 0, kAllFlags, false, runtime::UT_NORMAL, {}, {}, {}},
        {"every kind, then none again that day; the guide only once ever", on, kAllFlags, false, runtime::UT_NORMAL,
         {"SignInLayer", "ActivityLayer", "TaskLayer", "LotteryLayer", "GuideLayer"},
         {},
         {"SignInLayer", "ActivityLayer", "TaskLayer", "LotteryLayer"}},
        {"flags off leave out activity, task and lottery", on, {}, false, runtime::UT_NORMAL,
         {"SignInLayer", "GuideLayer"}, {}, {"SignInLayer"}},
        {"the sign-in switch hides the sign-in", on | uint32_t(C::SWITCH_OPT_SIGN_HIDE), {B::CONFIG_BOOL_SHOW_TASK}, false,
         runtime::UT_NORMAL, {"TaskLayer", "GuideLayer"}, {}, {"TaskLayer"}},
        {"an extra pop-up until the queue has run empty that day", on, {}, true, runtime::UT_NORMAL,
         {"SignInLayer", "GuideLayer", "ExtraLayer"}, {}, {"SignInLayer", "ExtraLayer"}},
        {"a guest is counted once a day: no prompt in two days", 0, {}, false, runtime::UT_GUEST,
         {}, {}, {}},
    };
    for (const auto& c : cases) {
        // One Queue serves all three logins, since the stored dates from one login are what the
        // next one is judged by. Each row starts with a new one.
        Queue q(c.switches, c.flags, c.extra);
        EXPECT_EQ(q.loginOn(0, c.userType), c.first) << c.name << ": first login";
        EXPECT_EQ(q.loginOn(0, c.userType), c.sameDayAgain) << c.name << ": second login of the day";
        EXPECT_EQ(q.loginOn(1, c.userType), c.nextDay) << c.name << ": next day";
    }
}

TEST(PopUpQueue, AGuestLoggingInOnFiveDaysIsPromptedOnTheThirdAndTheFifth) {
    Queue q(0, {});
    std::vector<int64_t> promptedOn;
    for (int64_t day = 0; day < 5; ++day) {
        auto shown = q.loginOn(day, runtime::UT_GUEST);
        // If logins were counted instead of days, the third would already fall on the second day
        // and the prompt would come too early. The screens of the first login are held in a copy,
        // so this call does not disturb them.
        q.loginOn(day, runtime::UT_GUEST);  // a second login the same day counts nothing
        if (!shown.empty()) {
            EXPECT_EQ(shown, std::vector<std::string>{"GuestGuideLayer"});
            promptedOn.push_back(day + 1);
        }
    }
    // Days are counted from 1 here: the prompt comes on the third counted day, not on the fourth,
    // and again on the fifth.
    EXPECT_EQ(promptedOn, (std::vector<int64_t>{3, 5}));
}

TEST(PopUpQueue, AnUnknownNameRemovesNothingAndPassesOverAHeadShownToday) {
    Queue q(C::SWITCH_OPT_POPUP_HIDE, {});
    // Runs the queue to its end on day 0, so both the sign-in and the guide are stored as shown.
    q.loginOn(0);
    // A later login the same day: the sign-in was shown today.
    support::LoginUser user;
    q.h.runtime().plazaAnswersLoginSuccess(user);
    q.h.tick();
    // The login fills the queue again without looking at what was already shown; that is checked
    // only when an entry reaches the head. The other three kinds are absent because their flags
    // are off.
    EXPECT_EQ(hall::theHallEventMgr->popUpEvents(), (std::vector<std::string>{"signIn", "guide"}));
    q.shown.clear();
    // The name matches no entry, yet the call still moves the queue on: it drops the sign-in and
    // the guide without opening them, and on running empty it stores today as the finish date.
    hall::theHallEventMgr->removePopUpHandler("nobody");
    EXPECT_TRUE(q.shown.empty());
    EXPECT_TRUE(hall::theHallEventMgr->popUpEvents().empty()) << "both heads were already shown";
    EXPECT_EQ(hall::theConfigMgr->_lastPopupFinishDate, core::theClock().localDateX());
}

TEST(PopUpQueue, FriendRequestsKeepTheNewestPerUserAndOverflowSilently) {
    HallHarness h;
    struct Heard : core::Ref {
        std::vector<int64_t> ids;
    };
    auto heard = core::make<Heard>();
    hall::theHallEventMgr->registerUiHandler(hall::HallEventType::EVENT_CONTACT_USER_VERIFY, heard.get(),
                                             [&](const core::Args& v) { heard->ids.push_back(core::arg(v, 0).toInt()); });
    // A limit of two, so that the third user is the first one to overflow.
    hall::theConfigMgr->_contactMaxApplyCount = 2;
    auto request = [&](int64_t user, const char* text) {
        hall::theHallEventMgr->onEventFriendVerify({core::Value(core::Json{{"userId", user}, {"text", text}})});
    };
    // An empty argument must be ignored: it adds no request and, as the list of heard ids shows,
    // raises no event.
    hall::theHallEventMgr->onEventFriendVerify({core::Value()});
    request(1, "old");
    request(1, "new");
    request(2, "full now");
    request(3, "overflow");
    const auto& verify = *hall::theHallDataMgr->verifyContacts;
    ASSERT_EQ(verify.size(), 2u);
    // The newest request stands first. User 1's second request replaced the first, so two places
    // were enough until user 3 came.
    EXPECT_EQ(verify[0]["userId"], 2);
    EXPECT_EQ(verify[1]["userId"], 1);
    EXPECT_EQ(verify[1]["text"], "new") << "only the newer request of a user stays";
    // Both requests of user 1 and the one of user 2 were announced; the overflowing one of user 3
    // was not.
    EXPECT_EQ(heard->ids, (std::vector<int64_t>{1, 1, 2}));
    EXPECT_EQ(hall::theHallDataMgr->contactRepeatApply->size(), 3u);
    // The overflowing request is not lost: it is kept in a list of its own.
    EXPECT_EQ((*hall::theHallDataMgr->expVerifyContacts).size(), 1u);
    EXPECT_EQ((*hall::theHallDataMgr->expVerifyContacts)[0]["userId"], 3);
}

}  // namespace
