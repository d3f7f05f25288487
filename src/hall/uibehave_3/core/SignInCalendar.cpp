#include "hall/uibehave_3/core/SignInCalendar.h"

#include <algorithm>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"

namespace hall::calendar {

SignInRecord SignInRecord::from(const core::Json& reply) {
    SignInRecord r;
    const core::Json& dates = core::member(reply, "SignInDates");
    const size_t signIns = dates.is_array() ? dates.size() : 0;
    const int64_t last = signIns ? core::jsonInt(dates.back()) : 0;
    r.signedToday = core::Clock::localDayOf(last) == core::Clock::localDayOf(core::jsonInt(core::member(reply, "Today")));
    r.day = static_cast<int>(signIns) + (r.signedToday ? 0 : 1);
    r.week = std::clamp((r.day + kDaysPerWeek - 1) / kDaysPerWeek, 1, kWeeks);
    const core::Json& rewards = core::member(reply, "Rewards");
    if (rewards.is_array()) r.rows.assign(rewards.begin(), rewards.end());
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const core::Json& a, const core::Json& b) {
        return core::jsonInt(core::member(a, "Param")) < core::jsonInt(core::member(b, "Param"));
    });
    return r;
}

const core::Json* SignInRecord::row(int day) const {
    if (day < 1 || static_cast<size_t>(day) > rows.size()) return nullptr;
    return &rows[static_cast<size_t>(day) - 1];
}

std::vector<WeekDay> SignInRecord::weekDays(int week) const {
    std::vector<WeekDay> days;
    for (int i = 1; i <= kDaysPerWeek; ++i) {
        const int d = (week - 1) * kDaysPerWeek + i;
        days.push_back({i, d, row(d), d == day && !signedToday});
    }
    return days;
}

SignInGift SignInRecord::firstGift(const core::Json* row) {
    const core::Json& gifts = row ? core::member(*row, "Gifts") : core::Json();
    if (!gifts.is_array() || gifts.empty()) return {};
    const core::Json& count = core::member(gifts.front(), "Count");
    const core::Json& item = core::member(gifts.front(), "ItemId");
    return {core::jsonInt(count), core::jsonInt(item, -1), core::jsonInt(core::member(gifts.front(), "Type"), -1),
            !count.is_null() && !item.is_null()};
}

}  // namespace hall::calendar
