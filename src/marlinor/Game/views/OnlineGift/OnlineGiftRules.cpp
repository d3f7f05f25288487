/*
 * Makes the decisions that the gift button and its dialog must agree on: reading the status table,
 * counting, formatting and who may receive. These depend on their arguments alone, except
 * completedQuests, which reads the room session and server time. That count is the starting
 * number, and questChange gives the later steps.
 */
#include "marlinor/Game/views/OnlineGift/OnlineGiftRules.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/JsonUtil.h"
#include "marlinor/Common/NeritServiceString.h"
#include "runtime/PlazaSession.h"
#include "runtime/Quest.h"
#include "runtime/RoomController.h"
#include "runtime/RoomSession.h"
#include "runtime/RoomUser.h"

namespace marlinor {

namespace {

bool isCommon(const runtime::Quest& q) {
    return q.GetCategoryId().toInt() == NeritServiceString::QuestCategoryDefine::QUEST_CATEGORY_COMMON;
}

}  // namespace

// Never returns null: input that is not an object gives an empty table, so callers may dereference
// the result at once.
std::shared_ptr<OnlineGiftRules::Table> OnlineGiftRules::tableOf(const core::Json& json) {
    auto table = std::make_shared<Table>();
    if (!json.is_object()) return table;
    for (const auto& [gift, status] : json.items()) {
        auto index = core::parseWhole(gift);
        auto value = core::jsonWhole(status);
        if (index && value) (*table)[*index] = *value;
    }
    return table;
}

// An empty table counts as all received, since no entry speaks against it.
bool OnlineGiftRules::allReceived(const Table& table) {
    return std::all_of(table.begin(), table.end(), [](const auto& e) { return e.second == Received; });
}

int OnlineGiftRules::available(const Table& table) {
    return static_cast<int>(std::count_if(table.begin(), table.end(), [](const auto& e) { return e.second == ToReceive; }));
}

// Negative time is shown as zero and fractions are cut off. Minutes do not roll over into hours:
// 3600 gives "60/00".
std::string OnlineGiftRules::countdownText(double seconds) {
    const int64_t whole = static_cast<int64_t>(std::floor(std::max(0.0, seconds)));
    return fmt::format("{:02d}/{:02d}", whole / 60, whole % 60);
}

// A third-platform login is required everywhere; on the Windows desktop platform id 1006 is
// refused as well, so 1005 passes there and 1006 does not.
bool OnlineGiftRules::mayReceive(bool thirdPlatformLogin, bool windowsDesktop, int64_t platformId) {
    return thirdPlatformLogin && (!windowsDesktop || platformId != kWindowsRefusedPlatform);
}

const char* OnlineGiftRules::refusalText(const std::string& appChannel) {
    return appChannel == "release" ? kRefusedRelease : kRefusedOther;
}

int OnlineGiftRules::completedQuests() {
    auto* room = runtime::theRoomController ? runtime::theRoomController->GetRoomSession() : nullptr;
    auto* user = room ? room->GetMyself() : nullptr;
    if (!user || !user->hasQuests()) return 0;
    const int64_t now = runtime::thePlazaSession ? runtime::thePlazaSession->GetServerTime() : 0;
    int n = 0;
    for (const auto& [id, q] : user->GetQuests()) {
        (void)id;
        auto* range = q->GetTimeRange();
        // A quest with no time range, or an invalid one, counts as open at any time.
        const bool inRange = !range || !range->IsValid() || range->IsInRange(now);
        if (inRange && isCommon(*q) && q->GetStatus() > NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT &&
            !q->IsRewarded())
            ++n;
    }
    return n;
}

// No value means the event leaves the count alone. A quest adds 1 when completed and takes 1 off
// once rewarded; callers keep the sum from falling below zero.
std::optional<int> OnlineGiftRules::questChange(const runtime::Quest* quest) {
    if (!quest || !isCommon(*quest) || quest->GetStatus() <= NeritServiceString::QuestDefine::QUEST_STATUS_ACCEPT)
        return std::nullopt;
    return quest->IsRewarded() ? -1 : 1;
}

std::string OnlineGiftRules::bonusText(int64_t vipLevel, int64_t amount) {
    return fmt::format("(+{})", vipLevel * amount);
}

std::optional<std::string> OnlineGiftCountdown::tick(double dt, bool giftAvailable) {
    // Compares whole seconds before and after the step: 121.0 less 0.016 is 120.984, so 121 turns
    // to 120 and "02/00" is returned, while the next such step returns nothing. At zero both sides
    // stay equal and the text rests.
    const double previous = std::max(0.0, _left);
    _left = std::max(0.0, _left - dt);
    if (giftAvailable) return std::nullopt;
    if (std::floor(_left) == std::floor(previous)) return std::nullopt;
    return OnlineGiftRules::countdownText(_left);
}

}  // namespace marlinor
