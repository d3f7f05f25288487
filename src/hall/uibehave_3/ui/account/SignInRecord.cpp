/*
 * Holds the sign-in rules apart from the dialog: plain functions over the JSON record and reply,
 * with no interface calls. signedToday and applySignIn share the view that the last element of
 * SignInDates is the latest sign-in, and both measure against the record's own Today instead of
 * the device clock. cellChanges turns the run length into changes per cell, and givenRewardRow
 * picks the reply row for the run.
 */
#include "hall/uibehave_3/ui/account/SignInRecord.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/JsonUtil.h"

namespace hall::signin {

namespace {

// The pointer leads into the record's array, so it must not be used after a date is appended.
const core::Json* lastDate(const core::Json& record) {
    const core::Json& dates = core::member(record, "SignInDates");
    if (!dates.is_array() || dates.empty()) return nullptr;
    return &dates.back();
}

void increment(core::Json& record, const char* key) { record[key] = core::jsonInt(core::member(record, key)) + 1; }

}  // namespace

bool signedToday(const core::Json& record) {
    const core::Json* last = lastDate(record);
    if (!last) return false;
    const int64_t today = core::jsonInt(core::member(record, "Today"));
    // Yesterday gives 1 and counts as unsigned. The same day gives 0, and a last date later than
    // Today a negative number; both count as signed.
    return core::Clock::calendarDaysBetween(core::jsonInt(*last), today) <= 0;
}

// With cont 2, cells 0 and 1 are marked and cell 2 gets the normal background, or tomorrow's once
// today is signed. With cont 7 the count is clamped to 5: all cells are marked, then the fifth is
// adjusted.
std::array<CellChange, kDays> cellChanges(int64_t cont, bool signedNow) {
    std::array<CellChange, kDays> cells{};
    const int c = static_cast<int>(std::clamp<int64_t>(cont, 0, kDays));
    for (int i = 0; i < c; ++i) {
        cells[i].background = kCellBackground;
        cells[i].mark = true;
        cells[i].opacity = kSignedOpacity;
    }
    // After a full run there is no next cell, and cells[5] would be out of range.
    if (c < kDays) cells[c].background = signedNow ? kTomorrowBackground : kCellBackground;
    if (cont >= kDays) {
        // From the fifth day on the fifth cell is today's cell again every day.
        CellChange& fifth = cells[kDays - 1];
        fifth.mark = signedNow;
        // Undoes the signed opacity from the loop; when today is signed, that value stays.
        if (!signedNow) fifth.opacity = 255;
        fifth.dayLabel = "5/";
    }
    return cells;
}

void applySignIn(core::Json& record) {
    if (!record.is_object()) record = core::Json::object();
    // A copy, because the record is modified below.
    const core::Json today = core::member(record, "Today");
    const core::Json* last = lastDate(record);
    if (!last) {
        record["SignInDates"] = core::Json::array({today});
        increment(record, "TotalSignInTimes");
        increment(record, "ContSignInTimes");
        increment(record, "MaxContSignInTimes");
        return;
    }
    const int64_t lastTime = core::jsonInt(*last);
    const int64_t now = core::jsonInt(today);
    // The same time stamp is already recorded, so applying a sign-in twice does not count it
    // twice.
    if (lastTime == now) return;
    const bool nextDay = core::Clock::calendarDaysBetween(lastTime, now) == 1;
    record["SignInDates"].push_back(today);
    increment(record, "TotalSignInTimes");
    if (nextDay) increment(record, "ContSignInTimes");
}

// The run length picks the row, capped at the last: 3 of 5 rows gives index 2, 8 gives index 4.
// Null with listPresent true means a list without a matching row. The result points into reply,
// which must outlive it.
const core::Json* givenRewardRow(const core::Json& reply, bool& listPresent) {
    const core::Json& given = core::member(reply, "HasGivenReward");
    listPresent = given.is_array() && !given.empty();
    if (!listPresent) return nullptr;
    const int64_t n = std::min<int64_t>(core::jsonInt(core::member(reply, "ContSignInTimes")),
                                        static_cast<int64_t>(given.size()));
    if (n <= 0) return nullptr;
    return &given[static_cast<size_t>(n - 1)];
}

// Joins all ASCII digits in order: "3/5" becomes "35", and text without digits gives an empty
// string.
std::string digitsOf(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

}  // namespace hall::signin
