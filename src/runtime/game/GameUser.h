#pragma once
// A user at the battle's table, as the game server reports it.
#include <cstdint>
#include <string>

#include "core/Ref.h"

namespace runtime {

class GameUser : public core::Ref {
public:
    static constexpr uint16_t INVALID_CHAIR = 65535;

    int64_t GetId() const { return id; }
    uint16_t GetChairId() const { return chairId; }
    // The chair the user sat on last; INVALID_CHAIR for none.
    uint16_t GetLastChairId() const { return lastChairId; }
    const std::string& GetNickName() const { return nickName; }
    int64_t GetWealth() const { return wealth; }
    bool InLookon() const { return lookOn; }

    // Filled by the backend.
    int64_t id = 0;
    uint16_t chairId = INVALID_CHAIR;
    uint16_t lastChairId = INVALID_CHAIR;
    std::string nickName;
    int64_t wealth = 0;
    bool lookOn = false;
};

}  // namespace runtime
