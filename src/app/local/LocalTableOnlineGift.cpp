/*
 * Runs the day's chain of gifts as a small state machine over `_status`, with one deadline,
 * `_readyAt`, for whichever gift comes next. start() restores the day from the account and arms
 * the deadline, update() turns the first waiting gift ready when the deadline passes, and
 * onRequest() turns a ready gift into a received one and pays it. Both changes are saved before
 * the client is told. update() does nothing until start() has run.
 */
#include "app/local/LocalTableOnlineGift.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "app/local/LocalTableWire.h"
#include "core/Clock.h"
#include "core/JsonUtil.h"
#include "core/Log.h"
#include "marlinor/Common/TimeHelper.h"
#include "marlinor/Game/models/GameOpcode.h"

namespace app {

using marlinor::GameOpcode;
using runtime::ByteArchive;
using table::makePacket;
using table::Reader;

namespace {
std::string today() { return std::to_string(marlinor::TimeHelper::localDate(core::theClock().epochSeconds())); }
}  // namespace

LocalTableOnlineGift::LocalTableOnlineGift(LocalTableContext& table, const LocalTableRules::OnlineGift& rules)
    : _table(table), _rules(rules) {}

// Zeroes the statuses first, so each early return leaves a fresh day: no stored state, a state of
// another day, or a list that is no array.
void LocalTableOnlineGift::load() {
    _status.fill(0);
    _day = today();
    auto& account = _table.account();
    if (!account.feature) return;
    const core::Json state = account.feature(kFeature);
    if (core::jsonText(core::member(state, "day")) != _day) return;
    const core::Json& list = core::member(state, "status");
    if (!list.is_array()) return;
    // A stored list shorter than six leaves the rest at 0, and an entry that does not read as 0 to
    // 2 counts as 0.
    for (size_t i = 0; i < _status.size() && i < list.size(); ++i)
        _status[i] = static_cast<int>(core::jsonWhole(list[i], 0, 2).value_or(0));
}

void LocalTableOnlineGift::save() {
    auto& account = _table.account();
    if (!account.setFeature) return;
    core::Json list = core::Json::array();
    for (int s : _status) list.push_back(s);
    if (!account.setFeature(kFeature, core::Json{{"day", _day}, {"status", list}}))
        GC_WARN("local fish table: the online gift could not be saved");
}

// Gives a gift number from 1, or 0 when none waits, so callers can test it as a condition.
// Statuses 2, 1, 0, 0, 0, 0 give 3: a ready gift nobody has asked for does not hold up the next
// one.
int LocalTableOnlineGift::nextWaiting() const {
    for (int i = 0; i < kGifts; ++i)
        if (_status[static_cast<size_t>(i)] == 0) return i + 1;
    return 0;
}

void LocalTableOnlineGift::start() {
    load();
    _running = true;
    // The wait begins anew at each start; only the statuses outlive a visit, not the seconds
    // already waited.
    _readyAt = _table.now() + _rules.giftSeconds;
    sendInfo();
    sendCountdown();
}

void LocalTableOnlineGift::sendInfo() {
    _table.send(makePacket(GameOpcode::SUB_S_REQUEST_ONLINEGIFT_INFO, [&](ByteArchive& a) {
        a.WriteUInt16(kGifts);
        for (int i = 0; i < kGifts; ++i) {
            a.WriteUInt16(static_cast<uint16_t>(i + 1));
            a.WriteInt32(_status[static_cast<size_t>(i)]);
        }
    }));
}

void LocalTableOnlineGift::sendCountdown() {
    const double left = nextWaiting() ? std::max(0.0, _readyAt - _table.now()) : 0;
    _table.send(makePacket(GameOpcode::SUB_S_SET_ONLINEGIFT_COUNTDOWN, [&](ByteArchive& a) {
        a.WriteUInt16(0);
        // Rounded up, so 12.2 seconds left are sent as 13 and the countdown does not reach zero
        // early.
        a.WriteInt32(static_cast<int32_t>(std::ceil(left)));
    }));
}

void LocalTableOnlineGift::update(double now) {
    if (!_running || now < _readyAt) return;
    // Looked at only once the deadline has passed, so the wait begun yesterday counts for the new
    // day's first gift.
    if (_day != today()) {  // a battle across midnight: the new day's gifts
        load();
        sendInfo();
    }
    const int gift = nextWaiting();
    if (!gift) return;
    _status[static_cast<size_t>(gift - 1)] = 1;
    save();
    _table.send(makePacket(GameOpcode::SUB_S_SET_AVAILABLE_ONLINEGIFT,
                           [&](ByteArchive& a) { a.WriteUInt16(static_cast<uint16_t>(gift)); }));
    // Counted from now, not from the old deadline, so one long frame cannot make two gifts ready
    // in a row.
    _readyAt = now + _rules.giftSeconds;
    sendCountdown();
}

void LocalTableOnlineGift::onRequest(uint16_t chair, const runtime::ClientPacket& packet) {
    Reader r(packet);
    const uint16_t gift = r.u16();
    r.end();
    // The range is tested first because the number indexes the array; gift 0 would wrap around in
    // gift - 1u.
    if (gift < 1 || gift > kGifts || _status[gift - 1u] != 1) {
        GC_WARN("local fish table: online gift {} asked for while not ready", gift);
        return;
    }
    const int64_t level = _vipLevel ? std::max<int64_t>(0, _vipLevel()) : 0;
    // An amount of 500 at VIP level 3 pays 500 * (1 + 3) = 2000.
    const int64_t amount = _rules.amounts[gift - 1u] * (1 + level);
    // Marked received before the payment, so a repeated request fails the test above.
    _status[gift - 1u] = 2;
    save();
    GC_LOG("local fish table: online gift {} of seat {} paid {}", gift, chair, amount);
    _table.send(makePacket(GameOpcode::SUB_S_RECEIVE_ONLINEGIFT, [&](ByteArchive& a) {
        a.WriteUInt16(gift);
        a.WriteInt32(table::wireInt32(amount));
    }));
    _table.pay(chair, amount, LocalTableLedger::OnlineGift);
}

}  // namespace app
