/*
 * Handles the rune messages of a seat and the simulated seats' uses of the same runes. Each
 * message handler reads its whole packet first, so a malformed one throws before anything changes;
 * it then makes the checks its rune has, updates the seat's state and sends the result through the
 * table. Cool-downs rest on each seat's last-use times, kept in seconds of the table's clock,
 * while the rules give milliseconds.
 */
#include "app/local/LocalTableRunes.h"

#include <algorithm>

#include "app/local/LocalTableWire.h"
#include "core/Log.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;

namespace {
// Caps the ids accepted in one frozen message; a larger count throws before an id is read.
constexpr size_t kMaxFrozenFish = 64;
}

LocalTableRunes::LocalTableRunes(LocalTableContext& table, const LocalTableRules& rules)
    : _table(table), _rules(rules) {}

// A rune with no earlier use or no row in the rules does not count as cooling down. The slack ends
// the wait early: with cdMs 10000 and a use at 100 s, 109.4 s gives 9.4 + 0.5 < 10 and is still
// refused, while 109.5 s passes.
bool LocalTableRunes::coolingDown(uint16_t chair, int64_t rune) const {
    const auto& uses = _seats[chair].lastUse;
    auto used = uses.find(rune);
    auto row = _rules.runes.find(rune);
    if (used == uses.end() || row == _rules.runes.end()) return false;
    return _table.now() - used->second + kCoolDownSlack < static_cast<double>(row->second.cdMs) / 1000;
}

// Seats other than the user's own are not charged, so their uses succeed here.
bool LocalTableRunes::spend(uint16_t chair, int64_t rune) {
    if (chair != _table.ownChair()) return true;
    return _table.account().change(rune, -1);
}

void LocalTableRunes::onUseRune(uint16_t chair, const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const uint32_t rune = r.u32();
    r.end();
    if (rune != kMultiShot) throw table::Malformed{"not a rune used by this message"};
    if (coolingDown(chair, rune)) {
        GC_WARN("local fish table: rune {} used inside its cool-down, refused", rune);
        return;
    }
    useMultiShot(chair);
}

// Does not test the cool-down itself, so onUseRune does that before calling. Without a row in the
// rules the lasting time is 0 and sendRuneInfo leaves the seat out.
void LocalTableRunes::useMultiShot(uint16_t chair) {
    if (chair >= _seats.size()) return;
    auto row = _rules.runes.find(kMultiShot);
    const double lasting = row == _rules.runes.end() ? 0 : static_cast<double>(row->second.lastingMs) / 1000;
    _seats[chair].lastUse[kMultiShot] = _table.now();
    _seats[chair].multiShotUntil = _table.now() + lasting;
    _table.send(table::makePacket(GameOpcode::SUB_S_USE_RUNE, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteUInt32(static_cast<uint32_t>(kMultiShot));
    }));
    sendRuneInfo();
}

// Every seat's running runes with the milliseconds they still last.
void LocalTableRunes::sendRuneInfo() {
    const double now = _table.now();
    std::vector<uint16_t> running;
    // Collected before writing because the count goes ahead of the entries. A run ending at 115.5
    // s is sent at 100 s as 15500 ms.
    for (uint16_t c = 0; c < _seats.size(); ++c)
        if (_table.taken(c) && _seats[c].multiShotUntil > now) running.push_back(c);
    _table.send(table::makePacket(GameOpcode::SUB_S_USER_RUNE_INFO, [&](ByteArchive& a) {
        a.WriteUInt16(static_cast<uint16_t>(running.size()));
        for (uint16_t c : running) {
            a.WriteUInt16(c);
            a.WriteUInt16(1);
            a.WriteInt32(static_cast<int32_t>(kMultiShot));
            a.WriteInt32(table::wireInt32(static_cast<int64_t>((_seats[c].multiShotUntil - now) * 1000)));
        }
    }));
}

void LocalTableRunes::onSetDouble(uint16_t chair, const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const bool on = r.boolean();
    r.end();
    // Switching off needs no item, and the answer carries the state in force, so a refused request
    // comes back as false.
    const bool owned = chair != _table.ownChair() || _table.account().count(kDoubleCannon) > 0;
    if (on && !owned) GC_WARN("local fish table: double cannon asked without the item, refused");
    _seats[chair].isDouble = on && owned;
    _table.send(table::makePacket(GameOpcode::SUB_S_SET_DOUBLE, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteBoolean(_seats[chair].isDouble);
    }));
}

void LocalTableRunes::onLockStatus(const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const bool on = r.boolean();
    r.end();
    const bool owned = _table.account().count(kAutoLock) > 0;
    if (on && !owned) GC_WARN("local fish table: automatic lock-on asked without the item, refused");
    _table.send(table::makePacket(GameOpcode::SUB_S_LOCK_STATUS, [&](ByteArchive& a) {
        a.WriteBoolean(on && owned);
        a.WriteInt32(0);  // no trial time: the table keeps no item expiry
    }));
}

void LocalTableRunes::sendFrozen(uint16_t chair, bool done, const std::vector<uint32_t>& fish) {
    _table.send(table::makePacket(GameOpcode::SUB_S_SET_FREEZING_SKILL, [&](ByteArchive& a) {
        a.WriteUInt16(chair);
        a.WriteBoolean(done);
        a.WriteUInt16(static_cast<uint16_t>(fish.size()));
        for (uint32_t f : fish) a.WriteUInt32(f);
    }));
}

void LocalTableRunes::onFrozen(uint16_t chair, const runtime::ClientPacket& packet) {
    table::Reader r(packet);
    const size_t n = r.count(kMaxFrozenFish, 4);
    std::vector<uint32_t> asked;
    for (size_t i = 0; i < n; ++i) asked.push_back(r.u32());
    r.end();
    // The cool-down is tested first so that a refusal for it spends no rune.
    if (coolingDown(chair, kFrozen) || !spend(chair, kFrozen)) {
        GC_WARN("local fish table: frozen rune refused (cooling down or none held)");
        sendFrozen(chair, false, {});
        return;
    }
    _seats[chair].lastUse[kFrozen] = _table.now();
    const auto live = _table.liveFish();
    std::vector<uint32_t> frozen;
    // Keeps live fish once each, in the order asked: 7, 7, 9 with 7 and 8 live freezes just 7.
    for (uint32_t f : asked)
        if (std::find(live.begin(), live.end(), f) != live.end() &&
            std::find(frozen.begin(), frozen.end(), f) == frozen.end())
            frozen.push_back(f);
    sendFrozen(chair, true, frozen);
}

void LocalTableRunes::useFrozen(uint16_t chair) {
    if (chair >= _seats.size() || coolingDown(chair, kFrozen)) return;
    _seats[chair].lastUse[kFrozen] = _table.now();
    auto live = _table.liveFish();
    // Only ever shrinks the list; resizing a shorter one would pad it with id 0.
    if (live.size() > 5) live.resize(5);
    sendFrozen(chair, true, live);
}

void LocalTableRunes::onSummon(uint16_t chair, const runtime::ClientPacket& packet) {
    table::expectEmpty(packet);
    auto refuse = [&] {
        _table.send(table::makePacket(GameOpcode::SUB_S_ADD_SUMMON_FISH, [&](ByteArchive& a) {
            a.WriteUInt16(chair);
            a.WriteBoolean(false);
            a.WriteUInt16(0);
        }));
    };
    if (coolingDown(chair, kSummon) || !spend(chair, kSummon)) {
        GC_WARN("local fish table: summon rune refused (cooling down or none held)");
        refuse();
        return;
    }
    // The flag and the count of 1 are written before summonFish gets the archive. If it fails,
    // this packet is dropped unsent and refuse sends its own.
    auto packet2 = core::make<runtime::ClientPacket>(0, 0, GameOpcode::SUB_S_ADD_SUMMON_FISH);
    ByteArchive a(*packet2, ByteArchive::ENCODE_GB2312);
    a.WriteUInt16(chair);
    a.WriteBoolean(true);
    a.WriteUInt16(1);
    if (!_table.summonFish(a)) {
        if (chair == _table.ownChair()) _table.account().change(kSummon, 1);  // nothing came: the rune goes back
        refuse();
        return;
    }
    // Set only once a fish came, so a failed summon starts no cool-down.
    _seats[chair].lastUse[kSummon] = _table.now();
    _table.send(std::move(packet2));
}

// Clears the cool-downs and the double cannon so that the chair's next player does not inherit
// them.
void LocalTableRunes::seatLeft(uint16_t chair) {
    if (chair < _seats.size()) _seats[chair] = Seat{};
}

}  // namespace app
