/*
 * Decides what the friend lists, the application queue and the board show or allow, without
 * touching a screen. The sort functions work on copies and return a new list, while
 * ApplicationQueue changes the store's lists in place through references. SortWay supplies the
 * mode number: 1 and 2 are the login or time orders, 3 and 4 the noble ones, and findSelectWay and
 * agreeAll both branch on it.
 */
#include "marlinor/Hall/Friends/FriendModels.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/uibehave_3/config/ClientString.h"

namespace marlinor::friends {

namespace {

constexpr int64_t kMinutesPerDay = 1440;
constexpr int64_t kMonthMinutes = 43200;

int64_t userIdOf(const core::Json& record) { return core::jsonInt(core::member(record, "userId")); }

std::string shortened(const std::string& text, int width, int cut) {
    return hall::theGameClientLibUtil->getShortName(text, width, cut).value_or(std::string());
}

}  // namespace

std::string leaveTimeText(int64_t m) {
    if (m > kMonthMinutes) return "30天前";
    // Days round down and hours round up: 2879 minutes give 1 day, 31 minutes give 1 hour, and
    // 1440 minutes still read as 24 hours.
    if (m > kMinutesPerDay) return std::to_string(m / kMinutesPerDay) + "天前";
    if (m > 30) return std::to_string((m + 59) / 60) + "小时前";
    return std::to_string(m) + "分钟前";
}

int64_t leaveMinutes(int64_t serverTime, int64_t logoutTime) {
    if (logoutTime == 0) return 1;
    const int64_t seconds = serverTime - logoutTime;
    // A logout time ahead of the server time counts as 0 minutes here and is then raised to 1; 61
    // seconds give 2.
    const int64_t minutes = seconds > 0 ? (seconds + 59) / 60 : 0;
    return std::max<int64_t>(minutes, 1);
}

std::string deleteNewLineCharForStr(std::string text) {
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }), text.end());
    return text;
}

std::string withoutReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string rowMotto(const std::string& signature) {
    if (signature == kNoMotto) return std::string(hall::ClientString::STRING_CONTACT_DEFAULT_MOTTO);
    // Shortening comes first, so line breaks still count towards the width; rowName strips its
    // carriage returns before it shortens.
    return deleteNewLineCharForStr(shortened(signature, 22, 20));
}

std::string rowName(const std::string& nickname) { return shortened(withoutReturns(nickname), 10, 7); }

// ---- sort modes ----

void SortWay::pressLoginTime() {
    // The first press from the starting state gives mode 2, the next mode 1. Setting _nobleAdd
    // makes a following noble press start at mode 3, just as pressNoble clears _loadAdd so that a
    // return to login starts at mode 1.
    _mode = _loadAdd ? 2 : 1;
    _loadAdd = !_loadAdd;
    _nobleAdd = true;
}

void SortWay::pressNoble() {
    _mode = _nobleAdd ? 3 : 4;
    _nobleAdd = !_nobleAdd;
    _loadAdd = false;
}

SortWay::Images SortWay::images(bool applicationsPage) const {
    const std::string loginPrefix = applicationsPage ? "time_" : "load_";
    const bool byLogin = _mode <= 2;
    const bool flag = _mode == 1 || _mode == 3;
    const std::string prefix = byLogin ? loginPrefix : std::string("noble_");
    auto name = [](const std::string& p, bool f) { return p + (f ? "true" : "false") + ".png"; };
    Images out;
    out.indicator = name(prefix, flag);
    if (byLogin) {
        // The active button shows the picture the indicator will take after one more press of it:
        // in mode 1 the indicator is load_true.png and the button load_false.png.
        out.loginButton = name(prefix, !flag);
        out.nobleButton = "noble_true.png";
    } else {
        out.nobleButton = name(prefix, !flag);
        out.loginButton = name(loginPrefix, true);
    }
    return out;
}

// ---- orders ----

Contacts loadSelect(Contacts friends) {
    auto group = [](const runtime::Contact& c) { return c.IsOnLine() ? 0 : c.GetLogoutTime() == 0 ? 1 : 2; };
    std::stable_sort(friends.begin(), friends.end(), [&](const auto& a, const auto& b) {
        const int ga = group(*a), gb = group(*b);
        if (ga != gb) return ga < gb;
        // Only friends with a known logout time are compared by it; within the other two groups
        // the incoming order stands.
        return ga == 2 && a->GetLogoutTime() > b->GetLogoutTime();
    });
    return friends;
}

Contacts nobleSelect(Contacts friends) {
    std::stable_sort(friends.begin(), friends.end(),
                     [](const auto& a, const auto& b) { return a->GetAristocratLevel() > b->GetAristocratLevel(); });
    return friends;
}

Contacts findSelectWay(const Contacts& friends, int mode) {
    Contacts out = mode <= 2 ? loadSelect(friends) : nobleSelect(friends);
    // Reversing turns ties round as well. Mode 2 ends with the online friends, and mode 3 starts
    // with the lowest noble level.
    if (mode == 2 || mode == 3) std::reverse(out.begin(), out.end());
    return out;
}

core::Json findSelectWay(const core::Json& applications, int mode) {
    std::vector<core::Json> rows;
    if (applications.is_array())
        for (const auto& a : applications) rows.push_back(a);
    // Modes 1 and 2 compare no dates: they rely on the incoming order, which for the pending list
    // is newest first.
    if (mode >= 3)
        std::stable_sort(rows.begin(), rows.end(), [](const core::Json& a, const core::Json& b) {
            return core::jsonInt(core::member(a, "aristocratLevel")) > core::jsonInt(core::member(b, "aristocratLevel"));
        });
    if (mode == 2 || mode == 3) std::reverse(rows.begin(), rows.end());
    core::Json out = core::Json::array();
    for (auto& r : rows) out.push_back(std::move(r));
    return out;
}

std::vector<int64_t> friendsToClear(const Contacts& friends, int64_t serverTime, int64_t days) {
    std::vector<int64_t> out;
    for (const auto& c : friends) {
        if (c->GetLogoutTime() == 0) continue;
        // Only whole days count: for 3 days, 259200 seconds match but 259199 divide down to 2 and
        // the friend stays.
        if ((serverTime - c->GetLogoutTime()) / 86400 >= days) out.push_back(c->GetId());
    }
    return out;
}

// ---- application queue ----

namespace {

void eraseUser(core::Json& list, int64_t userId) {
    if (!list.is_array()) return;
    core::Json kept = core::Json::array();
    for (const auto& r : list)
        if (userIdOf(r) != userId) kept.push_back(r);
    list = std::move(kept);
}

bool holdsUser(const core::Json& list, int64_t userId) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [&](const core::Json& r) { return userIdOf(r) == userId; });
}

core::Json& asArray(core::Json& j) {
    if (!j.is_array()) j = core::Json::array();
    return j;
}

}  // namespace

void ApplicationQueue::deleteApplyById(int64_t userId, bool agreed) {
    eraseUser(_pending, userId);
    if (agreed) eraseUser(_waiting, userId);
}

void ApplicationQueue::checkCanInsertExpApply() {
    core::Json& pending = asArray(_pending);
    core::Json& waiting = asArray(_waiting);
    // Signed arithmetic matters here: a pending list already over the limit gives a negative
    // number and nothing moves. A replacement uses up no place, so with one place free, a waiting
    // record of a pending user goes in and the next new applicant still fits.
    int64_t free = _limit - static_cast<int64_t>(pending.size());
    while (free > 0 && !waiting.empty()) {
        core::Json next = waiting.front();
        waiting.erase(waiting.begin());
        const int64_t id = userIdOf(next);
        // The newer application of a user already pending stands in its place.
        if (holdsUser(pending, id)) eraseUser(pending, id);
        else --free;
        pending.insert(pending.begin(), std::move(next));
    }
}

std::vector<int64_t> ApplicationQueue::refuseAll() {
    std::vector<int64_t> out;
    std::set<int64_t> seen;
    if (_taken.is_array())
        for (const auto& r : _taken) {
            const int64_t id = userIdOf(r);
            // The pending list is what shows that an application is still unanswered, so the ids
            // are gathered before both lists are emptied.
            if (holdsUser(_pending, id) && seen.insert(id).second) out.push_back(id);
        }
    _taken = core::Json::array();
    _pending = core::Json::array();
    return out;
}

ApplicationQueue::AgreeAll ApplicationQueue::agreeAll(int mode, int64_t friendCount, int64_t friendLimit) {
    AgreeAll out;
    core::Json order = findSelectWay(_pending, mode);
    std::vector<int64_t> ids;
    for (const auto& r : order) ids.push_back(userIdOf(r));
    // This order decides who gets in when the limit cuts the run short. In modes 1 and 2 the
    // sorted list is worked from its end: with pending C, B, A, mode 1 and 49 of 50 friends, only
    // A is agreed and limitReached is set.
    if (mode <= 2) std::reverse(ids.begin(), ids.end());
    for (int64_t id : ids) {
        if (friendCount >= friendLimit) {
            out.limitReached = true;
            break;
        }
        deleteApplyById(id, true);
        out.agreed.push_back(id);
        ++friendCount;
    }
    // Refilling waits until the loop is over, so applicants who move up from the waiting list are
    // not agreed to in the same run.
    checkCanInsertExpApply();
    return out;
}

// ---- recommended users ----

Presence presenceOf(const core::Json& r) {
    const int64_t login = core::jsonInt(core::member(r, "login_date"));
    const int64_t logout = core::jsonInt(core::member(r, "logout_date"));
    if (login == 0 && logout == 0) return Presence::NeverSeen;
    // Equal dates that are not 0 count as having left.
    if (logout >= login) return Presence::LeftAt;
    return Presence::Online;
}

core::Json sortRecommondUsers(const core::Json& friendList) {
    core::Json out = core::Json::array();
    if (!friendList.is_array()) return out;
    for (Presence p : {Presence::Online, Presence::LeftAt, Presence::NeverSeen})
        for (const auto& r : friendList)
            if (presenceOf(r) == p) out.push_back(r);
    return out;
}

// ---- board cooldown ----

bool SendCooldown::tick() {
    // The counter starts at 1, so the first wait ends on the second tick. It is then set to 5, and
    // later waits take five ticks down plus the one that allows sending.
    if (_counter > 0) {
        --_counter;
        return false;
    }
    _counter = 5;
    _allowed = true;
    return true;
}

GiftCheck checkGift(std::optional<int64_t> price, int64_t wealth) {
    if (!price) return GiftCheck::Choose;
    // Wealth equal to the price is enough.
    if (wealth < *price) return GiftCheck::NeedWealth;
    return GiftCheck::Send;
}

}  // namespace marlinor::friends
