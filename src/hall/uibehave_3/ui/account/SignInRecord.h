#pragma once
// The rules of the five-day sign-in that the sign-in dialogs and the task
// dialog share: whether the record says the user signed today, what the five
// cells show for a run, the record's own update after a successful sign-in,
// and the amount the plug-in dialog reads from a reward's name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Json.h"

namespace hall::signin {

inline constexpr int kDays = 5;
inline constexpr const char* kCellBackground = "images/Signin3/item_bg1.png";
inline constexpr const char* kTomorrowBackground = "images/Signin3/item_bg2.png";
inline constexpr int kSignedOpacity = 123;

// Days are local calendar days: the user signed today when the last entry of
// SignInDates lies on the calendar day of Today (or, oddly, after it).
bool signedToday(const core::Json& record);

// What one run of the display changes on a cell; an empty field leaves the
// cell as earlier runs gave it.
struct CellChange {
    std::optional<bool> mark;
    std::optional<int> opacity;
    std::optional<std::string> background;
    std::optional<std::string> dayLabel;
    bool operator==(const CellChange&) const = default;
};
// Cells 1 to 5 (index 0 to 4) for a run of contSignInTimes sign-ins.
std::array<CellChange, kDays> cellChanges(int64_t contSignInTimes, bool signedToday);

// The record after a successful sign-in at its Today. A later day adds a
// sign-in; the run grows only when Today is the calendar day after the last
// sign-in, so 08:00 one day and 23:00 the next count as consecutive and 23:00
// and 01:00 two days later do not. The same time value again changes nothing.
void applySignIn(core::Json& record);

// The row of HasGivenReward that a reply's ContSignInTimes names (from 1, cut
// to the list's length), or nothing when the list is absent or empty or the
// run is 0 or less.
const core::Json* givenRewardRow(const core::Json& reply, bool& listPresent);

// Every decimal digit of text, in order ("3天500金蛋" gives "3500").
std::string digitsOf(const std::string& text);

}  // namespace hall::signin
