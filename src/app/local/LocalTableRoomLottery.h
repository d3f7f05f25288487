#pragma once
// The local table's room lottery and prize pool: the pool grows by a share of
// every stake and is sent to the room now and then; a catch may start a
// seat's lottery, whose prize (a percent of the pool drawn from the wheel,
// times the multiplier wheel for a senior VIP) leaves the pool at once and
// is paid through the ledger when the seat ends the lottery. The winners are
// kept for the records. The pool may be the room's own, kept outside the
// table (the lobby's card of the room shows it): the table then plays on it,
// adding the stakes' share and taking the prizes, whole units at a time.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/local/LocalTableContext.h"
#include "app/local/LocalTableRules.h"
#include "runtime/game/GameTable.h"

namespace app {

class LocalTableRoomLottery {
public:
    LocalTableRoomLottery(LocalTableContext& table, const LocalTableRules::RoomLottery& rules);

    bool enabled() const { return _rules.enabled; }
    int64_t pool() const;
    // change(delta) adds delta to the room's pool and gives the pool after;
    // from here on the table plays on that pool instead of its own.
    using RoomPool = std::function<int64_t(int64_t delta)>;
    void playOnRoomPool(RoomPool change) { _roomPool = std::move(change); }
    // A seat's stake: the pool's share of it.
    void onStake(int64_t stake);
    // A catch of a seat: may start its lottery.
    void onCatch(uint16_t chair);
    bool running(uint16_t chair) const { return chair < _seats.size() && _seats[chair].has_value(); }
    // Starts a seat's lottery now (the odds aside); false when it cannot.
    bool start(uint16_t chair, bool senior);
    // SUB_C_END_FIELD_LOTTERY: pays the prize, sends it and the pool.
    void end(uint16_t chair);
    // SUB_C_REQUEST_ROOM_LOTTERY_RESULT: the winners, newest first.
    void sendRecords(uint16_t chair);
    void sendPool();
    // Sends the pool on its period.
    void update(double now);
    void seatLeft(uint16_t chair);

private:
    struct Record {
        std::string time, nickName;
        uint32_t vipLevel = 0;
        int64_t wealth = 0;
    };

    void addToPool(double amount);

    LocalTableContext& _table;
    const LocalTableRules::RoomLottery& _rules;
    double _pool = 0;
    RoomPool _roomPool;
    double _unsharedPart = 0;  // the stakes' share below a whole unit, for the room's pool
    double _nextPoolAt = 0;
    std::array<std::optional<int64_t>, runtime::GameTable::CHAIR_COUNT> _seats{};
    std::deque<Record> _records;
};

}  // namespace app
