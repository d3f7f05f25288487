#pragma once
// The local table's skill runes: multi-shot (a cool-down skill), the frozen
// and summon runes (items 41610 and 41611, one spent a use), the double
// cannon (item 41621 owned) and automatic lock-on (item 41623 owned). A
// use inside the rune's cool-down, or of a rune the user lacks, is refused:
// multi-shot and the switches with a log line, frozen and summon with their
// "not done" answer.
#include <array>
#include <cstdint>
#include <map>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalTableRunes {
public:
    static constexpr int64_t kMultiShot = 41025;
    static constexpr int64_t kFrozen = 41610;
    static constexpr int64_t kSummon = 41611;
    static constexpr int64_t kDoubleCannon = 41621;
    static constexpr int64_t kAutoLock = 41623;
    // The client's clock and the table's differ by up to a frame or two.
    static constexpr double kCoolDownSlack = 0.5;

    LocalTableRunes(LocalTableContext& table, const LocalTableRules& rules);

    // SUB_C_USE_RUNE (multi-shot), SUB_C_SET_DOUBLE, SUB_C_LOCK_STATUS,
    // SUB_C_SET_FREEZING_SKILL and SUB_C_SET_SUMMON_SKILL of a seat.
    void onUseRune(uint16_t chair, const runtime::ClientPacket& packet);
    void onSetDouble(uint16_t chair, const runtime::ClientPacket& packet);
    void onLockStatus(const runtime::ClientPacket& packet);
    void onFrozen(uint16_t chair, const runtime::ClientPacket& packet);
    void onSummon(uint16_t chair, const runtime::ClientPacket& packet);

    // A simulated seat's uses (its runes are never short).
    void useMultiShot(uint16_t chair);
    void useFrozen(uint16_t chair);

    // The double cannon doubles a seat's stake and its catches.
    bool isDouble(uint16_t chair) const { return chair < _seats.size() && _seats[chair].isDouble; }
    void seatLeft(uint16_t chair);

private:
    struct Seat {
        bool isDouble = false;
        double multiShotUntil = 0;
        std::map<int64_t, double> lastUse;
    };
    bool coolingDown(uint16_t chair, int64_t rune) const;
    // The own seat spends one of a counted rune; false when it holds none.
    bool spend(uint16_t chair, int64_t rune);
    void sendFrozen(uint16_t chair, bool done, const std::vector<uint32_t>& fish);
    void sendRuneInfo();

    LocalTableContext& _table;
    const LocalTableRules& _rules;
    std::array<Seat, runtime::GameTable::CHAIR_COUNT> _seats{};
};

}  // namespace app
