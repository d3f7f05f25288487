#pragma once
// Fish records as the protocol client hands them to the battle.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "marlinor/Game/models/GameRecords.h"

namespace marlinor::test {

inline FishRecord fishRecord(uint32_t index, int type, double waitTime = 0,
                             std::initializer_list<FishPathEntry> paths = {}) {
    FishRecord record;
    record.index = index;
    record.fishType = type;
    record.waitTime = waitTime;
    std::copy(paths.begin(), paths.end(), record.resizePathGroup(paths.size()).begin());
    return record;
}

}  // namespace marlinor::test
