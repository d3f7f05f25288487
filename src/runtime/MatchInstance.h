#pragma once
// One running instance of a match (matches run in repeated instances).
#include <cstdint>

#include "core/Ref.h"

namespace runtime {

class MatchInstance : public core::Ref {
public:
    int64_t GetIndex() const { return index; }
    int64_t GetMatchStage() const { return matchStage; }
    int64_t GetMatcherCount() const { return matcherCount; }
    int64_t GetMatchStageRemainSeconds() const { return remainSeconds; }

    int64_t index = 0;
    int64_t matchStage = 0;
    int64_t matcherCount = 0;
    int64_t remainSeconds = 0;
};

}  // namespace runtime
