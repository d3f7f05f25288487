// The reminder rules of the plug-in buttons, each as a small table of cases.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "plugin/PluginReminders.h"

namespace {

using core::Json;
namespace r = hall::reminders;

// In these cases the dot shows exactly when the stored date differs from today's. An empty stored
// date counts as different, so a first run shows it. The last pair crosses a year, so month, day
// and year all change at once.
TEST(PluginReminders, ActivityDotStandsUntilTheFirstTapOfTheDay) {
    EXPECT_TRUE(r::activityTip("", "12/31/26")) << "first run: no stored date";
    EXPECT_FALSE(r::activityTip("12/31/26", "12/31/26"));
    EXPECT_TRUE(r::activityTip("12/31/26", "01/01/27")) << "the next day";
}

TEST(PluginReminders, FirstRechargeFollowsTheCheckOnlyWhileOnOfferAndSwitchedOn) {
    struct Case {
        const char* name;
        bool ok;
        Json reply;
        bool switchOn, used;
        // Three outcomes: true shows the button, false hides it, and nullopt means the check gives
        // no verdict. Because whole optionals are compared, a row that expects nullopt fails on a
        // plain false; a failed request must not be mistaken for a refusal.
        std::optional<bool> shown;
    };
    const Json yes = {{"IsSuccess", true}}, no = {{"IsSuccess", false}};
    // The last two rows carry a successful reply and still expect no verdict, so the switch and
    // the earlier purchase outrank whatever the server says.
    const Case cases[] = {
        {"success shows", true, yes, true, false, true},
        {"refusal hides", true, no, true, false, false},
        {"failed request", false, yes, true, false, std::nullopt},
        {"empty reply", true, Json(), true, false, std::nullopt},
        {"switch off", true, yes, false, false, std::nullopt},
        {"already bought", true, yes, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        // All rows share one assertion, so the row's name is added to the failure message to tell
        // which of them broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r::firstRechargeShown(c.ok, c.reply, c.switchOn, c.used), c.shown);
    }
}

TEST(PluginReminders, LotteryCountIsTheConfiguredLotterysDraws) {
    // The wanted record stands second on purpose: taking the first one would give 1, while the
    // lookup by Id 1 gives 3.
    const Json reply = {{"Lottery", {{{"Id", 3}, {"Count", 1}}, {{"Id", 1}, {"Count", 3}}}}};
    EXPECT_EQ(r::lotteryCount(true, reply, 1), 3);
    // A missing record gives nullopt rather than 0, which keeps "not known" apart from "no draws
    // left".
    EXPECT_EQ(r::lotteryCount(true, reply, 2), std::nullopt) << "no record for the configured id";
    EXPECT_EQ(r::lotteryCount(false, reply, 1), std::nullopt);
}

TEST(PluginReminders, CountdownShowsHoursMinutesSecondsWithoutDaysAndEndsAtOrPastZero) {
    struct Case {
        int64_t remaining;
        const char* text;
        bool ended;
    };
    // The first row is 93900 seconds, one day, two hours and five minutes; the day is dropped and
    // 02:05:00 remains. A negative rest is shown as zero instead of as a negative time.
    const Case cases[] = {
        {26 * 3600 + 5 * 60, "02:05:00", false},
        {9, "00:00:09", false},
        {0, "00:00:00", true},
        {-3, "00:00:00", true},  // a late tick past zero still asks again
        {23 * 3600 + 59 * 60 + 59, "23:59:59", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(r::countdownText(c.remaining), c.text);
        EXPECT_EQ(r::countdownEnded(c.remaining), c.ended);
    }
}

// Three separate reasons can raise the tip: a stored day other than today, a quest complete but
// not rewarded, or a waiting friend request. The quest and request rows keep both days at 26, so
// the day cannot be what raises the tip there.
TEST(PluginReminders, ContactStartCheck) {
    struct Case {
        const char* name;
        int today;
        int64_t stored;
        // The two flags of a quest are, in order, complete and rewarded; only true followed by
        // false raises the tip.
        std::vector<r::ContactQuest> quests;
        bool requests;
        bool tip;
    };
    const Case cases[] = {
        {"the stored day is today", 26, 26, {}, false, false},
        {"another day", 27, 26, {}, false, true},
        {"never tapped", 5, 0, {}, false, true},
        {"a current quest complete and not rewarded", 26, 26, {{true, false}}, false, true},
        {"complete and rewarded", 26, 26, {{true, true}}, false, false},
        {"not complete", 26, 26, {{false, false}}, false, false},
        {"a friend request waits", 26, 26, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r::contactStartTip(c.today, c.stored, c.quests, c.requests), c.tip);
    }
}

TEST(PluginReminders, InviteCodeIsBoundWhenTheCheckIsRefused) {
    // The answer is inverted: a refused check means that a code is already bound, and a successful
    // one that it is still free to bind.
    EXPECT_TRUE(r::inviteCodeBound(Json{{"IsSuccess", false}}));
    EXPECT_FALSE(r::inviteCodeBound(Json{{"IsSuccess", true}}));
    EXPECT_FALSE(r::inviteCodeBound(Json())) << "no reply counts as not bound";
    // The tip is the opposite of the bound flag, so together with the null reply above a missing
    // answer leads to a shown tip.
    EXPECT_TRUE(r::recommendTip(false));
    EXPECT_FALSE(r::recommendTip(true));
}

TEST(PluginReminders, RedPacketTipByClaimableTasksAndTheStoredCount) {
    // Handed to redPacketTasks as the accepted status; it equals the Status of the open task
    // below.
    const int accepted = 1;
    const Json open = {{"Status", 1}, {"Rewarded", false}};
    const Json claimable = {{"Status", 2}, {"Rewarded", false}};
    const Json claimed = {{"Status", 2}, {"Rewarded", true}};
    struct Case {
        const char* name;
        bool ok;
        Json reply;
        int64_t stored;
        // Finished and rewarded tasks count too: two open and one claimed give 3. Replies that are
        // no list, or whose request failed, give 0.
        int64_t count;
        // A claimable task gives Shown even with 1 task against a stored 5. Without one, 3 tasks
        // against a stored 2 give ShownAsNew, and 3 against 3 leave the tip as it was.
        r::RedPacketTip tip;
    };
    const Case cases[] = {
        {"three new tasks, none claimable", true, Json::array({open, open, claimed}), 2, 3, r::RedPacketTip::ShownAsNew},
        {"the same after a tap stored 3", true, Json::array({open, open, claimed}), 3, 3, r::RedPacketTip::Unchanged},
        {"one claimable whatever the counts", true, Json::array({claimable}), 5, 1, r::RedPacketTip::Shown},
        {"an error object", true, Json{{"IsSuccess", false}}, 0, 0, r::RedPacketTip::Unchanged},
        {"a failed request", false, Json::array({claimable}), 0, 0, r::RedPacketTip::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tasks = r::redPacketTasks(c.ok, c.reply, accepted);
        EXPECT_EQ(tasks.count, c.count);
        EXPECT_EQ(r::redPacketTip(tasks, c.stored), c.tip);
    }
}

TEST(PluginReminders, ReliefIsClaimableAtStatusZero) {
    // The record without a Status must not be read as status 0, or relief would be offered on an
    // incomplete reply. The null pointer stands for no record at all.
    const Json zero = {{"Status", 0}}, one = {{"Status", 1}}, none = Json::object();
    EXPECT_TRUE(r::reliefClaimable(&zero));
    EXPECT_FALSE(r::reliefClaimable(&one));
    EXPECT_FALSE(r::reliefClaimable(&none));
    EXPECT_FALSE(r::reliefClaimable(nullptr));
}

TEST(PluginReminders, TaskCountsQuestsWhoseRewardWaits) {
    // Builds a quest with a single event. The Category key is left out altogether when none is
    // given, so the quests without a category are covered as well as those with one.
    auto quest = [](int eventCount, int current, bool rewarded, std::optional<int> category) {
        Json q = {{"Events", {{{"EventCount", eventCount}, {"CurrentCount", current}}}}, {"Rewarded", rewarded}};
        if (category) q["Category"] = {{"Id", *category}};
        return q;
    };
    struct Case {
        const char* name;
        Json quest;
        int64_t counted;
    };
    const Case cases[] = {
        {"goal reached, not rewarded", quest(3, 3, false, std::nullopt), 1},
        {"of another category", quest(3, 3, false, 2), 1},
        {"a red-packet quest (category 7)", quest(3, 3, false, 7), 0},
        {"goal not reached", quest(3, 2, false, std::nullopt), 0},
        {"rewarded", quest(3, 3, true, std::nullopt), 0},
        {"no events", Json{{"Events", Json::array()}, {"Rewarded", false}}, 0},
        {"not a quest record", Json("text"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quest is wrapped in a list of one, so the count is 1 when it qualifies and 0 when it
        // does not. Categories 2 and none count; 7 is left out although its goal is reached and
        // its reward waits.
        EXPECT_EQ(r::claimableQuests(true, Json::array({c.quest})), c.counted);
    }
    EXPECT_EQ(r::claimableQuests(true, Json::array({quest(1, 1, false, std::nullopt), quest(2, 2, false, 1)})), 2);
    // The same kind of quest that counts above gives 0 here, because the request itself failed.
    EXPECT_EQ(r::claimableQuests(false, Json::array({quest(1, 1, false, std::nullopt)})), 0);
}

}  // namespace
