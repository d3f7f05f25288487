#pragma once
// The battle's table: four chairs, each empty or holding a user.
#include <array>
#include <cstddef>

#include "core/Ref.h"
#include "runtime/game/GameUser.h"

namespace runtime {

class GameTable {
public:
    static constexpr size_t CHAIR_COUNT = 4;

    // The user on the chair, or nothing (also for a chair outside 0..3).
    GameUser* GetChair(size_t chair) const { return chair < CHAIR_COUNT ? _chairs[chair].get() : nullptr; }

    // The backend seats and clears users; a chair outside 0..3 is ignored.
    void seat(size_t chair, core::RefPtr<GameUser> user) {
        if (chair < CHAIR_COUNT) _chairs[chair] = std::move(user);
    }
    void clear(size_t chair) { seat(chair, nullptr); }

private:
    std::array<core::RefPtr<GameUser>, CHAIR_COUNT> _chairs;
};

}  // namespace runtime
