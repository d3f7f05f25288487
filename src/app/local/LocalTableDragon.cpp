/*
 * Counts each seat's catches and, once enough are gathered, draws a prize that stays pending in
 * the seat until the lottery ends and pays it. The pending prize is what marks a lottery as
 * running: while it is there, further catches are not counted. A seat that leaves is paid what is
 * pending before its record is cleared.
 */
#include "app/local/LocalTableDragon.h"

#include <algorithm>
#include <limits>

#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "core/Random.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;

LocalTableDragon::LocalTableDragon(LocalTableContext& table, const LocalTableRules::Dragon& rules)
    : _table(table), _rules(rules) {}

void LocalTableDragon::onCatch(uint16_t chair, int64_t catches, int64_t bulletCost) {
    if (chair >= _seats.size() || catches <= 0 || running(chair)) return;
    Seat& seat = _seats[chair];
    // Catches keep adding up while another lottery holds the seat, so a later catch starts this
    // one, priced at that later bullet's cost.
    seat.catches += catches;
    // Its turn waits for the seat's other lottery to end.
    if (seat.catches < _rules.catchesPerLottery || _table.inLottery(chair)) return;
    // Any surplus is dropped: with 100 needed, 98 held and a catch of 5, the count goes back to 0,
    // not to 3.
    seat.catches = 0;
    start(chair, bulletCost);
}

void LocalTableDragon::start(uint16_t chair, int64_t bulletCost) {
    auto& random = core::theRandom();
    // What the wire can carry is what is paid.
    const int64_t prize =
        std::min<int64_t>(std::max<int64_t>(1, bulletCost) * random.between(_rules.minTimes, _rules.maxTimes),
                          std::numeric_limits<uint32_t>::max());
    _seats[chair].prize = prize;
    GC_LOG("local fish table: gold dragon of seat {}: {} won", chair, prize);
    _table.send(table::makePacket(GameOpcode::SUB_S_START_DRAGON_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(table::wireWealth(prize));
        a.WriteUInt16(kBalls);
        // The weights are drawn after the prize and do not change it.
        for (int i = 0; i < kBalls; ++i) a.WriteInt32(static_cast<int32_t>(random.between(1, _rules.maxWeight)));
    }));
}

void LocalTableDragon::end(uint16_t chair) {
    if (!running(chair)) {
        GC_WARN("local fish table: gold-dragon end without a lottery, refused");
        return;
    }
    const int64_t prize = *_seats[chair].prize;
    // Cleared before the payout, so a repeated end finds nothing running and is refused.
    _seats[chair].prize.reset();
    _table.send(table::makePacket(GameOpcode::SUB_S_END_DRAGON_LOTTERY, [&](ByteArchive& a) { a.WriteUInt16(chair); }));
    _table.pay(chair, prize, LocalTableLedger::GoldDragon);
}

void LocalTableDragon::seatLeft(uint16_t chair) {
    if (chair >= _seats.size()) return;
    if (running(chair)) end(chair);
    _seats[chair] = Seat{};
}

}  // namespace app
