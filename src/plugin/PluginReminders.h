#pragma once
// The rules of the plug-in buttons' reminders, apart from their widgets: each
// takes what its button knows (a reply, a stored value, the clock) and answers
// what the reminder shows. The buttons only apply the answers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Json.h"

namespace hall::reminders {

// Activity: the red dot stands while the last tap's date is not today.
bool activityTip(const std::string& lastClickDate, const std::string& today);

// FirstRecharge, on the purchase-count check: shown (true), hidden (false),
// or left as it is (nothing: a failed or empty answer, the switch off, or the
// pack already bought).
std::optional<bool> firstRechargeShown(bool ok, const core::Json& reply, bool switchOn, bool used);

// Lottery: the free draws of the configured lottery in the login-info reply;
// nothing when the reply fails or names no such lottery.
std::optional<int64_t> lotteryCount(bool ok, const core::Json& reply, int64_t lotteryId);

// MysteryShop: the remaining seconds as "HH:MM:SS", whole days dropped; a
// remainder at or below 0 reads 00:00:00.
std::string countdownText(int64_t remainingSeconds);
// The list is asked for again once the remainder reaches 0 or passes it (a
// late tick may step over 0).
inline bool countdownEnded(int64_t remainingSeconds) { return remainingSeconds <= 0; }

// NewContact's start check: the stored day of the last tap differs from today,
// a contact quest chain's current quest is complete and not rewarded, or a
// friend request waits.
struct ContactQuest {
    bool complete = false;
    bool rewarded = false;
};
bool contactStartTip(int todayOfMonth, int64_t storedLoginDay, const std::vector<ContactQuest>& currentQuests,
                     bool friendRequestsWaiting);

// Recommend: the check's answer marks the code bound when a reply came and its
// IsSuccess is not true; no reply counts as not bound. The dot shows while not bound.
bool inviteCodeBound(const core::Json& reply);
inline bool recommendTip(bool bound) { return !bound; }

// RedPacket: the tasks of a reply (a list of task records; anything else is
// no tasks) and what the dot does.
struct RedPacketTasks {
    int64_t count = 0;
    int64_t claimable = 0;
};
RedPacketTasks redPacketTasks(bool ok, const core::Json& reply, int acceptedStatus);
enum class RedPacketTip { Unchanged, Shown, ShownAsNew };
RedPacketTip redPacketTip(const RedPacketTasks& tasks, int64_t storedCount);

// Relief: relief wealth can be claimed (the stored record's Status is 0).
bool reliefClaimable(const core::Json* reliefWealthInfo);

// Task: the quests of a reply whose reward waits: with events, not of
// category 7, the first event's goal reached, not rewarded.
int64_t claimableQuests(bool ok, const core::Json& reply);

}  // namespace hall::reminders
