/*
 * Works out what the reminders show from the values passed in, without touching widgets, settings
 * or the clock. Replies are checked for shape before their fields are used, and a failed or
 * unsuitable one gives a neutral answer such as no value, zero or false. Results that distinguish
 * "no change" from "hide" let a button keep its present look.
 */
#include "plugin/PluginReminders.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/JsonUtil.h"

namespace hall::reminders {

namespace {
// The category of the red-packet quests, which the task count leaves out.
constexpr int64_t kRedPacketQuestCategory = 7;

// Only a JSON boolean counts: the number 1 or the text "true" is not true. The type test must come
// first, since get<bool> throws on other types.
bool isTrue(const core::Json& v) { return v.is_boolean() && v.get<bool>(); }
}  // namespace

bool activityTip(const std::string& lastClickDate, const std::string& today) { return lastClickDate != today; }

std::optional<bool> firstRechargeShown(bool ok, const core::Json& reply, bool switchOn, bool used) {
    // No value differs from false here: the caller leaves the button alone, whereas false hides
    // it.
    if (!ok || reply.is_null() || (reply.is_object() && reply.empty()) || !switchOn || used) return std::nullopt;
    return isTrue(core::member(reply, "IsSuccess"));
}

std::optional<int64_t> lotteryCount(bool ok, const core::Json& reply, int64_t lotteryId) {
    const core::Json& list = core::member(reply, "Lottery");
    if (!ok || !list.is_array()) return std::nullopt;
    std::optional<int64_t> count;
    // The loop runs to the end, so if an Id occurs twice the Count of the last entry is returned.
    for (const core::Json& entry : list)
        if (core::jsonInt(core::member(entry, "Id")) == lotteryId) count = core::jsonInt(core::member(entry, "Count"));
    return count;
}

std::string countdownText(int64_t remainingSeconds) {
    const int64_t r = remainingSeconds < 0 ? 0 : remainingSeconds;
    // For 93784 seconds the hours are 26 % 24 = 2, the minutes 1563 % 60 = 3 and the seconds 4,
    // giving 02:03:04. Clamping first matters because the remainder of a negative number is
    // negative in C++.
    return fmt::format("{:02}:{:02}:{:02}", (r / 3600) % 24, (r / 60) % 60, r % 60);
}

bool contactStartTip(int todayOfMonth, int64_t storedLoginDay, const std::vector<ContactQuest>& currentQuests,
                     bool friendRequestsWaiting) {
    if (todayOfMonth != storedLoginDay) return true;
    for (const ContactQuest& q : currentQuests)
        if (q.complete && !q.rewarded) return true;
    return friendRequestsWaiting;
}

bool inviteCodeBound(const core::Json& reply) {
    if (reply.is_null()) return false;
    // A reply with IsSuccess false gives bound, and recommendTip then turns the dot off; one with
    // IsSuccess true gives not bound.
    return !isTrue(core::member(reply, "IsSuccess"));
}

RedPacketTasks redPacketTasks(bool ok, const core::Json& reply, int acceptedStatus) {
    RedPacketTasks tasks;
    if (!ok || !reply.is_array()) return tasks;
    for (const core::Json& task : reply) {
        ++tasks.count;
        // The status must be above acceptedStatus, not equal to it. With acceptedStatus 1 and
        // unrewarded tasks of status 1 and 2, count is 2 and claimable is 1.
        if (core::jsonInt(core::member(task, "Status")) > acceptedStatus && !isTrue(core::member(task, "Rewarded")))
            ++tasks.claimable;
    }
    return tasks;
}

// A claimable task outranks a new one. With nothing claimable and a stored count of 3, four tasks
// give ShownAsNew, while three or fewer give Unchanged.
RedPacketTip redPacketTip(const RedPacketTasks& tasks, int64_t storedCount) {
    if (tasks.claimable > 0) return RedPacketTip::Shown;
    if (tasks.count > storedCount) return RedPacketTip::ShownAsNew;
    return RedPacketTip::Unchanged;
}

bool reliefClaimable(const core::Json* info) {
    if (!info || info->is_null() || (info->is_object() && info->empty())) return false;
    const core::Json& status = core::member(*info, "Status");
    // The type test keeps a Status that is not a number from being taken for 0.
    return status.is_number() && core::jsonInt(status) == 0;
}

int64_t claimableQuests(bool ok, const core::Json& reply) {
    if (!ok || !reply.is_array()) return 0;
    int64_t count = 0;
    for (const core::Json& quest : reply) {
        const core::Json& events = core::member(quest, "Events");
        // Also guards the call to front below, which is undefined on an empty array.
        if (!events.is_array() || events.empty()) continue;
        const core::Json& category = core::member(quest, "Category");
        // A quest whose category is null is not left out by this test.
        if (!category.is_null() && core::jsonInt(core::member(category, "Id")) == kRedPacketQuestCategory) continue;
        const core::Json& first = events.front();
        // Reached means that both numbers are equal: 5 of 5 goes on, 4 of 5 is skipped.
        if (core::jsonInt(core::member(first, "EventCount")) != core::jsonInt(core::member(first, "CurrentCount")))
            continue;
        if (isTrue(core::member(quest, "Rewarded"))) continue;
        ++count;
    }
    return count;
}

}  // namespace hall::reminders
