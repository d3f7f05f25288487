// The friends area's rules: leave times, sort modes and orders, the clear
// boundary, the application queue, recommended users, the board's cooldown,
// the gift check and the one view over the user shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hall/uibehave_3/config/ClientString.h"
#include "marlinor/Hall/Friends/FriendModels.h"
#include "marlinor/Hall/Friends/FriendUser.h"
#include "runtime/Myself.h"
#include "support/marlinor/FishStage.h"

namespace marlinor::friends {
namespace {

// Checks the friends rules as plain functions and small state objects, with no dialog involved.
// The helpers build contacts and applications and reduce results to id lists, so an expected order
// can be written as a row of numbers. Sorting, clearing and leave times work on values passed in,
// including the current time, while the sort mode, application queue and send cooldown carry state
// from call to call. The last test creates a stage and fills in the current user before converting
// the different user shapes into one view.
core::RefPtr<runtime::Contact> contact(int64_t id, bool online, int64_t logout, int64_t noble = 0) {
    auto c = core::make<runtime::Contact>();
    c->id = id;
    c->online = online;
    c->logoutTime = logout;
    c->aristocratLevel = noble;
    return c;
}

// Keeps the order of the list, since order is what the sorting tests compare.
std::vector<int64_t> ids(const Contacts& list) {
    std::vector<int64_t> out;
    for (const auto& c : list) out.push_back(c->GetId());
    return out;
}

core::Json application(int64_t id, int64_t noble = 0) { return {{"userId", id}, {"aristocratLevel", noble}}; }

TEST(FriendModels, LeaveTimeTable) {
    // The pairs sit on the unit boundaries. Minutes run to 30, and 31 already reads as one hour;
    // hours run to 1440 inclusive. Days count only when complete, so 2879 minutes, one short of
    // two days, is still one day. 43200 is 30 × 1440, and anything longer stays at 30 days.
    const std::vector<std::pair<int64_t, const char*>> cases = {
        {1, "1分钟前"},    {30, "30分钟前"},  {31, "1小时前"},   {1440, "24小时前"},
        {1441, "1天前"},   {2879, "1天前"},   {43200, "30天前"}, {50000, "30天前"},
    };
    for (const auto& [minutes, text] : cases) EXPECT_EQ(leaveTimeText(minutes), text) << minutes;
    // A logout time of 0 counts one minute; a part of a minute counts a whole one.
    EXPECT_EQ(getLeaveTime(1'700'000'000, 0), "1分钟前");
    // 61 seconds are one full minute and a started one, giving 2. No elapsed time at all still
    // gives 1, so the text never says zero minutes.
    EXPECT_EQ(leaveMinutes(1'000'000, 1'000'000 - 61), 2);
    EXPECT_EQ(leaveMinutes(1'000'000, 1'000'000), 1);
    EXPECT_EQ(getLeaveTime(1'000'000 + 43200 * 60, 1'000'000), "30天前");
}

TEST(FriendModels, SortModesFollowTheTwoButtons) {
    // The indicator pictures the mode in force, while each button pictures the mode its next press
    // would give. In mode 2 the indicator is load_false and the login button load_true, the
    // picture of mode 1.
    struct Step {
        bool login;
        int mode;
        const char* indicator;
        const char* loginImage;
        const char* nobleImage;
    };
    // Login time owns modes 1 and 2, noble level 3 and 4. Pressing the button of the active pair
    // flips within it; pressing the other one enters its pair at the first mode, whatever was last
    // used there.
    const std::vector<Step> steps = {
        {true, 2, "load_false.png", "load_true.png", "noble_true.png"},
        {true, 1, "load_true.png", "load_false.png", "noble_true.png"},
        {false, 3, "noble_true.png", "load_true.png", "noble_false.png"},
        {false, 4, "noble_false.png", "load_true.png", "noble_true.png"},
        {true, 1, "load_true.png", "load_false.png", "noble_true.png"},  // after a noble sort: 1, not 2
        {false, 3, "noble_true.png", "load_true.png", "noble_false.png"},
    };
    SortWay sort;
    EXPECT_EQ(sort.mode(), 1);
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        s.login ? sort.pressLoginTime() : sort.pressNoble();
        const auto images = sort.images(false);
        EXPECT_EQ(sort.mode(), s.mode) << "step " << i;
        EXPECT_EQ(images.indicator, s.indicator) << "step " << i;
        EXPECT_EQ(images.loginButton, s.loginImage) << "step " << i;
        EXPECT_EQ(images.nobleButton, s.nobleImage) << "step " << i;
    }
    // The applications page names its login-time pictures "time_".
    SortWay apply;
    EXPECT_EQ(apply.images(true).indicator, "time_true.png");
    apply.pressNoble();
    // The sort is in mode 3 here, so the login button offers mode 1 and shows its picture under
    // the other name.
    EXPECT_EQ(apply.images(true).loginButton, "time_true.png");
}

TEST(FriendModels, LoginAndNobleOrdersAreStable) {
    // Ties are built in on purpose: 1 and 6 share a logout time, 3 and 6 share level 5, and 2 and
    // 4 share level 3.
    const Contacts friends = {contact(1, false, 500), contact(2, true, 100, 3), contact(3, false, 0, 5),
                              contact(4, false, 900, 3), contact(5, true, 0), contact(6, false, 500, 5)};
    // Online contacts lead in list order. Contact 3, with logout time 0, comes ahead of 4 at 900,
    // in line with 0 counting as one minute ago; then the latest logout goes first.
    EXPECT_EQ(ids(loadSelect(friends)), (std::vector<int64_t>{2, 5, 3, 4, 1, 6}));
    // Only the level counts here: 5 is online and still follows 1, because both have level 0 and
    // keep their list order.
    EXPECT_EQ(ids(nobleSelect(friends)), (std::vector<int64_t>{3, 6, 2, 4, 1, 5}));
    // Modes 2 and 3 are the exact reverse of the two lists above, ties included, so 6 now precedes
    // 1. Mode 3 therefore runs from the lowest noble level up.
    EXPECT_EQ(ids(findSelectWay(friends, 2)), (std::vector<int64_t>{6, 1, 4, 3, 5, 2}));
    EXPECT_EQ(ids(findSelectWay(friends, 3)), (std::vector<int64_t>{5, 1, 4, 2, 6, 3}));
}

TEST(FriendModels, ClearTakesWholeDaysAndIgnoresBeingOnline) {
    const int64_t now = 10'000'000;
    const Contacts friends = {contact(1, false, now - 86399), contact(2, false, now - 86400), contact(3, true, now - 200000),
                              contact(4, false, 0)};
    // 86399 seconds is one short of a day and is kept, while 86400 is taken. Contact 3 is online
    // but its logout is over two days old, so it goes too. A logout time of 0 never qualifies.
    EXPECT_EQ(friendsToClear(friends, now, 1), (std::vector<int64_t>{2, 3}));
    // Three days are 259200 seconds, more than the 200000 of the oldest logout, so nobody is
    // cleared.
    EXPECT_EQ(friendsToClear(friends, now, 3), std::vector<int64_t>{});
}

class QueueTest : public ::testing::Test {
protected:
    // The lists live in the fixture and the queue edits them in place, so a temporary queue leaves
    // its result here and a new one carries on from it.
    core::Json pending = core::Json::array(), waiting = core::Json::array(), taken = core::Json::array();
    ApplicationQueue queue(int64_t limit = 100) { return ApplicationQueue(pending, waiting, taken, limit); }
    static std::vector<int64_t> users(const core::Json& list) {
        std::vector<int64_t> out;
        for (const auto& r : list) out.push_back(r["userId"].get<int64_t>());
        return out;
    }
};

TEST_F(QueueTest, AgreeAllStopsAtTheFriendLimitAndKeepsTheNewest) {
    for (int64_t id : {15, 14, 13, 12, 11}) pending.push_back(application(id));  // newest first
    // With 98 friends and a limit of 100 there are two places. They are filled from the back of
    // the list, so the oldest applications, 11 and 12, are served first.
    const auto result = queue().agreeAll(1, 98, 100);
    EXPECT_EQ(result.agreed, (std::vector<int64_t>{11, 12}));
    EXPECT_TRUE(result.limitReached);
    EXPECT_EQ(users(pending), (std::vector<int64_t>{15, 14, 13}));
}

TEST_F(QueueTest, AgreeAllInNobleModeTakesTheHighestFirst) {
    pending = {application(1, 1), application(2, 7), application(3, 4)};
    // Mode 4 ranks by noble level instead of age: levels 7, 4 and 1 belong to 2, 3 and 1.
    EXPECT_EQ(queue().agreeAll(4, 0, 100).agreed, (std::vector<int64_t>{2, 3, 1}));
    EXPECT_TRUE(pending.empty());
}

TEST_F(QueueTest, RefuseAllSkipsAnsweredApplicationsAndRefusesEachOnce) {
    // This list drives the refusal and sets its order. User 1 appears twice but is refused once, 2
    // is skipped because it is no longer pending, and 3 follows. Waiting applications are left
    // alone.
    taken = {application(1), application(2), application(1), application(3)};
    pending = {application(3), application(1)};  // 2 was agreed to one by one
    waiting = {application(9)};
    EXPECT_EQ(queue().refuseAll(), (std::vector<int64_t>{1, 3}));
    EXPECT_TRUE(pending.empty());
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(users(waiting), (std::vector<int64_t>{9}));
}

TEST_F(QueueTest, FreePlacesTakeWaitingApplicationsWithoutTwins) {
    pending = {application(1), application(2)};
    waiting = {application(2), application(5), application(6)};
    // The limit of 3 applies to the pending list, which starts with two entries and so has one
    // free place.
    queue(3).checkCanInsertExpApply();
    // 2's newer application stands in for the pending one; 5 takes the free place; 6 waits.
    EXPECT_EQ(users(pending), (std::vector<int64_t>{5, 2, 1}));
    EXPECT_EQ(users(waiting), (std::vector<int64_t>{6}));
    auto q = queue(3);
    // Deleting 5 brings pending down to two of three, so the next check moves the waiting 6 to the
    // front.
    q.deleteApplyById(5, false);
    q.checkCanInsertExpApply();
    EXPECT_EQ(users(pending), (std::vector<int64_t>{6, 2, 1}));
}

TEST(FriendModels, RecommendedPresenceAndOrder) {
    const core::Json list = {
        {{"user_id", 1}, {"login_date", 0}, {"logout_date", 0}},
        {{"user_id", 2}, {"login_date", 500}, {"logout_date", 100}},  // logged in after the last logout: online
        {{"user_id", 3}, {"login_date", 100}, {"logout_date", 500}},  // logged out last: left
        {{"user_id", 4}, {"login_date", 900}, {"logout_date", 800}},
    };
    EXPECT_EQ(presenceOf(list[0]), Presence::NeverSeen);
    EXPECT_EQ(presenceOf(list[1]), Presence::Online);
    EXPECT_EQ(presenceOf(list[2]), Presence::LeftAt);
    std::vector<int64_t> order;
    for (const auto& r : sortRecommondUsers(list)) order.push_back(r["user_id"].get<int64_t>());
    // Online users come first, then those who left, then the one never seen. Among the online, 2
    // stays ahead of 4 although 4 logged in later.
    EXPECT_EQ(order, (std::vector<int64_t>{2, 4, 3, 1}));
}

TEST(FriendModels, BoardCooldownRefusesAt1sAcceptsAt2sThen6s) {
    SendCooldown cooldown;
    // Seconds after a send at which sending is allowed again: the timer ticks once a second.
    auto secondsUntilAllowed = [&] {
        cooldown.sent();
        int seconds = 0;
        while (!cooldown.allowed()) {
            ++seconds;
            cooldown.tick();
        }
        return seconds;
    };
    ASSERT_TRUE(cooldown.allowed());
    // Only the first send has the short wait; the second and third both need six ticks, so the
    // longer wait neither grows nor resets.
    EXPECT_EQ(secondsUntilAllowed(), 2);
    EXPECT_EQ(secondsUntilAllowed(), 6);
    EXPECT_EQ(secondsUntilAllowed(), 6);
}

TEST(FriendModels, GiftCheck) {
    // With no gift chosen the wealth is not considered. Otherwise having exactly the price is
    // enough: 200 passes and 199 does not.
    EXPECT_EQ(checkGift(std::nullopt, 5000), GiftCheck::Choose);
    EXPECT_EQ(checkGift(200, 199), GiftCheck::NeedWealth);
    EXPECT_EQ(checkGift(200, 200), GiftCheck::Send);
}

TEST(FriendUser, OneViewOverEveryShape) {
    test::FishStage stage;
    auto* me = runtime::theMyself;
    me->setId(10001);
    me->setNickname("我");
    // For this signature the view shows the default motto instead of the text itself.
    me->setSignature("hello world");
    auto friendObject = core::make<runtime::Contact>();
    friendObject->id = 20;
    friendObject->nickname = "好友";
    friendObject->signature = "大海";
    // Contact 20 joins the user's contacts before any conversion, whereas the applicant with id 50
    // is never added and must not count as a friend.
    me->setContact(friendObject);

    const FriendUser self = FriendUser::from(core::Value(me));
    EXPECT_TRUE(self.isSelf());
    EXPECT_EQ(self.shownMotto(), hall::ClientString::STRING_CONTACT_DEFAULT_MOTTO);

    const FriendUser contactUser = FriendUser::from(core::Value(friendObject));
    EXPECT_EQ(contactUser.id, 20);
    EXPECT_TRUE(contactUser.isFriend());
    EXPECT_FALSE(contactUser.isSelf());

    // Recommended users come as JSON with their own key names, such as user_id and nick_name. A
    // missing custom face becomes 0 rather than an error.
    const FriendUser recommended = FriendUser::from(core::Value(core::Json{
        {"user_id", 30}, {"nick_name", "推荐"}, {"face_id", 4}, {"signature", "海"}, {"aristocrat", true}, {"user_aristocrat_level", 3}}));
    EXPECT_EQ(recommended.id, 30);
    EXPECT_EQ(recommended.nickname, "推荐");
    EXPECT_EQ(recommended.customFace, 0);  // absent
    EXPECT_EQ(recommended.aristocratLevel, 3);

    // Both spellings of the signature are present, and the capitalised one wins.
    const FriendUser sender = FriendUser::from(core::Value(core::Json{{"senderId", 40}, {"name", "留言者"}, {"Signature", "S"}, {"signature", "s"}}));
    EXPECT_EQ(sender.id, 40);
    EXPECT_EQ(sender.motto, "S");
    // An applicant has no signature, so the text sent with the application serves as the motto.
    const FriendUser applicant = FriendUser::from(core::Value(core::Json{{"userId", 50}, {"name", "申请者"}, {"verifyText", "你好"}}));
    EXPECT_EQ(applicant.id, 50);
    EXPECT_EQ(applicant.motto, "你好");
    EXPECT_FALSE(applicant.isFriend());
}

}  // namespace
}  // namespace marlinor::friends
