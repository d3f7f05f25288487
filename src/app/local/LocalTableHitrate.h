#pragma once
// The local table's hit-rate bonus: the levels each seat has made active
// and the user's unlocked levels. Unlocking level m + 1 charges its gems
// (item 41631) and is kept in the user's account; making a level active
// costs nothing by itself, but every shot of the seat then stakes
// 1 + 0.1 x level times the cannon's cost (and its catch odds grow alike).
#include <array>
#include <cstdint>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalTableHitrate {
public:
    static constexpr int64_t kStoneItem = 41631;
    static constexpr const char* kFeature = "hitrate";

    LocalTableHitrate(LocalTableContext& table, const LocalTableRules::Hitrate& rules);

    // The highest level the user has unlocked (0 when none).
    int unlocked() const;
    // A seat's active level and its stake in tenths of the cannon's cost (10 at level 0).
    int level(uint16_t chair) const { return chair < _levels.size() ? _levels[chair] : 0; }
    int64_t stakeTenths(uint16_t chair) const { return 10 + level(chair); }

    // SUB_C_SET_BONUS: the answer is the level the seat may have, at most
    // the one asked for (the server decides the current level).
    void onSetBonus(uint16_t chair, const runtime::ClientPacket& packet);
    // SUB_C_UNLOCK_BONUS: only the next level, within the room's limit, when
    // the gems are there. A refusal is logged and not answered.
    void onUnlockBonus(uint16_t chair, const runtime::ClientPacket& packet);
    // A simulated seat's choice, answered like the user's.
    void setLevel(uint16_t chair, int level);
    void seatLeft(uint16_t chair);

private:
    int limit() const;
    void announce(uint16_t opcode, uint16_t chair, int level);

    LocalTableContext& _table;
    const LocalTableRules::Hitrate& _rules;
    std::array<int, runtime::GameTable::CHAIR_COUNT> _levels{};
};

}  // namespace app
