#pragma once
// The local table's gold-dragon lottery: every catchesPerLottery catches a
// seat wins a prize of its bullet's cost times a drawn multiple, shown over
// eight weighted balls; the seat's end message pays it through the ledger.
#include <array>
#include <cstdint>
#include <optional>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalTableDragon {
public:
    static constexpr int kBalls = 8;

    LocalTableDragon(LocalTableContext& table, const LocalTableRules::Dragon& rules);

    // A catch of a seat with a bullet of that cost; may start its lottery.
    void onCatch(uint16_t chair, int64_t catches, int64_t bulletCost);
    bool running(uint16_t chair) const { return chair < _seats.size() && _seats[chair].prize.has_value(); }
    // SUB_C_END_DRAGON_LOTTERY of a seat: pays and ends. Out of turn: logged.
    void end(uint16_t chair);
    void seatLeft(uint16_t chair);

private:
    struct Seat {
        int64_t catches = 0;
        std::optional<int64_t> prize;
    };
    void start(uint16_t chair, int64_t bulletCost);

    LocalTableContext& _table;
    const LocalTableRules::Dragon& _rules;
    std::array<Seat, runtime::GameTable::CHAIR_COUNT> _seats{};
};

}  // namespace app
