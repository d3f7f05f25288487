/*
 * Keeps the prize pool and each seat's room lottery. Stakes feed the pool through onStake(),
 * onCatch() rolls for a lottery, start() takes the prize out of the pool and holds it in `_seats`,
 * and end() pays it, records the winner and sends the new pool. A value in `_seats` is what marks
 * a lottery as running, even when the prize is 0. All pool changes pass through addToPool(), which
 * works on the table's own pool or on the room's.
 */
#include "app/local/LocalTableRoomLottery.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "core/Random.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;

namespace {

// The list must not be empty: the upper bound, size - 1, is itself a possible index.
template <class T>
T pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(core::theRandom().between(0, static_cast<int64_t>(list.size()) - 1))];
}

std::string clockText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return buffer;
}

}  // namespace

LocalTableRoomLottery::LocalTableRoomLottery(LocalTableContext& table, const LocalTableRules::RoomLottery& rules)
    : _table(table), _rules(rules), _pool(static_cast<double>(rules.poolStart)) {}

// The room's pool is read by changing it by 0. The table's own pool keeps fractions, which are cut
// off here.
int64_t LocalTableRoomLottery::pool() const { return _roomPool ? _roomPool(0) : static_cast<int64_t>(_pool); }

void LocalTableRoomLottery::addToPool(double amount) {
    if (!_roomPool) {
        _pool += amount;
        return;
    }
    // The room's pool takes whole units only, so the remainder is carried over. Two shares of 2.5
    // send 2 and keep 0.5, then send 3 and keep 0. Truncation also works for prizes: 0.5 kept and
    // -400 added send -399 and keep -0.5.
    _unsharedPart += amount;
    const double whole = std::trunc(_unsharedPart);
    _unsharedPart -= whole;
    if (whole != 0) _roomPool(std::llround(whole));
}

void LocalTableRoomLottery::onStake(int64_t stake) {
    if (_rules.enabled && stake > 0) addToPool(static_cast<double>(stake) * _rules.poolShare);
}

void LocalTableRoomLottery::onCatch(uint16_t chair) {
    if (!_rules.enabled || _table.inLottery(chair) || pool() < _rules.minPool) return;
    if (core::theRandom().unit() >= _rules.chancePerCatch) return;
    // The user's seat follows the rules; a simulated player is a senior in 30 % of the cases.
    const bool senior = chair == _table.ownChair() ? _rules.seniorVip : core::theRandom().unit() < 0.3;
    start(chair, senior);
}

bool LocalTableRoomLottery::start(uint16_t chair, bool senior) {
    // pick() below relies on the test for empty percents. Missing multipliers simply count as 100,
    // that is times one.
    if (!_rules.enabled || chair >= _seats.size() || running(chair) || _rules.percents.empty()) return false;
    const int64_t percent = pick(_rules.percents);
    const int64_t times = _rules.timesHundred.empty() ? 100 : pick(_rules.timesHundred);
    // With a pool of 100000, 27 % gives 27000, and a senior's 150 makes it 40500. The clamp below
    // matters when percent and multiplier together exceed the whole pool.
    double prize = static_cast<double>(pool()) * static_cast<double>(percent) / 100;
    if (senior) prize *= static_cast<double>(times) / 100;
    // The prize leaves the pool now, so two seats' lotteries never share it.
    const int64_t amount = std::clamp<int64_t>(std::llround(std::floor(prize)), 0, pool());
    addToPool(-static_cast<double>(amount));
    _seats[chair] = amount;
    GC_LOG("local fish table: room lottery of seat {}: {} % of the pool{}, {} won", chair, percent,
           senior ? " x " + std::to_string(times) + " %" : std::string(), amount);
    _table.send(table::makePacket(GameOpcode::SUB_S_START_FIELD_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteBoolean(senior);
        a.WriteInt32(table::wireInt32(percent));
        a.WriteInt32(table::wireInt32(times));
    }));
    return true;
}

void LocalTableRoomLottery::end(uint16_t chair) {
    if (!running(chair)) {
        GC_WARN("local fish table: room lottery end without a lottery, refused");
        return;
    }
    const int64_t amount = *_seats[chair];
    // Emptied before the payment, so a second end for the same lottery is refused.
    _seats[chair].reset();
    // Newest in front, so trimming from the back drops the oldest. With maxRecords 0 the new
    // record goes at once.
    _records.push_front({clockText(), _table.nickName(chair), 0, amount});
    while (_records.size() > _rules.maxRecords) _records.pop_back();
    _table.send(table::makePacket(GameOpcode::SUB_S_END_FIELD_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteString(std::to_string(amount));
    }));
    _table.pay(chair, amount, LocalTableLedger::RoomLottery);
    sendPool();
}

void LocalTableRoomLottery::sendRecords(uint16_t chair) {
    _table.send(table::makePacket(GameOpcode::SUB_S_FIELD_LOTTERY_INFO, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteInt32(static_cast<int32_t>(_records.size()));
        for (const auto& r : _records) {
            a.WriteString(r.time);
            a.WriteString(r.nickName);
            a.WriteUInt32(r.vipLevel);
            a.WriteString(std::to_string(r.wealth));
        }
    }));
}

void LocalTableRoomLottery::sendPool() {
    if (!_rules.enabled) return;
    // Every send restarts the period, also the one after a lottery. It begins at 0, so the first
    // update() sends the pool right away.
    _nextPoolAt = _table.now() + _rules.poolSeconds;
    _table.send(table::makePacket(GameOpcode::SUB_S_ROOM_POOL_WEALTH,
                                  [&](ByteArchive& a) { a.WriteString(std::to_string(pool())); }));
}

void LocalTableRoomLottery::update(double now) {
    if (_rules.enabled && now >= _nextPoolAt) sendPool();
}

void LocalTableRoomLottery::seatLeft(uint16_t chair) {
    // Ending pays the held prize, which has already left the pool and would otherwise be lost.
    if (running(chair)) end(chair);
}

}  // namespace app
