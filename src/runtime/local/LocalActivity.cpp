/*
 * Serves three kinds of activity to the local web service: an exchange of wealth for items, a gift
 * for binding a phone, and milestone tasks. installLocalActivity() builds their objects from the
 * settings and registers handlers that share ownership of them. What can be had comes from the
 * settings; what a user has already had is kept in that user's features under kFeature, each
 * activity using its own name there. A payout runs inside LocalAccounts::update(), so the test for
 * an earlier claim, the payment and the mark are kept or undone together.
 */
#include "runtime/local/LocalActivity.h"

#include <algorithm>

#include "core/JsonUtil.h"
#include "core/Log.h"
#include "runtime/local/LocalFeature.h"
#include "runtime/local/LocalWebService.h"
#include "runtime/RewardKind.h"

namespace runtime::local {

namespace {
constexpr const char* kFeature = "activity";
constexpr const char* kExchanged = "exchanged";

core::Json reply(bool ok, const char* message) { return {{"IsSuccess", ok}, {"Message", message}}; }
}  // namespace

// A row without a valid type, cost or item id is left out, while a missing or invalid count
// becomes 1. A cost of 0 is allowed.
LocalExchange::LocalExchange(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)) {
    const core::Json& rows = core::member(settings, "exchanges");
    if (!rows.is_array()) return;
    for (const core::Json& r : rows) {
        auto type = core::jsonWhole(core::member(r, "type"), 1, 3);
        auto cost = core::jsonWhole(core::member(r, "wealthCost"), 0);
        auto item = core::jsonWhole(core::member(r, "itemId"), 1);
        if (!type || !cost || !item) {
            GC_WARN("local activity: exchange row {} needs type 1-3, wealthCost and itemId; left out", r.dump());
            continue;
        }
        _rows.push_back({*type, *cost, *item, core::jsonWhole(core::member(r, "count"), 1).value_or(1)});
    }
}

const LocalExchange::Row* LocalExchange::row(int64_t type) const {
    for (const Row& r : _rows)
        if (r.type == type) return &r;
    return nullptr;
}

// Exchanges are remembered by type, so each type is open once per user; a missing list means none
// was made.
bool LocalExchange::done(const LocalAccount& a, int64_t type) {
    const core::Json& list = core::member(core::member(a.features, kFeature), kExchanged);
    if (!list.is_array()) return false;
    for (const core::Json& t : list)
        if (core::jsonInt(t) == type) return true;
    return false;
}

core::Json LocalExchange::check(int64_t userId) const {
    auto account = _accounts->find(userId);
    if (!account) return reply(false, "用户不存在");
    core::Json items = core::Json::array();
    // Only a preview: exchange() tests both conditions again under the store's lock, as the
    // account may have changed by then.
    for (const Row& r : _rows)
        items.push_back({{"Type", r.type}, {"Check", !done(*account, r.type) && account->wealth >= r.wealthCost}});
    return {{"IsSuccess", true}, {"Items", items}};
}

core::Json LocalExchange::exchange(int64_t userId, int64_t type) {
    const Row* r = row(type);
    if (!r) return reply(false, "没有这项兑换");
    const char* refusal = "兑换失败";
    // refusal carries the reason out of the lambda, because update() reports only true or false.
    // Each comma expression sets the text and then returns false; a failed save leaves the general
    // text set above.
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (done(a, type)) return refusal = "已经兑换过了", false;
        if (a.wealth < r->wealthCost) return refusal = "金蛋不足", false;
        // With a cost of 300 and a count of 2, a wealth of 1000 becomes 700 and the item count
        // rises by 2, from 0 if the user had none.
        a.wealth -= r->wealthCost;
        a.items[r->itemId] += r->count;
        core::Json& state = a.features[kFeature];
        // Indexing a missing member creates it as null, so it is turned into an object, and the
        // list into an array, before anything is stored in it.
        if (!state.is_object()) state = core::Json::object();
        if (!state[kExchanged].is_array()) state[kExchanged] = core::Json::array();
        state[kExchanged].push_back(type);
        return true;
    });
    return saved ? reply(true, "兑换成功") : reply(false, refusal);
}

namespace {
constexpr const char* kBindGift = "bindGift";

const core::Json& giftOf(const LocalAccount& a) { return core::member(core::member(a.features, kFeature), kBindGift); }

std::string thisMonth() { return LocalBackend::today().substr(0, 6); }
}  // namespace

LocalBindGift::LocalBindGift(std::shared_ptr<LocalAccounts> accounts, const core::Json& settings)
    : _accounts(std::move(accounts)) {
    const core::Json& gift = core::member(settings, "bindMobileGift");
    for (int i = 0; i < 2; ++i) {
        // reward1 goes to index 0 and reward2 to index 1, which reward() reaches as type - 1. A
        // value that is not an array becomes an empty list, so it can be looped over.
        _rewards[i] = core::member(gift, i == 0 ? "reward1" : "reward2");
        if (!_rewards[i].is_array()) _rewards[i] = core::Json::array();
    }
}

// The first reward is a lasting flag, while the second stores the month of its last claim and so
// opens again once month differs.
core::Json LocalBindGift::check(int64_t userId, const std::string& month) const {
    auto account = _accounts->find(userId);
    if (!account) return reply(false, "用户不存在");
    GC_LOG("local web: user {} checked the bind-mobile gift", userId);
    const core::Json& gift = giftOf(*account);
    return {{"IsSuccess", true}, {"Message", ""}, {"BindMobile", !account->phone.empty()},
            {"Reward1Received", core::member(gift, "reward1") == core::Json(true)},
            {"Reward2Received", core::jsonText(core::member(gift, "reward2Month")) == month}};
}

core::Json LocalBindGift::reward(int64_t userId, int64_t type, const std::string& month) {
    // Must come before the lookup below, as type - 1 indexes an array of two.
    if (type != 1 && type != 2) return reply(false, "没有这项奖励");
    const char* refusal = "领取失败";
    const core::Json& rows = _rewards[type - 1];
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (a.phone.empty()) return refusal = "请先绑定手机", false;
        // These objects may be created before a refusal further down; update() then restores the
        // account, so no empty record stays behind.
        core::Json& state = a.features[kFeature];
        if (!state.is_object()) state = core::Json::object();
        if (!state[kBindGift].is_object()) state[kBindGift] = core::Json::object();
        core::Json& gift = state[kBindGift];
        if (type == 1 && core::member(gift, "reward1") == core::Json(true)) return refusal = "已经领取过了", false;
        if (type == 2 && core::jsonText(core::member(gift, "reward2Month")) == month) return refusal = "本月已经领取过了", false;
        for (const core::Json& row : rows) {
            const int64_t id = core::jsonInt(core::member(row, "ItemId"));
            const int64_t count = std::max<int64_t>(core::jsonInt(core::member(row, "ItemCount")), 0);
            // Item id 0 stands for wealth: id 0 with count 500 adds 500 wealth, id 7 with count 3
            // adds three of item 7. Negative counts were raised to 0 above, so a row cannot take
            // anything away.
            if (id == 0) a.wealth += count;
            else a.items[id] += count;
        }
        if (type == 1) gift["reward1"] = true;
        else gift["reward2Month"] = month;
        return true;
    });
    if (!saved) return reply(false, refusal);
    GC_LOG("local web: user {} claimed the bind-mobile gift {}", userId, type);
    return {{"IsSuccess", true}, {"Message", "领取成功"}, {"GiftPkgItems", rows}};
}

namespace {
constexpr const char* kMilestones = "milestones";

// The settings can mark a milestone as rewarded for everyone, which wins over the user's own list.
bool claimed(const LocalAccount& a, const core::Json& milestone) {
    if (core::member(milestone, "Rewarded") == core::Json(true)) return true;
    const core::Json& list = core::member(core::member(a.features, kFeature), kMilestones);
    const int64_t id = core::jsonInt(core::member(milestone, "TaskId"));
    if (list.is_array())
        for (const core::Json& t : list)
            if (core::jsonInt(t) == id) return true;
    return false;
}
}  // namespace

LocalTaskActivity::LocalTaskActivity(std::shared_ptr<LocalAccounts> accounts, core::Json activity)
    : _accounts(std::move(accounts)), _activity(std::move(activity)) {}

int64_t LocalTaskActivity::urlId() const { return core::jsonInt(core::member(_activity, "urlId")); }

// Success returns a bare array, failure a reply object. Progress comes from the settings and is
// the same for each user: for a goal of 5, progress 3 gives Status 1 and progress 5 gives Status
// 2.
core::Json LocalTaskActivity::list(int64_t userId) const {
    auto account = _accounts->find(userId);
    if (!account) return reply(false, "用户不存在");
    const int64_t progress = core::jsonInt(core::member(_activity, "progress"));
    core::Json out = core::Json::array();
    const core::Json& rows = core::member(_activity, "milestones");
    for (const core::Json& m : rows.is_array() ? rows : core::Json::array()) {
        const int64_t goal = core::jsonInt(core::member(m, "EventCount"));
        out.push_back({{"TaskId", core::member(m, "TaskId")},
                       {"Status", progress >= goal ? 2 : 1},
                       {"Rewarded", claimed(*account, m)},
                       {"Events", core::Json::array({{{"EventCount", goal}, {"CurrentCount", progress}}})},
                       {"Package", core::member(m, "Package")}});
    }
    return out;
}

core::Json LocalTaskActivity::claim(int64_t userId, int64_t taskId) {
    const core::Json* milestone = nullptr;
    const core::Json& rows = core::member(_activity, "milestones");
    // The loop runs over rows itself and not over the conditional expression list() uses: that
    // yields a temporary copy, and milestone would point into it after it was gone.
    if (rows.is_array())
        for (const core::Json& m : rows)
            if (core::jsonInt(core::member(m, "TaskId")) == taskId) milestone = &m;
    if (!milestone) return reply(false, "任务不存在");
    const char* refusal = "领取失败";
    core::Json items = core::Json::array();
    const bool saved = _accounts->update(userId, [&](LocalAccount& a) {
        if (core::jsonInt(core::member(_activity, "progress")) < core::jsonInt(core::member(*milestone, "EventCount")))
            return refusal = "任务尚未完成", false;
        if (claimed(a, *milestone)) return refusal = "奖励已经领取过了", false;
        const core::Json& pay = core::member(core::member(*milestone, "Package"), "PackageItem");
        for (const core::Json& row : pay.is_array() ? pay : core::Json::array()) {
            // Param1 is the amount for wealth and diamond but the id for an item, whose count is
            // Param2 and at least 1. For an item, Param1 7 and Param2 3 give three of item 7. A
            // row of another kind is passed over, neither paid nor listed in the reply.
            const int64_t kind = core::jsonInt(core::member(row, "PackageType"), -1);
            const int64_t param = std::max<int64_t>(core::jsonInt(core::member(row, "Param1")), 0);
            int64_t id = 0, count = param;
            if (kind == rewardCode(RewardKind::Wealth)) a.wealth += param;
            else if (kind == rewardCode(RewardKind::Diamond)) a.diamond += param;
            else if (kind == rewardCode(RewardKind::Item)) {
                id = param;
                count = std::max<int64_t>(core::jsonInt(core::member(row, "Param2"), 1), 1);
                a.items[id] += count;
            } else continue;
            items.push_back({{"ItemType", kind}, {"ItemId", id}, {"ItemCount", count}, {"ItemName", core::member(row, "Name")}});
        }
        core::Json& state = a.features[kFeature];
        if (!state.is_object()) state = core::Json::object();
        if (!state[kMilestones].is_array()) state[kMilestones] = core::Json::array();
        // Marked in the same update as the payment, so a failed save neither pays nor uses up the
        // claim.
        state[kMilestones].push_back(taskId);
        return true;
    });
    if (!saved) return reply(false, refusal);
    GC_LOG("local web: user {} claimed milestone {}", userId, taskId);
    return {{"IsSuccess", true}, {"Message", "领取成功"}, {"Items", items}};
}

void installLocalActivity(LocalBackend& backend) {
    auto exchange = std::make_shared<LocalExchange>(backend.accounts, backend.features(kFeature));
    using W = LocalWebService;
    backend.web.serve(W::Get, "/v2/Activity/201708/Check", W::SignedIn,
                      [exchange](const W::Call& c) { return exchange->check(c.user); });
    backend.web.serve(W::Post, "/v2/Activity/201708", W::SignedIn,
                      [exchange](const W::Call& c) { return exchange->exchange(c.user, c.number("Type")); });
    // The gift's requests name the user in lower case: the session is checked here.
    auto gift = std::make_shared<LocalBindGift>(backend.accounts, backend.features(kFeature));
    auto accounts = backend.accounts;
    // Gives the user id when the key is that of the user's current session, and 0 otherwise. The
    // two handlers below are registered as Public, so they must call this before they use the
    // gift.
    const auto signedIn = [accounts](const W::Call& c) {
        const int64_t user = c.number("uid");
        return user != 0 && accounts->isSessionKey(user, c.text("key")) ? user : 0;
    };
    backend.web.serve(W::Get, "/v2/Activity/BindMobileAct/Check", W::Public, [gift, signedIn](const W::Call& c) {
        const int64_t user = signedIn(c);
        return user ? gift->check(user, thisMonth()) : reply(false, "请重新登录");
    });
    backend.web.serve(W::Post, "/v2/Activity/BindMobileAct/Reward", W::Public, [gift, signedIn](const W::Call& c) {
        const int64_t user = signedIn(c);
        return user ? gift->reward(user, c.number("rewardtype"), thisMonth()) : reply(false, "请重新登录");
    });
    // Each task-progress activity under its own id (never a pattern that would take the exchange's).
    const core::Json& tasks = core::member(backend.features(kFeature), "taskActivities");
    for (const core::Json& activity : tasks.is_array() ? tasks : core::Json::array()) {
        auto task = std::make_shared<LocalTaskActivity>(backend.accounts, activity);
        // An activity without a positive urlId gets no path and is dropped here.
        if (task->urlId() <= 0) continue;
        const std::string path = "/v2/Activity/" + std::to_string(task->urlId());
        // Each handler holds its own shared pointer to this turn's task, so it stays alive after
        // the loop and keeps to its own activity.
        backend.web.serve(W::Get, path, W::SignedIn, [task](const W::Call& c) { return task->list(c.user); });
        backend.web.serve(W::Post, path, W::SignedIn, [task](const W::Call& c) { return task->claim(c.user, c.number("QuestId")); });
    }
}

}  // namespace runtime::local
