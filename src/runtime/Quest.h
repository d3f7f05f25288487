#pragma once
// One quest of the user (or of a room user), with its progress and reward.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "runtime/RuntimeDefines.h"
#include "runtime/TimeRange.h"

namespace runtime {

struct QuestGiveItem {
    int64_t giveItemType = 0;
    int64_t param1 = 0;
    int64_t param2 = 0;
};

class QuestGivePkg : public core::Ref {
public:
    std::vector<QuestGiveItem> giveItems;
};

class Quest : public core::Ref {
public:
    int64_t GetId() const { return id; }
    int64_t GetNextQuestId() const { return nextQuestId; }
    TimeRange* GetTimeRange() const { return timeRange.get(); }
    // A number or a numeric text, as the plaza sends it.
    const core::Value& GetCategoryId() const { return categoryId; }
    int64_t GetStatus() const { return status; }
    int64_t GetQuestType() const { return questType; }
    bool IsComplete() const { return complete; }
    bool IsRewarded() const { return rewarded; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetLogo() const { return logo; }
    const std::string& GetDoQuestUrl() const { return doQuestUrl; }
    // Progress and goal of the quest's event at an index (callers ask for 0).
    int64_t GetEventCount(size_t index) const { return index < eventCounts.size() ? eventCounts[index] : 0; }
    int64_t GetReqEventCount(size_t index) const { return index < reqEventCounts.size() ? reqEventCounts[index] : 0; }
    QuestGivePkg* GetGivePkg() const { return givePkg.get(); }

    int64_t id = 0;
    int64_t nextQuestId = 0;
    core::RefPtr<TimeRange> timeRange;
    core::Value categoryId = int64_t{0};
    int64_t status = QUEST_STATUS_NONE;
    int64_t questType = 0;
    bool complete = false;
    bool rewarded = false;
    std::string title, logo, doQuestUrl;
    std::vector<int64_t> eventCounts, reqEventCounts;
    core::RefPtr<QuestGivePkg> givePkg;
};

}  // namespace runtime
