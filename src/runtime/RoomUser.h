#pragma once
// The user as a room sees him: match standing and quests in that room.
#include <cstdint>
#include <map>
#include <set>

#include "core/Ref.h"
#include "runtime/MatchInstance.h"
#include "runtime/Quest.h"
#include "runtime/RuntimeDefines.h"

namespace runtime {

class RoomUser : public core::Ref {
public:
    int64_t GetId() const { return id; }
    MatchInstance* GetMatchInstance() const { return matchInstance.get(); }
    // NO_MATCH_INSTANCE (65535) when in none.
    int64_t GetMatchInstIndex() const { return matchInstIndex; }
    bool HasMatchFlags(int flags) const { return (matchFlags & flags) != 0; }
    bool IsFieldUpdate(int field) const { return updatedFields.count(field) != 0; }
    // Missing from some runtimes (hasQuests false); callers then show no room quests.
    bool hasQuests() const { return questsAvailable; }
    const std::map<int64_t, core::RefPtr<Quest>>& GetQuests() const { return quests; }

    int64_t id = 0;
    core::RefPtr<MatchInstance> matchInstance;
    int64_t matchInstIndex = NO_MATCH_INSTANCE;
    int matchFlags = 0;
    std::set<int> updatedFields;
    std::map<int64_t, core::RefPtr<Quest>> quests;
    bool questsAvailable = true;
};

}  // namespace runtime
