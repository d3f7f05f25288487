/*
 * Runs a sign-in calendar in which the number of stored dates is the user's position. sign() pays
 * the reward row at that index and appends the date, while info() marks the rows before it as
 * given. A missed day therefore skips no reward; it only delays the next one. serve() puts both
 * behind one path, GET to read and POST to sign, and checks the user's session key itself.
 */
#include "runtime/local/LocalNeritSignIn.h"

#include <ctime>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/RewardKind.h"

namespace runtime::local {

namespace {
constexpr int64_t kWealthItem = 0;

core::Json refusedWith(const char* message) { return LocalWebService::refused(message); }
}  // namespace

LocalNeritSignIn::LocalNeritSignIn(std::shared_ptr<LocalAccounts> accounts, Calendar calendar)
    : _accounts(std::move(accounts)), _calendar(std::move(calendar)) {
    // An empty table makes sign() answer that the activity is finished, since 0 dates already
    // reach its 0 rows.
    if (!_calendar.rewards.is_array()) _calendar.rewards = core::Json::array();
}

// Stored order is kept, which matters because sign() takes the last entry as the latest sign-in.
// Entries that are not integers are left out and do not count towards the position.
std::vector<int64_t> LocalNeritSignIn::datesOf(const LocalAccount& a) const {
    std::vector<int64_t> dates;
    const core::Json& stored = core::member(core::member(a.features, _calendar.feature), _calendar.datesKey);
    if (stored.is_array())
        for (const auto& d : stored)
            if (d.is_number_integer()) dates.push_back(d.get<int64_t>());
    return dates;
}

core::Json LocalNeritSignIn::info(int64_t userId, int64_t now) const {
    auto a = _accounts->find(userId);
    if (!a) return refusedWith("用户不存在");
    if (a->phone.empty()) return refusedWith("绑定手机后才可参加签到活动");
    const std::vector<int64_t> dates = datesOf(*a);
    core::Json rows = core::Json::array();
    for (size_t i = 0; i < _calendar.rewards.size(); ++i) {
        // A copy, so that one user's mark never reaches the shared table.
        core::Json row = _calendar.rewards[i];
        // With 3 dates stored, rows 0 to 2 get 1 and row 3, the next to be paid, gets 0.
        row["Gived"] = i < dates.size() ? 1 : 0;
        rows.push_back(std::move(row));
    }
    return {{"IsSuccess", true}, {"Message", ""}, {"SignInDates", dates}, {"Today", now}, {"Rewards", rows}};
}

core::Json LocalNeritSignIn::sign(int64_t userId, int64_t now, const std::string& tel, const std::string& code) {
    auto a = _accounts->find(userId);
    if (!a) return refusedWith("用户不存在");
    if (a->phone.empty()) return refusedWith("绑定手机后才可签到");
    core::Json gift;
    const char* refusal = nullptr;
    // The dates are read again from the account being updated, not from the copy found above, so
    // the checks and the payment work on the same record.
    const bool done = _accounts->update(userId, [&](LocalAccount& acc) {
        std::vector<int64_t> dates = datesOf(acc);
        // Calendar days are compared, not a span of 24 hours: signing at 23:50 and again at 00:10
        // counts as two days.
        if (!dates.empty() && core::Clock::localDayOf(dates.back()) == core::Clock::localDayOf(now)) {
            refusal = "今天已经签到过了";
            return false;
        }
        // This also keeps the row index below within the table.
        if (dates.size() >= _calendar.rewards.size()) {
            refusal = "签到活动已完成";
            return false;
        }
        const core::Json& row = _calendar.rewards[dates.size()];
        // The number sent must be the bound one and the code must match. A calendar that has no
        // code set refuses such a row whatever was sent.
        if (core::jsonInt(core::member(row, "RequireVerifyMobile")) != 0 &&
            (tel != acc.phone || _calendar.smsCode.empty() || code != _calendar.smsCode)) {
            refusal = "验证码错误";
            return false;
        }
        const core::Json& gifts = core::member(row, "Gifts");
        // Only the first gift of a row is paid and reported. A row without gifts still uses up the
        // day.
        gift = gifts.is_array() && !gifts.empty() ? gifts.front() : core::Json::object();
        const int64_t count = core::jsonInt(core::member(gift, "Count"));
        // The default of -1 keeps a gift without an item id from being taken for item 0, which
        // means wealth.
        const int64_t item = core::jsonInt(core::member(gift, "ItemId"), -1);
        // A gift with a Type pays wealth (0) and items (2); phone credit and
        // noble points are not kept here. Without a Type the item id says it.
        const int64_t type = core::jsonInt(core::member(gift, "Type"), item == kWealthItem ? rewardCode(RewardKind::Wealth) : rewardCode(RewardKind::Item));
        // Without a Type, item 0 with a count of 500 adds 500 wealth, and item 7 goes to the
        // items. An item gift whose id is not above 0 pays nothing, yet the day is still recorded.
        if (count > 0 && type == rewardCode(RewardKind::Wealth))
            acc.wealth += count;
        else if (count > 0 && type == rewardCode(RewardKind::Item) && item > 0)
            acc.items[item] += count;
        // The date is added in the same update as the reward, so the payment and the position move
        // together.
        dates.push_back(now);
        core::Json& state = acc.features[_calendar.feature];
        if (!state.is_object()) state = core::Json::object();
        state[_calendar.datesKey] = dates;
        return true;
    });
    // The refusal is still null when the update failed for a reason the callback did not set, and
    // the general text is used then.
    if (!done) return refusedWith(refusal ? refusal : "签到失败，请稍后再试");
    GC_LOG("local plaza: user {} signed the 28-day sign-in {}, day {}", userId, _calendar.classId,
           datesOf(*_accounts->find(userId)).size());
    return {{"IsSuccess", true}, {"Message", "签到成功"}, {"Gift", gift}};
}

void LocalNeritSignIn::serve(LocalBackend& backend, std::shared_ptr<LocalNeritSignIn> signIn) {
    using W = LocalWebService;
    // The user is the path's, the session key the query's "SessionKey": the
    // route checks them itself.
    const std::string path = "/v2/SignIn/ClassId/" + std::to_string(signIn->classId()) + R"(/UserId/(\d+))";
    auto checked = [accounts = backend.accounts](const W::Call& c) -> int64_t {
        // Zero stands for no valid user: a number that cannot be parsed ends up there, and both
        // routes answer it as an expired login.
        const int64_t user = c.captures.empty() ? 0 : core::parseWhole(c.captures[0], 1).value_or(0);
        return user && accounts->isSessionKey(user, c.text("SessionKey")) ? user : 0;
    };
    backend.web.serve(W::Get, path, W::Public, [signIn, checked](const W::Call& c) {
        const int64_t user = checked(c);
        return user ? signIn->info(user, std::time(nullptr)) : W::refused("登录已过期，请重新登录");
    });
    backend.web.serve(W::Post, path, W::Public, [signIn, checked](const W::Call& c) {
        const int64_t user = checked(c);
        return user ? signIn->sign(user, std::time(nullptr), c.text("Tel"), c.text("MobileCode"))
                    : W::refused("登录已过期，请重新登录");
    });
}

void installLocalNeritSignIn(LocalBackend& backend) {
    LocalNeritSignIn::serve(backend, std::make_shared<LocalNeritSignIn>(
                                         backend.accounts, core::member(backend.features(LocalNeritSignIn::kFeature), "rewards")));
}

}  // namespace runtime::local
