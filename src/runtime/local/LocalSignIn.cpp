/*
 * Keeps a daily sign-in per user and class and pays the reward for the current run of days. A
 * request first has its session checked, then goes to info, which only reads, or to sign, which
 * tests the date, pays the gifts and stores the new record inside a single account update. Reward
 * tables are fixed at construction; what changes lives in the account's features, under the
 * feature name and then the class id.
 */
#include "runtime/local/LocalSignIn.h"

#include <algorithm>
#include <ctime>

#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalWebService.h"
#include "runtime/RewardKind.h"

namespace runtime::local {

namespace {

// Names both the settings entry and the key in each account's features, so a changed value would
// leave stored records unread.
constexpr const char* kFeature = "signIn";
// Enough dates for any class's run to be read back.
constexpr size_t kKeptDates = 60;

// Returns a copy, so edits count only once sign writes the record back. A missing or malformed
// record reads as an empty object, like that of a user who has never signed in.
core::Json recordOf(const LocalAccount& a, const std::string& classId) {
    const core::Json& r = core::member(core::member(a.features, kFeature), classId);
    return r.is_object() ? r : core::Json::object();
}

// What a gift pays into the account: wealth (0), diamonds (11) or an item (2).
bool pay(LocalAccount& a, const core::Json& gift) {
    // A count that is missing or out of range becomes 0: the gift pays nothing, but the sign-in
    // can still succeed.
    const int64_t count = core::jsonWhole(core::member(gift, "Count"), 0, 1'000'000'000).value_or(0);
    // The default of -1 keeps a gift without a type from being read as wealth, whose code is 0.
    switch (core::jsonInt(core::member(gift, "Type"), -1)) {
        case rewardCode(RewardKind::Wealth): a.wealth += count; return true;
        case rewardCode(RewardKind::Diamond): a.diamond += count; return true;
        case rewardCode(RewardKind::Item): {
            auto item = core::jsonWhole(core::member(gift, "ItemId"), 1);
            // Makes sign refuse, since there is no item to credit.
            if (!item) return false;
            a.items[*item] += count;
            return true;
        }
        default: return true;  // nothing the local plaza keeps
    }
}

}  // namespace

// Without a usable class table the object still works, and refuses each class as unknown.
LocalSignIn::LocalSignIn(std::shared_ptr<LocalAccounts> accounts, core::Json settings)
    : _accounts(std::move(accounts)), _classes(core::member(settings, "classes")) {
    if (!_classes.is_object()) _classes = core::Json::object();
}

// The pointer leads into _classes, which stays unchanged after construction, so it is valid as
// long as this object. An empty list counts as no class at all, which lets sign index the rows
// without testing for emptiness.
const core::Json* LocalSignIn::rewardsOf(const std::string& classId) const {
    const core::Json& rewards = core::member(core::member(_classes, classId), "rewards");
    return rewards.is_array() && !rewards.empty() ? &rewards : nullptr;
}

// The counts are those stored by the last sign-in; nothing is recalculated for now.
core::Json LocalSignIn::info(int64_t userId, const std::string& classId, int64_t now) const {
    const core::Json* rewards = rewardsOf(classId);
    auto account = _accounts->find(userId);
    if (!rewards || !account) return LocalWebService::refused("签到活动不存在");
    const core::Json record = recordOf(*account, classId);
    core::Json dates = core::member(record, "dates").is_array() ? core::member(record, "dates") : core::Json::array();
    return {{"IsSuccess", true},
            {"Message", ""},
            {"SignInDates", std::move(dates)},
            {"Rewards", *rewards},
            {"ContSignInTimes", core::jsonInt(core::member(record, "cont"))},
            {"TotalSignInTimes", core::jsonInt(core::member(record, "total"))},
            {"MaxContSignInTimes", core::jsonInt(core::member(record, "max"))},
            {"Today", now},
            {"IsVerify", false}};
}

core::Json LocalSignIn::sign(int64_t userId, const std::string& classId, int64_t now) {
    const core::Json* rewards = rewardsOf(classId);
    if (!rewards) return LocalWebService::refused("签到活动不存在");
    int64_t run = 0;
    // Set outside the callback so that the callback can replace it. This general text remains when
    // the update fails for a reason other than a repeated day.
    const char* refusal = "签到失败，请稍后重试";
    const bool kept = _accounts->update(userId, [&](LocalAccount& a) {
        core::Json record = recordOf(a, classId);
        core::Json dates = core::member(record, "dates").is_array() ? core::member(record, "dates") : core::Json::array();
        run = 1;
        if (!dates.empty()) {
            // The last date is the latest because sign appends. If it is the 3rd, signing on the
            // 4th gives 1 and extends the run, on the 5th gives 2 and leaves the run at 1, and
            // again on the 3rd gives 0 and is refused. A clock set back to an earlier day is
            // refused too.
            const int days = core::Clock::calendarDaysBetween(core::jsonInt(dates.back()), now);
            if (days <= 0) {
                refusal = "今天已经签到过了";
                return false;
            }
            if (days == 1) run = core::jsonInt(core::member(record, "cont")) + 1;
        }
        dates.push_back(now);
        // Drops the oldest dates from the front; the newest must stay, as the next sign-in is
        // measured against it.
        if (dates.size() > kKeptDates) dates.erase(dates.begin(), dates.end() - kKeptDates);
        record["dates"] = std::move(dates);
        record["cont"] = run;
        record["total"] = core::jsonInt(core::member(record, "total")) + 1;
        record["max"] = std::max(run, core::jsonInt(core::member(record, "max")));
        // From the last row on, the last row's reward is given every day.
        const size_t day = static_cast<size_t>(std::min<int64_t>(run, static_cast<int64_t>(rewards->size())));
        // Runs count from 1 and rows from 0. With seven rows, a run of 3 pays row 2 and a run of 9
        // is held to day 7, row 6.
        const core::Json& gifts = core::member((*rewards)[day - 1], "Gifts");
        if (gifts.is_array())
            for (const auto& gift : gifts)
                if (!pay(a, gift)) return false;
        // Indexing by class id would throw on a value such as a list or text, so the slot is made
        // an object first. Records of other classes in it are kept.
        if (!a.features.contains(kFeature) || !a.features[kFeature].is_object()) a.features[kFeature] = core::Json::object();
        a.features[kFeature][classId] = std::move(record);
        return true;
    });
    if (!kept) return LocalWebService::refused(refusal);
    GC_LOG("local plaza: user {} signed in to class {}, day {} of the run", userId, classId, run);
    core::Json given = core::Json::array();
    // The reply repeats the rows from day 1 up to the run's day, though only the last of them was
    // paid now: three rows for a run of 3, all seven for a run of 9 with seven rows.
    const size_t shown = static_cast<size_t>(std::min<int64_t>(run, static_cast<int64_t>(rewards->size())));
    for (size_t i = 0; i < shown; ++i) given.push_back((*rewards)[i]);
    return {{"IsSuccess", true}, {"Message", "签到成功"}, {"ContSignInTimes", run}, {"HasGivenReward", std::move(given)}};
}

void installLocalSignIn(LocalBackend& backend) {
    auto signIn = std::make_shared<LocalSignIn>(backend.accounts, backend.features(kFeature));
    auto accounts = backend.accounts;
    using W = LocalWebService;
    // The user is in the path and the session key in "SessionKey"; both are checked here.
    auto checked = [accounts](const W::Call& c) -> int64_t {
        // Captures follow the groups of the path below: form, class id, user id. Valid ids start
        // at 1, which leaves 0 free to mean that the check failed.
        auto user = core::parseWhole(c.captures.size() > 2 ? c.captures[2] : "", 1);
        if (!user || !accounts->isSessionKey(*user, c.text("SessionKey"))) return 0;
        return *user;
    };
    // Only the classes of its settings: another feature may serve a class of its own (the fishing lobby's).
    std::string ids;
    // The ids become alternatives in a route pattern, so only plain digits are let in. Ids 1 and
    // 12 give "1|12"; the "/UserId/" that must follow keeps 12 from being taken as 1.
    for (const auto& [id, entry] : core::member(backend.features(kFeature), "classes").items()) {
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
        ids += (ids.empty() ? "" : "|") + id;
    }
    // An empty alternative would match a path with no class id.
    if (ids.empty()) return;
    const std::string path = "/v2/(SignIn|SignInV2)/ClassId/(" + ids + ")/UserId/(\\d+)";
    backend.web.serve(W::Get, path, W::Public, [signIn, checked](const W::Call& c) {
        const int64_t user = checked(c);
        if (!user) return W::refused("登录已过期，请重新登录");
        // The time is read once per request and passed in, so LocalSignIn itself never asks the
        // clock.
        return signIn->info(user, c.captures[1], static_cast<int64_t>(std::time(nullptr)));
    });
    backend.web.serve(W::Post, path, W::Public, [signIn, checked](const W::Call& c) {
        const int64_t user = checked(c);
        if (!user) return W::refused("登录已过期，请重新登录");
        return signIn->sign(user, c.captures[1], static_cast<int64_t>(std::time(nullptr)));
    });
}

}  // namespace runtime::local
