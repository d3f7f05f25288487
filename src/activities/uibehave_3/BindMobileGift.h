#pragma once
// The bind-mobile gift page of the activity centre: a one-time gift (reward 1,
// left) and a gift claimed once a month (reward 2, right) for a user with a
// bound number; until then both panels offer the mobile binding. A user who
// already owns the gift's cannon is shown as having it.
#include <cstdint>

#include "core/Ref.h"
#include "engine/scene/Node.h"

namespace hall::bind_gift {

inline constexpr int64_t kCannonItem = 41099, kHiddenItem = 41041;

// Days in a month of the Gregorian calendar (month 1 to 12).
int getDaysThisMonth(int year, int month);
// The days left in the month, today counted.
int getRemainDay(int year, int month, int day);

core::RefPtr<engine::Node> createPage();

}  // namespace hall::bind_gift
