#pragma once
// The match of a match room: its instances, by index, and the one preparing.
#include <cstdint>
#include <vector>

#include "core/Ref.h"
#include "runtime/MatchInstance.h"

namespace runtime {

class MatchInfo : public core::Ref {
public:
    int64_t GetInstanceCount() const { return static_cast<int64_t>(instances.size()); }
    // Zero-based; nothing outside the range.
    MatchInstance* GetInstance(int64_t i) const {
        return i >= 0 && i < GetInstanceCount() ? instances[static_cast<size_t>(i)].get() : nullptr;
    }
    MatchInstance* GetPrepareInstance() const { return prepareInstance.get(); }
    int64_t GetMinSignStageEndingMins() const { return minSignStageEndingMins; }

    std::vector<core::RefPtr<MatchInstance>> instances;
    core::RefPtr<MatchInstance> prepareInstance;
    int64_t minSignStageEndingMins = 0;
};

}  // namespace runtime
