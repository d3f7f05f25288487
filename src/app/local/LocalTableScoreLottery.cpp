/*
 * Runs a small state machine for each seat: catches build up score and fish, start turns them into
 * a drawn reward, doubleUp may stake that reward, and end pays it and closes the draw. The
 * optional draw in the seat marks which phase it is in, and the three steps check it to refuse
 * calls out of order. Score updates go out for the user's own seat alone, while draw messages name
 * the seat they concern.
 */
#include "app/local/LocalTableScoreLottery.h"

#include <algorithm>

#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "core/Random.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;

LocalTableScoreLottery::LocalTableScoreLottery(LocalTableContext& table, const LocalTableRules::ScoreLottery& rules)
    : _table(table), _rules(rules) {}

void LocalTableScoreLottery::sendConfig() {
    _table.send(table::makePacket(GameOpcode::SUB_S_QUERY_LOTTERY_CONFIG_INFO, [&](ByteArchive& a) {
        a.WriteInt16(static_cast<int16_t>(_rules.levels.size()));
        for (const auto& level : _rules.levels) {
            a.WriteInt32(table::wireInt32(level.needScore));
            a.WriteInt16(static_cast<int16_t>(level.rewards.size()));
            for (const auto& reward : level.rewards) {
                a.WriteInt32(table::wireInt32(reward.item));
                a.WriteInt32(table::wireInt32(reward.num));
            }
        }
    }));
}

// Reports the own seat whatever seat changed, so callers compare the chair first.
void LocalTableScoreLottery::sendScore() {
    const Seat& seat = _seats[_table.ownChair()];
    _table.send(table::makePacket(GameOpcode::SUB_S_QUERY_SCORE_LOTTERY_INFO, [&](ByteArchive& a) {
        a.WriteInt32(table::wireInt32(seat.score));
        a.WriteInt32(table::wireInt32(seat.fish));
        a.WriteInt32(table::wireInt32(_rules.fishNeeded));
    }));
}

// A draw under way does not stop the counting: catches made meanwhile go towards the next lottery.
void LocalTableScoreLottery::onCatch(uint16_t chair, int64_t fish, int64_t won) {
    if (chair >= _seats.size() || fish <= 0) return;
    _seats[chair].fish += fish;
    _seats[chair].score += won;
    if (chair == _table.ownChair()) sendScore();
}

// The scan does not stop at the first match, so the last level met wins. With needs of 100, 500
// and 1000, a score of 600 gives 2, and 99 gives 0.
int LocalTableScoreLottery::reachedLevel(uint16_t chair) const {
    int reached = 0;
    for (size_t i = 0; i < _rules.levels.size(); ++i)
        if (_seats[chair].score >= _rules.levels[i].needScore) reached = static_cast<int>(i) + 1;
    return reached;
}

bool LocalTableScoreLottery::canStart(uint16_t chair) const {
    return chair < _seats.size() && !_seats[chair].draw && _seats[chair].fish >= _rules.fishNeeded &&
           reachedLevel(chair) > 0;
}

void LocalTableScoreLottery::start(uint16_t chair) {
    if (!canStart(chair)) {
        GC_WARN("local fish table: score lottery start refused (fish {}, score {})", _seats[chair].fish,
                _seats[chair].score);
        return;
    }
    // The level is 1-based and the vector 0-based. canStart has ruled out level 0, which would
    // index before the first entry.
    const auto& level = _rules.levels[static_cast<size_t>(reachedLevel(chair) - 1)];
    // Leaves before anything is cleared, so the seat keeps its score and fish.
    if (level.rewards.empty()) return;
    const auto& reward =
        level
            .rewards[static_cast<size_t>(core::theRandom().between(0, static_cast<int64_t>(level.rewards.size()) - 1))];
    Seat& seat = _seats[chair];
    seat.draw = Draw{reward.item, reward.num, 0};
    GC_LOG("local fish table: score lottery of seat {} at level {}: item {} x{}", chair, reachedLevel(chair),
           reward.item, reward.num);
    // What is left of the score is gone with the draw.
    seat.score = 0;
    // The level and the log line above read the score, so both counters are cleared only after
    // them.
    seat.fish = 0;
    if (chair == _table.ownChair()) sendScore();
    _table.send(table::makePacket(GameOpcode::SUB_S_START_SCORE_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteInt32(table::wireInt32(reward.item));
        a.WriteInt32(table::wireInt32(reward.num));
    }));
}

// A lost double leaves the draw open with amount 0: further doubles are refused, but end must
// still be called to close it. With maxDoubles 2, an amount of 100 can become 200 with another try
// offered, then 400 with none.
void LocalTableScoreLottery::doubleUp(uint16_t chair) {
    if (!drawing(chair) || _seats[chair].draw->doubles >= _rules.maxDoubles || _seats[chair].draw->amount <= 0) {
        GC_WARN("local fish table: score lottery double out of turn, refused");
        return;
    }
    Draw& draw = *_seats[chair].draw;
    const bool won = core::theRandom().unit() < _rules.doubleWinRate;
    draw.amount = won ? draw.amount * 2 : 0;
    ++draw.doubles;
    const bool again = won && draw.doubles < _rules.maxDoubles;
    _table.send(table::makePacket(GameOpcode::SUB_S_DOUBLE_SCORE_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteBoolean(won);
        a.WriteBoolean(again);
    }));
}

void LocalTableScoreLottery::end(uint16_t chair) {
    if (!drawing(chair)) {
        GC_WARN("local fish table: score lottery end without a draw, refused");
        return;
    }
    // Copied because the reset destroys the draw, while the message and the payment below still
    // need it.
    const Draw draw = *_seats[chair].draw;
    _seats[chair].draw.reset();
    _table.send(table::makePacket(GameOpcode::SUB_S_END_SCORE_LOTTERY, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteInt32(table::wireInt32(draw.item));
        a.WriteInt32(table::wireInt32(draw.amount));
    }));
    if (draw.amount <= 0) return;
    // Wealth is paid to whichever seat drew it; other items reach only the user's account, and a
    // simulated seat's are just announced.
    if (draw.item == kWealthItem)
        _table.pay(chair, draw.amount, LocalTableLedger::ScoreLottery);
    else if (chair == _table.ownChair() && !_table.account().change(draw.item, draw.amount))
        GC_WARN("local fish table: score lottery item {} x{} could not be given", draw.item, draw.amount);
}

void LocalTableScoreLottery::seatLeft(uint16_t chair) {
    if (chair >= _seats.size()) return;
    // Must come before the seat is wiped, or the prize would be lost with the draw.
    if (drawing(chair)) end(chair);
    _seats[chair] = Seat{};
}

}  // namespace app
