#pragma once
// The room a room session is connected to: its information and its match.
#include <cstdint>

#include "core/Ref.h"
#include "runtime/MatchInfo.h"
#include "runtime/RoomInfo.h"

namespace runtime {

class GameRoom : public core::Ref {
public:
    explicit GameRoom(core::RefPtr<RoomInfo> info) : info(std::move(info)) {}
    int64_t GetId() const { return info ? info->GetId() : 0; }
    int64_t GetGameId() const { return info ? info->GetGameId() : 0; }
    RoomInfo* GetRoomInfo() const { return info.get(); }
    // Nothing for a room without a match.
    MatchInfo* GetMatch() const { return match.get(); }

    core::RefPtr<RoomInfo> info;
    core::RefPtr<MatchInfo> match;
};

}  // namespace runtime
