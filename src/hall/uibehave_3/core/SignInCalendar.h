#pragma once
// The 28-day sign-in record as a calendar dialog reads it (the Nerit
// plug-in's and the fishing lobby's): whether today is signed,
// the current day and week, and the day rows in day order. Days of sign-ins
// are compared as local calendar days.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/Json.h"

namespace hall::calendar {

inline constexpr int kDaysPerWeek = 7;
inline constexpr int kWeeks = 4;
inline constexpr int kDays = kDaysPerWeek * kWeeks;

struct SignInGift {
    int64_t count = 0;
    int64_t itemId = -1;
    int64_t type = -1;
    bool complete = false;  // both a count and an item id were given
};

// One day of the week a calendar shows.
struct WeekDay {
    int cell = 1;                      // 1 to 7
    int day = 1;                       // 1 to 28
    const core::Json* row = nullptr;  // none past the rows there are
    bool selected = false;             // the day to sign today
};

struct SignInRecord {
    bool signedToday = false;
    int day = 1;   // the number of sign-ins so far, plus 1 when today is not signed
    int week = 1;  // the day's week, at most the last one
    std::vector<core::Json> rows;  // the day rows sorted by Param, day k at k-1

    static SignInRecord from(const core::Json& reply);
    // The row of day k (1-based), or nothing past the rows there are.
    const core::Json* row(int day) const;
    // The seven days of week w (1-based).
    std::vector<WeekDay> weekDays(int week) const;
    // The first gift of the row; {0, -1} when it has none.
    static SignInGift firstGift(const core::Json* row);
    // Signing is open while today is not signed and the day has a row.
    bool canSign() const { return !signedToday && row(day); }
};

}  // namespace hall::calendar
